// Brackets, profiles, rails and claddings twice over: the catalogs the user keeps in his own
// folder, one file each, and the copies a project carries of the parts it uses. A project part
// and a catalog part are the same part when their GUIDs agree; names do not count.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "project/BaseList.h"
#include "project/Fassadenteil.h"

namespace zeth {

class TUniversalList;

// A user catalog of one part kind. GetItem throws std::out_of_range outside 0 .. count - 1.
template <class TPart>
class TPartCatalog : public TBaseItemList<TPart> {
  public:
    TPart* GetItem(int32_t Index) const;
    // The last part whose GUID equals GUID exactly; nullptr when none.
    TPart* FindByGUID(const std::string& GUID) const { return FindLastByGUID(this->Items, GUID); }
    // Appends a new node (node type 0, the next free key of the list) with the kind's node
    // name and a new GUID, and returns its part.
    TPart* Add();
    // Removes the part and its node.
    void Delete(TPart* Item);

  protected:
    explicit TPartCatalog(const char* NodeName) : NodeName(NodeName) {}

  private:
    const char* NodeName;
};

class TWandhalterlist : public TPartCatalog<TWandhalter> {
  public:
    static constexpr const char* FileName = "QWallHolder.q_db";
    TWandhalterlist() : TPartCatalog("Wandhalter") {}
};

class TUnterkonstruktionList : public TPartCatalog<TUnterkonstruktion> {
  public:
    static constexpr const char* FileName = "QUnterkonstruktion.q_db";
    TUnterkonstruktionList() : TPartCatalog("UK") {}
};

class TSchienenList : public TPartCatalog<TSchiene> {
  public:
    static constexpr const char* FileName = "QSchienen.q_db";
    TSchienenList() : TPartCatalog("Schiene") {}
};

class TBekleidunglist : public TPartCatalog<TBekleidung> {
  public:
    static constexpr const char* FileName = "QSheathing.q_db";
    TBekleidunglist() : TPartCatalog("Bekleidung") {}
};

// The project's parts of one kind: wrappers over the nodes of one child list of the
// project document (which owns the nodes). Positions are fixed per kind; a list read from a
// file may hold fewer parts than positions, so callers test IsComplete (or the count)
// before they index a position. GetItem throws std::out_of_range outside 0 .. count - 1.
template <class TPart, class TCatalog>
class TInternalPartList {
  public:
    virtual ~TInternalPartList() = default;

    // Wraps the nodes of List in order (after dropping the wrappers of a list attached
    // before); an empty list receives the built-in default parts. False when that failed.
    bool Attach(TUniversalList* List);
    // Drops the wrappers and forgets the list, leaving its nodes alone: for the document,
    // before it frees or reloads the nodes.
    void Detach();
    // Frees the wrappers and removes and frees the nodes of the attached list.
    void Clear();
    int32_t GetCount() const;
    TPart* GetItem(int32_t Index) const;
    // The project holds a part for every position of its kind.
    bool IsComplete() const { return GetCount() >= PositionCount(); }

    // True as soon as one project part's GUID is missing in the user's catalog of this kind
    // (loaded from the user folder, created empty when missing). False when that catalog
    // cannot be read: nothing could be added to it.
    bool HasMissingInCatalog() const;
    // Copies each project part whose GUID the user's catalog lacks into it (parts sharing a
    // GUID once) and saves the catalog when something was added. Nothing happens when the
    // catalog cannot be read, so a damaged catalog is never overwritten.
    void AddMissingToCatalog() const;

  protected:
    // Number of positions of this kind (four brackets, two profiles, two rails, one cladding).
    virtual int32_t PositionCount() const = 0;
    // Adds the default parts in position order.
    virtual void AddDefaults() = 0;
    // Adds a node with the given id (page 0, node type 0) and name and wraps it.
    TPart* AddPart(int32_t Id, const std::string& Name);

    TUniversalList* List = nullptr;
    std::vector<std::unique_ptr<TPart>> Items;

  private:
    // The user's catalog of this kind, loaded from the user folder; nullptr when it could
    // not be read or created.
    std::unique_ptr<TCatalog> LoadUserCatalog() const;
};

// Wall brackets: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
class TInternalWandhalterlist : public TInternalPartList<TWandhalter, TWandhalterlist> {
  public:
    void AddDefaults() override;

  protected:
    int32_t PositionCount() const override { return 4; }
};

// Support profiles: 0 left, 1 right.
class TInternalUKlist : public TInternalPartList<TUnterkonstruktion, TUnterkonstruktionList> {
  public:
    void AddDefaults() override;

  protected:
    int32_t PositionCount() const override { return 2; }
};

// Rails: 0 upper (at the top brackets), 1 lower.
class TInternalSchienenlist : public TInternalPartList<TSchiene, TSchienenList> {
  public:
    void AddDefaults() override;

  protected:
    int32_t PositionCount() const override { return 2; }
};

// Cladding: 0 the project's cladding. Its default is the first cladding of the user's
// catalog, read anew each time, or a built-in empty cladding when the catalog has none.
class TInternalBekleidunglist : public TInternalPartList<TBekleidung, TBekleidunglist> {
  public:
    void AddDefault();

  protected:
    int32_t PositionCount() const override { return 1; }
    void AddDefaults() override { AddDefault(); }
};

// The user's catalog file of a kind: the user folder followed by the catalog's file name.
std::string UserCatalogPath(const char* FileName);

}  // namespace zeth

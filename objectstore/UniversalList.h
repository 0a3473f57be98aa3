// An owning list of nodes: the root of a tree or a node's child list. A root list saves and loads
// itself as a list file (header, version, record tree) in a file or a memory stream.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/Stream.h"
#include "objectstore/UniversalObject.h"

namespace zeth {

// The format version the store writes and the newest it reads.
inline constexpr int32_t kListFileVersion = 17;
// The magic of the list stream (bytes 45 AD F4 4E at offset 1).
inline constexpr uint32_t kListFileMagic = 0x4EF4AD45u;

// Result codes of CheckHeader and ReadTree.
enum TListReadResult : uint8_t {
    lrOk = 0,
    lrPasswordWrong = 249,
    lrNotAListFile = 250,
    lrDataError = 251,
    lrNoListMarker = 252,
    lrVersionTooOld = 253,
    lrVersionUnknown = 254,
};

enum TListState : uint8_t {
    lsIdle = 0,
    lsWriting = 1,
    lsReading = 2,
    lsDestroying = 4,
};

// The highest key page in a subtree and the lowest id on that page: all the next free key needs.
struct TKeySpan {
    bool Any = false;
    uint8_t Page = 0;
    int32_t MinId = 0;
    void Merge(const TKeySpan& Other);
    // Whether taking Part's keys out of the subtree may change this span.
    bool RestsOn(const TKeySpan& Part) const;
};

class TUniversalList {
  public:
    using TNotifyEvent = std::function<void(TUniversalList& Sender)>;

    explicit TUniversalList(TUniversalObject* Owner = nullptr);
    ~TUniversalList();
    TUniversalList(const TUniversalList&) = delete;
    TUniversalList& operator=(const TUniversalList&) = delete;

    // ---- container ----
    TUniversalObject* Owner() const { return FOwner; }
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // The node at Index; null after the index message for an invalid index.
    TUniversalObject* GetItem(int32_t Index) const;
    // Frees every node and resets the list values.
    void Clear();
    // Appends a new node with this key, type and name; the parent key comes from the owner node.
    TUniversalObject* Add(int32_t Id, uint8_t IdPage, int32_t NodeType, const std::string& Name);
    // Add with the next free key of the tree under Root (null: the topmost list of this tree).
    TUniversalObject* AddNew(TUniversalList* Root, int32_t NodeType, const std::string& Name);
    // Appends a node that was taken out of a list; null when growing failed.
    TUniversalObject* AddNode(std::unique_ptr<TUniversalObject> Node);
    // Appends a new node and copies Source into it; null when Source is null.
    TUniversalObject* AddCopy(const TUniversalObject* Source, bool WithProperties, bool WithChildren,
                              uint16_t Levels);
    void AssignNodes(const TUniversalList& Source, bool TopLevelOnly, bool WithProperties, uint16_t Levels,
                     bool Append);
    // Removes and frees the node at Index; false for an invalid index.
    bool Delete(int32_t Index);
    // Removes the node at Index and hands it to the caller; null for an invalid index.
    std::unique_ptr<TUniversalObject> Extract(int32_t Index);
    // Removes and frees Node; its former index or -1.
    int32_t Remove(TUniversalObject* Node);
    int32_t IndexOf(const TUniversalObject* Node) const;
    // Depth-first, pre-order search by key or type.
    TUniversalObject* FindById(int32_t Id, uint8_t IdPage, bool TopLevelOnly) const;
    TUniversalObject* FindByType(int32_t NodeType, bool TopLevelOnly) const;
    // The next free key of this list and all its subtrees: the lowest id on the highest page minus 1.
    // Each list keeps the key span of its subtree, so this costs nothing after the first call; a
    // const list that is read from several threads at once must not be asked for it.
    void GetNextFreeKey(int32_t& Id, uint8_t& IdPage) const;
    int32_t GetNextFreeId() const;
    bool Reserve(int32_t Count);
    int32_t GetOwnerId() const;
    uint8_t GetOwnerIdPage() const;
    // The topmost list of this list's tree.
    TUniversalList* GetRootList();

    // ---- list values ----
    uint8_t State() const { return FState; }
    const std::string& FileName() const { return FFileName; }
    double Date = kStoreStartDate;
    uint16_t UserWord = 0;
    uint8_t UserByte = 0;
    uint32_t UserLong = 0;
    TNotifyEvent OnBeforeSave;

    // ---- list files ----
    // Writes the whole tree as a list file. Version 0 stands for 17; 15 to 17 are accepted.
    bool SaveToFile(const std::string& FileName, bool Compress = true,
                    const std::string& Password = std::string(), bool StoreName = false, int32_t Version = 0);
    // Replaces the contents of Stream by the list file.
    bool SaveToStream(TMemoryStream& Stream, bool Compress = true,
                      const std::string& Password = std::string(), int32_t Version = 0);
    bool LoadFromFile(const std::string& FileName, const std::string& Password = std::string(),
                      bool StoreName = false);
    // Replaces the list's contents by the tree of the file; Version takes the file's format version.
    bool LoadFromFileEx(const std::string& FileName, const std::string& Password, uint16_t& Version,
                        bool StoreName);
    // Replaces the list's contents by the tree of Stream. InPlace false works on a copy; InPlace true
    // leaves the unpacked list stream in Stream.
    bool LoadFromStream(TMemoryStream& Stream, const std::string& Password = std::string(),
                        bool InPlace = false);

    // ---- records ----
    int32_t GetStreamSize() const;
    // Writes the list record from marker 1 to marker 2.
    void WriteToStream(TStream& Stream, int32_t Version);
    // Reads a list record whose marker 1 the caller has consumed.
    void ReadFromStream(TStream& Stream, int32_t Version);
    void WriteHeader(TStream& Stream, const std::string& Password, int32_t Version) const;
    // 0, 249 or 250 (reported as the store's failures).
    uint8_t CheckHeader(TStream& Stream, const std::string& Password);
    // 0, 251, 252, 253 or 254.
    uint8_t ReadTree(TStream& Stream, uint16_t& Version);

  private:
    friend class TUniversalObject;
    TUniversalObject* AppendNode(std::unique_ptr<TUniversalObject> Node);
    void ResetValues();
    // The key span of this list's subtree, worked out again when it is not known. The span of a list
    // is known only when the spans of all lists below it are; a change marks the list and its
    // ancestors unknown, or, where it cannot change them, updates them in place.
    const TKeySpan& Keys() const;
    static TKeySpan KeyOf(const TUniversalObject& Node);
    static TKeySpan SubtreeKeys(const TUniversalObject& Node);
    TUniversalList* ParentList() const;
    void KeysAdded(const TKeySpan& Span);
    void KeysRemoved(const TKeySpan& Span);
    void KeysReplaced(const TKeySpan& Old, const TKeySpan& New);
    void KeysChanged();
    bool WriteListStream(TMemoryStream& Stream, const std::string& Password, int32_t Version);
    bool LoadListStream(TMemoryStream& Stream, const std::string& Password, uint16_t& Version);

    TUniversalObject* FOwner;
    std::vector<std::unique_ptr<TUniversalObject>> FItems;
    uint8_t FState = lsIdle;
    std::string FFileName;
    mutable TKeySpan FKeys;
    mutable bool FKeysKnown = true;
};

// The password check of the header: the sum over the password's UTF-16 code units of position
// (from 1) times code unit, modulo 2^32.
uint32_t PasswordCheck(const std::string& Password);
// Tests a save version: 0 stands for 17; 15 to 17 are accepted; others are refused.
bool CheckSaveVersion(int32_t& Version);

}  // namespace zeth

// A node list stored in one list file, and the typed catalogs built on it: one item object
// per top-level node, in list order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/UniversalList.h"

namespace zeth {

class TBaseList {
  public:
    TBaseList();
    virtual ~TBaseList();
    TBaseList(const TBaseList&) = delete;
    TBaseList& operator=(const TBaseList&) = delete;

    // Number of top-level nodes.
    int32_t GetCount() const;

    // Remembers FileName and loads the list from it; a missing file is created from the
    // current (normally empty) list, packed, together with its folder. True when the file
    // existed (whatever the load reported, the object store has shown its message) or was
    // created; False when creating it failed.
    bool LoadFromFile(const std::string& FileName);
    // Loads the list from Image, an unpacked list stream written from a list that was loaded
    // from FileName earlier (for many short-lived copies of one catalog); FileName is
    // remembered as by LoadFromFile. True when the image could be read.
    bool LoadFromImage(const std::string& FileName, const TMemoryStream& Image);

    // Saves the list packed under the name given to the last load. Refused (False) when that
    // load could not read an existing file, so a damaged catalog is never overwritten by the
    // little that was read from it.
    bool Save();

    // True when the last load found the file but could not read it.
    bool IsLoadFailed() const { return LoadFailed; }
    const std::string& GetFileName() const { return FileName; }
    TUniversalList& GetList() { return *List; }
    const TUniversalList& GetList() const { return *List; }

  protected:
    // Called after every load that left the list filled from a file or an image.
    virtual void ListLoaded() {}

    std::unique_ptr<TUniversalList> List;
    std::string FileName;
    bool LoadFailed = false;
};

// A catalog whose items wrap the nodes of its list one by one.
template <class TItem>
class TBaseItemList : public TBaseList {
  public:
    int32_t GetItemCount() const { return static_cast<int32_t>(Items.size()); }

  protected:
    void ListLoaded() override {
        Items.clear();
        for (int32_t i = 0; i < List->Count(); ++i) Wrap(List->GetItem(i));
    }

    TItem* Wrap(TUniversalObject* Node) {
        auto item = std::make_unique<TItem>();
        item->SetNode(Node);
        Items.push_back(std::move(item));
        return Items.back().get();
    }

    // The item at Index, nullptr outside 0 .. count - 1.
    TItem* ItemAt(int32_t Index) const {
        return Index >= 0 && Index < GetItemCount() ? Items[static_cast<size_t>(Index)].get() : nullptr;
    }

    std::vector<std::unique_ptr<TItem>> Items;
};

}  // namespace zeth

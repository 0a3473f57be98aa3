/*
 * Maps numeric resource type ids to their table positions, keeps an owning list of resources that
 * can be searched by name, and holds a program-wide factory pointer through which the core asks
 * for resource readers.
 */
#include "cad/Resources.h"

#include <array>

namespace zeth::cad {

namespace {

// The numeric resource types in the order their indices count.
constexpr std::array<int64_t, 21> kTypeIds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 17, 19, 20, 21, 22, 23, 24};

// Null until SetResourceReaderFactory installs a factory.
TResourceReaderFactory gReaderFactory = nullptr;

}  // namespace

// Linear search: id 10 sits at index 9 (kRawDataResourceType), while 13, which the table skips,
// gives 21, one past the last index.
uint8_t ResourceTypeIndex(int64_t TypeId) {
    for (size_t i = 0; i < kTypeIds.size(); ++i)
        if (kTypeIds[i] == TypeId) return static_cast<uint8_t>(i);
    return kOtherResourceType;
}

TPumoResource* TPumoResourceList::Items(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

int32_t TPumoResourceList::Add(std::unique_ptr<TPumoResource> Resource) {
    if (!Resource) return -1;
    FItems.push_back(std::move(Resource));
    return Count() - 1;
}

void TPumoResourceList::Clear() {
    while (!FItems.empty()) FItems.pop_back();
}

int32_t TPumoResourceList::IndexOfName(const std::string& Name) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)]->Name == Name) return i;
    return -1;
}

// A name that is not found gives -1, which Items turns into null.
TPumoResource* TPumoResourceList::FindByName(const std::string& Name) const { return Items(IndexOfName(Name)); }

void SetResourceReaderFactory(TResourceReaderFactory Factory) { gReaderFactory = Factory; }

std::unique_ptr<TResourceReaderIntf> CreateResourceReader() {
    // Null when no factory is installed, so callers must handle a missing reader.
    return gReaderFactory != nullptr ? gReaderFactory() : nullptr;
}

}  // namespace zeth::cad

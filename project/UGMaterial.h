// The base materials the program knows without a catalog file: concrete and the masonry types,
// each with its strength classes. Identified by fixed GUIDs; their names come from the texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "project/TextLookup.h"

namespace zeth {

// GUIDs of the groups and details; projects and catalogs refer to base materials by them.
namespace UGMaterialGUID {
inline constexpr const char* Concrete = "{D4470F2E-5189-4609-95DA-BE081D11660C}";
inline constexpr const char* MzNF = "{EFB7D0D0-3C63-476B-B157-44157789BE10}";
inline constexpr const char* KsNF = "{65C27808-9426-4B51-A66E-5B7CC27E9414}";
inline constexpr const char* Ks2DS = "{F797DACD-A740-43CF-B9EC-BC437C68F80B}";
inline constexpr const char* HLz2DS = "{55BAE56A-1432-4A28-9A60-9A6B2D00F3B7}";
inline constexpr const char* KSL8DF = "{27854189-2DF1-4E81-80F1-EE6F65307EC8}";

inline constexpr const char* N10 = "{9CB76B39-25A6-42E2-862E-B3058E8FA8DC}";
inline constexpr const char* N12 = "{F27D484A-2A20-455D-B233-DB76CC720F2F}";
inline constexpr const char* N20 = "{87E57D46-5621-45F7-B0A0-CFE0E6EF5123}";
inline constexpr const char* C12_15 = "{A4900935-7AAD-41E8-A89E-8B53285E1A7E}";
inline constexpr const char* C16_20 = "{5CBCBD68-56B9-4A78-A9DD-7D6119E409A8}";
inline constexpr const char* C20_25 = "{A049E093-6900-4E52-A206-20D234925EAC}";
inline constexpr const char* C25_30 = "{665D1F5B-21DE-46FF-8D80-654ECC77A1D5}";
inline constexpr const char* C30_37 = "{26E09377-087B-40C3-9131-8C8591440499}";
inline constexpr const char* C35_45 = "{E5501E79-467F-43D0-A590-CA7F2157153F}";
inline constexpr const char* C40_50 = "{CAD1A08F-F5D0-48A1-99BC-A5C69739095A}";
inline constexpr const char* C45_55 = "{48C28042-3B2F-46C1-B4CB-2F9513B13257}";
inline constexpr const char* C50_60 = "{A0F5720C-920C-4E24-999C-BD7769865375}";
}  // namespace UGMaterialGUID

class TDBUGMaterialItem {
  public:
    TDBUGMaterialItem(std::string GUID, std::string Name, bool IsConcrete)
        : GUID(std::move(GUID)), Name(std::move(Name)), IsConcrete(IsConcrete) {}
    virtual ~TDBUGMaterialItem() = default;

    std::string GUID;
    std::string Name;
    bool IsConcrete;
};

class TDBUGMaterialDetailItem : public TDBUGMaterialItem {
  public:
    using TDBUGMaterialItem::TDBUGMaterialItem;
};

// A display name with its entry, as the base-material choices list them.
template <class TItem>
struct TNamedEntry {
    std::string Name;
    const TItem* Item;
};

class TDBUGMateriallist {
  public:
    // The table with the names Texts gives.
    explicit TDBUGMateriallist(const TTextLookup& Texts);

    // Fills the table with the names Texts gives; called again after a change of language,
    // when it only renews the names, so groups and details handed out before stay valid. An
    // empty Texts gives empty names.
    void BuildTable(const TTextLookup& Texts);

    int GetGroupCount() const { return static_cast<int>(Groups.size()); }
    // The group at Index, nullptr outside 0 .. count - 1.
    const TDBUGMaterialItem* GetGroup(int Index) const;
    // The last entry with that GUID (exact comparison), nullptr when none.
    const TDBUGMaterialItem* FindGroup(const std::string& GUID) const;
    const TDBUGMaterialDetailItem* FindDetail(const std::string& GUID) const;

    // Every group in table order.
    std::vector<TNamedEntry<TDBUGMaterialItem>> FillGroups() const;
    // The details allowed for the group, in their order; none for an unknown group.
    std::vector<TNamedEntry<TDBUGMaterialDetailItem>> FillDetails(const std::string& GroupGUID) const;

  private:
    std::vector<std::unique_ptr<TDBUGMaterialItem>> Groups;
    std::vector<std::unique_ptr<TDBUGMaterialDetailItem>> Details;
};

}  // namespace zeth

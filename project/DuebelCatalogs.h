// The read-only product catalogs that ship with the program: facade plugs ("QBase_fd.q_db"),
// undercut anchors ("QBase_hd.q_db"), articles ("QArticle.q_db") and product ranges
// ("QPRange.q_db"). Every record is a top-level node; values are short properties by id.
#pragma once

#include <cstdint>
#include <string>

#include "project/BaseList.h"
#include "project/BaseObject.h"
#include "project/TextLookup.h"

namespace zeth {

// File names of the shipped catalogs in the shared Data folder.
inline constexpr const char* FassadenDuebelFileName = "QBase_fd.q_db";
inline constexpr const char* HinterschnittDuebelFileName = "QBase_hd.q_db";
inline constexpr const char* ArtikelFileName = "QArticle.q_db";
inline constexpr const char* ProduktpaletteFileName = "QPRange.q_db";

class TDBDuebelItem;
class TDBArtikelItem;

// Short properties of the anchor records; missing values read as 0, False or empty.
namespace DuebelProp {
inline constexpr TTextPropertyOf<TDBDuebelItem> TypeDesignation{1};
inline constexpr TDoublePropertyOf<TDBDuebelItem> DNom{2};
inline constexpr TDoublePropertyOf<TDBDuebelItem> HNom{16};
inline constexpr TIntPropertyOf<TDBDuebelItem> Steel{29};
inline constexpr TDoublePropertyOf<TDBDuebelItem> MaxClearanceHole{33};
inline constexpr TDoublePropertyOf<TDBDuebelItem> MRkS{34};
inline constexpr TDoublePropertyOf<TDBDuebelItem> GammaMsLeverArm{35};
inline constexpr TDoublePropertyOf<TDBDuebelItem> NRkS{36};
inline constexpr TDoublePropertyOf<TDBDuebelItem> GammaMsTension{37};
inline constexpr TDoublePropertyOf<TDBDuebelItem> VRkS{38};
inline constexpr TDoublePropertyOf<TDBDuebelItem> GammaMsShear{39};
inline constexpr TDoublePropertyOf<TDBDuebelItem> GammaMc{156};
// Characteristic edge distance c_cr,N in concrete C12/15 and in C16/20 and up, mm.
inline constexpr TIntPropertyOf<TDBDuebelItem> CcrNC12{44};
inline constexpr TIntPropertyOf<TDBDuebelItem> CcrNC16{51};
}  // namespace DuebelProp

// Short properties of the article records.
namespace ArtikelProp {
inline constexpr TTextPropertyOf<TDBArtikelItem> Note{9};
inline constexpr TIntPropertyOf<TDBArtikelItem> DuebelId{10};
inline constexpr TIntPropertyOf<TDBArtikelItem> ProduktpaletteId{11};
inline constexpr TTextPropertyOf<TDBArtikelItem> PictureFile{12};
inline constexpr TDoublePropertyOf<TDBArtikelItem> Length{13};
inline constexpr TTextPropertyOf<TDBArtikelItem> PackingUnit{14};
inline constexpr TDoublePropertyOf<TDBArtikelItem> Tfix{15};
inline constexpr TTextPropertyOf<TDBArtikelItem> ItemNumber{180};
}  // namespace ArtikelProp

// First property id of each per-material block of a facade plug. Concrete blocks hold seven
// ids, masonry blocks nine (layouts below).
enum class TDuebelBlock : int32_t {
    None = 0,
    C12 = 40,
    C16 = 47,
    Mz10 = 54,
    Mz20 = 63,
    KsNf10 = 72,
    KsNf20 = 81,
    Ks2Ds10 = 90,
    Ks2Ds20 = 99,
    Hlz12 = 108,
    Ksl12 = 117,
};

// Offsets inside a block from its first id.
namespace ConcreteBlock {
inline constexpr int32_t Described = 0;           // Bool
inline constexpr int32_t NRkP = 1;                // Double, kN, 24/40 °C
inline constexpr int32_t GammaPullout = 2;        // Double
inline constexpr int32_t NecessaryThickness = 3;  // Int, mm
inline constexpr int32_t CcrN = 4;                // Int, mm
inline constexpr int32_t EdgeDistance = 5;        // Int, mm
inline constexpr int32_t Spacing = 6;             // Int, mm
}  // namespace ConcreteBlock

namespace MasonryBlock {
inline constexpr int32_t Described = 0;             // Bool
inline constexpr int32_t Resistance = 1;            // Double, kN, 24/40 °C
inline constexpr int32_t NecessaryThickness = 2;    // Int, mm
inline constexpr int32_t Spacing1Arrangement1 = 3;  // Int, mm, both spacings
inline constexpr int32_t EdgeArrangement1 = 4;      // Int, mm
inline constexpr int32_t Spacing1 = 5;              // Int, mm, other arrangements
inline constexpr int32_t Spacing2 = 6;              // Int, mm, other arrangements
inline constexpr int32_t Edge = 7;                  // Int, mm, other arrangements
inline constexpr int32_t Gamma = 8;                 // Double
}  // namespace MasonryBlock

// The block that holds a plug's values for a base material (group and detail GUIDs):
// concrete C12/15 or C16/20 and up; Mz NF, KS NF and KS 2DS their 10 N/mm² block for the
// 10 N/mm² detail and their 20 N/mm² block for any other; HLz 2DS and KSL 8DF their one
// block. None for an unknown group.
TDuebelBlock SelectDuebelBlock(const std::string& Group, const std::string& Detail);

class TDBDuebelItem : public TRecord<TDBDuebelItem> {
  public:
    std::string GetTypeDesignation() const { return Get(DuebelProp::TypeDesignation); }
    double GetDNom() const { return Get(DuebelProp::DNom); }
    // Largest hole diameter in the attached part: d_nom + 0.5 mm.
    double GetMaxHoleDiameter() const { return GetDNom() + 0.5; }
    double GetHNom() const { return Get(DuebelProp::HNom); }
    // 1 stainless A4, 0 galvanized (also for any other stored value).
    int32_t GetSteel() const { return Get(DuebelProp::Steel) == 1 ? 1 : 0; }
    // 1017 "A4" or 22004 "Galvanized" from Texts.
    std::string GetSteelText(const TTextLookup& Texts) const;
    double GetMaxClearanceHole() const { return Get(DuebelProp::MaxClearanceHole); }
    double GetMRkS() const { return Get(DuebelProp::MRkS); }
    double GetGammaMsLeverArm() const { return Get(DuebelProp::GammaMsLeverArm); }
    double GetNRkS() const { return Get(DuebelProp::NRkS); }
    double GetGammaMsTension() const { return Get(DuebelProp::GammaMsTension); }
    double GetVRkS() const { return Get(DuebelProp::VRkS); }
    double GetGammaMsShear() const { return Get(DuebelProp::GammaMsShear); }
    double GetGammaMc() const { return Get(DuebelProp::GammaMc); }

    // Values the calculation reads by a descriptor it chooses (per base material and
    // temperature range); 0 or False when missing.
    int32_t GetValue(TIntProperty Property) const { return Get(Property); }
    double GetValue(TDoubleProperty Property) const { return Get(Property); }
    bool GetValue(TBoolProperty Property) const { return Get(Property); }
};

class TDBFassadenDuebelItem : public TDBDuebelItem {
  public:
    bool IsDescribed(TDuebelBlock Block) const;
    bool IsDescribedC12() const { return IsDescribed(TDuebelBlock::C12); }
    bool IsDescribedC16() const { return IsDescribed(TDuebelBlock::C16); }
    bool IsDescribedMz10() const { return IsDescribed(TDuebelBlock::Mz10); }
    bool IsDescribedMz20() const { return IsDescribed(TDuebelBlock::Mz20); }
    bool IsDescribedKsNf10() const { return IsDescribed(TDuebelBlock::KsNf10); }
    bool IsDescribedKsNf20() const { return IsDescribed(TDuebelBlock::KsNf20); }
    bool IsDescribedKs2Ds10() const { return IsDescribed(TDuebelBlock::Ks2Ds10); }
    bool IsDescribedKs2Ds20() const { return IsDescribed(TDuebelBlock::Ks2Ds20); }
    bool IsDescribedHlz12() const { return IsDescribed(TDuebelBlock::Hlz12); }
    bool IsDescribedKsl12() const { return IsDescribed(TDuebelBlock::Ksl12); }

    // Characteristic edge distance c_cr,N in concrete C12/15 and C16/20 and up, mm.
    int32_t GetCcrNC12() const { return Get(DuebelProp::CcrNC12); }
    int32_t GetCcrNC16() const { return Get(DuebelProp::CcrNC16); }
    // The same values under the names the drawings and the report use.
    int32_t GetNRkPC12() const { return GetCcrNC12(); }
    int32_t GetNRkPC16() const { return GetCcrNC16(); }

    // Necessary member thickness, edge distance and spacings (mm) for the project's base
    // material and, where named, the anchor arrangement; 0 for an unknown group.
    int32_t GetNecessaryThickness(const std::string& Group, const std::string& Detail) const;
    int32_t GetNecessaryEdgeDistance(const std::string& Group, const std::string& Detail,
                                     int32_t Arrangement) const;
    int32_t GetNecessarySpacing1(const std::string& Group, const std::string& Detail,
                                 int32_t Arrangement) const;
    int32_t GetNecessarySpacing2(const std::string& Group, const std::string& Detail,
                                 int32_t Arrangement) const;

  private:
    // The whole number at Offset of a masonry block or, for concrete, of the concrete layout.
    int32_t BlockValue(const std::string& Group, const std::string& Detail, int32_t ConcreteOffset,
                       int32_t MasonryOffset) const;
};

class TDBHinterschnittDuebelItem : public TDBDuebelItem {};

class TDBArtikelItem : public TRecord<TDBArtikelItem> {
  public:
    // Node id of the facade plug the article belongs to.
    int32_t GetDuebelId() const { return Get(ArtikelProp::DuebelId); }
    // Node id of the product range.
    int32_t GetProduktpaletteId() const { return Get(ArtikelProp::ProduktpaletteId); }
    // File name of the picture in the shared Images folder.
    std::string GetPictureFile() const { return Get(ArtikelProp::PictureFile); }
    double GetLength() const { return Get(ArtikelProp::Length); }
    std::string GetPackingUnit() const { return Get(ArtikelProp::PackingUnit); }
    // Largest fixture thickness t_fix, mm.
    double GetTfix() const { return Get(ArtikelProp::Tfix); }
    std::string GetItemNumber() const { return Get(ArtikelProp::ItemNumber); }

    void SetNote(const std::string& Value) { Store(ArtikelProp::Note, Value); }
    void SetDuebelId(int32_t Value) { Store(ArtikelProp::DuebelId, Value); }
    void SetProduktpaletteId(int32_t Value) { Store(ArtikelProp::ProduktpaletteId, Value); }
    void SetPictureFile(const std::string& Value) { Store(ArtikelProp::PictureFile, Value); }
    void SetLength(double Value) { Store(ArtikelProp::Length, Value); }
    void SetPackingUnit(const std::string& Value) { Store(ArtikelProp::PackingUnit, Value); }
};

// A product range; only its node id is used.
class TDBProduktpalettenitem : public TBaseObject {};

// A read-only catalog: GetItem answers nullptr outside 0 .. count - 1.
template <class TItem>
class TDBCatalog : public TBaseItemList<TItem> {
  public:
    TItem* GetItem(int32_t Index) const { return this->ItemAt(Index); }
};

// An anchor catalog, with the lookup by GUID (the later of two equal GUIDs wins).
template <class TItem>
class TDBDuebelCatalog : public TDBCatalog<TItem> {
  public:
    TItem* FindByGUID(const std::string& GUID) const { return FindLastByGUID(this->Items, GUID); }
};

class TDBFassadenDuebellist : public TDBDuebelCatalog<TDBFassadenDuebelItem> {};
class TDBHinterschnittduebellist : public TDBDuebelCatalog<TDBHinterschnittDuebelItem> {};
class TDBArtikellist : public TDBCatalog<TDBArtikelItem> {};
class TDBProduktpalettenlist : public TDBCatalog<TDBProduktpalettenitem> {};

}  // namespace zeth

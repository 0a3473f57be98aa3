// Facade parts: wall brackets, support profiles, rails and claddings as typed views over
// one node each. Dimension getters raise values that are too small for the part's geometry,
// so every outline is a simple closed polygon; setters store values as given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "project/BaseObject.h"
#include "project/PartOutline.h"
#include "project/TextLookup.h"

namespace zeth {

class TFassadenteil;

// A stored value that no part can hold (a damaged or hostile file): a type code the part's kind
// does not define, or a number that is not finite.
struct TPartFault {
    int32_t PropertyId = 0;
    double Value = 0;
};

// Short properties of the facade parts; missing values read as 0.
namespace FassadenteilProp {
inline constexpr TIntPropertyOf<TFassadenteil> Type{1};
inline constexpr TIntPropertyOf<TFassadenteil> A{159};
inline constexpr TIntPropertyOf<TFassadenteil> B{160};
inline constexpr TIntPropertyOf<TFassadenteil> C{161};
inline constexpr TIntPropertyOf<TFassadenteil> D{162};
inline constexpr TIntPropertyOf<TFassadenteil> E{163};
inline constexpr TIntPropertyOf<TFassadenteil> F{164};
inline constexpr TIntPropertyOf<TFassadenteil> G{165};
inline constexpr TIntPropertyOf<TFassadenteil> H{166};
inline constexpr TDoublePropertyOf<TFassadenteil> DFloat{167};
inline constexpr TDoublePropertyOf<TFassadenteil> T{168};
inline constexpr TDoublePropertyOf<TFassadenteil> Weight{169};
inline constexpr TIntPropertyOf<TFassadenteil> AnchorageDepth{175};
inline constexpr TDoublePropertyOf<TFassadenteil> Density{179};
inline constexpr TDoublePropertyOf<TFassadenteil> Nu5{181};
inline constexpr TDoublePropertyOf<TFassadenteil> Vu5{182};
inline constexpr TDoublePropertyOf<TFassadenteil> SigmaU5{183};
inline constexpr TDoublePropertyOf<TFassadenteil> SigmaRum{184};
inline constexpr TDoublePropertyOf<TFassadenteil> SigmaRumExp{185};
inline constexpr TDatePropertyOf<TFassadenteil> TestDate{189};
inline constexpr TDoublePropertyOf<TFassadenteil> VariationCoefficient{190};
inline constexpr TIntPropertyOf<TFassadenteil> TestEdgeDistanceV{191};
inline constexpr TIntPropertyOf<TFassadenteil> TestEdgeDistanceH{192};
inline constexpr TDoublePropertyOf<TFassadenteil> ShearCentreDistance{193};
inline constexpr TDoublePropertyOf<TFassadenteil> TorsionInertia{194};
}  // namespace FassadenteilProp

// Base of the four part kinds. Missing values read as 0.
class TFassadenteil : public TRecord<TFassadenteil> {
  public:
    virtual int32_t GetA() const { return Get(FassadenteilProp::A); }
    virtual int32_t GetB() const { return Get(FassadenteilProp::B); }
    virtual int32_t GetC() const { return Get(FassadenteilProp::C); }
    virtual int32_t GetD() const { return Get(FassadenteilProp::D); }
    virtual int32_t GetE() const { return Get(FassadenteilProp::E); }
    virtual int32_t GetF() const { return Get(FassadenteilProp::F); }
    virtual int32_t GetG() const { return Get(FassadenteilProp::G); }
    virtual int32_t GetH() const { return Get(FassadenteilProp::H); }
    virtual double GetDFloat() const { return Get(FassadenteilProp::DFloat); }
    double GetT() const { return Get(FassadenteilProp::T); }
    double GetWeight() const { return Get(FassadenteilProp::Weight); }

    void SetA(int32_t Value) { Store(FassadenteilProp::A, Value); }
    void SetB(int32_t Value) { Store(FassadenteilProp::B, Value); }
    void SetC(int32_t Value) { Store(FassadenteilProp::C, Value); }
    void SetD(int32_t Value) { Store(FassadenteilProp::D, Value); }
    void SetE(int32_t Value) { Store(FassadenteilProp::E, Value); }
    void SetF(int32_t Value) { Store(FassadenteilProp::F, Value); }
    void SetG(int32_t Value) { Store(FassadenteilProp::G, Value); }
    void SetH(int32_t Value) { Store(FassadenteilProp::H, Value); }
    void SetDFloat(double Value) { Store(FassadenteilProp::DFloat, Value); }
    void SetT(double Value) { Store(FassadenteilProp::T, Value); }
    void SetWeight(double Value) { Store(FassadenteilProp::Weight, Value); }

    // The cross-section outline of the part's type from the dimensions as the getters read
    // them; empty for kinds and types without one.
    virtual TOutline GetOutline() const { return {}; }
    // Depth of the cross-section in mm; 0 without an outline.
    int32_t GetDepth() const;
    // x coordinate of the centroid of the cross-section in mm; 0 without an outline.
    double GetCentroidX() const;
    // Area of the cross-section in mm²; 0 without an outline.
    double GetArea() const;

    // Display text of the part's type from Texts; empty for types and kinds without one.
    virtual std::string GetTypeName(const TTextLookup& /*Texts*/) const { return {}; }

    // The first value of the part's node that no part can hold; nothing when every value is
    // one a part may have (also outside what the editors accept). A missing type is no fault.
    std::optional<TPartFault> FindFault() const;

  protected:
    // Whether Stored is a type code of the part's kind; kinds without a type take any.
    virtual bool DefinesTypeCode(int32_t /*Stored*/) const { return true; }
    // Depth of the outline of the part's type; only asked when there is an outline.
    virtual int32_t GetOutlineDepth() const { return 0; }
};

enum class TWandhalterType : int32_t {
    None = 0,
    LSliding = 1,
    LFixed = 2,
    USliding = 3,
    UFixed = 4,
    ZSliding = 5,
    ZFixed = 6,
};

// Wall bracket. D is the hole diameter as a whole number; property 167 holds it as a
// decimal value and wins when it is above 0.
class TWandhalter : public TFassadenteil {
  public:
    TWandhalterType GetBracketType() const;
    void SetBracketType(TWandhalterType Value);
    bool IsFixedPoint() const;

    int32_t GetA() const override;
    int32_t GetB() const override;
    int32_t GetC() const override;
    int32_t GetD() const override;
    int32_t GetE() const override;
    int32_t GetF() const override;
    double GetDFloat() const override;

    TOutline GetOutline() const override;
    std::string GetTypeName(const TTextLookup& Texts) const override;

  protected:
    int32_t GetOutlineDepth() const override { return SaturatedInt(int64_t{GetC()} - GetF()); }
    bool DefinesTypeCode(int32_t Stored) const override { return Stored >= 0 && Stored <= 6; }
};

enum class TUKProfileType : int32_t {
    None = 0,
    TMiddle = 1,
    TEnd = 2,
    PiMiddle = 3,
    PiEnd = 4,
    CapMiddle = 5,
    CapEnd = 6,
    HollowMiddle = 7,
    HollowEnd = 8,
};

// Vertical support profile. The type is stored with middle and end of each pair swapped,
// as the files of every installation hold it.
class TUnterkonstruktion : public TFassadenteil {
  public:
    TUKProfileType GetProfileType() const;
    void SetProfileType(TUKProfileType Value);

    int32_t GetA() const override;
    int32_t GetB() const override;
    int32_t GetC() const override;
    int32_t GetE() const override;

    TOutline GetOutline() const override;
    std::string GetTypeName(const TTextLookup& Texts) const override;

  protected:
    int32_t GetOutlineDepth() const override { return SaturatedInt(int64_t{GetA()} - GetE()); }
    // Stored codes, middle and end swapped: 0 to 8.
    bool DefinesTypeCode(int32_t Stored) const override { return Stored >= 0 && Stored <= 8; }
};

// Horizontal rail held by agraffes. Type 1 is the drawn profile, type 0 has no outline.
class TSchiene : public TFassadenteil {
  public:
    int32_t GetRailType() const;
    void SetRailType(int32_t Value);
    // Distance e between the back of the agraffe and the shear centre, cm.
    double GetShearCentreDistance() const { return Get(FassadenteilProp::ShearCentreDistance); }
    void SetShearCentreDistance(double Value) { Store(FassadenteilProp::ShearCentreDistance, Value); }
    // Torsion moment of inertia I_T, cm⁴.
    double GetTorsionInertia() const { return Get(FassadenteilProp::TorsionInertia); }
    void SetTorsionInertia(double Value) { Store(FassadenteilProp::TorsionInertia, Value); }
    // Lever c of the torsion check, cm: (D + E) / 10.
    double GetTorsionArmC() const { return (static_cast<double>(GetD()) + GetE()) / 10.0; }

    int32_t GetA() const override;
    int32_t GetB() const override;
    int32_t GetC() const override;
    int32_t GetD() const override;
    int32_t GetE() const override;
    int32_t GetF() const override;
    int32_t GetG() const override;
    int32_t GetH() const override;

    TOutline GetOutline() const override;

  protected:
    int32_t GetOutlineDepth() const override;
    bool DefinesTypeCode(int32_t Stored) const override { return Stored == 0 || Stored == 1; }
};

// Tested edge distances of a cladding (a_rH / a_rL): 50/50, 100/50 and 100/100 mm.
enum class TTestEdgeDistance : int32_t {
    Both50 = 0,
    Vertical100 = 1,
    Both100 = 2,
};

// Cladding material with its declared strengths and the factors of the panel checks.
class TBekleidung : public TFassadenteil {
  public:
    // Setting depth of the undercut anchor: 10 mm (also when missing) or 15 mm.
    bool IsAnchorageDepth15() const;
    int32_t GetAnchorageDepth() const { return IsAnchorageDepth15() ? 15 : 10; }
    void SetAnchorageDepth15(bool Value);

    // Density in kg/m³, rounded halves to even.
    int32_t GetDensity() const;
    void SetDensity(int32_t Value);

    double GetNu5() const { return Get(FassadenteilProp::Nu5); }
    double GetVu5() const { return Get(FassadenteilProp::Vu5); }
    double GetSigmaU5() const { return Get(FassadenteilProp::SigmaU5); }
    double GetSigmaRum() const { return Get(FassadenteilProp::SigmaRum); }
    double GetSigmaRumExp() const { return Get(FassadenteilProp::SigmaRumExp); }
    double GetVariationCoefficient() const { return Get(FassadenteilProp::VariationCoefficient); }
    // Negative strengths and variation coefficients are stored as 0.
    void SetNu5(double Value);
    void SetVu5(double Value);
    void SetSigmaU5(double Value);
    void SetSigmaRum(double Value);
    void SetSigmaRumExp(double Value);
    void SetVariationCoefficient(double Value);

    // Date of the strength tests as a day count; 0 when there is none.
    double GetTestDate() const;
    void SetTestDate(double Value);

    int32_t GetTestEdgeDistanceV() const;
    int32_t GetTestEdgeDistanceH() const;
    TTestEdgeDistance GetTestEdgeDistance() const;
    void SetTestEdgeDistance(TTestEdgeDistance Value);

    // Reduction for frost-thaw exposure: 1.25 σ_Rum,exp / σ_Rum when that is at most 1.
    double GetAlphaExp() const;
    double GetNRk() const { return GetNu5() * GetAlphaExp(); }
    double GetVRk() const { return GetVu5() * GetAlphaExp(); }
    double GetSigmaRk() const { return GetSigmaU5() * GetAlphaExp(); }
    // max(1, 1 + 0.03 (v - 15)).
    double GetVariationFactor() const;
    // 1.0 while the tests are less than two years old at the clock's current time, else 1.25.
    double GetTestAgeFactor() const;
    double GetGammaM() const { return 1.8 * GetTestAgeFactor() * GetVariationFactor(); }
};

// Test-age factor of a test date (day count, 0 for none) at the time Now: 1.0 from the
// test day up to the same calendar day two years later (28 February for a test on
// 29 February), 1.25 before and after and without a date.
double TestAgeFactor(double TestDate, double Now);

}  // namespace zeth

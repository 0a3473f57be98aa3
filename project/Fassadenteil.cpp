/*
 * Reads and writes the stored values of facade parts, bounding dimensions from below by their
 * geometric minimums and translating stored type codes, then builds cross-section outlines from
 * the bounded values. Getters call one another, so one read can rest on several stored values; for
 * example, a bracket's B uses E, which uses d, which may fall back to D. FindFault scans a part's
 * node for type codes its kind does not define and for non-finite numbers. Claddings add the
 * strength reduction and the variation and test-age factors.
 */
#include "project/Fassadenteil.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "objectstore/Property.h"
#include "objectstore/UniversalObject.h"
#include "platform/Clock.h"

namespace zeth {

namespace P = FassadenteilProp;

// ---- TFassadenteil ----

int32_t TFassadenteil::GetDepth() const {
    // An empty outline answers 0 before GetOutlineDepth is asked, since the kinds' depth formulas
    // assume an outline.
    return GetOutline().empty() ? 0 : GetOutlineDepth();
}

double TFassadenteil::GetCentroidX() const {
    return SectionValues(GetOutline()).CentroidX;
}

double TFassadenteil::GetArea() const {
    return SectionValues(GetOutline()).Area;
}

namespace {

template <class TList>
std::optional<TPartFault> FirstNonFinite(const TList* List) {
    // A null list yields nothing, and null entries and properties without a numeric value are
    // skipped, so the first NaN or infinity in list order wins.
    for (int32_t i = 0; List != nullptr && i < List->Count(); ++i) {
        const auto* Property = List->GetItem(i);
        if (Property == nullptr) continue;
        if (const std::optional<double> Value = Property->NumericValue(); Value && !std::isfinite(*Value))
            return TPartFault{Property->Id(), *Value};
    }
    return std::nullopt;
}

}  // namespace

std::optional<TPartFault> TFassadenteil::FindFault() const {
    // The type is checked before the node's lists, so a bad code wins over a non-finite number;
    // for example, a bracket storing 7 gives the type's id and 7.0. A missing type gives no
    // optional and is no fault.
    if (const std::optional<int32_t> Type = Find(P::Type); Type && !DefinesTypeCode(*Type))
        return TPartFault{P::Type.Id, static_cast<double>(*Type)};
    const TUniversalObject* Node = GetNode();
    if (Node == nullptr) return std::nullopt;
    if (auto Fault = FirstNonFinite(Node->ShortPropertyList())) return Fault;
    if (auto Fault = FirstNonFinite(Node->PropertyList())) return Fault;
    return FirstNonFinite(Node->ExtraPropertyList());
}

// ---- TWandhalter ----

TWandhalterType TWandhalter::GetBracketType() const {
    const int32_t v = Get(P::Type);
    // Codes outside 1 to 6 read as None, so callers only see defined enumerators.
    return v >= 1 && v <= 6 ? static_cast<TWandhalterType>(v) : TWandhalterType::None;
}

void TWandhalter::SetBracketType(TWandhalterType Value) {
    const int32_t v = static_cast<int32_t>(Value);
    Store(P::Type, v >= 1 && v <= 6 ? v : 0);
}

bool TWandhalter::IsFixedPoint() const {
    const TWandhalterType t = GetBracketType();
    return t == TWandhalterType::LFixed || t == TWandhalterType::UFixed || t == TWandhalterType::ZFixed;
}

int32_t TWandhalter::GetA() const {
    const int32_t a = Get(P::A);
    switch (GetBracketType()) {
        case TWandhalterType::LSliding:
        case TWandhalterType::LFixed:
            // L brackets need A of at least T + d and U brackets d + 2T; Z types and None keep the
            // stored A.
            return EnsureAbove(a, GetT() + GetDFloat());
        case TWandhalterType::USliding:
        case TWandhalterType::UFixed:
            return EnsureAbove(a, GetDFloat() + 2 * GetT());
        default:
            return a;
    }
}

int32_t TWandhalter::GetB() const {
    return EnsureAbove(Get(P::B), GetE() + GetDFloat());
}

int32_t TWandhalter::GetC() const {
    return EnsureAbove(Get(P::C), GetF() + GetT());
}

int32_t TWandhalter::GetD() const {
    return std::max(Get(P::D), 1);
}

int32_t TWandhalter::GetE() const {
    // Sliding brackets answer 0 whatever is stored; fixed points bound E by the hole diameter d.
    return IsFixedPoint() ? EnsureAbove(Get(P::E), GetDFloat()) : 0;
}

int32_t TWandhalter::GetF() const {
    return std::max(Get(P::F), 1);
}

double TWandhalter::GetDFloat() const {
    const double d = Get(P::DFloat);
    // A stored decimal above 0 wins; 0, a negative value or NaN falls back to the whole-number D,
    // which is at least 1.
    return d > 0 ? d : GetD();
}

TOutline TWandhalter::GetOutline() const {
    return WandhalterOutline(static_cast<int32_t>(GetBracketType()), GetA(), GetC(), GetT());
}

std::string TWandhalter::GetTypeName(const TTextLookup& Texts) const {
    const int32_t t = static_cast<int32_t>(GetBracketType());
    // 23025..23028: L and U brackets, sliding and fixed point.
    return t >= 1 && t <= 4 ? Texts(23024 + t) : std::string();
}

// ---- TUnterkonstruktion ----

TUKProfileType TUnterkonstruktion::GetProfileType() const {
    // Stored pairs are swapped; stored 1, unknown values and a missing type read as 2.
    const std::optional<int32_t> stored = Find(P::Type);
    if (!stored) return TUKProfileType::TEnd;
    const int32_t v = *stored;
    if (v == 0) return TUKProfileType::None;
    // Even codes step down and odd codes step up: stored 2 reads TMiddle (1), stored 7 reads
    // HollowEnd (8).
    if (v >= 2 && v <= 8) return static_cast<TUKProfileType>(v % 2 == 0 ? v - 1 : v + 1);
    return TUKProfileType::TEnd;
}

void TUnterkonstruktion::SetProfileType(TUKProfileType Value) {
    const int32_t v = static_cast<int32_t>(Value);
    // This mirrors the read: TMiddle stores 2 and reads back as TMiddle; None or an out-of-range
    // value stores 0, which reads back as None.
    Store(P::Type, v >= 1 && v <= 8 ? (v % 2 == 0 ? v - 1 : v + 1) : 0);
}

int32_t TUnterkonstruktion::GetA() const {
    return EnsureAbove(Get(P::A), GetE() + GetT());
}

int32_t TUnterkonstruktion::GetB() const {
    const int32_t b = Get(P::B);
    // T profiles need B of at least T, Pi and cap profiles at least C, and hollow end profiles 2T;
    // HollowMiddle and None keep the stored B.
    switch (GetProfileType()) {
        case TUKProfileType::TMiddle:
        case TUKProfileType::TEnd:
            return EnsureAbove(b, GetT());
        case TUKProfileType::PiMiddle:
        case TUKProfileType::PiEnd:
        case TUKProfileType::CapMiddle:
        case TUKProfileType::CapEnd:
            return EnsureAbove(b, GetC());
        case TUKProfileType::HollowEnd:
            return EnsureAbove(b, 2 * GetT());
        default:
            return b;
    }
}

int32_t TUnterkonstruktion::GetC() const {
    return EnsureAbove(Get(P::C), 2 * GetT());
}

int32_t TUnterkonstruktion::GetE() const {
    const int32_t e = Get(P::E);
    switch (GetProfileType()) {
        case TUKProfileType::TMiddle:
        case TUKProfileType::TEnd:
        case TUKProfileType::PiMiddle:
        case TUKProfileType::PiEnd:
            // T and Pi profiles need E of at least 1 and HollowEnd at least T; cap and
            // HollowMiddle keep the stored value.
            return std::max(e, 1);
        case TUKProfileType::HollowEnd:
            return EnsureAbove(e, GetT());
        default:
            return e;
    }
}

TOutline TUnterkonstruktion::GetOutline() const {
    return UnterkonstruktionOutline(static_cast<int32_t>(GetProfileType()), GetA(), GetB(), GetC(), GetE(),
                                    GetT());
}

std::string TUnterkonstruktion::GetTypeName(const TTextLookup& Texts) const {
    const int32_t t = static_cast<int32_t>(GetProfileType());
    // 21023..21030: T, PI, cap and hollow sections, middle and end supports.
    return t >= 1 && t <= 8 ? Texts(21022 + t) : std::string();
}

// ---- TSchiene ----

int32_t TSchiene::GetRailType() const {
    const std::optional<int32_t> stored = Find(P::Type);
    // Only a stored 0 gives type 0; a missing type or any other code reads as the drawn profile 1.
    return stored && *stored == 0 ? 0 : 1;
}

void TSchiene::SetRailType(int32_t Value) {
    // Any value but 1 stores 0, so setting 5 yields a rail without an outline.
    Store(P::Type, Value == 1 ? 1 : 0);
}

int32_t TSchiene::GetA() const {
    return EnsureAbove(Get(P::A), GetT());
}
int32_t TSchiene::GetB() const {
    return EnsureAbove(Get(P::B), 2 * GetT());
}
int32_t TSchiene::GetC() const {
    return EnsureAbove(Get(P::C), GetT());
}
int32_t TSchiene::GetD() const {
    // The bounds chain: D rests on the bounded A, E on G, and F on H + T, so raising T can raise
    // D, E and F as well.
    return EnsureAbove(Get(P::D), GetA());
}
int32_t TSchiene::GetE() const {
    return EnsureAbove(Get(P::E), GetG());
}
int32_t TSchiene::GetF() const {
    return EnsureAbove(Get(P::F), GetH() + GetT());
}
int32_t TSchiene::GetG() const {
    return EnsureAbove(Get(P::G), 2 * GetT());
}
int32_t TSchiene::GetH() const {
    return EnsureAbove(Get(P::H), GetT());
}

TOutline TSchiene::GetOutline() const {
    TSchieneDimensions d;
    d.A = GetA();
    d.B = GetB();
    d.C = GetC();
    d.D = GetD();
    d.E = GetE();
    d.F = GetF();
    d.G = GetG();
    d.H = GetH();
    d.T = GetT();
    return SchieneOutline(GetRailType(), d);
}

int32_t TSchiene::GetOutlineDepth() const {
    // C + B is summed in 64 bits so two large values cannot overflow before narrowing; for
    // example, F 40, C 20 and B 30 give 50.
    return SaturatedInt(std::max<int64_t>(GetF(), int64_t{GetC()} + GetB()));
}

// ---- TBekleidung ----

bool TBekleidung::IsAnchorageDepth15() const {
    const std::optional<int32_t> stored = Find(P::AnchorageDepth);
    // A missing value reads as 10 mm; any stored value but 10, such as 12, counts as 15 mm.
    return stored && *stored != 10;
}

void TBekleidung::SetAnchorageDepth15(bool Value) {
    Store(P::AnchorageDepth, Value ? 15 : 10);
}

int32_t TBekleidung::GetDensity() const {
    // nearbyint uses the current rounding mode, halves to even by default, so 2250.5 becomes 2250.
    // NaN answers 0, and infinities are clamped to the int32 limits before the cast.
    const double density = std::nearbyint(Get(P::Density));
    if (std::isnan(density)) return 0;
    return static_cast<int32_t>(std::clamp<double>(density, INT32_MIN, INT32_MAX));
}

void TBekleidung::SetDensity(int32_t Value) {
    Store(P::Density, Value);
}

void TBekleidung::SetNu5(double Value) {
    // Negative input stores 0; the setters below clamp the same way.
    Store(P::Nu5, std::max(Value, 0.0));
}
void TBekleidung::SetVu5(double Value) {
    Store(P::Vu5, std::max(Value, 0.0));
}
void TBekleidung::SetSigmaU5(double Value) {
    Store(P::SigmaU5, std::max(Value, 0.0));
}
void TBekleidung::SetSigmaRum(double Value) {
    Store(P::SigmaRum, std::max(Value, 0.0));
}
void TBekleidung::SetSigmaRumExp(double Value) {
    Store(P::SigmaRumExp, std::max(Value, 0.0));
}
void TBekleidung::SetVariationCoefficient(double Value) {
    Store(P::VariationCoefficient, std::max(Value, 0.0));
}

double TBekleidung::GetTestDate() const {
    return Find(P::TestDate).value_or(0.0);
}

void TBekleidung::SetTestDate(double Value) {
    Store(P::TestDate, Value);
}

int32_t TBekleidung::GetTestEdgeDistanceV() const {
    return Find(P::TestEdgeDistanceV).value_or(100);
}

int32_t TBekleidung::GetTestEdgeDistanceH() const {
    return Find(P::TestEdgeDistanceH).value_or(100);
}

TTestEdgeDistance TBekleidung::GetTestEdgeDistance() const {
    // Any H other than 50 gives Both100 whatever V holds. H 50 with V 50 gives Both50, and H 50
    // with any other V gives Vertical100.
    if (GetTestEdgeDistanceH() != 50) return TTestEdgeDistance::Both100;
    return GetTestEdgeDistanceV() == 50 ? TTestEdgeDistance::Both50 : TTestEdgeDistance::Vertical100;
}

void TBekleidung::SetTestEdgeDistance(TTestEdgeDistance Value) {
    // Both values are written so each choice reads back as itself; for example, Vertical100 stores
    // V 100 and H 50.
    Store(P::TestEdgeDistanceV, Value == TTestEdgeDistance::Both50 ? 50 : 100);
    Store(P::TestEdgeDistanceH, Value == TTestEdgeDistance::Both100 ? 100 : 50);
}

double TBekleidung::GetAlphaExp() const {
    const double rum = GetSigmaRum();
    // A zero, negative or NaN σ_Rum gives no reduction and keeps the division away from 0.
    if (!(rum > 0)) return 1.0;
    const double reduced = 1.25 * GetSigmaRumExp();
    // For example, σ_Rum 20 with σ_Rum,exp 12 gives 15 ≤ 20, so 0.75; σ_Rum,exp 20 gives 25 > 20,
    // so 1.0.
    return reduced <= rum ? reduced / rum : 1.0;
}

double TBekleidung::GetVariationFactor() const {
    // For example, v = 25 gives 1 + 0.03 · 10 = 1.3, and any v up to 15 gives 1.0.
    return std::max(1.0, 1.0 + 0.03 * (GetVariationCoefficient() - 15.0));
}

double TBekleidung::GetTestAgeFactor() const {
    // Reads the platform clock, so the result can change between calls on the same part.
    return TestAgeFactor(GetTestDate(), Now());
}

double TestAgeFactor(double TestDate, double Now) {
    // A date outside the years 1 to 9997 (a damaged file) counts as no test date: its
    // two-year window does not lie in the calendar.
    static const double first = EncodeDate(1, 1, 1);
    static const double last = EncodeDate(9998, 1, 1);
    // A test date later than Now also counts as no valid test and gives 1.25.
    if (TestDate == 0.0 || !(TestDate >= first && TestDate < last) || Now < TestDate) return 1.25;
    const TCalendarDate tested = DecodeDate(TestDate);
    int32_t day = tested.Day;
    while (!IsValidDate(tested.Year + 2, tested.Month, day)) --day;  // 29 February: 28 February
    // The window end is exclusive: a Now equal to it already gives 1.25.
    return Now < EncodeDate(tested.Year + 2, tested.Month, day) ? 1.0 : 1.25;
}

}  // namespace zeth

#include "project/Fassadenteil.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "project/GetResources.h"
#include "platform/Clock.h"

namespace zeth {

namespace P = FassadenteilProp;

// ---- TFassadenteil ----

int32_t TFassadenteil::GetDepth() const {
    return GetOutline().empty() ? 0 : GetOutlineDepth();
}

double TFassadenteil::GetCentroidX() const {
    return SectionValues(GetOutline()).CentroidX;
}

double TFassadenteil::GetArea() const {
    return SectionValues(GetOutline()).Area;
}

// ---- TWandhalter ----

TWandhalterType TWandhalter::GetBracketType() const {
    const int32_t v = ReadInt(P::Type);
    return v >= 1 && v <= 6 ? static_cast<TWandhalterType>(v) : TWandhalterType::None;
}

void TWandhalter::SetBracketType(TWandhalterType Value) {
    const int32_t v = static_cast<int32_t>(Value);
    WriteInt(P::Type, v >= 1 && v <= 6 ? v : 0);
}

bool TWandhalter::IsFixedPoint() const {
    const TWandhalterType t = GetBracketType();
    return t == TWandhalterType::LFixed || t == TWandhalterType::UFixed || t == TWandhalterType::ZFixed;
}

int32_t TWandhalter::GetA() const {
    const int32_t a = ReadInt(P::A);
    switch (GetBracketType()) {
        case TWandhalterType::LSliding:
        case TWandhalterType::LFixed:
            return EnsureAbove(a, GetT() + GetDFloat());
        case TWandhalterType::USliding:
        case TWandhalterType::UFixed:
            return EnsureAbove(a, GetDFloat() + 2 * GetT());
        default:
            return a;
    }
}

int32_t TWandhalter::GetB() const {
    return EnsureAbove(ReadInt(P::B), GetE() + GetDFloat());
}

int32_t TWandhalter::GetC() const {
    return EnsureAbove(ReadInt(P::C), GetF() + GetT());
}

int32_t TWandhalter::GetD() const {
    return std::max(ReadInt(P::D), 1);
}

int32_t TWandhalter::GetE() const {
    return IsFixedPoint() ? EnsureAbove(ReadInt(P::E), GetDFloat()) : 0;
}

int32_t TWandhalter::GetF() const {
    return std::max(ReadInt(P::F), 1);
}

double TWandhalter::GetDFloat() const {
    const double d = ReadDouble(P::DFloat);
    return d > 0 ? d : GetD();
}

TOutline TWandhalter::GetOutline() const {
    return WandhalterOutline(static_cast<int32_t>(GetBracketType()), GetA(), GetC(), GetT());
}

std::string TWandhalter::GetTypeName() const {
    const int32_t t = static_cast<int32_t>(GetBracketType());
    // 23025..23028: L and U brackets, sliding and fixed point.
    return t >= 1 && t <= 4 ? ResText(23024 + t) : std::string();
}

// ---- TUnterkonstruktion ----

TUKProfileType TUnterkonstruktion::GetProfileType() const {
    // Stored pairs are swapped; stored 1, unknown values and a missing type read as 2.
    const std::optional<int32_t> stored = FindInt(P::Type);
    if (!stored) return TUKProfileType::TEnd;
    const int32_t v = *stored;
    if (v == 0) return TUKProfileType::None;
    if (v >= 2 && v <= 8) return static_cast<TUKProfileType>(v % 2 == 0 ? v - 1 : v + 1);
    return TUKProfileType::TEnd;
}

void TUnterkonstruktion::SetProfileType(TUKProfileType Value) {
    const int32_t v = static_cast<int32_t>(Value);
    WriteInt(P::Type, v >= 1 && v <= 8 ? (v % 2 == 0 ? v - 1 : v + 1) : 0);
}

int32_t TUnterkonstruktion::GetA() const {
    return EnsureAbove(ReadInt(P::A), GetE() + GetT());
}

int32_t TUnterkonstruktion::GetB() const {
    const int32_t b = ReadInt(P::B);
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
    return EnsureAbove(ReadInt(P::C), 2 * GetT());
}

int32_t TUnterkonstruktion::GetE() const {
    const int32_t e = ReadInt(P::E);
    switch (GetProfileType()) {
        case TUKProfileType::TMiddle:
        case TUKProfileType::TEnd:
        case TUKProfileType::PiMiddle:
        case TUKProfileType::PiEnd:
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

std::string TUnterkonstruktion::GetTypeName() const {
    const int32_t t = static_cast<int32_t>(GetProfileType());
    // 21023..21030: T, PI, cap and hollow sections, middle and end supports.
    return t >= 1 && t <= 8 ? ResText(21022 + t) : std::string();
}

// ---- TSchiene ----

int32_t TSchiene::GetRailType() const {
    const std::optional<int32_t> stored = FindInt(P::Type);
    return stored && *stored == 0 ? 0 : 1;
}

void TSchiene::SetRailType(int32_t Value) {
    WriteInt(P::Type, Value == 1 ? 1 : 0);
}

int32_t TSchiene::GetA() const {
    return EnsureAbove(ReadInt(P::A), GetT());
}
int32_t TSchiene::GetB() const {
    return EnsureAbove(ReadInt(P::B), 2 * GetT());
}
int32_t TSchiene::GetC() const {
    return EnsureAbove(ReadInt(P::C), GetT());
}
int32_t TSchiene::GetD() const {
    return EnsureAbove(ReadInt(P::D), GetA());
}
int32_t TSchiene::GetE() const {
    return EnsureAbove(ReadInt(P::E), GetG());
}
int32_t TSchiene::GetF() const {
    return EnsureAbove(ReadInt(P::F), GetH() + GetT());
}
int32_t TSchiene::GetG() const {
    return EnsureAbove(ReadInt(P::G), 2 * GetT());
}
int32_t TSchiene::GetH() const {
    return EnsureAbove(ReadInt(P::H), GetT());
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
    return SaturatedInt(std::max<int64_t>(GetF(), int64_t{GetC()} + GetB()));
}

// ---- TBekleidung ----

bool TBekleidung::IsAnchorageDepth15() const {
    const std::optional<int32_t> stored = FindInt(P::AnchorageDepth);
    return stored && *stored != 10;
}

void TBekleidung::SetAnchorageDepth15(bool Value) {
    WriteInt(P::AnchorageDepth, Value ? 15 : 10);
}

int32_t TBekleidung::GetDensity() const {
    const double density = std::nearbyint(ReadDouble(P::Density));
    if (std::isnan(density)) return 0;
    return static_cast<int32_t>(std::clamp<double>(density, INT32_MIN, INT32_MAX));
}

void TBekleidung::SetDensity(int32_t Value) {
    WriteDouble(P::Density, Value);
}

void TBekleidung::SetNu5(double Value) {
    WriteDouble(P::Nu5, std::max(Value, 0.0));
}
void TBekleidung::SetVu5(double Value) {
    WriteDouble(P::Vu5, std::max(Value, 0.0));
}
void TBekleidung::SetSigmaU5(double Value) {
    WriteDouble(P::SigmaU5, std::max(Value, 0.0));
}
void TBekleidung::SetSigmaRum(double Value) {
    WriteDouble(P::SigmaRum, std::max(Value, 0.0));
}
void TBekleidung::SetSigmaRumExp(double Value) {
    WriteDouble(P::SigmaRumExp, std::max(Value, 0.0));
}
void TBekleidung::SetVariationCoefficient(double Value) {
    WriteDouble(P::VariationCoefficient, std::max(Value, 0.0));
}

double TBekleidung::GetTestDate() const {
    return FindDate(P::TestDate).value_or(0.0);
}

void TBekleidung::SetTestDate(double Value) {
    WriteDate(P::TestDate, Value);
}

int32_t TBekleidung::GetTestEdgeDistanceV() const {
    return FindInt(P::TestEdgeDistanceV).value_or(100);
}

int32_t TBekleidung::GetTestEdgeDistanceH() const {
    return FindInt(P::TestEdgeDistanceH).value_or(100);
}

TTestEdgeDistance TBekleidung::GetTestEdgeDistance() const {
    if (GetTestEdgeDistanceH() != 50) return TTestEdgeDistance::Both100;
    return GetTestEdgeDistanceV() == 50 ? TTestEdgeDistance::Both50 : TTestEdgeDistance::Vertical100;
}

void TBekleidung::SetTestEdgeDistance(TTestEdgeDistance Value) {
    WriteInt(P::TestEdgeDistanceV, Value == TTestEdgeDistance::Both50 ? 50 : 100);
    WriteInt(P::TestEdgeDistanceH, Value == TTestEdgeDistance::Both100 ? 100 : 50);
}

double TBekleidung::GetAlphaExp() const {
    const double rum = GetSigmaRum();
    if (!(rum > 0)) return 1.0;
    const double reduced = 1.25 * GetSigmaRumExp();
    return reduced <= rum ? reduced / rum : 1.0;
}

double TBekleidung::GetVariationFactor() const {
    return std::max(1.0, 1.0 + 0.03 * (GetVariationCoefficient() - 15.0));
}

double TBekleidung::GetTestAgeFactor() const {
    return TestAgeFactor(GetTestDate(), Now());
}

double TestAgeFactor(double TestDate, double Now) {
    // A date outside the years 1 to 9997 (a damaged file) counts as no test date: its
    // two-year window does not lie in the calendar.
    static const double first = EncodeDate(1, 1, 1);
    static const double last = EncodeDate(9998, 1, 1);
    if (TestDate == 0.0 || !(TestDate >= first && TestDate < last) || Now < TestDate) return 1.25;
    const TCalendarDate tested = DecodeDate(TestDate);
    int32_t day = tested.Day;
    while (!IsValidDate(tested.Year + 2, tested.Month, day)) --day;  // 29 February: 28 February
    return Now < EncodeDate(tested.Year + 2, tested.Month, day) ? 1.0 : 1.25;
}

}  // namespace zeth

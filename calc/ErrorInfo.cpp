// Plausibility checks of the facade design input.
#include "calc/ErrorInfo.h"

#include <algorithm>
#include <cmath>

#include "platform/Format.h"
#include "project/PartCatalogs.h"
#include "project/Runtimeparameter.h"

namespace zeth {

namespace {

// Text ids of the messages.
constexpr int32_t TextBracketProfile = 16025;
constexpr int32_t TextFixedPoints = 16026;
constexpr int32_t TextPanelArea = 16027;
constexpr int32_t TextBracketThickness = 16028;
constexpr int32_t TextProfileThickness = 16029;
constexpr int32_t TextVerticalEdgeMin = 16030;
constexpr int32_t TextVerticalEdgeMax = 16031;
constexpr int32_t TextHorizontalEdgeMin = 16032;
constexpr int32_t TextHorizontalEdgeMax = 16033;
constexpr int32_t TextHorizontalSpacing = 16034;
constexpr int32_t TextVerticalSpacing = 16035;
constexpr int32_t TextWindSuction = 16036;
constexpr int32_t TextNRk = 16037;
constexpr int32_t TextVRk = 16038;
constexpr int32_t TextSigmaRk = 16039;
constexpr int32_t TextGammaRk = 16040;
constexpr int32_t TextProfileLength = 16041;
constexpr int32_t TextProfileLengthBrackets = 16042;
constexpr int32_t TextCladdingWidth = 16053;
constexpr int32_t TextVerticalEdgeTested = 16055;
constexpr int32_t TextHorizontalEdgeTested = 16056;
constexpr int32_t TextWindPressure = 16057;
constexpr int32_t TextRemainingWall = 16058;
constexpr int32_t TextRailTorsion = 16059;
constexpr int32_t TextRevealAnchorDistance = 16060;
constexpr int32_t TextRevealPanelWidth = 16061;

// Limits of the checks: MaxPanelArea is compared with W × H converted to m², and the two minima
// with distances in whole millimetres.
constexpr double MaxPanelArea = 3.0;             // m²
constexpr int32_t MinEdgeDistance = 50;          // mm
constexpr int32_t MinRevealAnchorDistance = 40;  // mm

// Only the even bracket types 2, 4 and 6 count; type 0, which an empty bracket position keeps,
// counts as no fixed point.
bool IsFixedPoint(const TPlausibilityBracket& b) {
    return b.Type == 2 || b.Type == 4 || b.Type == 6;
}

// A wind load that is zero, or not a number at all (a damaged file), gives no design.
bool IsMissingWindLoad(double w) {
    // NaN and the infinities fail isfinite and so read as missing; any value within 1e-12 of zero
    // does too, while a negative load passes.
    return !std::isfinite(w) || std::fabs(w) <= 1e-12;
}

std::string Mm(int64_t v) {
    return std::to_string(v) + " mm";
}

// Floor(e) as whole millimetres: e is half a difference of two 32-bit values, so it fits.
std::string FloorMm(double e) {
    // std::floor rounds toward minus infinity: 47.5 becomes "47 mm", and a negative e of −12.5
    // becomes "-13 mm".
    return Mm(static_cast<int64_t>(std::floor(e)));
}

}  // namespace

// Stores the template and its two texts unfilled, and GetText fills them later; MessageId is left
// as it was, so only Fail and ClearError set it.
void TErrorInfo::SetError(const std::string& NewMessage, const std::string& NewActualText,
                          const std::string& NewLimitText, int32_t NewCategory) {
    Message = NewMessage;
    ActualText = NewActualText;
    LimitText = NewLimitText;
    Category = NewCategory;
}

void TErrorInfo::ClearError() {
    SetError("", "", "", 0);
    MessageId = 0;
}

// The first placeholder takes ActualText and the second LimitText, in that order.
std::string TErrorInfo::GetText() const {
    return Format(Message, {ActualText, LimitText});
}

bool TErrorInfo::Fail(int32_t Id, const std::string& Actual, const std::string& Limit, int32_t Cat) {
    // Without a text lookup, Message stays empty, but MessageId still records Id so the failure
    // can be told apart.
    SetError(Texts ? Texts(Id) : std::string(), Actual, Limit, Cat);
    MessageId = Id;
    return true;
}

// Clears the texts, category and id so that no stale failure survives a passing check; the working
// values keep what the check just computed.
bool TErrorInfo::Pass() {
    ClearError();
    return false;
}

int32_t TErrorInfo::CountFixedPoints(const TPlausibilityBracket& Bracket1,
                                     const TPlausibilityBracket& Bracket2) {
    return (IsFixedPoint(Bracket1) ? 1 : 0) + (IsFixedPoint(Bracket2) ? 1 : 0);
}

bool TErrorInfo::IsBracketProfileCompatible(const TPlausibilityBracket& Bracket,
                                            const TPlausibilityProfile& Profile) {
    // L brackets (types 1, 2) rule out profile types 3 to 8, which leaves T profiles and type 0;
    // every other bracket rules out only T profiles. Example: a type 3 bracket on a type 4 profile
    // passes, and a type 1 bracket on it fails.
    const bool lBracket = Bracket.Type == 1 || Bracket.Type == 2;
    const bool tProfile = Profile.Type == 1 || Profile.Type == 2;
    if (lBracket) return !(Profile.Type >= 3 && Profile.Type <= 8);
    return !tProfile;
}

bool TErrorInfo::CheckBracketProfileCompatibility(const TPlausibilityInput& In, int32_t Bracket) {
    const TPlausibilityBracket& bracket = In.Brackets.at(static_cast<size_t>(Bracket));
    // Even bracket positions 0 and 2 sit on profile 0, and the odd ones 1 and 3 sit on profile 1;
    // at throws std::out_of_range for a Bracket outside 0 to 3.
    const TPlausibilityProfile& profile = In.Profiles.at(static_cast<size_t>(Bracket % 2));
    if (IsBracketProfileCompatible(bracket, profile)) return Pass();
    return Fail(TextBracketProfile, bracket.Name, profile.Name, CategoryBrackets);
}

bool TErrorInfo::CheckFixedPoints(const TPlausibilityInput& In, int32_t Profile) {
    const auto p = static_cast<size_t>(Profile);
    // Brackets p and p + 2 are the two on profile p; exactly one must be a fixed point, so none or
    // two fail with the profile's name.
    ActualValue = CountFixedPoints(In.Brackets.at(p), In.Brackets.at(p + 2));
    LimitValue = 1;
    if (ActualValue == LimitValue) return Pass();
    return Fail(TextFixedPoints, In.Profiles.at(p).Name, "", CategoryBrackets);
}

bool TErrorInfo::CheckBracketThickness(const TPlausibilityInput& In) {
    const auto& b = In.Brackets;
    // All four depths must match: 0 with 1, 2 with 3, and 2 with 0, which ties the two pairs
    // together.
    if (b[0].Depth == b[1].Depth && b[2].Depth == b[3].Depth && b[2].Depth == b[0].Depth) return Pass();
    return Fail(TextBracketThickness, "", "", CategoryBrackets);
}

bool TErrorInfo::CheckProfileThickness(const TPlausibilityInput& In) {
    if (In.Profiles[0].Depth == In.Profiles[1].Depth) return Pass();
    return Fail(TextProfileThickness, "", "", CategoryProfiles);
}

bool TErrorInfo::CheckProfileLength(const TPlausibilityInput& In) {
    ActualValue = In.LaengeUK;
    LimitValue = In.HoeheBekleidung;
    if (ActualValue >= LimitValue) return Pass();
    return Fail(TextProfileLength, std::to_string(ActualValue), std::to_string(LimitValue), CategoryProfiles);
}

bool TErrorInfo::CheckProfileLengthBrackets(const TPlausibilityInput& In) {
    // half of the lower bracket + bracket distance + half of the upper bracket, mm
    ActualValue = In.LaengeUK;
    // Only the first operand is 64-bit, and each half truncates on its own. Example: B 75 and 75
    // with aY 1000 give 37 + 1000 + 37 = 1074.
    LimitValue = int64_t{In.Brackets[0].B} / 2 + In.AbstandY + In.Brackets[2].B / 2;
    if (ActualValue >= LimitValue) return Pass();
    return Fail(TextProfileLengthBrackets, std::to_string(ActualValue), std::to_string(LimitValue),
                CategoryProfiles);
}

bool TErrorInfo::CheckProfileLengthLintel(const TPlausibilityInput& In) {
    // Without a lintel panel this check has nothing to test and passes.
    if (!In.HasSturzPlatte) return Pass();
    // half of the lower bracket + bottom edge distance + bracket distance, mm
    ActualValue = In.LaengeUK;
    // Example: a lower bracket B of 80, a bottom edge distance of 50 and aY 1000 give 40 + 50 +
    // 1000 = 1090 mm.
    LimitValue = int64_t{In.Brackets[0].B} / 2 + In.CUnten + In.AbstandY;
    if (ActualValue >= LimitValue) return Pass();
    return Fail(TextProfileLength, std::to_string(ActualValue), std::to_string(LimitValue), CategoryProfiles);
}

bool TErrorInfo::CheckPanelArea(const TPlausibilityInput& In) {
    // A = W × H × 10⁻⁶  [m²]
    ActualFloat = static_cast<double>(In.BreiteBekleidung) * In.HoeheBekleidung * 1e-6;
    LimitFloat = MaxPanelArea;
    if (!(ActualFloat > LimitFloat)) return Pass();
    return Fail(TextPanelArea, Format("%.2f m²", {ActualFloat}), "3 m²", CategoryCladding);
}

bool TErrorInfo::CheckEdgeDistanceMin(int32_t Size, int32_t Spacing, int32_t Id) {
    // edge distance e = (panel size − anchor spacing) / 2  [mm]
    ActualFloat = (static_cast<double>(Size) - Spacing) / 2;
    LimitFloat = MinEdgeDistance;
    if (!(ActualFloat < LimitFloat)) return Pass();
    return Fail(Id, FloorMm(ActualFloat), Mm(MinEdgeDistance), CategoryCladding);
}

bool TErrorInfo::CheckEdgeDistanceMax(int32_t Size, int32_t Spacing, int32_t Id) {
    ActualFloat = (static_cast<double>(Size) - Spacing) / 2;
    // The limit is a quarter of the panel size. Example: H 600 and a_H 200 give e = 200, above
    // 150, shown as "200 mm" against "150 mm".
    LimitFloat = 0.25 * Size;
    if (!(ActualFloat > LimitFloat)) return Pass();
    return Fail(Id, FloorMm(ActualFloat), Format("%.0f mm", {LimitFloat}), CategoryCladding);
}

bool TErrorInfo::CheckVerticalEdgeDistanceMin(const TPlausibilityInput& In) {
    return CheckEdgeDistanceMin(In.HoeheBekleidung, In.AH, TextVerticalEdgeMin);
}

bool TErrorInfo::CheckVerticalEdgeDistanceMax(const TPlausibilityInput& In) {
    return CheckEdgeDistanceMax(In.HoeheBekleidung, In.AH, TextVerticalEdgeMax);
}

bool TErrorInfo::CheckHorizontalEdgeDistanceMin(const TPlausibilityInput& In) {
    return CheckEdgeDistanceMin(In.BreiteBekleidung, In.AL, TextHorizontalEdgeMin);
}

bool TErrorInfo::CheckHorizontalEdgeDistanceMax(const TPlausibilityInput& In) {
    return CheckEdgeDistanceMax(In.BreiteBekleidung, In.AL, TextHorizontalEdgeMax);
}

bool TErrorInfo::CheckAnchorSpacing(const TPlausibilityInput& In, int32_t Spacing, int32_t Id) {
    // Minimum spacing of the undercut anchors: 120 mm at 15 mm anchorage depth, else 80 mm.
    ActualFloat = Spacing;
    // A spacing equal to the limit passes. Example: an a_L of 100 fails against 120 at 15 mm
    // depth, and at 10 mm depth it passes against 80.
    LimitFloat = In.AnchorageDepth15 ? 120 : 80;
    if (!(ActualFloat < LimitFloat)) return Pass();
    return Fail(Id, Format("%.0f mm", {ActualFloat}), Format("%.0f mm", {LimitFloat}), CategoryCladding);
}

bool TErrorInfo::CheckHorizontalAnchorSpacing(const TPlausibilityInput& In) {
    return CheckAnchorSpacing(In, In.AL, TextHorizontalSpacing);
}

bool TErrorInfo::CheckVerticalAnchorSpacing(const TPlausibilityInput& In) {
    return CheckAnchorSpacing(In, In.AH, TextVerticalSpacing);
}

bool TErrorInfo::CheckRevealPanelWidth(const TPlausibilityInput& In) {
    // Runs only with a left or right reveal or a lintel panel; the reveal panel must cover both
    // angle legs, so legs of 40 and 40 need 80 mm.
    if (!(In.HasLeibungLinks || In.HasLeibungRechts || In.HasSturzPlatte)) return Pass();
    ActualValue = In.LeibungTiefe;
    LimitValue = int64_t{In.WinkelB1} + In.WinkelB2;
    if (ActualValue >= LimitValue) return Pass();
    return Fail(TextRevealPanelWidth, std::to_string(ActualValue), std::to_string(LimitValue),
                CategoryReveal);
}

bool TErrorInfo::CheckRevealAnchorDistance(const TPlausibilityInput& In) {
    if (!(In.HasLeibungLinks || In.HasLeibungRechts || In.HasSturzPlatte)) return Pass();
    // Remaining distance m of an anchor beside the reveal angle [mm]: the reveal panel width past
    // leg b2, at most b2, and no more than the panel leaves beside the angle.
    const int64_t b2 = In.WinkelB2;
    // LeibungTiefe and b2 are whole millimetres, so the floor leaves their difference unchanged.
    // Example: B_L 100 and b2 40 give m = 60, which is cut to 40 and passes against 40; B_L 70
    // gives 30 and fails.
    auto m = static_cast<int64_t>(std::floor(In.LeibungTiefe + 0.001 - static_cast<double>(b2)));
    m = std::min(m, b2);
    // Each kind of reveal present caps m by what its panel leaves beside the angle: the height for
    // the lintel and the width for the side reveals.
    if (In.HasSturzPlatte) m = std::min(m, In.HoeheBekleidung - b2);
    if (In.HasLeibungLinks || In.HasLeibungRechts) m = std::min(m, In.BreiteBekleidung - b2);
    ActualValue = m;
    LimitValue = MinRevealAnchorDistance;
    if (ActualValue >= LimitValue) return Pass();
    return Fail(TextRevealAnchorDistance, std::to_string(ActualValue), std::to_string(LimitValue),
                CategoryCladding);
}

bool TErrorInfo::CheckPositive(double Value, int32_t Id, int32_t Cat) {
    ActualFloat = Value;
    LimitFloat = 0;
    // Only strictly positive values pass; zero, negative values and NaN fail, and the message gets
    // no value texts.
    if (Value > 0) return Pass();
    return Fail(Id, "", "", Cat);
}

bool TErrorInfo::CheckNRk(const TPlausibilityInput& In) {
    // The four cladding test values stay 0 when the project has no cladding at position 0, so all
    // four then fail. GammaM is reported under the GammaRk text.
    return CheckPositive(In.NRk, TextNRk, CategoryCladding);
}

bool TErrorInfo::CheckVRk(const TPlausibilityInput& In) {
    return CheckPositive(In.VRk, TextVRk, CategoryCladding);
}

bool TErrorInfo::CheckSigmaRk(const TPlausibilityInput& In) {
    return CheckPositive(In.SigmaRk, TextSigmaRk, CategoryCladding);
}

bool TErrorInfo::CheckGammaRk(const TPlausibilityInput& In) {
    return CheckPositive(In.GammaM, TextGammaRk, CategoryCladding);
}

bool TErrorInfo::CheckCladdingWidth(const TPlausibilityInput& In) {
    // A single reveal or none passes without a test.
    if (!(In.HasLeibungLinks && In.HasLeibungRechts)) return Pass();
    // half of both profiles + bracket distance + both reveal panels [mm]
    ActualValue = In.BreiteBekleidung;
    // Example: profile widths of 60 and 80, an aX of 600 and a reveal thickness of 20 give 70 +
    // 600 + 40 = 710, so a 700 mm panel fails.
    LimitValue =
        (int64_t{In.Profiles[0].B} + In.Profiles[1].B) / 2 + In.AbstandX + 2 * int64_t{In.LeibungDicke};
    if (ActualValue >= LimitValue) return Pass();
    return Fail(TextCladdingWidth, std::to_string(ActualValue), std::to_string(LimitValue), CategoryCladding);
}

bool TErrorInfo::CheckWindSuction(const TPlausibilityInput& In) {
    ActualFloat = In.Windsog;
    // The wind value goes into ActualFloat, but the message carries no value texts.
    if (!IsMissingWindLoad(In.Windsog)) return Pass();
    return Fail(TextWindSuction, "", "", CategoryLoad);
}

bool TErrorInfo::CheckWindPressure(const TPlausibilityInput& In) {
    ActualFloat = In.Winddruck;
    if (!IsMissingWindLoad(In.Winddruck)) return Pass();
    return Fail(TextWindPressure, "", "", CategoryLoad);
}

bool TErrorInfo::CheckVerticalEdgeDistanceTested(const TPlausibilityInput& In) {
    ActualValue = In.ArH;
    // The vertical edge distance a_rH must reach the cladding's tested vertical distance; an equal
    // value passes.
    LimitValue = In.TestEdgeDistanceV;
    if (ActualValue >= LimitValue) return Pass();
    return Fail(TextVerticalEdgeTested, std::to_string(ActualValue), std::to_string(LimitValue),
                CategoryCladding);
}

bool TErrorInfo::CheckHorizontalEdgeDistanceTested(const TPlausibilityInput& In) {
    // Beside a reveal panel the horizontal edge distance must meet the tested vertical one.
    ActualValue = In.ArL;
    // Example: an a_rL of 90 with tested distances of 100 vertical and 80 horizontal passes
    // without reveals, but beside one it fails against 100.
    LimitValue = (In.HasLeibungLinks || In.HasLeibungRechts) ? In.TestEdgeDistanceV : In.TestEdgeDistanceH;
    if (ActualValue >= LimitValue) return Pass();
    return Fail(TextHorizontalEdgeTested, std::to_string(ActualValue), std::to_string(LimitValue),
                CategoryCladding);
}

bool TErrorInfo::CheckRemainingWallThickness(const TPlausibilityInput& In) {
    // remaining wall r = d − anchorage depth, at least 0.4 d  [mm]
    const int32_t depth = In.AnchorageDepth15 ? 15 : 10;
    ActualFloat = In.DickeBekleidung - depth;
    LimitFloat = 0.4 * In.DickeBekleidung;
    if (!(ActualFloat < LimitFloat)) return Pass();
    return Fail(TextRemainingWall, Format("%.0f", {ActualFloat}), Format("%.1f", {LimitFloat}),
                CategoryCladding);
}

bool TErrorInfo::CheckRailTorsionInertia(const TPlausibilityInput& In) {
    // The I_T of rail position 0 must be positive; without a rail it stays 0 and fails.
    return CheckPositive(In.RailTorsionInertia, TextRailTorsion, CategoryRails);
}

std::vector<TPlausibilityFailure> RunPlausibilityChecks(TErrorInfo& E, const TPlausibilityInput& In,
                                                        TCheckOrder Order) {
    using Check = bool (TErrorInfo::*)(const TPlausibilityInput&);
    // Only the two wind checks depend on Order; they swap places so that each caller lists suction
    // or pressure first.
    const bool suctionFirst = Order == TCheckOrder::PlausibilityList;
    // Member-function pointers keep the order in one place; these 25 entries follow the 4
    // compatibility checks and the 2 fixed-point checks, 31 in all.
    const Check checks[] = {
        &TErrorInfo::CheckBracketThickness,
        &TErrorInfo::CheckProfileThickness,
        &TErrorInfo::CheckProfileLength,
        &TErrorInfo::CheckProfileLengthBrackets,
        &TErrorInfo::CheckProfileLengthLintel,
        &TErrorInfo::CheckPanelArea,
        &TErrorInfo::CheckVerticalEdgeDistanceMin,
        &TErrorInfo::CheckVerticalEdgeDistanceMax,
        &TErrorInfo::CheckHorizontalEdgeDistanceMin,
        &TErrorInfo::CheckHorizontalEdgeDistanceMax,
        &TErrorInfo::CheckHorizontalAnchorSpacing,
        &TErrorInfo::CheckVerticalAnchorSpacing,
        &TErrorInfo::CheckRevealPanelWidth,
        &TErrorInfo::CheckRevealAnchorDistance,
        &TErrorInfo::CheckNRk,
        &TErrorInfo::CheckVRk,
        &TErrorInfo::CheckSigmaRk,
        &TErrorInfo::CheckGammaRk,
        &TErrorInfo::CheckCladdingWidth,
        suctionFirst ? &TErrorInfo::CheckWindSuction : &TErrorInfo::CheckWindPressure,
        suctionFirst ? &TErrorInfo::CheckWindPressure : &TErrorInfo::CheckWindSuction,
        &TErrorInfo::CheckVerticalEdgeDistanceTested,
        &TErrorInfo::CheckHorizontalEdgeDistanceTested,
        &TErrorInfo::CheckRemainingWallThickness,
        &TErrorInfo::CheckRailTorsionInertia,
    };

    std::vector<TPlausibilityFailure> failures;
    // Copies the fields at once because the next check's Pass or Fail overwrites them; every check
    // runs whatever the earlier ones found.
    auto record = [&](bool failed) {
        if (failed)
            failures.push_back({E.Category, E.MessageId, E.Message, E.ActualText, E.LimitText, E.GetText()});
    };
    // Bracket compatibility for positions 0 to 3 comes first, then the fixed points of profiles 0
    // and 1, then the list.
    for (int32_t b = 0; b < 4; ++b) record(E.CheckBracketProfileCompatibility(In, b));
    for (int32_t p = 0; p < 2; ++p) record(E.CheckFixedPoints(In, p));
    for (Check c : checks) record((E.*c)(In));
    return failures;
}

namespace {

// The part at Position of a project part list, or null when the list is shorter.
template <class TList>
auto PartAt(const TList& List, int32_t Position) -> decltype(List.GetItem(0)) {
    return Position < List.GetCount() ? List.GetItem(Position) : nullptr;
}

}  // namespace

TPlausibilityInput ReadPlausibilityInput(const TRuntimeparameter& Doc) {
    // Every field the document does not supply keeps the struct's default: empty parts, zero test
    // values and tested edge distances of 100 mm.
    TPlausibilityInput in;
    const TBemessungsParameter& parts = Doc.Bemessung();
    // Brackets come from wall-bracket positions 0 to 3; their enum types are stored as plain
    // integers for the type rules of the checks.
    for (int32_t i = 0; i < 4; ++i)
        if (const TWandhalter* b = PartAt(parts.GetWandhalterlist(), i))
            in.Brackets[static_cast<size_t>(i)] = {b->GetName(), static_cast<int32_t>(b->GetBracketType()),
                                                   b->GetDepth(), b->GetB()};
    for (int32_t i = 0; i < 2; ++i)
        if (const TUnterkonstruktion* p = PartAt(parts.GetUKlist(), i))
            in.Profiles[static_cast<size_t>(i)] = {p->GetName(), static_cast<int32_t>(p->GetProfileType()),
                                                   p->GetDepth(), p->GetB()};
    if (const TSchiene* rail = PartAt(parts.GetSchienenlist(), 0))
        in.RailTorsionInertia = rail->GetTorsionInertia();
    // Cladding position 0 supplies the anchorage depth and all test values; further claddings are
    // not read.
    if (const TBekleidung* c = PartAt(parts.GetBekleidunglist(), 0)) {
        in.AnchorageDepth15 = c->IsAnchorageDepth15();
        in.NRk = c->GetNRk();
        in.VRk = c->GetVRk();
        in.SigmaRk = c->GetSigmaRk();
        in.GammaM = c->GetGammaM();
        in.TestEdgeDistanceV = c->GetTestEdgeDistanceV();
        in.TestEdgeDistanceH = c->GetTestEdgeDistanceH();
    }

    const TGeometrieParameter& g = Doc.Geometrie();
    in.BreiteBekleidung = g.GetBreiteBekleidung();
    in.HoeheBekleidung = g.GetHoeheBekleidung();
    in.DickeBekleidung = g.GetDickeBekleidung();
    in.AL = g.GetAL();
    in.AH = g.GetAH();
    in.ArL = g.GetArL();
    in.ArH = g.GetArH();
    in.LeibungTiefe = g.GetLeibungTiefe();
    in.WinkelB1 = g.GetWinkelB1();
    in.WinkelB2 = g.GetWinkelB2();
    in.LeibungDicke = g.GetLeibungDicke();
    in.LaengeUK = g.GetLaengeUK();
    in.AbstandX = g.GetAbstandX();
    in.AbstandY = g.GetAbstandY();
    in.CUnten = g.GetCUnten();
    in.HasSturzPlatte = g.HasSturzPlatte();
    in.HasLeibungLinks = g.HasLeibungLinks();
    in.HasLeibungRechts = g.HasLeibungRechts();

    in.Windsog = Doc.Belastung().GetWindsog();
    in.Winddruck = Doc.Belastung().GetWinddruck();
    return in;
}

std::vector<TPlausibilityFailure> RunPlausibilityChecks(TErrorInfo& ErrorInfo, const TRuntimeparameter& Doc,
                                                        TCheckOrder Order) {
    // Returns before ReadPlausibilityInput, so no check and no text lookup runs.
    if (Doc.Bemessung().IsEinzelduebel()) return {};
    return RunPlausibilityChecks(ErrorInfo, ReadPlausibilityInput(Doc), Order);
}

}  // namespace zeth

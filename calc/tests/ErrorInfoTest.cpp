/*
 * Exercises the plausibility checks of TErrorInfo. Each check returns true when the input breaks
 * its rule, and then holds the message id, the raw template, the actual and limit texts and a
 * category; when the input passes, these are reset. A local Text lookup returns two real templates
 * and, for every other id, "T<id> %s|%s", so a formatted text shows which actual and limit strings
 * filled the placeholders. A table of cases runs each check just inside and just outside its
 * limit, starting from ValidInput. Further tests cover bracket and profile compatibility, fixed
 * points, int32 extremes, the order of RunPlausibilityChecks, the installed text module, and
 * reading a TRuntimeparameter document through ReadPlausibilityInput.
 */
#include "calc/ErrorInfo.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "project/GetResources.h"
#include "project/PartCatalogs.h"
#include "project/Runtimeparameter.h"

using namespace zeth;

namespace {

// Two real templates, the rest a marker with both placeholders.
std::string Text(int32_t id) {
    // 16025 fills its two placeholders with a bracket name and then a profile name, as the slot
    // test below shows; 16036 has no placeholders.
    if (id == 16025)
        return "The used wall bracket \"%s\" cannot be used in connection with support profile \"%s\".";
    if (id == 16036) return "The wind suction cannot be 0 kN/m².";
    // Every other id yields "T<id> %s|%s", so GetText gives e.g. "T16030 0 mm|50 mm", with the
    // actual value before the bar and the limit after it.
    return "T" + std::to_string(id) + " %s|%s";
}

// A facade that passes every check: L brackets (fixed points at the bottom) on T profiles,
// a 1000 × 1000 mm panel with anchors 600 mm apart, no reveal and no lintel.
TPlausibilityInput ValidInput() {
    // The tests treat brackets 0 and 2 as sitting on profile 0, and brackets 1 and 3 on profile 1.
    // Each profile thus carries one type-2 bracket, which is enough for the fixed-point check to
    // pass.
    TPlausibilityInput in;
    in.Brackets = {{{"L fixed 0", 2, 130, 60},
                    {"L fixed 1", 2, 130, 60},
                    {"L slide 2", 1, 130, 60},
                    {"L slide 3", 1, 130, 60}}};
    in.Profiles = {{{"T profile 0", 1, 90, 50}, {"T profile 1", 1, 90, 50}}};
    in.RailTorsionInertia = 1.5;
    in.NRk = 5;
    in.VRk = 5;
    in.SigmaRk = 20;
    in.GammaM = 1.8;
    // With AH 600 the vertical edge distance is (1000 − 600) / 2 = 200 mm. That lies between the
    // 50 mm minimum and the 0.25 × 1000 = 250 mm maximum that the cases probe.
    in.BreiteBekleidung = 1000;
    in.HoeheBekleidung = 1000;
    in.DickeBekleidung = 30;
    // The horizontal edge distance follows the same rule: (1000 − 600) / 2 = 200 mm.
    in.AL = 600;
    in.AH = 600;
    in.ArL = 200;
    in.ArH = 200;
    in.LeibungTiefe = 200;
    in.LeibungDicke = 30;
    // 3000 mm is above every profile-length limit the cases reach: 1000 for the panel height, 660
    // for the brackets and 1630 with a lintel.
    in.LaengeUK = 3000;
    in.AbstandX = 600;
    in.AbstandY = 600;
    in.CUnten = 1000;
    // Both wind values are nonzero and finite; the wind cases show failures on 0, on 1e-13, on NaN
    // and on infinity.
    in.Windsog = 0.8;
    in.Winddruck = 0.5;
    return in;
}

using Check = bool (TErrorInfo::*)(const TPlausibilityInput&);

// One table row: how to break or keep the valid input, which check to call, and what the
// TErrorInfo fields must hold afterwards.
struct Case {
    const char* Name;
    // A captureless lambda in the table converts to this plain function pointer; it edits a fresh
    // copy of ValidInput.
    void (*Change)(TPlausibilityInput&);
    // Pointer to the member check under test, called on the single TErrorInfo that the loop shares
    // across cases.
    Check Run;
    // True when the check must return true, that is, report a failure.
    bool Fails;
    // Id, Actual, Limit and Category are compared only for failing cases; passing rows leave the
    // defaults.
    int32_t Id = 0;
    // ActualText as the check formats it: 1500 × 2001 mm is 3.0015 m², shown as "3.00 m²". An AH
    // of 901 gives (1000 − 901) / 2 = 49.5, shown as "49 mm". A reveal depth of 79 gives "39".
    const char* Actual = "";
    // LimitText can stay fixed while other fields move: bracket 2 widened to B 61 leaves the
    // bracket limit at 660.
    const char* Limit = "";
    // The checks on NRk, VRk, sigmaRk, gammaM, wind, rail and depths fail with empty actual and
    // limit texts.
    int32_t Category = 0;
};

// Each case changes the valid input so that one check lies just inside or just outside its limit.
const Case Cases[] = {
    {"area exactly 3 m²", [](auto& i) { i.BreiteBekleidung = 1500, i.HoeheBekleidung = 2000; },
     &TErrorInfo::CheckPanelArea, false},
    {"area above 3 m²", [](auto& i) { i.BreiteBekleidung = 1500, i.HoeheBekleidung = 2001; },
     &TErrorInfo::CheckPanelArea, true, 16027, "3.00 m²", "3 m²", 2},
    {"vertical edge 50", [](auto& i) { i.AH = 900; }, &TErrorInfo::CheckVerticalEdgeDistanceMin, false},
    {"vertical edge 49.5", [](auto& i) { i.AH = 901; }, &TErrorInfo::CheckVerticalEdgeDistanceMin, true,
     16030, "49 mm", "50 mm", 2},
    {"vertical edge 0.25 H", [](auto& i) { i.AH = 500; }, &TErrorInfo::CheckVerticalEdgeDistanceMax, false},
    {"vertical edge above 0.25 H", [](auto& i) { i.AH = 498; }, &TErrorInfo::CheckVerticalEdgeDistanceMax,
     true, 16031, "251 mm", "250 mm", 2},
    {"horizontal edge 50", [](auto& i) { i.AL = 900; }, &TErrorInfo::CheckHorizontalEdgeDistanceMin, false},
    {"horizontal edge 49.5", [](auto& i) { i.AL = 901; }, &TErrorInfo::CheckHorizontalEdgeDistanceMin, true,
     16032, "49 mm", "50 mm", 2},
    {"horizontal edge 0.25 W", [](auto& i) { i.AL = 500; }, &TErrorInfo::CheckHorizontalEdgeDistanceMax,
     false},
    {"horizontal edge above 0.25 W", [](auto& i) { i.BreiteBekleidung = 1200, i.AL = 598; },
     &TErrorInfo::CheckHorizontalEdgeDistanceMax, true, 16033, "301 mm", "300 mm", 2},
    {"spacing 100 at 10 mm depth", [](auto& i) { i.AL = 100; }, &TErrorInfo::CheckHorizontalAnchorSpacing,
     false},
    {"spacing 100 at 15 mm depth", [](auto& i) { i.AL = 100, i.AnchorageDepth15 = true; },
     &TErrorInfo::CheckHorizontalAnchorSpacing, true, 16034, "100 mm", "120 mm", 2},
    {"spacing 79 at 10 mm depth", [](auto& i) { i.AL = 79; }, &TErrorInfo::CheckHorizontalAnchorSpacing, true,
     16034, "79 mm", "80 mm", 2},
    {"vertical spacing 80", [](auto& i) { i.AH = 80; }, &TErrorInfo::CheckVerticalAnchorSpacing, false},
    {"vertical spacing 100 at 15 mm depth", [](auto& i) { i.AH = 100, i.AnchorageDepth15 = true; },
     &TErrorInfo::CheckVerticalAnchorSpacing, true, 16035, "100 mm", "120 mm", 2},
    {"profile as long as the panel", [](auto& i) { i.LaengeUK = 1000; }, &TErrorInfo::CheckProfileLength,
     false},
    {"profile shorter than the panel", [](auto& i) { i.LaengeUK = 999; }, &TErrorInfo::CheckProfileLength,
     true, 16041, "999", "1000", 4},
    {"profile spans the brackets", [](auto& i) { i.LaengeUK = 660; }, &TErrorInfo::CheckProfileLengthBrackets,
     false},
    {"profile shorter than the brackets", [](auto& i) { i.LaengeUK = 659, i.Brackets[2].B = 61; },
     &TErrorInfo::CheckProfileLengthBrackets, true, 16042, "659", "660", 4},
    {"short profile without lintel", [](auto& i) { i.LaengeUK = 1000; },
     &TErrorInfo::CheckProfileLengthLintel, false},
    {"short profile with lintel", [](auto& i) { i.LaengeUK = 1629, i.HasSturzPlatte = true; },
     &TErrorInfo::CheckProfileLengthLintel, true, 16041, "1629", "1630", 4},
    {"narrow reveal panel without reveal", [](auto& i) { i.LeibungTiefe = 79; },
     &TErrorInfo::CheckRevealPanelWidth, false},
    {"reveal panel as wide as the angle", [](auto& i) { i.LeibungTiefe = 80, i.HasLeibungLinks = true; },
     &TErrorInfo::CheckRevealPanelWidth, false},
    {"reveal panel narrower than the angle", [](auto& i) { i.LeibungTiefe = 79, i.HasSturzPlatte = true; },
     &TErrorInfo::CheckRevealPanelWidth, true, 16061, "79", "80", 7},
    {"reveal anchor distance 40", [](auto& i) { i.LeibungTiefe = 80, i.HasLeibungRechts = true; },
     &TErrorInfo::CheckRevealAnchorDistance, false},
    {"reveal anchor distance 39", [](auto& i) { i.LeibungTiefe = 79, i.HasLeibungRechts = true; },
     &TErrorInfo::CheckRevealAnchorDistance, true, 16060, "39", "40", 2},
    {"reveal anchor distance limited by a low lintel panel",
     [](auto& i) { i.HasSturzPlatte = true, i.HoeheBekleidung = 79; }, &TErrorInfo::CheckRevealAnchorDistance,
     true, 16060, "39", "40", 2},
    {"reveal anchor distance limited by a narrow panel",
     [](auto& i) { i.HasLeibungLinks = true, i.BreiteBekleidung = 79; },
     &TErrorInfo::CheckRevealAnchorDistance, true, 16060, "39", "40", 2},
    {"NRk 0", [](auto& i) { i.NRk = 0; }, &TErrorInfo::CheckNRk, true, 16037, "", "", 2},
    {"VRk negative", [](auto& i) { i.VRk = -1; }, &TErrorInfo::CheckVRk, true, 16038, "", "", 2},
    {"sigmaRk 0", [](auto& i) { i.SigmaRk = 0; }, &TErrorInfo::CheckSigmaRk, true, 16039, "", "", 2},
    {"gammaM 0", [](auto& i) { i.GammaM = 0; }, &TErrorInfo::CheckGammaRk, true, 16040, "", "", 2},
    {"gammaM not a number", [](auto& i) { i.GammaM = std::nan(""); }, &TErrorInfo::CheckGammaRk, true, 16040,
     "", "", 2},
    {"cladding width with one reveal", [](auto& i) { i.HasLeibungLinks = true, i.BreiteBekleidung = 100; },
     &TErrorInfo::CheckCladdingWidth, false},
    {"cladding width between reveals",
     [](auto& i) { i.HasLeibungLinks = i.HasLeibungRechts = true, i.BreiteBekleidung = 710; },
     &TErrorInfo::CheckCladdingWidth, false},
    {"cladding too narrow between reveals",
     [](auto& i) {
         // Panels between two reveals need 710 mm; 709 fails, and the limit stays 710 although
         // profile 1's B grows to 51.
         i.HasLeibungLinks = i.HasLeibungRechts = true, i.BreiteBekleidung = 709, i.Profiles[1].B = 51;
     },
     &TErrorInfo::CheckCladdingWidth, true, 16053, "709", "710", 2},
    {"negative suction", [](auto& i) { i.Windsog = -0.1; }, &TErrorInfo::CheckWindSuction, false},
    {"zero suction", [](auto& i) { i.Windsog = 1e-13; }, &TErrorInfo::CheckWindSuction, true, 16036, "", "",
     1},
    {"suction not a number", [](auto& i) { i.Windsog = std::nan(""); }, &TErrorInfo::CheckWindSuction, true,
     16036, "", "", 1},
    {"zero pressure", [](auto& i) { i.Winddruck = 0; }, &TErrorInfo::CheckWindPressure, true, 16057, "", "",
     1},
    {"infinite pressure", [](auto& i) { i.Winddruck = std::numeric_limits<double>::infinity(); },
     &TErrorInfo::CheckWindPressure, true, 16057, "", "", 1},
    {"tested vertical edge", [](auto& i) { i.ArH = 100; }, &TErrorInfo::CheckVerticalEdgeDistanceTested,
     false},
    {"below tested vertical edge", [](auto& i) { i.ArH = 99; }, &TErrorInfo::CheckVerticalEdgeDistanceTested,
     true, 16055, "99", "100", 2},
    {"horizontal edge against tested horizontal", [](auto& i) { i.ArL = 120, i.TestEdgeDistanceV = 150; },
     &TErrorInfo::CheckHorizontalEdgeDistanceTested, false},
    {"left reveal: horizontal edge against tested vertical",
     [](auto& i) { i.ArL = 120, i.TestEdgeDistanceV = 150, i.HasLeibungLinks = true; },
     &TErrorInfo::CheckHorizontalEdgeDistanceTested, true, 16056, "120", "150", 2},
    {"remaining wall 0.4 d", [](auto& i) { i.DickeBekleidung = 25, i.AnchorageDepth15 = true; },
     &TErrorInfo::CheckRemainingWallThickness, false},
    {"remaining wall below 0.4 d", [](auto& i) { i.DickeBekleidung = 24, i.AnchorageDepth15 = true; },
     &TErrorInfo::CheckRemainingWallThickness, true, 16058, "9", "9.6", 2},
    {"remaining wall at 10 mm depth", [](auto& i) { i.DickeBekleidung = 16; },
     &TErrorInfo::CheckRemainingWallThickness, true, 16058, "6", "6.4", 2},
    {"rail without torsion inertia", [](auto& i) { i.RailTorsionInertia = 0; },
     &TErrorInfo::CheckRailTorsionInertia, true, 16059, "", "", 3},
    {"brackets of different depth", [](auto& i) { i.Brackets[3].Depth = 131; },
     &TErrorInfo::CheckBracketThickness, true, 16028, "", "", 5},
    {"profiles of different depth", [](auto& i) { i.Profiles[1].Depth = 91; },
     &TErrorInfo::CheckProfileThickness, true, 16029, "", "", 4},
};

}  // namespace

// One TErrorInfo serves every case, so the stale error set before each run shows that a check
// either clears the previous state on success or overwrites each compared field on failure.
TEST(ErrorInfo, EachCheckAtItsLimit) {
    TErrorInfo e(Text);
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Name);
        TPlausibilityInput in = ValidInput();
        c.Change(in);
        e.SetError("stale", "stale", "stale", 9);
        // ASSERT ends the whole test at the first wrong verdict, since the field comparisons below
        // would then be meaningless.
        ASSERT_EQ((e.*c.Run)(in), c.Fails);
        if (!c.Fails) {
            // A passing check leaves Message, ActualText and LimitText empty and Category 0;
            // MessageId is not compared here.
            EXPECT_EQ(e.Message, "");
            EXPECT_EQ(e.ActualText, "");
            EXPECT_EQ(e.LimitText, "");
            EXPECT_EQ(e.Category, 0);
            continue;
        }
        EXPECT_EQ(e.MessageId, c.Id);
        // Message holds the unfilled template for the id; GetText produces the filled text.
        EXPECT_EQ(e.Message, Text(c.Id));
        EXPECT_EQ(e.ActualText, c.Actual);
        EXPECT_EQ(e.LimitText, c.Limit);
        EXPECT_EQ(e.Category, c.Category);
    }
}

TEST(ErrorInfo, BracketProfileCompatibility) {
    struct Pair {
        int32_t Bracket, Profile;
        bool Compatible;
    };
    // Pairs of bracket type, profile type and verdict. Order within a pair matters: 1/3 is
    // rejected while 3/3 passes.
    const Pair pairs[] = {{1, 0, true},  {1, 1, true}, {2, 2, true},  {1, 3, false},
                          {2, 8, false}, {1, 9, true}, {3, 1, false}, {4, 2, false},
                          {3, 3, true},  {6, 7, true}, {0, 1, false}, {0, 0, true}};
    for (const Pair& p : pairs) {
        // Only the types are set; name, depth and B are empty or 0 in every entry.
        TPlausibilityBracket b{"", p.Bracket, 0, 0};
        TPlausibilityProfile pr{"", p.Profile, 0, 0};
        EXPECT_EQ(TErrorInfo::IsBracketProfileCompatible(b, pr), p.Compatible)
            << p.Bracket << " / " << p.Profile;
    }
}

// The check takes a bracket slot index and judges that bracket against the profile its slot sits
// on.
TEST(ErrorInfo, BracketIsJudgedAgainstTheProfileOfItsSlot) {
    TErrorInfo e(Text);
    TPlausibilityInput in = ValidInput();
    in.Brackets[1] = {"U slide", 3, 130, 60};
    // Slot 0 is untouched and still passes against profile 0.
    EXPECT_FALSE(e.CheckBracketProfileCompatibility(in, 0));
    ASSERT_TRUE(e.CheckBracketProfileCompatibility(in, 1));
    EXPECT_EQ(e.Category, 5);
    // GetText fills the bracket name first and the profile name second.
    EXPECT_EQ(e.GetText(),
              "The used wall bracket \"U slide\" cannot be used in connection with support profile \"T "
              "profile 1\".");
    in.Profiles[0].Type = 3;  // a PI profile under the L brackets 0 and 2
    // Slot 2 now fails, and LimitText names profile 0, the profile under slots 0 and 2.
    EXPECT_TRUE(e.CheckBracketProfileCompatibility(in, 2));
    EXPECT_EQ(e.LimitText, "T profile 0");
}

// CheckFixedPoints takes a profile index and fails unless exactly one of that profile's brackets
// counts as a fixed point.
TEST(ErrorInfo, ExactlyOneFixedPointPerProfile) {
    TErrorInfo e(Text);
    TPlausibilityInput in = ValidInput();
    EXPECT_FALSE(e.CheckFixedPoints(in, 0));
    in.Brackets[2].Type = 6;  // second fixed point on profile 0
    ASSERT_TRUE(e.CheckFixedPoints(in, 0));
    EXPECT_EQ(e.ActualText, "T profile 0");
    // ActualText names the profile and ActualValue holds the count found, here 2.
    EXPECT_EQ(e.ActualValue, 2);
    in.Brackets[1].Type = 3;  // no fixed point on profile 1
    ASSERT_TRUE(e.CheckFixedPoints(in, 1));
    EXPECT_EQ(e.ActualText, "T profile 1");
    // CountFixedPoints takes two brackets; for types 4 and 5 together it counts exactly one fixed
    // point.
    EXPECT_EQ(TErrorInfo::CountFixedPoints({"", 4, 0, 0}, {"", 5, 0, 0}), 1);
}

// Values at the int32 limits must still give the expected verdicts and texts.
TEST(ErrorInfo, ExtremeStoredValuesDoNotOverflow) {
    TErrorInfo e(Text);
    TPlausibilityInput in = ValidInput();
    const int32_t big = std::numeric_limits<int32_t>::max();
    in.AbstandY = big;
    in.Brackets[0].B = big;
    in.Brackets[2].B = big;
    in.HasSturzPlatte = in.HasLeibungLinks = in.HasLeibungRechts = true;
    // Both angle values are INT32_MIN; the reveal anchor check reports that value unchanged as its
    // actual text.
    in.WinkelB1 = in.WinkelB2 = std::numeric_limits<int32_t>::min();
    in.AbstandX = big;
    in.LeibungDicke = big;
    EXPECT_TRUE(e.CheckProfileLengthBrackets(in));
    // 4294967293 is above INT32_MAX, so this limit is not held in an int32.
    EXPECT_EQ(e.LimitText, "4294967293");
    EXPECT_TRUE(e.CheckProfileLengthLintel(in));
    EXPECT_FALSE(e.CheckRevealPanelWidth(in));
    EXPECT_TRUE(e.CheckRevealAnchorDistance(in));
    EXPECT_EQ(e.ActualText, "-2147483648");
    EXPECT_TRUE(e.CheckCladdingWidth(in));
}

// The valid input produces no failure in either order.
TEST(ErrorInfo, ValidInputPassesEveryCheck) {
    TErrorInfo e(Text);
    for (TCheckOrder order : {TCheckOrder::PlausibilityList, TCheckOrder::FacadePage})
        EXPECT_TRUE(RunPlausibilityChecks(e, ValidInput(), order).empty());
}

// RunPlausibilityChecks returns one failure record per broken rule, in an order fixed by
// TCheckOrder.
TEST(ErrorInfo, FailuresAreListedInTheFixedOrder) {
    TErrorInfo e(Text);
    // An empty input: no fixed points, no anchor spacing, no cladding values, no wind, no rail.
    const TPlausibilityInput in;
    // There is one 16026 per profile, since neither profile has a fixed point. Checks that an
    // empty input passes, such as the panel area, are absent.
    std::vector<int32_t> expected = {16026, 16026, 16030, 16032, 16034, 16035, 16037, 16038,
                                     16039, 16040, 16036, 16057, 16055, 16056, 16058, 16059};
    std::vector<int32_t> ids;
    const auto list = RunPlausibilityChecks(e, in, TCheckOrder::PlausibilityList);
    for (const auto& f : list) ids.push_back(f.MessageId);
    EXPECT_EQ(ids, expected);
    // Index 10 holds the suction failure, with its formatted text and category 1.
    EXPECT_EQ(list[10].Text, "The wind suction cannot be 0 kN/m².");
    EXPECT_EQ(list[10].Category, 1);
    // Text is formatted: the empty input yields an edge distance of 0 mm against the 50 mm
    // minimum.
    EXPECT_EQ(list[2].Text, "T16030 0 mm|50 mm");

    // The facade page order differs only in listing pressure before suction.
    std::swap(expected[10], expected[11]);
    ids.clear();
    for (const auto& f : RunPlausibilityChecks(e, in, TCheckOrder::FacadePage)) ids.push_back(f.MessageId);
    EXPECT_EQ(ids, expected);
}

TEST(ErrorInfo, MessagesComeFromTheEnglishTextModule) {
    // The staged installation of the build holds the text modules.
    const char* prefix = std::getenv("ZETH_PREFIX");
    // The old value is kept so that the end of the test can restore or remove the variable.
    const std::string saved = prefix ? prefix : "";
    ::setenv("ZETH_PREFIX", saved.empty() ? ZETH_STAGE_DIR : saved.c_str(), 1);
    const auto resources = CreateGetResources(2, true);
    // Without loaded texts every lookup below would fail, so the test stops here.
    ASSERT_TRUE(resources->HasTexts());

    const std::pair<int32_t, const char*> texts[] = {
        {16025, "The used wall bracket \"%s\" cannot be used in connection with support profile \"%s\"."},
        {16026, "There is not exactly one fixed-point on support profile \"%s\"."},
        {16027, "The current panel size (%s) is larger than the maximum allowed panel size (%s)."},
        {16030,
         "The vertical distance of the undercut anchors to the panel edge (%s) is smaller than the necessary "
         "value "
         "of %s."},
        {16036, "The wind suction cannot be 0 kN/m²."},
        {16041,
         "The length of the vertical support profiles (%s mm) is smaller than the height of the cladding (%s "
         "mm)."},
        {16057, "The wind pressure cannot be 0 kN/m²."},
        {16058,
         "The remaining wall thickness of %s mm is smaller than the necessary remaining wall thickness of %s "
         "mm."},
        {16061,
         "The width of the reveal panel (%s mm) is smaller than the length of the reveal angle's leg (%s "
         "mm)."},
    };
    // Each id must map to exactly this English template.
    for (const auto& [id, text] : texts) EXPECT_EQ(resources->Text(id), text) << id;

    // Lookup supplies the module's text function in place of the local Text.
    TErrorInfo e(resources->Lookup());
    TPlausibilityInput in = ValidInput();
    in.BreiteBekleidung = 1600;
    in.HoeheBekleidung = 2000;
    // 1600 × 2000 mm is 3.2 m², above the 3 m² limit; the actual is printed with two decimals.
    ASSERT_TRUE(e.CheckPanelArea(in));
    EXPECT_EQ(e.GetText(),
              "The current panel size (3.20 m²) is larger than the maximum allowed panel size (3 m²).");
    // every check of an empty input names a message of the module
    for (const TPlausibilityFailure& f :
         RunPlausibilityChecks(e, TPlausibilityInput(), TCheckOrder::PlausibilityList))
        EXPECT_FALSE(f.Message.empty()) << f.MessageId;

    // Restores the variable as it was before the test, or removes it if it was unset.
    saved.empty() ? ::unsetenv("ZETH_PREFIX") : ::setenv("ZETH_PREFIX", saved.c_str(), 1);
}

TEST(ErrorInfo, ChecksTheProjectDocument) {
    // SetDefaults builds a complete default project, which RunPlausibilityChecks reads directly.
    TRuntimeparameter doc;
    doc.SetDefaults();
    TErrorInfo e(Text);
    // The default project lacks only the cladding's strengths and the wind loads.
    std::vector<int32_t> ids;
    for (const auto& f : RunPlausibilityChecks(e, doc, TCheckOrder::PlausibilityList))
        ids.push_back(f.MessageId);
    // The defaults fail on NRk, VRk and sigmaRk and on the suction and pressure checks.
    EXPECT_EQ(ids, (std::vector<int32_t>{16037, 16038, 16039, 16036, 16057}));

    // NRk is read from the first cladding entry: Nu5 4 appears as NRk 4 below.
    TBekleidung& cladding = *doc.Bemessung().GetBekleidunglist().GetItem(0);
    cladding.SetNu5(4);
    cladding.SetVu5(3);
    cladding.SetSigmaU5(20);
    doc.Belastung().SetWindsog(0.8);
    doc.Belastung().SetWinddruck(0.5);
    doc.Geometrie().SetHasLeibungLinks(true);
    // A left reveal with ArL 90 then trips only the tested-edge check, 90 against 100.
    doc.Geometrie().SetArL(90);

    // ReadPlausibilityInput maps the document onto the flat input that the checks take.
    const TPlausibilityInput in = ReadPlausibilityInput(doc);
    EXPECT_EQ(in.Brackets[0].Type, 2);
    EXPECT_EQ(in.Brackets[0].Depth, 130);
    EXPECT_EQ(in.Profiles[1].Name, doc.Bemessung().GetUKlist().GetItem(1)->GetName());
    EXPECT_DOUBLE_EQ(in.NRk, 4);
    EXPECT_EQ(in.BreiteBekleidung, 1000);
    EXPECT_TRUE(in.HasLeibungLinks);
    EXPECT_DOUBLE_EQ(in.Windsog, 0.8);

    const auto failures = RunPlausibilityChecks(e, doc, TCheckOrder::FacadePage);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].MessageId, 16056);
    EXPECT_EQ(failures[0].Text, "T16056 90|100");

    // With the Einzelduebel design type the same document yields no failures, even with ArL 90.
    doc.Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
    EXPECT_TRUE(RunPlausibilityChecks(e, doc, TCheckOrder::PlausibilityList).empty());
}

TEST(ErrorInfo, ProjectWithMissingPartsIsCheckedWithoutThem) {
    TRuntimeparameter doc;
    doc.SetDefaults();
    // A damaged file: the wall-bracket list holds a single bracket.
    TUniversalList* brackets = doc.Bemessung().Node()->ChildList()->FindByType(1, true)->ChildList();
    while (brackets->Count() > 1) brackets->Delete(brackets->Count() - 1);
    // The list is edited at node level, so the sections are bound again before the input is read.
    doc.BindSections();
    const TPlausibilityInput in = ReadPlausibilityInput(doc);
    EXPECT_EQ(in.Brackets[0].Type, 2);
    // A bracket slot missing from the file reads as type 0 instead of failing.
    EXPECT_EQ(in.Brackets[3].Type, 0);
    TErrorInfo e(Text);
    // Profile 1's slots 1 and 3 are both empty, so it has no fixed point and the check fails.
    EXPECT_TRUE(e.CheckFixedPoints(in, 1));
}

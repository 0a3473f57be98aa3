// Dimensions with their minimum rules, cross-sections, stored type codes and the cladding
// factors of the facade parts.
#include "project/Fassadenteil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/Clock.h"
#include "platform/tests/TestEnvironment.h"
#include "project/GetResources.h"
#include "project/tests/NodeFixture.h"

namespace zeth {
namespace {

// Zero-initialised, so a case's designated initialisers name only the values it needs.
struct TStored {
    int32_t A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0;
    double T = 0;
    double DFloat = 0;  // 0: property 167 not written
};

// Every dimension is written, even a zero, so the dimensions a case leaves out are stored as 0
// rather than left unset.
void Store(TFassadenteil& p, const TStored& s) {
    p.SetA(s.A);
    p.SetB(s.B);
    p.SetC(s.C);
    p.SetD(s.D);
    p.SetE(s.E);
    p.SetF(s.F);
    p.SetG(s.G);
    p.SetH(s.H);
    p.SetT(s.T);
    if (s.DFloat != 0) p.SetDFloat(s.DFloat);
}

// Any letter other than A to G reads H.
int32_t Dimension(const TFassadenteil& p, char Letter) {
    switch (Letter) {
        case 'A':
            return p.GetA();
        case 'B':
            return p.GetB();
        case 'C':
            return p.GetC();
        case 'D':
            return p.GetD();
        case 'E':
            return p.GetE();
        case 'F':
            return p.GetF();
        case 'G':
            return p.GetG();
        default:
            return p.GetH();
    }
}

struct TDimensionCase {
    const char* What;
    int32_t Type;
    TStored Stored;
    char Letter;
    int32_t Expected;
};

// A minimum of the form "above x" gives the next whole number above x. T 3 plus D 11 makes 14, so
// A becomes 15. For the U type, 10.5 + 2·3 = 16.5 gives 17. For fixed B, E is first raised above D
// to 12, and 12 + 11 = 23 gives 24.
TEST(TWandhalter, DimensionMinimums) {
    const TDimensionCase cases[] = {
        {"L: A above T + D", 2, {.A = 10, .D = 11, .T = 3}, 'A', 15},
        {"L: A at the limit", 1, {.A = 14, .D = 11, .T = 3}, 'A', 15},
        {"L: A above the limit", 1, {.A = 15, .D = 11, .T = 3}, 'A', 15},
        {"U: A above 167 + 2T", 3, {.A = 10, .D = 11, .T = 3, .DFloat = 10.5}, 'A', 17},
        {"Z: A as stored", 5, {.A = 10, .D = 11, .T = 3}, 'A', 10},
        {"fixed: B above raised E + D", 2, {.B = 5, .D = 11}, 'B', 24},
        {"sliding: B above D", 1, {.B = 5, .D = 11, .E = 50}, 'B', 12},
        {"C above raised F + T", 1, {.T = 3}, 'C', 5},
        {"D at least 1", 1, {.D = -5}, 'D', 1},
        {"D as stored", 1, {.D = 11}, 'D', 11},
        {"fixed: E above D", 4, {.D = 11, .E = 5}, 'E', 12},
        {"sliding: E is 0", 3, {.D = 11, .E = 100}, 'E', 0},
        {"F at least 1", 6, {.F = 0}, 'F', 1},
        {"G as stored", 1, {.G = -7}, 'G', -7},
    };
    for (const TDimensionCase& c : cases) {
        test::TPartNode<TWandhalter> part;
        // The type is set before the dimensions, and the minimums depend on it when each dimension
        // is read.
        part->SetBracketType(static_cast<TWandhalterType>(c.Type));
        Store(*part, c.Stored);
        EXPECT_EQ(Dimension(*part, c.Letter), c.Expected) << c.What;
    }
}

TEST(TWandhalter, HoleDiameterPrefersTheDecimalValue) {
    test::TPartNode<TWandhalter> part;
    // With nothing stored the decimal diameter falls back to D, and D reads as at least 1. Once
    // the decimal value is stored it takes precedence over D.
    EXPECT_EQ(part->GetDFloat(), 1.0);  // D read as at least 1
    part->SetD(11);
    EXPECT_EQ(part->GetDFloat(), 11.0);
    part->SetDFloat(10.5);
    EXPECT_EQ(part->GetDFloat(), 10.5);
}

// T 2.5 gives B 3 for the T profile. For PI, C is first raised above 2·3 to 7, so B becomes 8.
// With A, E is raised to 1, and 1 + 2.5 = 3.5 gives 4.
TEST(TUnterkonstruktion, DimensionMinimums) {
    const TDimensionCase cases[] = {
        {"A above raised E + T", 1, {.T = 2.5}, 'A', 4},
        {"T: B above T", 2, {.B = 2, .T = 2.5}, 'B', 3},
        {"PI: B above raised C", 3, {.B = 5, .T = 3}, 'B', 8},
        {"cap: B above C", 6, {.B = 40, .C = 40, .T = 3}, 'B', 41},
        {"hollow end: B above 2T", 8, {.B = 5, .T = 3}, 'B', 7},
        {"hollow middle: B as stored", 7, {.B = 5, .T = 3}, 'B', 5},
        {"none: B as stored", 0, {.B = 5, .T = 3}, 'B', 5},
        {"C above 2T", 5, {.C = 6, .T = 3}, 'C', 7},
        {"T: E at least 1", 1, {.E = 0}, 'E', 1},
        {"PI: E at least 1", 4, {.E = -3}, 'E', 1},
        {"hollow end: E above T", 8, {.E = 2, .T = 3}, 'E', 4},
        {"cap: E as stored", 5, {.E = -3}, 'E', -3},
        {"D as stored", 1, {.D = -2}, 'D', -2},
    };
    for (const TDimensionCase& c : cases) {
        test::TPartNode<TUnterkonstruktion> part;
        part->SetProfileType(static_cast<TUKProfileType>(c.Type));
        Store(*part, c.Stored);
        EXPECT_EQ(Dimension(*part, c.Letter), c.Expected) << c.What;
    }
}

// For the rail, D follows A after A is raised above T (4, then 5). E follows G raised above 2T (7,
// then 8). F follows H raised to 4 plus T 3 (7, then 8). G at 20 already lies above 6.
TEST(TSchiene, DimensionMinimums) {
    const TDimensionCase cases[] = {
        {"A above T", 1, {.A = 3, .T = 3}, 'A', 4},
        {"B above 2T", 1, {.B = 6, .T = 3}, 'B', 7},
        {"C above T", 1, {.T = 2.5}, 'C', 3},
        {"D above raised A", 1, {.A = 0, .D = 2, .T = 3}, 'D', 5},
        {"E above raised G", 1, {.E = 5, .T = 3}, 'E', 8},
        {"F above raised H + T", 1, {.F = 5, .H = 0, .T = 3}, 'F', 8},
        {"G above 2T", 1, {.G = 20, .T = 3}, 'G', 20},
        {"H above T", 1, {.H = 3, .T = 3}, 'H', 4},
    };
    for (const TDimensionCase& c : cases) {
        test::TPartNode<TSchiene> part;
        part->SetRailType(c.Type);
        Store(*part, c.Stored);
        EXPECT_EQ(Dimension(*part, c.Letter), c.Expected) << c.What;
    }
}

TEST(TFassadenteil, CrossSectionOfEachKind) {
    test::TPartNode<TWandhalter> bracket;
    bracket->SetBracketType(TWandhalterType::LFixed);
    Store(*bracket, {.A = 150, .C = 150, .D = 11, .E = 20, .F = 20, .T = 3});
    // The depth 130 is C less F (150 − 20), and the area 891 equals (150 + 150 − 3) · 3.
    EXPECT_EQ(bracket->GetDepth(), 130);
    EXPECT_DOUBLE_EQ(bracket->GetArea(), 891.0);
    EXPECT_NEAR(bracket->GetCentroidX(), 38.62, 0.005);

    test::TPartNode<TUnterkonstruktion> profile;
    profile->SetProfileType(TUKProfileType::TMiddle);
    Store(*profile, {.A = 100, .B = 50, .E = 10, .T = 2.5});
    // The depth is A less E (100 − 10). The area 368.75 equals (100 + 50 − 2.5) · 2.5, and the
    // hollow 725 equals 2·(100 + 50)·2.5 − 4·2.5².
    EXPECT_EQ(profile->GetDepth(), 90);
    EXPECT_DOUBLE_EQ(profile->GetArea(), 368.75);
    profile->SetProfileType(TUKProfileType::HollowMiddle);
    EXPECT_DOUBLE_EQ(profile->GetArea(), 725.0);
    EXPECT_DOUBLE_EQ(profile->GetCentroidX(), 40.0);
    // A change of type is seen at once.
    profile->SetProfileType(TUKProfileType::None);
    EXPECT_EQ(profile->GetDepth(), 0);

    test::TPartNode<TSchiene> rail;
    Store(*rail, {.A = 6, .B = 20, .C = 10, .D = 20, .E = 45, .F = 30, .G = 20, .H = 6, .T = 3});
    // The rail's depth follows F: 30, then 40 after SetF(40). Rail type 0 has no outline.
    EXPECT_EQ(rail->GetDepth(), 30);
    EXPECT_DOUBLE_EQ(rail->GetTorsionArmC(), 6.5);
    rail->SetF(40);
    EXPECT_EQ(rail->GetDepth(), 40);
    rail->SetRailType(0);
    EXPECT_EQ(rail->GetDepth(), 0);

    test::TPartNode<TBekleidung> cladding;
    EXPECT_EQ(cladding->GetDepth(), 0);
    EXPECT_EQ(cladding->GetCentroidX(), 0.0);
}

TEST(TWandhalter, TypesWithoutOutline) {
    for (TWandhalterType type : {TWandhalterType::ZSliding, TWandhalterType::ZFixed, TWandhalterType::None}) {
        test::TPartNode<TWandhalter> bracket;
        bracket->SetBracketType(type);
        Store(*bracket, {.A = 150, .C = 150, .D = 11, .F = 20, .T = 3});
        EXPECT_EQ(bracket->GetDepth(), 0);
        EXPECT_EQ(bracket->GetCentroidX(), 0.0);
        // The lookup would return the digits of an id, never an empty text, so the empty name
        // shows that these types look up no name.
        EXPECT_EQ(bracket->GetTypeName([](int32_t Id) { return std::to_string(Id); }), "");
    }
}

TEST(TFassadenteil, TypeNamesFromTheTextModule) {
    test::ScopedEnv env{{"ZETH_PREFIX", ZETH_STAGE_DIR}};
    const auto resources = CreateGetResources(2, true);
    const TTextLookup Texts = resources->Lookup();
    test::TPartNode<TWandhalter> bracket;
    bracket->SetBracketType(TWandhalterType::LFixed);
    EXPECT_EQ(bracket->GetTypeName(Texts), "L - profile – fixed point");
    bracket->SetBracketType(TWandhalterType::USliding);
    EXPECT_EQ(bracket->GetTypeName(Texts), "U - profile – displacable point");
    test::TPartNode<TUnterkonstruktion> profile;
    profile->SetProfileType(TUKProfileType::HollowEnd);
    EXPECT_EQ(profile->GetTypeName(Texts), "Hollow section – end support");
    profile->SetProfileType(TUKProfileType::TMiddle);
    EXPECT_EQ(profile->GetTypeName(Texts), "T – section – middle support");
    profile->SetProfileType(TUKProfileType::None);
    EXPECT_EQ(profile->GetTypeName(Texts), "");
    test::TPartNode<TSchiene> rail;
    EXPECT_EQ(rail->GetTypeName(Texts), "");
}

TEST(TFassadenteil, StoredTypeCodes) {
    test::TPartNode<TWandhalter> bracket;
    EXPECT_EQ(bracket->GetBracketType(), TWandhalterType::None);
    // Codes outside the bracket types, such as 7 or −1, are stored as 0 and read back as None.
    for (int32_t stored : {7, -1}) {
        bracket->SetBracketType(static_cast<TWandhalterType>(stored));
        EXPECT_EQ(bracket->GetNode()->ShortLongInt(FassadenteilProp::Type.Id), 0) << stored;
    }
    bracket->SetBracketType(TWandhalterType::UFixed);
    EXPECT_TRUE(bracket->IsFixedPoint());
    bracket->SetBracketType(TWandhalterType::USliding);
    EXPECT_FALSE(bracket->IsFixedPoint());

    // Support profiles store middle and end swapped.
    const std::pair<int32_t, int32_t> swapped[] = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 6},
                                                   {6, 5}, {7, 8}, {8, 7}, {0, 0}, {9, 0}};
    test::TPartNode<TUnterkonstruktion> profile;
    // With nothing stored the profile reads as TEnd.
    EXPECT_EQ(profile->GetProfileType(), TUKProfileType::TEnd);  // missing
    for (const auto& [type, stored] : swapped) {
        profile->SetProfileType(static_cast<TUKProfileType>(type));
        EXPECT_EQ(profile->GetNode()->ShortLongInt(FassadenteilProp::Type.Id), stored) << type;
        // Type 9 is stored as 0 and reads back as 0.
        EXPECT_EQ(static_cast<int32_t>(profile->GetProfileType()), type <= 8 ? type : 0) << type;
    }
    // A stored 1 or an unknown code, as another program might write them, read as 2.
    for (int32_t stored : {1, 12, -4}) {
        profile->GetNode()->SetShortLongInt(stored, FassadenteilProp::Type.Id);
        EXPECT_EQ(profile->GetProfileType(), TUKProfileType::TEnd) << stored;
    }

    test::TPartNode<TSchiene> rail;
    // A rail with nothing stored reads type 1. SetRailType(5) reads back as 0, while a stored 3
    // written directly reads as 1.
    EXPECT_EQ(rail->GetRailType(), 1);
    rail->SetRailType(5);
    EXPECT_EQ(rail->GetRailType(), 0);
    rail->GetNode()->SetShortLongInt(3, FassadenteilProp::Type.Id);
    EXPECT_EQ(rail->GetRailType(), 1);
}

// What no part can hold: type codes outside its kind's, numbers that are not finite. Values
// outside what the editors accept are no fault.
TEST(TFassadenteil, FaultsNameTheFirstImpossibleValue) {
    test::TPartNode<TWandhalter> bracket;
    test::TPartNode<TUnterkonstruktion> profile;
    test::TPartNode<TSchiene> rail;
    test::TPartNode<TBekleidung> cladding;
    struct Case {
        TFassadenteil* Part;
        int32_t Type;
        bool Fault;
    };
    const Case Cases[] = {
        {&*bracket, 0, false},   {&*bracket, 6, false},   {&*bracket, 7, true},  {&*bracket, -7, true},
        {&*profile, 8, false},   {&*profile, 1, false},   {&*profile, 99, true}, {&*profile, INT32_MIN, true},
        {&*rail, 1, false},      {&*rail, 2, true},       {&*cladding, 99, false},
    };
    // Bracket codes 0 to 6, profile codes 1 to 8 and rail code 1 pass. A cladding accepts any
    // code. A fault names the type property and the raw stored code, including INT32_MIN.
    for (const Case& c : Cases) {
        c.Part->GetNode()->SetShortLongInt(c.Type, FassadenteilProp::Type.Id);
        const std::optional<TPartFault> Fault = c.Part->FindFault();
        EXPECT_EQ(Fault.has_value(), c.Fault) << c.Type;
        if (Fault) {
            EXPECT_EQ(Fault->PropertyId, FassadenteilProp::Type.Id);
            EXPECT_EQ(Fault->Value, c.Type);
        }
    }
    // A of 600 and T of 1e300 are finite, so they are no fault; only a NaN or infinite weight is
    // reported, on the weight property.
    for (const double Value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        test::TPartNode<TSchiene> part;
        part->SetA(600);
        part->SetT(1e300);
        EXPECT_FALSE(part->FindFault());
        part->SetWeight(Value);
        ASSERT_TRUE(part->FindFault()) << Value;
        EXPECT_EQ(part->FindFault()->PropertyId, FassadenteilProp::Weight.Id);
    }
}

TEST(TBekleidung, StoredValues) {
    test::TPartNode<TBekleidung> c;
    // The anchorage depth reads 10 until the 15 flag is set.
    EXPECT_FALSE(c->IsAnchorageDepth15());
    EXPECT_EQ(c->GetAnchorageDepth(), 10);
    c->SetAnchorageDepth15(true);
    EXPECT_EQ(c->GetAnchorageDepth(), 15);
    c->SetAnchorageDepth15(false);
    EXPECT_FALSE(c->IsAnchorageDepth15());

    c->SetDensity(2300);
    EXPECT_EQ(c->GetDensity(), 2300);
    // Density is rounded to the nearest integer with halves going to the even one: 2.5 reads 2,
    // 3.5 reads 4.
    for (const auto& [stored, read] : {std::pair{2.5, 2}, {3.5, 4}, {1999.7, 2000}}) {
        c->GetNode()->SetShortDouble(FassadenteilProp::Density.Id, stored);
        EXPECT_EQ(c->GetDensity(), read) << stored;
    }

    // Negative values of these three read back as 0.
    c->SetNu5(-1);
    c->SetSigmaRum(-0.5);
    c->SetVariationCoefficient(-3);
    EXPECT_EQ(c->GetNu5(), 0.0);
    EXPECT_EQ(c->GetSigmaRum(), 0.0);
    EXPECT_EQ(c->GetVariationCoefficient(), 0.0);

    // With nothing stored, both test edge distances read 100. Vertical100 gives 100 vertically and
    // 50 horizontally.
    EXPECT_EQ(c->GetTestEdgeDistanceV(), 100);
    EXPECT_EQ(c->GetTestEdgeDistanceH(), 100);
    EXPECT_EQ(c->GetTestEdgeDistance(), TTestEdgeDistance::Both100);
    for (TTestEdgeDistance d :
         {TTestEdgeDistance::Both50, TTestEdgeDistance::Vertical100, TTestEdgeDistance::Both100}) {
        c->SetTestEdgeDistance(d);
        EXPECT_EQ(c->GetTestEdgeDistance(), d);
    }
    c->SetTestEdgeDistance(TTestEdgeDistance::Vertical100);
    EXPECT_EQ(c->GetTestEdgeDistanceV(), 100);
    EXPECT_EQ(c->GetTestEdgeDistanceH(), 50);
    EXPECT_EQ(c->GetTestDate(), 0.0);
}

TEST(TBekleidung, StrengthFactors) {
    test::TPartNode<TBekleidung> c;
    // With no mean strength stored the factor is 1.0.
    EXPECT_EQ(c->GetAlphaExp(), 1.0);  // no mean strength
    c->SetSigmaRum(40);
    c->SetSigmaRumExp(30);
    EXPECT_DOUBLE_EQ(c->GetAlphaExp(), 0.9375);
    c->SetNu5(4);
    c->SetVu5(2);
    c->SetSigmaU5(20);
    // Each characteristic value is its 5 % value times 0.9375: 4 gives 3.75, 2 gives 1.875 and 20
    // gives 18.75. An experimental mean equal to the mean, 40, brings the factor back to 1.0.
    EXPECT_DOUBLE_EQ(c->GetNRk(), 3.75);
    EXPECT_DOUBLE_EQ(c->GetVRk(), 1.875);
    EXPECT_DOUBLE_EQ(c->GetSigmaRk(), 18.75);
    c->SetSigmaRumExp(40);
    EXPECT_EQ(c->GetAlphaExp(), 1.0);

    // A variation coefficient of 10 leaves the factor at 1.0; 20 raises it to 1.15.
    c->SetVariationCoefficient(10);
    EXPECT_EQ(c->GetVariationFactor(), 1.0);
    c->SetVariationCoefficient(20);
    EXPECT_DOUBLE_EQ(c->GetVariationFactor(), 1.15);

    // The test age is measured at the clock's time: 15 March 2023 tested, a year later.
    TPinnedClock clock(45365.5);
    EXPECT_EQ(c->GetTestAgeFactor(), 1.25);  // no test date
    c->SetTestDate(45000);
    EXPECT_EQ(c->GetTestDate(), 45000.0);
    EXPECT_EQ(c->GetTestAgeFactor(), 1.0);
    // GammaM is 1.8 times the variation factor times the test-age factor. At 45731.5 the age
    // factor becomes 1.25, which adds its share to the product.
    EXPECT_DOUBLE_EQ(c->GetGammaM(), 1.8 * 1.15);
    clock.Set(45731.5);
    EXPECT_DOUBLE_EQ(c->GetGammaM(), 1.8 * 1.25 * 1.15);
}

// Values a damaged or foreign file may hold give answers, never undefined arithmetic.
TEST(TFassadenteil, ExtremeStoredValues) {
    test::TPartNode<TWandhalter> bracket;
    bracket->SetBracketType(TWandhalterType::LFixed);
    // T + D would leave the integer range, so A saturates at INT32_MAX. The depth is C less F
    // raised to 1, which gives INT32_MAX − 1.
    Store(*bracket, {.A = 10, .C = INT32_MAX, .D = 11, .F = INT32_MIN, .T = 1e300});
    EXPECT_EQ(bracket->GetA(), INT32_MAX);
    EXPECT_EQ(bracket->GetC(), INT32_MAX);
    EXPECT_EQ(bracket->GetDepth(), INT32_MAX - 1);
    // With a NaN thickness the minimum no longer applies, and A reads as stored.
    bracket->SetT(std::nan(""));
    EXPECT_EQ(bracket->GetA(), 10);

    test::TPartNode<TUnterkonstruktion> profile;
    profile->SetProfileType(TUKProfileType::CapMiddle);
    Store(*profile, {.A = INT32_MAX, .E = INT32_MIN, .T = 1});
    // A less E would overflow; the depth saturates at INT32_MAX instead.
    EXPECT_EQ(profile->GetDepth(), INT32_MAX);

    test::TPartNode<TSchiene> rail;
    Store(*rail, {.B = INT32_MAX, .C = INT32_MAX, .D = INT32_MAX, .E = INT32_MAX, .T = 1});
    EXPECT_EQ(rail->GetDepth(), INT32_MAX);
    // The torsion arm is computed in floating point, so it holds 2·INT32_MAX/10 without integer
    // overflow.
    EXPECT_DOUBLE_EQ(rail->GetTorsionArmC(), 2.0 * INT32_MAX / 10);

    test::TPartNode<TBekleidung> cladding;
    cladding->GetNode()->SetShortDouble(FassadenteilProp::Density.Id, 1e20);
    // A density beyond the int32 range reads INT32_MAX, and NaN reads 0.
    EXPECT_EQ(cladding->GetDensity(), INT32_MAX);
    cladding->GetNode()->SetShortDouble(FassadenteilProp::Density.Id, std::nan(""));
    EXPECT_EQ(cladding->GetDensity(), 0);
    // Dates far outside any usable day count give the default factor rather than undefined
    // arithmetic.
    for (double date : {1e300, -1e300, 2958465.0, -700000.0})
        EXPECT_EQ(TestAgeFactor(date, 3e6), 1.25) << date;
}

TEST(TBekleidung, TestAgeFactor) {
    // Day counts: 45000 is 15 March 2023; 15 March 2025 is 45731; 29 Feb 2024 is 45351.
    struct Case {
        const char* What;
        double TestDate;
        double Now;
        double Expected;
    } cases[] = {
        {"no date", 0, 45500, 1.25},
        {"a year ago", 45000, 45365.5, 1.0},
        {"on the test day", 45000.5, 45000.75, 1.0},
        {"later on the test day than now", 45000.5, 45000.25, 1.25},
        {"in the future", 45001, 45000.9, 1.25},
        {"day before two years are up", 45000, 45730.99, 1.0},
        {"exactly two years, past midnight", 45000, 45731.01, 1.25},
        {"29 February: window ends 28 February", 45351, 45716.5, 1.0},
        {"29 February: 28 February two years on", 45351, 46081.01, 1.25},
    };
    // The factor is 1.0 from the test time up to midnight ending the day before the second
    // anniversary, and 1.25 otherwise. The whole time counts, not just the day, so the test day's
    // 45000.5 against now 45000.25 gives 1.25. 45730.99 still gives 1.0, and 45731.01 gives 1.25.
    for (const Case& c : cases) EXPECT_EQ(TestAgeFactor(c.TestDate, c.Now), c.Expected) << c.What;
}

}  // namespace
}  // namespace zeth

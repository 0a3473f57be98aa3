// The input sections: values of a fresh document and after SetDefaults, stored
// codes that read back differently, derived values and the change notification.
#include <gtest/gtest.h>

#include <cmath>

#include "objectstore/UniversalObject.h"
#include "platform/UserName.h"
#include "project/tests/DocumentFixture.h"

namespace zeth::test {
namespace {

// Reads the raw stored code of property Id without going through the section's getter. This lets a
// test compare what a setter wrote with what the getter reads back. A missing property fails the
// expectation, and the result stays 0.
int32_t StoredInt(const TCustomParameter& Section, int32_t Id) {
    int32_t Value = 0;
    EXPECT_NE(Section.Node()->GetShortLongInt(Id, Value), nullptr) << "property " << Id;
    return Value;
}

// True if any short property with this Id exists, whatever its kind. This tells a value left
// missing apart from one stored as zero.
bool HasShort(const TCustomParameter& Section, int32_t Id) {
    return Section.Node()->FindShortProperty(Id) != nullptr;
}

using SectionsTest = DocumentTest;

// Every getter here reads its fallback because nothing is stored yet: manual wind, zone 1, angles
// of 40, a Cq of 1.2, and zero or empty text elsewhere. Reading them must not mark the document
// modified.
TEST_F(SectionsTest, FreshDocumentReadsMissingValues) {
    const TBelastungsParameter& B = Doc->Belastung();
    EXPECT_TRUE(B.IsWindManuell());
    EXPECT_EQ(B.GetWindlastzone(), 1);
    EXPECT_EQ(B.GetFassadenbereich(), TFassadenbereich::BereichA);
    EXPECT_EQ(B.GetGelaendekategorie(), TGelaendekategorie::KategorieI);
    EXPECT_EQ(B.GetKurzzeitTemperatur(), 0);
    EXPECT_EQ(B.GetPLZ(), "");
    const TGeometrieParameter& G = Doc->Geometrie();
    EXPECT_EQ(G.GetWinkelB2(), 40);
    EXPECT_EQ(G.GetWinkelA(), 40);
    EXPECT_EQ(G.GetWinkelB1(), 40);
    EXPECT_DOUBLE_EQ(G.GetWinkelCq(), 1.2);
    EXPECT_EQ(G.GetLeibungDicke(), 0);
    EXPECT_FALSE(G.IsLagerungUngleichmaessig());
    EXPECT_FALSE(G.GetFlag10());
    EXPECT_EQ(G.GetCLinks(), 0);
    EXPECT_DOUBLE_EQ(G.GetGebaeudebreite(), 0.0);
    EXPECT_EQ(Doc->Materials().GetDickeUntergrund(), 0);
    EXPECT_FALSE(Doc->Materials().GetFugenSichtbar());
    EXPECT_FALSE(Doc->Bemessung().IsEinzelduebel());
    EXPECT_EQ(Doc->Project().GetErsteller(), "");
    EXPECT_FALSE(Doc->Modified());
}

// Inside a BeginUpdate/EndUpdate bracket, SetDefaults stores its values without a single change
// notification and leaves Modified false. Stored codes can differ from what the getters return:
// property 38 holds 1 for uniform bearing, and property 15 holds 1 for facade area A.
TEST_F(SectionsTest, SetDefaultsInsideBracketWritesTheDefaultsSilently) {
    Doc->BeginUpdate();
    Doc->SetDefaults();
    Doc->EndUpdate();
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Doc->Modified());

    const TGeometrieParameter& G = Doc->Geometrie();
    EXPECT_EQ(StoredInt(G, 38), 1);  // uniform bearing
    EXPECT_FALSE(G.IsLagerungUngleichmaessig());
    EXPECT_EQ(G.GetLeibungDicke(), 30);
    EXPECT_TRUE(G.GetFlag10());
    EXPECT_EQ(G.GetLaengeUK(), 3000);
    EXPECT_EQ(G.GetSpalt(), 1);
    EXPECT_DOUBLE_EQ(G.GetGebaeudetiefe(), 10.0);
    const TBelastungsParameter& B = Doc->Belastung();
    EXPECT_EQ(B.GetKurzzeitTemperatur(), 40);
    EXPECT_EQ(StoredInt(B, 8), 24);
    EXPECT_EQ(StoredInt(B, 15), 1);
    EXPECT_FALSE(HasShort(B, 20));  // reduced suction coefficient stays missing
    EXPECT_EQ(Doc->Materials().GetDickeUntergrund(), 240);
    EXPECT_TRUE(Doc->Materials().GetFugenSichtbar());
    EXPECT_EQ(StoredInt(Doc->Bemessung(), 1), 1);
    EXPECT_EQ(Doc->Project().GetErsteller(), GetUserName());
}

// Without a bracket, each value SetDefaults writes sends its own notification, so the count runs
// past 50 and the last one carries kind 0.
TEST_F(SectionsTest, SetDefaultsOutsideBracketNotifies) {
    Doc->SetDefaults();
    EXPECT_TRUE(Doc->Modified());
    EXPECT_GT(Changes, 50);
    EXPECT_EQ(LastKind, 0);
}

// One setter outside any bracket gives exactly one notification and sets Modified.
TEST_F(SectionsTest, NotificationRules) {
    Doc->Geometrie().SetAbstandX(700);
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Doc->Modified());

    Doc->SetModified(false);
    // Brackets nest by count: the inner EndUpdate still leaves the outer bracket open, so the
    // setter after it stays silent while its value is stored.
    Doc->BeginUpdate();
    Doc->BeginUpdate();
    Doc->Project().SetHinweise("x");
    Doc->EndUpdate();
    Doc->Materials().SetDickeToleranz(5);
    Doc->EndUpdate();
    EXPECT_EQ(Changes, 1);  // nothing inside the brackets, and EndUpdate itself sends nothing
    EXPECT_FALSE(Doc->Modified());
    EXPECT_EQ(Doc->Materials().GetDickeToleranz(), 5);

    // A surplus EndUpdate leaves the count at 0 rather than going negative.
    Doc->EndUpdate();
    EXPECT_EQ(Doc->UpdateCount(), 0);

    // The test expects neither the terrain category setter nor a new load case's utilisation
    // setter to notify or mark the document modified, though the category is stored.
    Doc->Belastung().SetGelaendekategorie(TGelaendekategorie::KategorieIII);
    Doc->Lastfaelle().Add().SetUtilisation(99.0);
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Doc->Modified());
    EXPECT_EQ(Doc->Belastung().GetGelaendekategorie(), TGelaendekategorie::KategorieIII);
}

// Each setter maps the given value to a stored code, and out-of-range values fall back to one
// code. Facade area stores given + 1, so 7 or -1 store 1 and read area A (0). Wind zone stores 1
// to 4 as given and turns 0 or 5 into 1. Terrain category keeps 5 but stores 6 or -2 as 0. Bearing
// 5 stores 0 yet reads uniform. Design method 3 stores 1 and reads 0.
TEST_F(SectionsTest, StoredCodesReadBackAsTheirEnumeration) {
    TBelastungsParameter& B = Doc->Belastung();
    struct Case {
        int32_t Given, Stored, Read;
    };
    for (const Case C : {Case{0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {7, 1, 0}, {-1, 1, 0}}) {
        B.SetFassadenbereich(static_cast<TFassadenbereich>(C.Given));
        EXPECT_EQ(StoredInt(B, 15), C.Stored) << C.Given;
        EXPECT_EQ(static_cast<int32_t>(B.GetFassadenbereich()), C.Read) << C.Given;
    }
    for (const Case C : {Case{0, 1, 1}, {1, 1, 1}, {2, 2, 2}, {4, 4, 4}, {5, 1, 1}}) {
        B.SetWindlastzone(C.Given);
        EXPECT_EQ(StoredInt(B, 14), C.Stored) << C.Given;
        EXPECT_EQ(B.GetWindlastzone(), C.Read) << C.Given;
    }
    for (const Case C : {Case{5, 5, 5}, {6, 0, 0}, {-2, 0, 0}}) {
        B.SetGelaendekategorie(static_cast<TGelaendekategorie>(C.Given));
        EXPECT_EQ(StoredInt(B, 17), C.Stored) << C.Given;
        EXPECT_EQ(static_cast<int32_t>(B.GetGelaendekategorie()), C.Read) << C.Given;
    }
    TGeometrieParameter& G = Doc->Geometrie();
    for (const Case C : {Case{0, 1, 0}, {1, 2, 1}, {5, 0, 0}}) {
        G.SetLagerung(static_cast<TLagerungsart>(C.Given));
        EXPECT_EQ(StoredInt(G, 38), C.Stored) << C.Given;
        EXPECT_EQ(G.IsLagerungUngleichmaessig() ? 1 : 0, C.Read) << C.Given;
    }
    TBemessungsParameter& M = Doc->Bemessung();
    for (const Case C : {Case{1, 2, 1}, {0, 1, 0}, {3, 1, 0}}) {
        M.SetBemessungsart(static_cast<TBemessungsart>(C.Given));
        EXPECT_EQ(StoredInt(M, 1), C.Stored) << C.Given;
        EXPECT_EQ(M.IsEinzelduebel() ? 1 : 0, C.Read) << C.Given;
    }
}

// A text stored under WinkelA's id hides the angle from the getter, which falls back to 40. The
// setter then leaves the text in place and the value unchanged, yet still sends one notification.
TEST_F(SectionsTest, PropertyOfAnotherKindReadsMissingAndKeepsItsValue) {
    TGeometrieParameter& G = Doc->Geometrie();
    G.Node()->SetShortText("abc", TGeometrieParameter::WinkelA.Id);
    EXPECT_EQ(G.GetWinkelA(), 40);
    G.SetWinkelA(55);
    EXPECT_EQ(G.GetWinkelA(), 40);
    EXPECT_EQ(Changes, 1);  // the setter still notifies
    std::string Text;
    G.Node()->GetShortText(TGeometrieParameter::WinkelA.Id, Text);
    EXPECT_EQ(Text, "abc");
}

// Plates per substructure round a partial plate up: 3000 / 1000 gives 3, but 3001 / 1000 gives 4.
// In these cases the bracket spacings come to one more than the plates. A zero or negative height
// or spacing yields 0 for both.
TEST_F(SectionsTest, DerivedGeometry) {
    TGeometrieParameter& G = Doc->Geometrie();
    struct Case {
        int32_t Laenge, Hoehe, AbstandY, Platten, Abstaende;
    };
    for (const Case C :
         {Case{3000, 1000, 600, 3, 4}, {3001, 1000, 600, 4, 5}, {3000, 0, 0, 0, 0}, {3000, -5, -1, 0, 0}}) {
        G.SetLaengeUK(C.Laenge);
        G.SetHoeheBekleidung(C.Hoehe);
        G.SetAbstandY(C.AbstandY);
        EXPECT_EQ(G.GetPlattenJeUK(), C.Platten) << C.Laenge << " / " << C.Hoehe;
        EXPECT_EQ(G.GetHalterabstaendeJeUK(), C.Abstaende) << C.Laenge << " / " << C.AbstandY;
    }

    G.SetHoeheBekleidung(1000);
    G.SetBreiteBekleidung(800);
    G.SetLeibungTiefe(200);
    G.SetSpaltLeibung(1);
    // b_2 and a are missing and read 40.
    EXPECT_DOUBLE_EQ(G.GetLeverRatioW1(), 100.0 / (205 / 6.0));
    EXPECT_DOUBLE_EQ(G.GetLeverRatioW2(), 41.0 / (200 / 12.0));
    EXPECT_DOUBLE_EQ(G.GetLeverRatioG2(), 60.0 / 600.0);
    EXPECT_DOUBLE_EQ(G.GetBrH(), 200.0);
    EXPECT_DOUBLE_EQ(G.GetBrL(), 160.0);
    // With no values of their own set, the reveal height and lintel width read 1000 and 800, the
    // panel height and width set above.
    EXPECT_EQ(G.GetLeibungHoehe(), 1000);
    EXPECT_EQ(G.GetSturzBreite(), 800);

    // IsNurLeibungRechts holds only while the right reveal is the sole one, whereas
    // HasLeibungOderSturz already holds with that single reveal.
    G.SetHasLeibungRechts(true);
    EXPECT_TRUE(G.IsNurLeibungRechts());
    EXPECT_TRUE(G.HasLeibungOderSturz());
    G.SetHasLeibungLinks(true);
    EXPECT_FALSE(G.IsNurLeibungRechts());
}

// The detail GUID is matched as an exact string. So the lower-case spelling of a known GUID, a
// non-concrete detail and an empty detail all read the fallback strength of 15.
TEST_F(SectionsTest, CubeStrengthFromTheConcreteDetail) {
    struct Case {
        const char* Detail;
        int32_t Strength;
    };
    for (const Case C : {Case{"{A4900935-7AAD-41E8-A89E-8B53285E1A7E}", 15},  // C12/15
                         {"{5CBCBD68-56B9-4A78-A9DD-7D6119E409A8}", 20},      // C16/20
                         {"{26E09377-087B-40C3-9131-8C8591440499}", 37},      // C30/37
                         {"{A0F5720C-920C-4E24-999C-BD7769865375}", 60},      // C50/60
                         {"{87E57D46-5621-45F7-B0A0-CFE0E6EF5123}", 15},      // masonry 20 N/mm²
                         {"{a0f5720c-920c-4e24-999c-bd7769865375}", 15},      // GUIDs compare exactly
                         {"", 15}}) {
        Doc->Materials().SetUntergrundDetail(C.Detail);
        EXPECT_EQ(Doc->Materials().GetBetonWuerfelfestigkeit(), C.Strength) << C.Detail;
    }
}

// The selection joins the catalog entries at positions 2, 3, 6 and 7 with commas and no spaces,
// skipping positions past the end. Five entries give only the first two, and two entries give an
// empty string.
TEST(BemessungsParameter, DefaultPlugSelectionTakesPositionsTwoThreeSixSeven) {
    std::vector<std::string> Catalog;
    for (int Index = 0; Index < 9; ++Index) Catalog.push_back("{G" + std::to_string(Index) + "}");
    EXPECT_EQ(TBemessungsParameter::DefaultDuebelauswahl(Catalog), "{G2},{G3},{G6},{G7}");
    Catalog.resize(5);
    EXPECT_EQ(TBemessungsParameter::DefaultDuebelauswahl(Catalog), "{G2},{G3}");
    Catalog.resize(2);
    EXPECT_EQ(TBemessungsParameter::DefaultDuebelauswahl(Catalog), "");
}

}  // namespace
}  // namespace zeth::test

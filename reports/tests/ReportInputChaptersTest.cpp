// The chapters that restate the input: header, footer and project data, the substrate, the
// single-anchor input, the facade's tables with their drawings, and the part tables.
#include <gtest/gtest.h>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "reports/tests/ReportFixture.h"

using namespace zeth;
using namespace zeth::testing;

namespace {

// Adds nothing to ReportTest; only the suite name differs.
class ReportInput : public ReportTest {};

}  // namespace

TEST_F(ReportInput, FrontMatterRegionsCloseUp) {
    // In these cases, project data shows only where a name or an address is set, and the hints
    // region shows only where notes are set.
    struct Case {
        const char *Name, *Address, *Designer, *Notes;
        bool ProjectData, Designers, Hints;
    } Cases[] = {
        {"", "", "", "", false, false, false},
        {"Tower A", "", "", "", true, false, false},
        {"", "Street 1\nCity", "Office\nTown", "", true, true, false},
        {"", "", "", "Check the anchors", false, false, true},
    };
    // The cases share one document in order, and each sets all four fields, so no value carries
    // over from the previous case.
    for (const Case& c : Cases) {
        TProjectParameter& p = Doc().Project();
        p.SetProjektbezeichnung(c.Name);
        p.SetAdresseProjekt(c.Address);
        p.SetAdressePlaner(c.Designer);
        p.SetHinweise(c.Notes);
        Build(BuildFrontMatter);
        EXPECT_EQ(Module().Visible.ppRegionProjektdaten2, c.ProjectData) << c.Name << c.Address;
        EXPECT_EQ(Module().Visible.ppRegionProjektdaten3, c.Designers) << c.Designer;
        EXPECT_EQ(Module().Visible.ppRegionHinweise, c.Hints) << c.Notes;
        EXPECT_EQ(Module().Labels.pplabelHeaderProjektbezeichnungValue, c.Name);
        EXPECT_EQ(Module().Labels.pplabelBezeichnungValue, c.Name);
    }
    // After the loop the last case's notes are still set, so the memo holds that single line.
    EXPECT_EQ(Module().Memos.ppMemoProjectHinweise.Lines, std::vector<std::string>{"Check the anchors"});
    // A CRLF break splits into two lines with no trailing carriage return left on the first.
    Doc().Project().SetAdresseProjekt("Street 1\r\nCity");
    Build(BuildFrontMatter);
    EXPECT_EQ(Module().Memos.ppMemoProjetAdresseValue.Lines, (std::vector<std::string>{"Street 1", "City"}));
}

TEST_F(ReportInput, HeaderAndFooter) {
    Doc().Project().SetErsteller("M. Muster");
    Build(BuildFrontMatter);
    const TReportLabels& l = Module().Labels;
    // No control library is registered in the tests: the footer carries this build's version.
    EXPECT_EQ(l.pplabelVersion, "Version:1.0.0.0");
    // The contact memo takes texts 9, 10, 7 and 8 in that order, not in id order.
    EXPECT_EQ(Module().Memos.ppMemoKontakt1.Lines, (std::vector<std::string>{Text(9), Text(10), Text(7), Text(8)}));
    EXPECT_EQ(Module().Memos.ppMemoKontakt2.Lines, std::vector<std::string>{Text(4)});
    EXPECT_EQ(l.pplabelErstellerValue, "M. Muster");
    EXPECT_EQ(l.ppLabelProjektinfo, "Project information");
    // The date of generation, from the pinned clock, not a date of the project.
    EXPECT_EQ(l.pplabelDatumValue, "03/14/2026");
    // Set after the build: the system variable reads the pinned clock when it is called, so it
    // follows the new date without a rebuild.
    FClock.Set(EncodeDate(2027, 1, 2));
    EXPECT_EQ(Module().ppSystemVariable_DatumGetText(), "01/02/2027");
}

TEST_F(ReportInput, SubstrateRows) {
    TMaterialsParameter& m = Doc().Materials();
    const TDBUGMateriallist& Table = Session().CurrentUGMateriallist();
    m.SetUntergrund(UGMaterialGUID::Concrete);
    m.SetUntergrundDetail(UGMaterialGUID::C20_25);
    m.SetDickeUntergrund(240);
    m.SetDickeToleranz(10);
    Build(BuildSubstrateChapter);
    // Concrete gives five rows: group, detail on a row with an empty caption, the two thicknesses
    // and the default 24/40 °C temperature row.
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeUntergrund),
              (std::vector<TRow>{{"Material", "", Table.FindGroup(UGMaterialGUID::Concrete)->Name},
                                 {"", "", Table.FindDetail(UGMaterialGUID::C20_25)->Name},
                                 {"Member thickness", "d = ", "240 mm"},
                                 {"Thickness of tolerance compensation", "d = ", "10 mm"},
                                 {"Temperature area", "", "24/40 °C"}}));
    EXPECT_EQ(Module().Pipes.ppJITPipeUntergrund.RecordCount, 5);

    // Masonry adds the joint row; 50/80 °C.
    m.SetUntergrund(UGMaterialGUID::MzNF);
    m.SetUntergrundDetail(UGMaterialGUID::N12);
    // With this flag off, the masonry row at index 3 carries text 6011.
    m.SetFugenSichtbar(false);
    Doc().Belastung().SetKurzzeitTemperatur(80);
    Build(BuildSubstrateChapter);
    const std::vector<TRow> Masonry = Rows(Module().Pipes.ppJITPipeUntergrund);
    // Masonry adds one row at index 3, which moves the temperature row from index 4 to 5.
    ASSERT_EQ(Masonry.size(), 6u);
    EXPECT_EQ(Masonry[3], (TRow{"", "", Text(6011)}));
    EXPECT_EQ(Masonry[5], (TRow{"Temperature area", "", "50/80 °C"}));

    // An unknown base material and another temperature range leave only the tolerance row.
    m.SetUntergrund("{00000000-0000-0000-0000-000000000000}");
    // A short-term temperature of 60 matches neither range shown (40 or 80), so the temperature
    // row is dropped; the unknown material also drops the material and member-thickness rows.
    Doc().Belastung().SetKurzzeitTemperatur(60);
    Build(BuildSubstrateChapter);
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeUntergrund),
              (std::vector<TRow>{{"Thickness of tolerance compensation", "d = ", "10 mm"}}));
}

TEST_F(ReportInput, SingleAnchorInputAndSnapshot) {
    // The whole report is prepared through ppReportMainBeforePrint here, not a single chapter, so
    // the visibility of the single-anchor and facade parts is checked too.
    Doc().Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
    Doc().Belastung().SetNd(1.2);
    Doc().Belastung().SetVd(-0.8);
    Module().ppReportMainBeforePrint();
    EXPECT_TRUE(Module().Visible.SubEinzelduebel);
    EXPECT_FALSE(Module().Visible.SubFassade);
    // With no edges set, the geometry pipeline carries one text row with empty formula and value.
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeEinzelduebelGeometrie),
              (std::vector<TRow>{{"No member edges existing", "", ""}}));
    // The stored shear component prints with its sign.
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeEinzelduebelBelastung),
              (std::vector<TRow>{{"Normal force", "Nd =", "1.20 kN"}, {"Shear force", "Vd =", "-0.80 kN"}}));
    // On the screen the drawing is scaled down to its frame; the drawing is asked for at three times.
    EXPECT_EQ(FContext.Snapshots, std::vector<QSize>{QSize(1848, 1296)});
    // 1848 × 1296 is three times 616 × 432 in each direction; on the screen device the image keeps
    // only the frame size.
    EXPECT_EQ(Module().Images.ppImageEinzelduebel.size(), QSize(616, 432));

    TGeometrieParameter& g = Doc().Geometrie();
    g.SetHasRandLinks(true);
    g.SetCLinks(200);
    g.SetHasRandOben(true);
    g.SetCOben(300);
    // On the PDF device the image keeps the full size of the drawing it was given.
    Module().SetDeviceType(TDeviceKind::PDF);
    Module().ppReportMainBeforePrint();
    // Only the left and top edges are set, so exactly two rows come back, left first.
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeEinzelduebelGeometrie),
              (std::vector<TRow>{{"Edge distance left", "c =", "200 mm"}, {"Edge distance at the top", "c =", "300 mm"}}));
    EXPECT_EQ(Module().Images.ppImageEinzelduebel.size(), QSize(1848, 1296));
}

TEST_F(ReportInput, WindLoadTable) {
    TBelastungsParameter& b = Doc().Belastung();
    b.SetWindsog(0.65);
    b.SetWinddruck(0.5);
    Build(BuildWindLoadTable);
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeWindlast),
              (std::vector<TRow>{{"Wind suction", "w,s =", "0.65 kN/m²"}, {"Wind pressure", "w,d =", "0.50 kN/m²"}}));
    // The memo is text 23043 followed by an empty line.
    EXPECT_EQ(Module().Memos.ppMemoWindlast.Lines, (std::vector<std::string>{Text(23043), ""}));

    // With manual wind off, a heading (text 23013) and the zone, terrain, height and gap rows come
    // before the two load rows, which still print the values set above.
    b.SetWindManuell(false);
    b.SetWindlastzone(3);
    b.SetGelaendekategorie(TGelaendekategorie::KategorieIII);
    b.SetHoeheNN(250);
    b.SetGeringesCp(true);
    Build(BuildWindLoadTable);
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeWindlast),
              (std::vector<TRow>{{Text(23013), "", ""},
                                 {"Wind zone", "", "Wind zone 3"},
                                 {"Terrain category", "", "Terrain categorie III"},
                                 {"Height above sea level", "h =", "250 m"},
                                 {"Rear ventilation gap", "", Text(23045)},
                                 {"Wind suction", "w,s =", "0.65 kN/m²"},
                                 {"Wind pressure", "w,d =", "0.50 kN/m²"}}));
}

TEST_F(ReportInput, FacadeGeometryWithoutEdges) {
    Build(BuildFacadeGeometryTable);
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeFassadeGeometrie),
              (std::vector<TRow>{{"Minimum edge distance", "", "No member edges existing"}}));
    // The table build only asks for the drawing; the image gets its 616 × 432 size when the module
    // answers the request.
    Module().AnswerDrawingRequests();
    EXPECT_EQ(Module().Images.ppImageFassadeGeometrie.size(), QSize(616, 432));
}

// Values not set here, such as panel thickness 30 mm, panel size 1000 × 1000 mm and the edge
// distances, come from the document defaults.
TEST_F(ReportInput, CladdingTable) {
    TBekleidung& c = Cladding();
    c.SetName("Stone 30");
    c.SetDensity(2400);
    c.SetNu5(3.2);
    c.SetVu5(2.5);
    c.SetSigmaU5(12);
    c.SetSigmaRum(10);
    c.SetSigmaRumExp(7);  // α_exp = 1.25 × 7 / 10 = 0.875
    c.SetVariationCoefficient(20);
    c.SetTestDate(EncodeDate(2025, 6, 1));  // within two years of the pinned clock: γ_1 = 1
    c.SetAnchorageDepth15(true);
    TGeometrieParameter& g = Doc().Geometrie();
    g.SetHasSturzPlatte(true);
    g.SetLagerung(TLagerungsart::Ungleichmaessig);
    Build(BuildCladdingTable);
    const std::string None = Text(14006);
    // The characteristic values match the 5% values times α_exp: 3.2 × 0.875 = 2.80 kN, 2.5 ×
    // 0.875 = 2.1875 → 2.19 kN, 12 × 0.875 = 10.50 N/mm²; α_exp itself prints as 0.88.
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeBekleidung),
              (std::vector<TRow>{{"Name", "", "Stone 30"},
                                 {"Panel thickness", "d = ", "30 mm"},
                                 {"Density", "ρ = ", "2.40 kg/dm³"},
                                 {"Characteristic anchor resistances", R"(N\\{|Rk} = )", "2.80 kN"},
                                 {"", R"(N\\{|u5%} = )", "3.20 kN"},
                                 {"", R"(V\\{|Rk} = )", "2.19 kN"},
                                 {"", R"(V\\{|u5%} = )", "2.50 kN"},
                                 {"Characteristic bending strength", R"(σ\\{|Rk} = )", "10.50 N/mm²"},
                                 {"", R"(σ\\{|u5%} = )", "12.00 N/mm²"},
                                 {"Exposition factor", R"(α\\{|exp} = )", "0.88"},
                                 {"", R"(σ\\{|Rum} = )", "10.00 N/mm²"},
                                 {"", R"(σ\\{|Rum,exp} = )", "7.00 N/mm²"},
                                 {"Partial safety coefficient", R"(γ\\{|M} = )", "2.07"},
                                 {"", R"(γ\\{|1} = )", "1.00"},
                                 {"", "Test date:", "06/01/2025"},
                                 {"", R"(γ\\{|2} = )", "1.15"},
                                 {"", "v = ", "20.0%"},
                                 {"Width of mother panel", "L = ", "1000 mm"},
                                 {"Height of mother panel", "H = ", "1000 mm"},
                                 {"Edge distance", R"(a\\{|rL} = )", "250 mm"},
                                 {"Edge distance", R"(a\\{|rH} = )", "250 mm"},
                                 {"Depth", "hs = ", "15 mm"},
                                 {"Lintel panel", "", Text(22009)},
                                 {"Left reveal panel", "", None},
                                 {"Rigth reveal panel", "", None},
                                 {"Width of reveal panel", R"(B\\{L} = )", "200 mm"},
                                 {"Thickness of reveal panel", R"(d\\{L} = )", "30 mm"},
                                 {"Bearing", "", "non-uniform bearing"}}));
}

// Three support profiles X, X, Y: X prints once with the note, Y under its own index, and the
// drawing beside each row is the profile at the row's Key, not at the row's position.
TEST_F(ReportInput, ProfileTableDrawsThePartOfTheRowsKey) {
    TInternalUKlist& List = Doc().Bemessung().GetUKlist();
    // Adding a node to the list that owns the first profile's node, then re-attaching the part
    // lists, gives the document a third profile.
    TUniversalList& Nodes = *List.GetItem(0)->GetNode()->OwnerList();
    Nodes.AddNew(nullptr, 0, "Y");
    Doc().Bemessung().AttachPartLists();
    ASSERT_EQ(List.GetCount(), 3);
    // Profiles 0 and 1 get the same name and GUID, so they collapse into one table entry.
    for (int32_t i : {0, 1}) {
        List.GetItem(i)->SetName("X");
        List.GetItem(i)->SetGUID("{11111111-1111-1111-1111-111111111111}");
    }
    TUnterkonstruktion& Y = *List.GetItem(2);
    Y.SetName("Y");
    Y.SetGUID("{22222222-2222-2222-2222-222222222222}");
    Y.SetProfileType(TUKProfileType::PiMiddle);
    Y.SetA(120);
    Y.SetB(60);
    Y.SetC(40);
    Y.SetE(25);
    Y.SetT(2.5);
    Y.SetWeight(4.25);
    Build(BuildProfileTable);
    const TJITPipe& Pipe = Module().Pipes.ppJITPipeProfile;
    // One entry for X and one for Y; Y's Key is its list index 2, while its row position is 1.
    ASSERT_EQ(Pipe.Rows.size(), 2u);
    EXPECT_EQ(Pipe.Rows[0].Key, 0);
    EXPECT_NE(Pipe.Rows[0].Caption.find("Name\tX\n\tmultiple times existent\n"), std::string::npos);
    EXPECT_EQ(Pipe.Rows[1].Key, 2);
    // Profile types 3 to 6 have a C line.
    EXPECT_EQ(Pipe.Rows[1].Caption,
              "Name\tY\n\nCross section properties\n\nA\t120 mm\nB\t60 mm\nC\t40 mm\nE\t25 mm\nT\t2.5 mm\n"
              "Weight\t4.3 kg/m");
    // The getters go by row position: row 0 is X's first item, row 1 is Y, and row 2 is past the
    // two rows, so nullptr.
    EXPECT_EQ(Module().GetReportProfile(0), List.GetItem(0));
    EXPECT_EQ(Module().GetReportProfile(1), &Y);
    EXPECT_EQ(Module().GetReportProfile(2), nullptr);

    // On the screen the part picture has the frame size; on the printer device it is 936 × 681.
    const QSize Frame = ReportFrameSize(PartDrawingWidthMM, PartDrawingHeightMM);
    EXPECT_EQ(Module().PartPicture(TReportPartKind::Profile, 1, Frame).size(), Frame);
    Module().SetDeviceType(TDeviceKind::Printer);
    EXPECT_EQ(Module().PartPicture(TReportPartKind::Profile, 1, Frame).size(), QSize(936, 681));
    // Both pictures ask the context for row 1's part, and the getter gives Y both times.
    EXPECT_EQ(FContext.DrawnParts, (std::vector<TFassadenteil*>{&Y, &Y}));
}

TEST_F(ReportInput, WallBracketTablesByFixedAndSlidingPoints) {
    // The default brackets: two fixed-point ones of one GUID, two sliding-point ones of another.
    Build(BuildWallBracketTables);
    // References into the module's pipes, so after the rebuild below they show the new rows.
    const TJITPipe& Fixed = Module().Pipes.ppJITPipeWandhalter;
    const TJITPipe& Sliding = Module().Pipes.ppJITPipeWandhalterGleitpkt;
    // The two fixed-point brackets share a GUID and give one row; so do the two sliding-point
    // ones.
    ASSERT_EQ(Fixed.Rows.size(), 1u);
    ASSERT_EQ(Sliding.Rows.size(), 1u);
    EXPECT_EQ(Fixed.Rows[0].Caption,
              "Name\tL-Fest-150*50*150\n\tmultiple times existent\n\nCross section properties\n\nA\t50 mm\nB\t150 mm\n"
              "C\t150 mm\nE\t100 mm\nF\t20 mm\nL\t10.0 mm\nT\t3.0 mm\nWeight\t3.0 kg");
    // The sliding-point row is keyed by its bracket's list index, 2, and its caption has no E
    // line.
    EXPECT_EQ(Sliding.Rows[0].Key, 2);
    EXPECT_EQ(Sliding.Rows[0].Caption.find("E\t"), std::string::npos);

    // Two different fixed-point brackets print two entries, each drawing its own bracket.
    TInternalWandhalterlist& List = Doc().Bemessung().GetWandhalterlist();
    // A GUID of its own for bracket 1 splits the fixed-point pair into two rows, and neither is
    // marked as multiple.
    List.GetItem(1)->SetGUID("{33333333-3333-3333-3333-333333333333}");
    Build(BuildWallBracketTables);
    ASSERT_EQ(Fixed.Rows.size(), 2u);
    EXPECT_EQ(Fixed.Rows[0].Caption.find("multiple"), std::string::npos);
    EXPECT_EQ(Module().GetReportWallBracket(1), List.GetItem(1));
    // The sliding-point getter's row 0 maps to list item 2, the first sliding-point bracket.
    EXPECT_EQ(Module().GetReportWallBracketSliding(0), List.GetItem(2));
}

TEST_F(ReportInput, RailTableListsTheFirstRail) {
    Build(BuildRailTable);
    const TJITPipe& Pipe = Module().Pipes.ppJITPipeSchienen;
    // Only one rail row is built, for the rail at list index 0.
    ASSERT_EQ(Pipe.Rows.size(), 1u);
    EXPECT_EQ(Pipe.Rows[0].Caption,
              "Name\tC\n\nCross section properties\n\nA\t6 mm\nB\t20 mm\nC\t10 mm\nD\t20 mm\nE\t45 mm\nF\t30 mm\n"
              "G\t20 mm\nH\t6 mm\nT\t3.0 mm\nWeight\t7.0 kg/m");
    EXPECT_EQ(Module().GetReportRail(0), Doc().Bemessung().GetSchienenlist().GetItem(0));
}

TEST_F(ReportInput, PartDrawingFailureFreesAndPassesOn) {
    Build(BuildRailTable);
    // With FailParts set, the context's RenderPart throws, and PartPicture must let that exception
    // through to the caller.
    FContext.FailParts = true;
    EXPECT_THROW(Module().PartPicture(TReportPartKind::Rail, 0, QSize(10, 10)), std::runtime_error);
}

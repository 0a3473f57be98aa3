// The scenes built from small projects: groups and objects in order, tags, the derived wall
// extents, the dimensions each case draws, the dash rule of free edges, picking by tag.
#include <QPolygonF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

#include "cad/CircleEntity.h"
#include "cad/TextEntity.h"
#include "calc/Windlast.h"
#include "drawings/Grafik_Einzelduebel.h"
#include "drawings/Grafik_Fassade.h"
#include "drawings/Grafik_Gebaeude.h"
#include "drawings/Grafik_Schiene.h"
#include "drawings/Grafik_Unterkonstruktion.h"
#include "drawings/Grafik_Wandhalter.h"
#include "drawings/tests/DrawingFixture.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/Format.h"

namespace zeth::test {
namespace {

using Names = std::vector<std::string>;

// Names of the objects of a group that are not "Standard".
Names Objects(const TCustomGrafik& G, const std::string& Group) {
    // Keeps the order in which Children lists them, so every expected list below checks order as
    // well as content.
    Names Out;
    for (const std::string& N : Children(Find(G, Group)))
        if (N != "Standard") Out.push_back(N);
    return Out;
}

// The dimension objects of a group (the companions left out).
Names Dimensions(const TCustomGrafik& G, const std::string& Group) {
    // A name counts as a dimension when it has no underscore, or starts with "Abstand_" or "d_",
    // and does not end in "_BG", "_BORDER" or "_LINES". For example "L" and "Dicke Untergrund" are
    // kept, "L_LINES" is dropped for its underscore, "Abstand_arL" is kept for its prefix, and
    // "Abstand_arL_BG" is dropped for its suffix.
    Names Out;
    for (const std::string& N : Objects(G, Group))
        if (N.find('_') == std::string::npos || N.rfind("Abstand_", 0) == 0 || N.rfind("d_", 0) == 0) {
            const auto Suffix = [&](const char* S) {
                // The length check keeps a name that is nothing but the suffix from counting as
                // one, and keeps the compare from starting before the name.
                return N.size() > std::strlen(S) && N.compare(N.size() - std::strlen(S), std::string::npos, S) == 0;
            };
            if (!Suffix("_BG") && !Suffix("_BORDER") && !Suffix("_LINES")) Out.push_back(N);
        }
    return Out;
}

class FacadeTest : public ProjectTest {
  protected:
    // Builds from the document as it stands now, so each test sets Geo() and Mat() before calling
    // it.
    std::unique_ptr<TGrafikFassade> Build() {
        auto G = TCustomGrafik::Make<TGrafikFassade>(nullptr, *Doc, {});
        G->BuildDrawing();
        return G;
    }
};

TEST_F(FacadeTest, PlainFacadeHasItsGroupsWallDimensionsAndShadows) {
    PlainFacade();
    // The wall's extents checked below follow from these margins: from -mL to mR across and from
    // -mB to mT up, that is -900 to 900 and -800 to 650.
    const TFacadeLayout F = FacadeLayout(*Doc);
    EXPECT_EQ(F.x0, -600);
    EXPECT_EQ(F.mL, 900);
    EXPECT_EQ(F.mR, 900);
    EXPECT_EQ(F.mT, 650);
    EXPECT_EQ(F.mB, 800);
    auto G = Build();
    // The group names, "Unterkonstruktiom" included, are compared in build order.
    EXPECT_EQ(Groups(*G), (Names{"Standard", "Light", "Wand", "Toleranz", "Wandhalter", "Unterkonstruktiom", "Schienen",
                                 "Hinterschnittanker", "Maszketten", "Bekleidung", "BekleidungCont"}));
    const TRange2D Wall = LineRange(Find(*G, "Wand1"));
    EXPECT_EQ(Wall.MinX, -900);
    EXPECT_EQ(Wall.MaxX, 900);
    EXPECT_EQ(Wall.MinY, -800);
    EXPECT_EQ(Wall.MaxY, 650);
    // Of the 32 objects only the 8 below count as dimensions; the other 24 are their companions
    // and other objects of the group.
    EXPECT_EQ(Objects(*G, "Maszketten").size(), 32u);
    EXPECT_EQ(Dimensions(*G, "Maszketten"), (Names{"Dicke Untergrund", "Dicke Toleranz", "Abstand_Wandhalter_x",
                                                   "Abstand_Wandhalter_y", "Abstand_arL", "Abstand_arH", "L", "H"}));
    EXPECT_EQ(Objects(*G, "BekleidungCont"), (Names{"Shadow links unten", "Shadow links", "Shadow links oben",
                                                    "Shadow unten", "Shadow oben", "Shadow rechts unten",
                                                    "Shadow rechts", "Shadow rechts oben"}));
    EXPECT_EQ(Objects(*G, "Bekleidung"), (Names{"Bekleidung1"}));
    // With no member edge set, the free edges of the wall and the tolerance layer are drawn
    // dashed, 24 entities between the two.
    EXPECT_EQ(CountDashed(*G, Entities(Find(*G, "Wand1"))) + CountDashed(*G, Entities(Find(*G, "Toleranz1"))), 24);
    EXPECT_EQ(Objects(*G, "Hinterschnittanker"), (Names{"HTHT1", "HTHT2", "HTHT3", "HTHT4"}));
    EXPECT_EQ(Objects(*G, "Wandhalter"), (Names{"Wandhalter0", "Wandhalter1", "Wandhalter2", "Wandhalter3"}));
    // The brackets take consecutive tags from 26, so "Wandhalter2" answers a click with 28.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Find(*G, "Wandhalter" + std::to_string(i))->Tag, 26 + i);
    EXPECT_EQ(Find(*G, "UK0")->Tag, 31);
    EXPECT_EQ(Find(*G, "UK1")->Tag, 32);
    EXPECT_EQ(Find(*G, "Schiene0")->Tag, 30);
    // Neither the wall nor the panel can be picked.
    EXPECT_FALSE(Find(*G, "Wand1")->Pickable);
    EXPECT_FALSE(Find(*G, "Bekleidung1")->Pickable);
    EXPECT_TRUE(AllFinite(*G));
}

TEST_F(FacadeTest, LintelRevealsEdgesAndHiddenCladdingChangeTheScene) {
    PlainFacade();
    {
        // A lintel panel drops the lower shadow, adds a lintel shadow and puts "BekleidungSturz"
        // ahead of "Bekleidung1".
        Geo().SetHasSturzPlatte(true);
        auto G = Build();
        const Names Cont = Objects(*G, "BekleidungCont");
        EXPECT_EQ(std::count(Cont.begin(), Cont.end(), "Shadow unten"), 0);
        EXPECT_EQ(std::count(Cont.begin(), Cont.end(), "Shadow links sturz"), 1);
        EXPECT_EQ(Objects(*G, "Bekleidung"), (Names{"BekleidungSturz", "Bekleidung1"}));
        // Reset so that the blocks below start from the plain facade again.
        Geo().SetHasSturzPlatte(false);
    }
    {
        Geo().SetHasRandLinks(true);
        Geo().SetHasRandRechts(true);
        Geo().SetHasRandOben(true);
        Geo().SetHasRandUnten(true);
        // All four edges stay set for the next block too, since nothing clears them.
        auto G = Build();
        // With every edge set, no edge is free and nothing is dashed; the edge distances add
        // dimensions, giving twelve.
        EXPECT_EQ(CountDashed(*G, AllEntities(*G)), 0);
        EXPECT_EQ(Dimensions(*G, "Maszketten").size(), 12u);
        EXPECT_NE(Find(*G, "c links"), nullptr);
        EXPECT_EQ(Find(*G, "c unten")->Tag, 8);
    }
    {
        auto G = TCustomGrafik::Make<TGrafikFassade>(nullptr, *Doc, {});
        // Must be set before BuildDrawing: the panel groups are still made but hidden, and the
        // dimensions that measure the panel are not made at all.
        G->ShowBekleidung = false;
        G->BuildDrawing();
        EXPECT_FALSE(Find(*G, "Bekleidung")->Visible());
        EXPECT_FALSE(Find(*G, "BekleidungCont")->Visible());
        for (const char* Gone : {"L", "H", "Abstand_arL", "Abstand_arH"}) EXPECT_EQ(Find(*G, Gone), nullptr) << Gone;
    }
}

TEST_F(FacadeTest, SingleRevealOnANarrowPanelMovesThePanel) {
    PlainFacade();
    // A 300 mm panel with a single left reveal is no longer centred: its length L falls short of
    // twice -x0.
    Geo().SetBreiteBekleidung(300);
    Geo().SetHasLeibungLinks(true);
    const TFacadeLayout Left = FacadeLayout(*Doc);
    EXPECT_LT(Left.L, 2 * -Left.x0);
    // w is the width the left-reveal layout implies; with only a right reveal the panel's right
    // end xR lies at w / 2.
    const double w = -2 * Left.x0;
    Geo().SetHasLeibungLinks(false);
    Geo().SetHasLeibungRechts(true);
    const TFacadeLayout Right = FacadeLayout(*Doc);
    EXPECT_DOUBLE_EQ(Right.xR, w / 2);
    Geo().SetHasLeibungLinks(true);
    // Both reveals set: x0 is half the 300 mm width, so the panel sits centred.
    EXPECT_EQ(FacadeLayout(*Doc).x0, -150);  // both reveals: centred
    auto G = Build();
    EXPECT_EQ(Objects(*G, "Bekleidung"), (Names{"Leibung links", "Leibung rechts", "Bekleidung1"}));
    // The left reveal takes tag 44 and the right one 43, the reverse of their order in the group.
    EXPECT_EQ(Find(*G, "Leibung links")->Tag, 44);
    EXPECT_EQ(Find(*G, "Leibung rechts")->Tag, 43);
}

TEST_F(FacadeTest, DegenerateProjectDrawsWithoutNaN) {
    PlainFacade();
    // Zero width, spacing, edge distance and member thickness must still give finite geometry, and
    // the zero edge distance still gets its dimension.
    Geo().SetBreiteBekleidung(0);
    Geo().SetAbstandX(0);
    Geo().SetArL(0);
    Mat().SetDickeUntergrund(0);
    auto G = Build();
    EXPECT_TRUE(AllFinite(*G));
    EXPECT_NE(Find(*G, "Abstand_arL"), nullptr);
}

TEST_F(FacadeTest, ClickOnADimensionReportsItsTagAndLightsItsLinesAndBox) {
    PlainFacade();
    auto G = Build();
    std::vector<int32_t> Clicks;
    G->OnObjectClick = [&](int32_t Tag) { Clicks.push_back(Tag); };
    // DoPick reads the ids in this list and replaces them with the ids to light up.
    TIntegerList& Picked = G->Document()->Fang().PickedIDs();
    // A bracket and a dimension under the cursor: the dimension wins.
    Picked.Add(Find(*G, "Wandhalter1")->Id());
    Picked.Add(Find(*G, "L")->Id());
    G->DoPick();
    // The dimension's text id is replaced by its "_LINES" and "_BG" objects, and the bracket is
    // dropped.
    EXPECT_EQ(Picked.Items(), (std::vector<int32_t>{Find(*G, "L_LINES")->Id(), Find(*G, "L_BG")->Id()}));
    // A bracket alone; an id gone since a rebuild is skipped.
    Picked.Clear();
    // An id no object has is skipped rather than failing the pick.
    Picked.Add(-999999);
    Picked.Add(Find(*G, "Wandhalter2")->Id());
    G->DoPick();
    EXPECT_EQ(Picked.Items(), (std::vector<int32_t>{Find(*G, "Wandhalter2")->Id()}));
    Picked.Clear();
    // An empty pick reports no click, so only the two clicks above are recorded.
    G->DoPick();
    // 40 is the tag of dimension "L", and 28 that of the third bracket.
    EXPECT_EQ(Clicks, (std::vector<int32_t>{40, 28}));
}

TEST_F(FacadeTest, ShortPartListsDrawWhatTheyHave) {
    PlainFacade();
    auto& Rails = Doc->Bemessung().GetSchienenlist();
    auto& Profiles = Doc->Bemessung().GetUKlist();
    // With both lists empty their groups are left empty, while the four anchors are still drawn.
    Rails.Clear();
    Profiles.Clear();
    auto G = Build();
    EXPECT_EQ(Objects(*G, "Schienen"), Names{});
    EXPECT_EQ(Objects(*G, "Unterkonstruktiom"), Names{});
    EXPECT_EQ(Objects(*G, "Hinterschnittanker").size(), 4u);
    EXPECT_TRUE(AllFinite(*G));
}

// Each scene lights itself with two light entities in "Light1", whose sources are the view's
// lights: a rebuild replaces them instead of piling up more.
TEST_F(ProjectTest, ScenesLightThemselvesWithTwoLightEntities) {
    // Each case names the style expected of the root's first and second light source.
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TCustomGrafik>()> Make;
        cad::TLightStyle First, Second;
    };
    using S = cad::TLightStyle;
    const TCase Cases[] = {
        {"facade",
         [this] {
             // Wrapped as a base-class pointer so that every case's Make has one type.
             return std::unique_ptr<TCustomGrafik>(
                 TCustomGrafik::Make<TGrafikFassade>(nullptr, *Doc, {}));
         },
         S::Spot, S::Omni},
        {"building",
         [this] {
             return std::unique_ptr<TCustomGrafik>(
                 TCustomGrafik::Make<TGrafikGebaeude>(nullptr, *Doc, {}));
         },
         S::Omni, S::Spot},
        {"single anchor",
         [this] {
             return std::unique_ptr<TCustomGrafik>(
                 TCustomGrafik::Make<TGrafikEinzelduebel>(nullptr, *Doc, {}));
         },
         S::Spot, S::Spot},
        {"rail",
         [] { return std::unique_ptr<TCustomGrafik>(TCustomGrafik::Make<TGrafikSchiene>(nullptr, nullptr)); },
         S::Spot, S::Omni},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto G = C.Make();
        // Built twice on one drawing: the second build must replace the two lights and sources,
        // not add to them.
        for (int Build = 0; Build < 2; ++Build) {
            G->BuildDrawing();
            const std::vector<TCAD_Entity*> Lights = Entities(Find(*G, "Light1"));
            ASSERT_EQ(Lights.size(), 2u);
            // Both entities of "Light1" must be light entities, not merely two entities of any
            // kind.
            EXPECT_EQ(CountKind(Lights, cad::etLight), 2);
            const auto& Sources = G->View()->Camera().Root().Lights;
            ASSERT_EQ(Sources.size(), 2u);
            EXPECT_EQ(Sources[0]->LightStyle, C.First);
            EXPECT_EQ(Sources[1]->LightStyle, C.Second);
            EXPECT_TRUE(Sources[0]->Shining);
            // The first source has no ambient part, and its diffuse part is full in green.
            EXPECT_FLOAT_EQ(Sources[0]->Ambient.R, 0.0f);
            EXPECT_FLOAT_EQ(Sources[0]->Diffuse.G, 1.0f);
        }
    }
}

class BuildingTest : public ProjectTest {};

TEST_F(BuildingTest, NarrowBuildingShowsOnlyZonesAAndLabelsTwoDecimals) {
    // A building 2 m wide leaves zone B no width, so the facade is split into zone A alone, "A1"
    // and "A2".
    Geo().SetGebaeudebreite(2);
    Geo().SetGebaeudehoehe(20);
    Geo().SetGebaeudetiefe(20);
    Doc->Belastung().SetEinbauhoehe(50);
    ASSERT_EQ(GetBreiteBereichB(Geo()), 0);
    auto G = TCustomGrafik::Make<TGrafikGebaeude>(nullptr, *Doc, {});
    G->BuildDrawing();
    EXPECT_EQ(Groups(*G), (Names{"Standard", "Light", "Haus", "Fassade", "Massketten", "Element"}));
    EXPECT_EQ(Objects(*G, "Fassade"), (Names{"A1", "A2"}));
    EXPECT_EQ(Dimensions(*G, "Massketten"), (Names{"Breite", "Tiefe", "Höhe"}));
    // Tags run Breite 11, Höhe 12, Tiefe 13, although "Tiefe" comes before "Höhe" in the group's
    // order.
    EXPECT_EQ(Find(*G, "Breite")->Tag, 11);
    EXPECT_EQ(Find(*G, "Höhe")->Tag, 12);
    EXPECT_EQ(Find(*G, "Tiefe")->Tag, 13);
    EXPECT_EQ(Find(*G, "Element1")->Tag, 14);
    EXPECT_TRUE(Find(*G, "Element1")->Pickable);
    // Checks the formatter with the locale's decimal separator: 2.0 with two decimals reads "2,00"
    // or "2.00".
    EXPECT_EQ(Format("%.2f", {2.0}), FormatSettings().DecimalSeparator == ',' ? "2,00" : "2.00");
    EXPECT_TRUE(AllFinite(*G));

    std::vector<int32_t> Clicks;
    G->OnObjectClick = [&](int32_t Tag) { Clicks.push_back(Tag); };
    G->Document()->Fang().PickedIDs().Add(Find(*G, "Element1")->Id());
    G->DoPick();
    EXPECT_EQ(Clicks, (std::vector<int32_t>{14}));
    // The building's dimensions lie in "Massketten": the text object itself lights up.
    G->HighlightObject(11);
    EXPECT_EQ(G->Document()->Fang().PickedIDs().Items(), (std::vector<int32_t>{Find(*G, "Breite")->Id()}));
}

class SingleAnchorTest : public ProjectTest {};

TEST_F(SingleAnchorTest, WallExtentsFollowTheEdgeDistances) {
    // With no edges the wall keeps a fixed size and its free edges are dashed, twelve entities.
    Geo().SetHasRandLinks(false);
    Geo().SetHasRandRechts(false);
    Geo().SetHasRandOben(false);
    Geo().SetHasRandUnten(false);
    auto G = TCustomGrafik::Make<TGrafikEinzelduebel>(nullptr, *Doc, {});
    G->BuildDrawing();
    EXPECT_EQ(Groups(*G), (Names{"Standard", "Light", "Wand", "Toleranz", "Ankerplatte", "Duebel", "Belastung",
                                 "Maszketten"}));
    EXPECT_EQ(Dimensions(*G, "Maszketten"), (Names{"d_UG", "d_To", "d_AP"}));
    EXPECT_EQ(Objects(*G, "Belastung"), (Names{"Nd", "Vd"}));
    EXPECT_EQ(Find(*G, "Nd")->Tag, 1);
    EXPECT_EQ(Find(*G, "Vd")->Tag, 2);
    TRange2D Wall = LineRange(Find(*G, "Wand1"));
    EXPECT_EQ(Wall.MinX, -600);
    EXPECT_EQ(Wall.MaxY, 600);
    EXPECT_EQ(CountDashed(*G, Entities(Find(*G, "Wand1"))), 12);

    Geo().SetHasRandLinks(true);
    // A left edge of 5 mm puts the wall's left end at -10, while a right edge of 800 mm leaves the
    // right end at 600, where it is without an edge.
    Geo().SetCLinks(5);
    Geo().SetHasRandRechts(true);
    Geo().SetCRechts(800);
    G->BuildDrawing();
    Wall = LineRange(Find(*G, "Wand1"));
    EXPECT_EQ(Wall.MinX, -10);
    EXPECT_EQ(Wall.MaxX, 600);
    EXPECT_EQ(Dimensions(*G, "Maszketten"), (Names{"d_UG", "d_To", "d_AP", "d_cmin_links", "d_cmin_rechts"}));
    // Each edge distance adds its own dimension: left takes tag 7 and right tag 9.
    EXPECT_EQ(Find(*G, "d_cmin_links")->Tag, 7);
    EXPECT_EQ(Find(*G, "d_cmin_rechts")->Tag, 9);
    EXPECT_TRUE(AllFinite(*G));
}

// The load labels are single texts: seen from the scene's starting camera they read left to
// right and upright, not mirrored.
TEST_F(SingleAnchorTest, LoadLabelsReadLeftToRightFromTheStartingView) {
    auto G = TCustomGrafik::Make<TGrafikEinzelduebel>(nullptr, *Doc, {});
    G->BuildDrawing();
    G->ZoomExtents();
    for (const char* Name : {"Nd", "Vd"}) {
        SCOPED_TRACE(Name);
        const cad::TMText_* Text = nullptr;
        for (TCAD_Entity* E : Entities(Find(*G, Name)))
            if (auto* T = dynamic_cast<cad::TMText_*>(E); T && !Text) Text = T;  // the copy on the label's own face
        ASSERT_NE(Text, nullptr);
        ASSERT_EQ(Text->Outline().size(), 4u);
        cad::TPoint Start, End, Top;
        // Outline corners 0 and 1 run along the text's baseline from its start, and corner 3 lies
        // above its start.
        ASSERT_TRUE(G->View()->WorldToScreen(Text->Outline()[0], nullptr, Start));
        ASSERT_TRUE(G->View()->WorldToScreen(Text->Outline()[1], nullptr, End));
        ASSERT_TRUE(G->View()->WorldToScreen(Text->Outline()[3], nullptr, Top));
        // The end lies to the right of the start and the top above it; screen y grows downward, so
        // above means a smaller y.
        EXPECT_GT(End.X, Start.X);
        EXPECT_LT(Top.Y, Start.Y);
    }
}

// The lettered dimensions of each part type.
class PartTest : public ProjectTest {
  protected:
    // Part drawings are made with no materials and read their part only through OnGetPart, so any
    // part can be handed to any of them.
    template <class TDrawing>
    Names Letters(TFassadenteil* Part) {
        auto G = TCustomGrafik::Make<TDrawing>(nullptr, nullptr);
        G->OnGetPart = [Part] { return Part; };
        G->BuildDrawing();
        // Checked on every call, so each test that calls this also checks that the geometry is
        // finite.
        EXPECT_TRUE(AllFinite(*G));
        return Dimensions(*G, "Massketten");
    }
};

TEST_F(PartTest, BracketLettersPerType) {
    TWandhalter* Bracket = Doc->Bemessung().GetWandhalterlist().GetItem(0);
    const struct {
        TWandhalterType Type;
        Names Letters;
    } Cases[] = {{TWandhalterType::LSliding, {"A", "B", "C", "T", "D", "F"}},
                 {TWandhalterType::LFixed, {"A", "B", "C", "T", "E", "D", "F"}},
                 {TWandhalterType::USliding, {"A", "B", "C", "T", "D", "F"}},
                 {TWandhalterType::UFixed, {"A", "B", "C", "T", "E", "D", "F"}},
                 {TWandhalterType::ZSliding, {}},
                 {TWandhalterType::ZFixed, {}}};
    for (const auto& C : Cases) {
        // Fixed L and U brackets add "E" between "T" and "D"; the Z types draw no lettered
        // dimension.
        Bracket->SetBracketType(C.Type);
        EXPECT_EQ(Letters<TGrafikWandhalter>(Bracket), C.Letters) << static_cast<int>(C.Type);
    }
}

TEST_F(PartTest, ProfileAndRailLetters) {
    TUnterkonstruktion* Profile = Doc->Bemessung().GetUKlist().GetItem(0);
    for (int Type = 1; Type <= 8; ++Type) {
        Profile->SetProfileType(static_cast<TUKProfileType>(Type));
        // Types 1 and 2 and types 7 and 8 letter A, B, T and E; types 3 to 6 add C.
        const Names Expected = Type <= 2 ? Names{"A", "B", "T", "E"}
                               : Type <= 6 ? Names{"A", "B", "C", "T", "E"}
                                           : Names{"A", "B", "T", "E"};
        EXPECT_EQ(Letters<TGrafikUnterkonstruktion>(Profile), Expected) << Type;
    }
    TSchiene* Rail = Doc->Bemessung().GetSchienenlist().GetItem(0);
    // Both rail types letter the same nine dimensions.
    for (int Type : {0, 1}) {
        Rail->SetRailType(Type);
        EXPECT_EQ(Letters<TGrafikSchiene>(Rail), (Names{"A", "B", "C", "D", "E", "F", "G", "H", "T"})) << Type;
    }
}

// Seen from the starting camera, the smallest distance between a letter's box and the lines and ticks
// of any dimension, in letter heights.
double SmallestClearance(TCustomGrafik& G) {
    using cad::TPoint3D;
    auto Pixel = [&](const TPoint3D& P) {
        cad::TPoint Px;
        // Each point must project onto the viewer, or the distances below are measured from no
        // real pixel.
        EXPECT_TRUE(G.View()->WorldToScreen(P, nullptr, Px));
        return QPointF(Px.X, Px.Y);
    };
    // Distance from P to segment AB: the projection of AP onto AB is clamped to the segment. For P
    // (1, 1), A (0, 0) and B (2, 0), t is 0.5, D is (0, 1) and the distance is 1. A segment of
    // zero length measures to A.
    auto Distance = [](QPointF P, QPointF A, QPointF B) {
        const QPointF AB = B - A, AP = P - A;
        const double L2 = QPointF::dotProduct(AB, AB);
        const double t = L2 > 0 ? std::clamp(QPointF::dotProduct(AP, AB) / L2, 0.0, 1.0) : 0.0;
        const QPointF D = AP - t * AB;
        return std::hypot(D.x(), D.y());
    };
    // The axes of the cylinders that make every dimension's lines and ticks.
    std::vector<std::pair<QPointF, QPointF>> Lines;
    // Only the "_LINES" objects are read; each circle entity is a cylinder whose axis starts at
    // its position, taken to world space, and runs along its normalised extrusion for its
    // thickness.
    for (const std::string& Name : Children(Find(G, "Massketten")))
        if (Name.size() > 6 && Name.compare(Name.size() - 6, 6, "_LINES") == 0)
            for (TCAD_Entity* E : Entities(Find(G, Name)))
                if (auto* C = dynamic_cast<cad::TCircle_*>(E)) {
                    const TPoint3D Start = cad::ObjectToWorld(C->Extrusion(), C->Position());
                    const TPoint3D End =
                        cad::VectorAdd(Start, cad::VectorScale(cad::VectorNormalize(C->Extrusion()), C->Thickness()));
                    Lines.emplace_back(Pixel(Start), Pixel(End));
                }
    // With no letters or no lines the result stays 1e9, which passes any lower bound.
    double Smallest = 1e9;
    for (const std::string& Letter : Dimensions(G, "Massketten")) {
        const cad::TMText_* Text = nullptr;
        for (TCAD_Entity* E : Entities(Find(G, Letter)))
            if (auto* T = dynamic_cast<cad::TMText_*>(E); T && !Text) Text = T;
        // A letter without a four-corner outline is skipped.
        if (!Text || Text->Outline().size() != 4) continue;
        QPolygonF Box;
        for (const TPoint3D& P : Text->Outline()) Box << Pixel(P);
        // The letter height is the box's side from corner 0 to corner 3, in pixels.
        const double Height = std::hypot(Box[3].x() - Box[0].x(), Box[3].y() - Box[0].y());
        for (const auto& [A, B] : Lines) {
            double d = 1e9;
            // 21 points along each axis, from k / 20 = 0 to 1. The distance keeps its minimum
            // across points, and a point inside the box makes it 0 and ends the search.
            for (int k = 0; k <= 20; ++k) {
                const QPointF P = A + (B - A) * (k / 20.0);
                d = Box.containsPoint(P, Qt::OddEvenFill) ? 0.0 : std::min({d, Distance(P, Box[0], Box[1]),
                                                                              Distance(P, Box[1], Box[2]),
                                                                              Distance(P, Box[2], Box[3]),
                                                                              Distance(P, Box[3], Box[0])});
                if (d == 0.0) break;
            }
            // In letter heights: a gap of 4 pixels beside a letter 20 pixels high gives 0.2, which
            // the test below just fails.
            Smallest = std::min(Smallest, d / Height);
        }
    }
    return Smallest;
}

TEST_F(PartTest, LettersKeepClearOfTheirTicks) {
    TWandhalter* Bracket = Doc->Bemessung().GetWandhalterlist().GetItem(0);
    TUnterkonstruktion* Profile = Doc->Bemessung().GetUKlist().GetItem(0);
    TSchiene* Rail = Doc->Bemessung().GetSchienenlist().GetItem(0);
    auto Check = [&](std::unique_ptr<TCustomGrafik> G, TFassadenteil* Part, const std::string& What) {
        G->OnGetPart = [Part] { return Part; };
        // The viewer size is set before the build and the fit, so every drawing is measured on the
        // same 800 by 600 pixels.
        G->View()->SetViewerSize(800, 600);
        G->BuildDrawing();
        G->ZoomExtents();
        const double Clearance = SmallestClearance(*G);
        EXPECT_GT(Clearance, 0.2) << What;
    };
    Check(TCustomGrafik::Make<TGrafikSchiene>(nullptr, nullptr), Rail, "rail");
    // Only the L and U types; the Z types draw no letters.
    for (const TWandhalterType Type : {TWandhalterType::LSliding, TWandhalterType::LFixed, TWandhalterType::USliding,
                                       TWandhalterType::UFixed}) {
        Bracket->SetBracketType(Type);
        Check(TCustomGrafik::Make<TGrafikWandhalter>(nullptr, nullptr), Bracket,
              "bracket " + std::to_string(int(Type)));
    }
    for (int Type = 1; Type <= 8; ++Type) {
        Profile->SetProfileType(static_cast<TUKProfileType>(Type));
        Check(TCustomGrafik::Make<TGrafikUnterkonstruktion>(nullptr, nullptr), Profile,
              "profile " + std::to_string(Type));
    }
}

// Each part drawing is handed a part of every kind and type code with each whole-number property
// at both ends of its range (as a foreign file may hold them): it draws finite geometry or leaves
// the part out, and the sanitizer build finds no undefined step on the way.
TEST_F(PartTest, EveryKindWithExtremeWholeNumbersDrawsFinitely) {
    TUniversalList List;
    TWandhalter Bracket;
    TUnterkonstruktion Profile;
    TSchiene Rail;
    TBekleidung Cladding;
    const std::vector<TFassadenteil*> Parts{&Bracket, &Profile, &Rail, &Cladding};
    for (TFassadenteil* Part : Parts) {
        // Each part gets its own node in a list that stands apart from the document, with ids -1,
        // -2, -3 and -4, since each new id is one below the negative count.
        Part->SetNode(List.Add(-List.Count() - 1, 0, 0, "part"));
        Part->SetT(3);
    }
    for (const int32_t Extreme : {INT32_MIN, INT32_MAX})
        for (const int32_t Type : {INT32_MIN, 0, 1, 2, 3, 4, 5, 6, 7, 8, INT32_MAX})
            for (TFassadenteil* Part : Parts) {
                SCOPED_TRACE(std::to_string(Extreme) + " type " + std::to_string(Type));
                TUniversalObject* Node = Part->GetNode();
                // The value traced as the type goes under id 1; ids 159 to 166 are all set to the
                // extreme.
                Node->SetShortLongInt(Type, 1);
                for (int32_t Id = 159; Id <= 166; ++Id) Node->SetShortLongInt(Extreme, Id);
                // Every part, of whatever kind, goes through all three part drawings. Letters
                // checks that the geometry is finite, and its result is not used.
                Letters<TGrafikWandhalter>(Part);
                Letters<TGrafikUnterkonstruktion>(Part);
                Letters<TGrafikSchiene>(Part);
            }
}

TEST_F(PartTest, WithoutAPartOnlyTheLightsAreDrawnAndTagsAnswerClicks) {
    auto G = TCustomGrafik::Make<TGrafikSchiene>(nullptr, nullptr);
    G->BuildDrawing();
    // With no OnGetPart set, the build makes only the standard and light groups.
    EXPECT_EQ(Groups(*G), (Names{"Standard", "Light"}));

    TSchiene* Rail = Doc->Bemessung().GetSchienenlist().GetItem(0);
    G->OnGetPart = [Rail] { return Rail; };
    G->BuildDrawing();
    std::vector<int32_t> Clicks;
    G->OnObjectClick = [&](int32_t Tag) { Clicks.push_back(Tag); };
    TIntegerList& Picked = G->Document()->Fang().PickedIDs();
    Picked.Add(Find(*G, "T")->Id());
    G->DoPick();
    // The text lights up with its lines (an unframed dimension has no box).
    EXPECT_EQ(Picked.Items(), (std::vector<int32_t>{Find(*G, "T")->Id(), Find(*G, "T_LINES")->Id()}));
    EXPECT_EQ(Clicks, (std::vector<int32_t>{15}));
    // The letters A to H take consecutive tags from 18 to 25, while "T" answers a click with 15.
    for (const auto& [Letter, Tag] : std::vector<std::pair<std::string, int32_t>>{
             {"A", 18}, {"B", 19}, {"C", 20}, {"D", 21}, {"E", 22}, {"F", 23}, {"G", 24}, {"H", 25}})
        EXPECT_EQ(Find(*G, Letter)->Tag, Tag) << Letter;
}

}  // namespace
}  // namespace zeth::test

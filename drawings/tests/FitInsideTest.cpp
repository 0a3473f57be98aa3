// A fitted drawing lies inside its view. Through a perspective camera the fit can leave a tall or a
// wide drawing off centre, past an edge of the view; it then moves in and keeps the fit's margin of
// 2.5 % at every edge. A drawing that lies inside keeps exactly the camera of the plain fit.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "drawings/tests/DrawingScenes.h"

namespace zeth::test {
namespace {

class FitInsideTest : public ProjectTest {
  protected:
    // Fitted on a viewer of the size the program gives it.
    static void FitOn(TCustomGrafik_3D& G, int Width, int Height) {
        G.View()->SetViewerSize(Width, Height);
        G.ZoomExtents();
    }
};

// The outline's smallest distance from an edge of the viewer, as a share of that side.
double SmallestMargin(TCustomGrafik& G) {
    const TScreenBox Box = OutlineOnScreen(G);
    const double W = G.View()->ViewerWidth(), H = G.View()->ViewerHeight();
    return std::min({Box.Left / W, (W - Box.Right) / W, Box.Top / H, (H - Box.Bottom) / H});
}

// The plain fit: the camera centred on the drawing's box in space and the box filling 95 % of 95 % of
// the viewer along its limiting side.
::testing::AssertionResult PlainFit(TCustomGrafik& G) {
    cad::TCAD_ViewDimensions Aligned;
    G.Document()->GetExtents(1, Aligned);
    const cad::TPoint3D At = G.View()->Camera().Position;
    const TScreenBox Box = ExtentsOnScreen(G);
    const double Fill = std::max((Box.Right - Box.Left) / G.View()->ViewerWidth(),
                                 (Box.Bottom - Box.Top) / G.View()->ViewerHeight());
    if (At.X == Aligned.X.Min + Aligned.X.Size() / 2 && At.Y == Aligned.Y.Min + Aligned.Y.Size() / 2 &&
        std::fabs(Fill - 0.95 * 0.95) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "camera at " << At.X << ", " << At.Y << " (box centre "
                                         << Aligned.X.Min + Aligned.X.Size() / 2 << ", "
                                         << Aligned.Y.Min + Aligned.Y.Size() / 2 << "), fill " << Fill;
}

TEST_F(FitInsideTest, TheAssistantsBuildingLiesInsideItsView) {
    const struct {
        double Width, Height, Depth;  // m
        bool Ordinary;                // the plain fit keeps it inside
    } Buildings[] = {
        {40, 300, 40, false}, {30, 200, 30, false}, {1, 300, 1, false}, {100, 20, 100, false},
        {300, 1, 300, false}, {10, 10, 10, true},   {300, 300, 300, true},
    };
    for (const auto& B : Buildings) {
        SCOPED_TRACE(testing::Message() << B.Width << " x " << B.Height << " x " << B.Depth << " m");
        Geo().SetGebaeudebreite(B.Width);
        Geo().SetGebaeudehoehe(B.Height);
        Geo().SetGebaeudetiefe(B.Depth);
        auto G = TCustomGrafik::Make<TGrafikGebaeude>(nullptr, *Doc, {});
        G->BuildDrawing();
        // The assistant's view in the main window at its starting size, and a wide, low one; then
        // its reset, which the starting view and ⌂ run.
        for (const auto& Size : {std::pair{552, 562}, std::pair{589, 313}}) {
            SCOPED_TRACE(testing::Message() << Size.first << " x " << Size.second);
            FitOn(*G, Size.first, Size.second);
            EXPECT_GE(SmallestMargin(*G), 0.025 - 1e-9);
            if (B.Ordinary) {
                EXPECT_TRUE(PlainFit(*G));
            }
            const TCameraState Fitted = CameraOf(*G);
            G->ResetView();
            EXPECT_TRUE(SameCamera(Fitted, CameraOf(*G)));
        }
    }
}

TEST_F(FitInsideTest, TheFacadeAndSingleAnchorLieInsideAtTheEndsOfTheirFields) {
    const auto Facade = [this] { return TCustomGrafik::Make<TGrafikFassade>(nullptr, *Doc, {}); };
    const auto Anchor = [this] { return TCustomGrafik::Make<TGrafikEinzelduebel>(nullptr, *Doc, {}); };
    const auto Edges = [this](bool On, int32_t C) {
        TGeometrieParameter& G = Geo();
        G.SetHasRandLinks(On), G.SetHasRandRechts(On), G.SetHasRandOben(On), G.SetHasRandUnten(On);
        G.SetCLinks(C), G.SetCRechts(C), G.SetCOben(C), G.SetCUnten(C);
    };
    const struct {
        const char* Name;
        std::function<void()> Set;
        std::function<std::unique_ptr<TCustomGrafik_3D>()> Make;
    } Cases[] = {
        {"smallest panels and brackets",
         [&] {
             Geo().SetBreiteBekleidung(10), Geo().SetHoeheBekleidung(10);
             Geo().SetAbstandX(100), Geo().SetAbstandY(100), Geo().SetLaengeUK(500);
         },
         Facade},
        {"largest panels, brackets, reveal and profile",
         [&] {
             Geo().SetBreiteBekleidung(3000), Geo().SetHoeheBekleidung(3000);
             Geo().SetAbstandX(2000), Geo().SetAbstandY(2000), Geo().SetLaengeUK(10000);
             Geo().SetHasLeibungLinks(true), Geo().SetHasLeibungRechts(true), Geo().SetHasSturzPlatte(true);
             Geo().SetLeibungTiefe(3000), Geo().SetLeibungDicke(70);
             Edges(true, 2000);
         },
         Facade},
        {"single anchor, edges at 10 mm", [&] { Edges(true, 10); }, Anchor},
        {"single anchor, edges at 2000 mm, thickest member and attachment",
         [&] {
             Edges(true, 2000);
             Mat().SetDickeUntergrund(500), Mat().SetDickeToleranz(200), Mat().SetDickeAnbauteil(200);
         },
         Anchor},
        {"single anchor, no edges, thinnest member",
         [&] {
             Edges(false, 10);
             Mat().SetDickeUntergrund(0), Mat().SetDickeToleranz(0), Mat().SetDickeAnbauteil(0);
         },
         Anchor},
    };
    // The facade and single-anchor pages of the main window at its starting size, and the report's
    // page picture.
    const int Sizes[][2] = {{840, 643}, {880, 643}, {936, 681}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Doc->SetDefaults();
        Case.Set();
        auto G = Case.Make();
        G->BuildDrawing();
        for (const auto& Size : Sizes) {
            SCOPED_TRACE(testing::Message() << Size[0] << " x " << Size[1]);
            FitOn(*G, Size[0], Size[1]);
            EXPECT_GE(SmallestMargin(*G), 0.025 - 1e-9);
        }
    }
}

}  // namespace
}  // namespace zeth::test

// Zoom to all as the user meets it: whatever the zoom before it (the wheel or a held button far
// out or far in, a rotation), one zoom to all gives every drawing the very camera it has when it is
// fitted from the start.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "cad/Camera.h"
#include "cad/Controllers.h"
#include "drawings/Grafik_Einzelduebel.h"
#include "drawings/Grafik_Fassade.h"
#include "drawings/Grafik_Gebaeude.h"
#include "drawings/Grafik_Schiene.h"
#include "drawings/Grafik_Unterkonstruktion.h"
#include "drawings/Grafik_Wandhalter.h"
#include "drawings/tests/DrawingFixture.h"
#include "project/Fassadenteil.h"

namespace zeth::test {
namespace {

struct TCameraState {
    double Scale;
    cad::TPoint3D Position;
};

TCameraState CameraOf(const TCustomGrafik& G) {
    const cad::TCADCamera& C = G.View()->Camera();
    return {C.SceneScale, C.Position};
}

// Equal but for the last digits of a double.
::testing::AssertionResult SameCamera(const TCameraState& Fitted, const TCameraState& Got) {
    const auto Near = [](double A, double B) {
        return std::fabs(A - B) <= 1e-9 * std::max(1.0, std::fabs(A));
    };
    if (Near(Got.Scale / Fitted.Scale, 1.0) && Near(Got.Position.X, Fitted.Position.X) &&
        Near(Got.Position.Y, Fitted.Position.Y) && Near(Got.Position.Z, Fitted.Position.Z))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "scene scale " << Got.Scale << " (fitted " << Fitted.Scale << "), camera at " << Got.Position.X
           << ", " << Got.Position.Y << ", " << Got.Position.Z << " (fitted " << Fitted.Position.X << ", "
           << Fitted.Position.Y << ", " << Fitted.Position.Z << ")";
}

// The box of the drawing's extents on the viewer, in fractions of a pixel, through the matrices the
// frame is rendered with.
struct TScreenBox {
    double Left = 1e300, Top = 1e300, Right = -1e300, Bottom = -1e300;
};
TScreenBox ExtentsOnScreen(TCustomGrafik& G) {
    const cad::TCAD_ViewBase& V = *G.View();
    cad::TCAD_ViewDimensions Extents;
    G.Document()->GetExtents(0, Extents);
    cad::TPointList Corners;
    cad::ExtentsCorners(Extents, Corners);
    const cad::TMatrix4D Camera =
        cad::MatrixMultiply(cad::MatrixMultiply(V.GetViewMatrix(), V.Camera().ModelViewMatrix()),
                            V.Camera().ProjectionMatrix(V.ViewerWidth(), V.ViewerHeight()));
    TScreenBox Box;
    for (const cad::TPoint3D& C : Corners) {
        double Clip[4];
        for (int j = 0; j < 4; ++j)
            Clip[j] = C.X * Camera[0][j] + C.Y * Camera[1][j] + C.Z * Camera[2][j] + Camera[3][j];
        const double X = (Clip[0] / Clip[3] + 1) / 2 * V.ViewerWidth();
        const double Y = (1 - Clip[1] / Clip[3]) / 2 * V.ViewerHeight();
        Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X), std::max(Box.Bottom, Y)};
    }
    return Box;
}

class ZoomAllTest : public ProjectTest {
  protected:
    // Every drawing of the program, made and fitted as a page or an editor first shows it.
    struct TScene {
        const char* Name;
        std::function<std::unique_ptr<TCustomGrafik_3D>()> Make;
    };
    std::vector<TScene> Scenes() {
        const auto Kind = [this](TBemessungsart Art) { Doc->Bemessung().SetBemessungsart(Art); };
        const auto Part = [](std::unique_ptr<TCustomGrafik_3D> G, TFassadenteil* Drawn) {
            G->OnGetPart = [Drawn] { return Drawn; };
            return G;
        };
        return {
            {"facade",
             [this, Kind]() -> std::unique_ptr<TCustomGrafik_3D> {
                 Kind(TBemessungsart::Fassade);
                 return TCustomGrafik::Make<TGrafikFassade>(nullptr, *Doc, {});
             }},
            {"single anchor",
             [this, Kind]() -> std::unique_ptr<TCustomGrafik_3D> {
                 Kind(TBemessungsart::Einzelduebel);
                 return TCustomGrafik::Make<TGrafikEinzelduebel>(nullptr, *Doc, {});
             }},
            {"building",
             [this]() -> std::unique_ptr<TCustomGrafik_3D> {
                 return TCustomGrafik::Make<TGrafikGebaeude>(nullptr, *Doc, {});
             }},
            {"wall bracket",
             [this, Part] {
                 return Part(TCustomGrafik::Make<TGrafikWandhalter>(nullptr, nullptr),
                             Doc->Bemessung().GetWandhalterlist().GetItem(0));
             }},
            {"support profile",
             [this, Part] {
                 return Part(TCustomGrafik::Make<TGrafikUnterkonstruktion>(nullptr, nullptr),
                             Doc->Bemessung().GetUKlist().GetItem(0));
             }},
            {"rail",
             [this, Part] {
                 return Part(TCustomGrafik::Make<TGrafikSchiene>(nullptr, nullptr),
                             Doc->Bemessung().GetSchienenlist().GetItem(0));
             }},
        };
    }
    static std::unique_ptr<TCustomGrafik_3D> Shown(const TScene& Scene) {
        auto G = Scene.Make();
        G->BuildDrawing();
        G->ZoomExtents();
        return G;
    }
};

TEST_F(ZoomAllTest, OneZoomAllGivesTheFittedCameraFromAnyZoom) {
    const auto Scale = [](TCustomGrafik_3D& G, double Factor) { G.View()->Camera().SceneScale *= Factor; };
    const auto Turn = [](TCustomGrafik_3D& G) {
        G.RotateView(1, 40.0);
        G.RotateView(0, -15.0);
    };
    const struct {
        const char* Name;
        std::function<void(TCustomGrafik_3D&)> Zoom;
        bool Turned;
    } Starts[] = {
        {"the fitted zoom", [](TCustomGrafik_3D&) {}, false},
        {"a millionth of it", [&](TCustomGrafik_3D& G) { Scale(G, 1e-6); }, false},
        {"10^-12 of it", [&](TCustomGrafik_3D& G) { Scale(G, 1e-12); }, false},
        {"a million times it", [&](TCustomGrafik_3D& G) { Scale(G, 1e6); }, false},
        {"a scale run down to nothing", [](TCustomGrafik_3D& G) { G.View()->Camera().SceneScale = 0.0; },
         false},
        {"1000 wheel notches out",
         [](TCustomGrafik_3D& G) {
             for (int i = 0; i < 1000; ++i) G.ZoomOut();
         },
         false},
        {"1000 steps in, as far as the view goes",
         [](TCustomGrafik_3D& G) {
             for (int i = 0; i < 1000; ++i) G.ZoomIn();
         },
         false},
        {"turned", [&](TCustomGrafik_3D& G) { Turn(G); }, true},
        {"turned, then 1000 notches out",
         [&](TCustomGrafik_3D& G) {
             Turn(G);
             for (int i = 0; i < 1000; ++i) G.ZoomOut();
         },
         true},
        {"a millionth of it, then turned",
         [&](TCustomGrafik_3D& G) {
             Scale(G, 1e-6);
             Turn(G);
         },
         true},
    };
    for (const TScene& Scene : Scenes()) {
        SCOPED_TRACE(Scene.Name);
        TCameraState Fitted{};
        {
            // Fitted, the drawing's box fills 95 % of 95 % of the viewer along its limiting side.
            auto G = Shown(Scene);
            Fitted = CameraOf(*G);
            const TScreenBox Box = ExtentsOnScreen(*G);
            const double Width = G->View()->ViewerWidth(), Height = G->View()->ViewerHeight();
            const double Fill = std::max((Box.Right - Box.Left) / Width, (Box.Bottom - Box.Top) / Height);
            EXPECT_NEAR(Fill, 0.95 * 0.95, 1e-6)
                << "a box of " << Box.Right - Box.Left << " x " << Box.Bottom - Box.Top;
        }
        // The turned drawing fitted from its fitted zoom, as often as it takes to settle.
        TCameraState TurnedFit{};
        {
            auto G = Shown(Scene);
            Turn(*G);
            for (int i = 0; i < 3; ++i) G->Document()->Zoom().ZoomAll();
            TurnedFit = CameraOf(*G);
        }
        for (const auto& Start : Starts) {
            SCOPED_TRACE(Start.Name);
            auto G = Shown(Scene);
            Start.Zoom(*G);
            G->Document()->Zoom().ZoomAll();
            EXPECT_TRUE(SameCamera(Start.Turned ? TurnedFit : Fitted, CameraOf(*G)));
        }
    }
}

}  // namespace
}  // namespace zeth::test

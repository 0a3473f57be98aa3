// Zoom to all as the user meets it: whatever the zoom before it (the wheel or a held button far
// out or far in, a rotation), one zoom to all gives every drawing the very camera it has when it is
// fitted from the start.
#include <algorithm>
#include <functional>
#include <memory>

#include "drawings/tests/DrawingScenes.h"

namespace zeth::test {
namespace {

class ZoomAllTest : public ProjectTest {
  protected:
    std::vector<TDrawingScene> Scenes() { return AllDrawings(*Doc); }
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
    for (const TDrawingScene& Scene : Scenes()) {
        SCOPED_TRACE(Scene.Name);
        TCameraState Fitted{};
        {
            // Fitted, the drawing's box fills 95 % of 95 % of the viewer along its limiting side.
            auto G = ShowDrawing(Scene);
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
            auto G = ShowDrawing(Scene);
            Turn(*G);
            for (int i = 0; i < 3; ++i) G->Document()->Zoom().ZoomAll();
            TurnedFit = CameraOf(*G);
        }
        for (const auto& Start : Starts) {
            SCOPED_TRACE(Start.Name);
            auto G = ShowDrawing(Scene);
            Start.Zoom(*G);
            G->Document()->Zoom().ZoomAll();
            EXPECT_TRUE(SameCamera(Start.Turned ? TurnedFit : Fitted, CameraOf(*G)));
        }
    }
}

}  // namespace
}  // namespace zeth::test

// The drawing keeps its side at any zoom: after the wheel or a held zoom button took it far in or
// far out, after a pan or turns, one reset gives the very camera of the start, and one step of the
// turn buttons turns it by exactly that step from the side it showed.
#include <functional>
#include <memory>

#include "drawings/tests/DrawingScenes.h"

namespace zeth::test {
namespace {

class ViewResetTest : public ProjectTest {};

// One step of the turn buttons: 22.5 degrees about the vertical, in the eight ticks the buttons
// spread it over.
void TurnOneStep(TCustomGrafik_3D& G) {
    for (int i = 0; i < 8; ++i) G.RotateView(1, 22.5 / 8);
}

TEST_F(ViewResetTest, ResetAndTurnsKeepTheSideFromAnyZoom) {
    const auto In = [](TCustomGrafik_3D& G, int Count) {
        for (int i = 0; i < Count; ++i) G.ZoomIn();
    };
    const auto Out = [](TCustomGrafik_3D& G, int Count) {
        for (int i = 0; i < Count; ++i) G.ZoomOut();
    };
    const auto Pan = [](TCustomGrafik_3D& G) {
        cad::TCAD_ViewBase& V = *G.View();
        V.SetPanMode(true);
        V.ViewerMouseMove({}, 400, 300);
        V.ViewerMouseMove({}, 470, 340);
        V.SetPanMode(false);
    };
    const struct {
        const char* Name;
        std::function<void(TCustomGrafik_3D&)> Far;
        bool Turned;  // the far state holds turns of its own: only the reset is compared
    } States[] = {
        {"1000 notches in", [&](TCustomGrafik_3D& G) { In(G, 1000); }, false},
        {"1000 notches out", [&](TCustomGrafik_3D& G) { Out(G, 1000); }, false},
        // Held 30 s, a zoom button steps 1,500 times on its 20 ms timer.
        {"+ held 30 s", [&](TCustomGrafik_3D& G) { In(G, 1500); }, false},
        {"1000 notches in, then a pan",
         [&](TCustomGrafik_3D& G) {
             In(G, 1000);
             Pan(G);
         },
         false},
        {"turned twice, then 1000 notches in",
         [&](TCustomGrafik_3D& G) {
             TurnOneStep(G);
             TurnOneStep(G);
             In(G, 1000);
         },
         true},
        {"1000 notches in, then turned, then a pan",
         [&](TCustomGrafik_3D& G) {
             In(G, 1000);
             TurnOneStep(G);
             Pan(G);
         },
         true},
    };
    for (const TDrawingScene& Scene : AllDrawings(*Doc)) {
        SCOPED_TRACE(Scene.Name);
        const TCameraState Start = CameraOf(*ShowDrawing(Scene));
        TCameraState Turned{}, TurnedFit{};
        {
            auto G = ShowDrawing(Scene);
            TurnOneStep(*G);
            Turned = CameraOf(*G);
            G->ZoomExtents();
            TurnedFit = CameraOf(*G);
        }
        for (const auto& State : States) {
            SCOPED_TRACE(State.Name);
            {
                auto G = ShowDrawing(Scene);
                State.Far(*G);
                G->ResetView();
                EXPECT_TRUE(SameCamera(Start, CameraOf(*G))) << "after the reset";
            }
            if (State.Turned) continue;
            auto G = ShowDrawing(Scene);
            State.Far(*G);
            TurnOneStep(*G);
            const TCameraState Got = CameraOf(*G);
            EXPECT_TRUE(SameCamera({Got.Scale, Got.Position, Turned.RootDirection, Turned.RootUp}, Got))
                << "turned by one step";
            G->ZoomExtents();
            EXPECT_TRUE(SameCamera(TurnedFit, CameraOf(*G))) << "turned by one step, then fitted";
        }
    }
}

}  // namespace
}  // namespace zeth::test

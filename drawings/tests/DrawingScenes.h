// Every drawing of the program, made and fitted as its page or editor first shows it, and the state
// of its camera: what a fit, a reset or a turn is checked against.
#pragma once

#include <gtest/gtest.h>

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

struct TDrawingScene {
    const char* Name;
    std::function<std::unique_ptr<TCustomGrafik_3D>()> Make;
};

// The six drawings over Doc: the facade and single-anchor pages, the wind-load assistant's
// building, and the wall-bracket, support-profile and rail editors (each drawing the project's
// first part of its kind).
inline std::vector<TDrawingScene> AllDrawings(TRuntimeparameter& Doc) {
    TRuntimeparameter* D = &Doc;
    const auto Kind = [D](TBemessungsart Art) { D->Bemessung().SetBemessungsart(Art); };
    const auto Part = [](std::unique_ptr<TCustomGrafik_3D> G, TFassadenteil* Drawn) {
        G->OnGetPart = [Drawn] { return Drawn; };
        return G;
    };
    return {
        {"facade",
         [D, Kind]() -> std::unique_ptr<TCustomGrafik_3D> {
             Kind(TBemessungsart::Fassade);
             return TCustomGrafik::Make<TGrafikFassade>(nullptr, *D, {});
         }},
        {"single anchor",
         [D, Kind]() -> std::unique_ptr<TCustomGrafik_3D> {
             Kind(TBemessungsart::Einzelduebel);
             return TCustomGrafik::Make<TGrafikEinzelduebel>(nullptr, *D, {});
         }},
        {"building",
         [D]() -> std::unique_ptr<TCustomGrafik_3D> {
             return TCustomGrafik::Make<TGrafikGebaeude>(nullptr, *D, {});
         }},
        {"wall bracket",
         [D, Part] {
             return Part(TCustomGrafik::Make<TGrafikWandhalter>(nullptr, nullptr),
                         D->Bemessung().GetWandhalterlist().GetItem(0));
         }},
        {"support profile",
         [D, Part] {
             return Part(TCustomGrafik::Make<TGrafikUnterkonstruktion>(nullptr, nullptr),
                         D->Bemessung().GetUKlist().GetItem(0));
         }},
        {"rail",
         [D, Part] {
             return Part(TCustomGrafik::Make<TGrafikSchiene>(nullptr, nullptr),
                         D->Bemessung().GetSchienenlist().GetItem(0));
         }},
    };
}

// Made, built and fitted as its page or editor first shows it.
inline std::unique_ptr<TCustomGrafik_3D> ShowDrawing(const TDrawingScene& Scene) {
    auto G = Scene.Make();
    G->BuildDrawing();
    G->ZoomExtents();
    return G;
}

// What the picture depends on: the zoom, where the camera stands and the side the drawing is turned
// to (the root's axes; the drawings leave the arcball alone).
struct TCameraState {
    double Scale;
    cad::TPoint3D Position;
    cad::TPoint3D RootDirection, RootUp;
};

inline TCameraState CameraOf(const TCustomGrafik& G) {
    const cad::TCADCamera& C = G.View()->Camera();
    return {C.SceneScale, C.Position, C.Root().Direction(), C.Root().Up()};
}

// Equal but for the last digits of a double.
inline ::testing::AssertionResult SameCamera(const TCameraState& Expected, const TCameraState& Got) {
    const auto Near = [](double A, double B) {
        return std::fabs(A - B) <= 1e-9 * std::max(1.0, std::fabs(A));
    };
    const auto NearPoint = [&](const cad::TPoint3D& A, const cad::TPoint3D& B) {
        return Near(A.X, B.X) && Near(A.Y, B.Y) && Near(A.Z, B.Z);
    };
    if (Near(Got.Scale / Expected.Scale, 1.0) && NearPoint(Expected.Position, Got.Position) &&
        NearPoint(Expected.RootDirection, Got.RootDirection) && NearPoint(Expected.RootUp, Got.RootUp))
        return ::testing::AssertionSuccess();
    const auto Text = [](const cad::TPoint3D& P) {
        return "(" + std::to_string(P.X) + ", " + std::to_string(P.Y) + ", " + std::to_string(P.Z) + ")";
    };
    return ::testing::AssertionFailure()
           << "scene scale " << Got.Scale << " (expected " << Expected.Scale << "), camera at "
           << Text(Got.Position) << " (expected " << Text(Expected.Position) << "), drawing's direction "
           << Text(Got.RootDirection) << " up " << Text(Got.RootUp) << " (expected "
           << Text(Expected.RootDirection) << " up " << Text(Expected.RootUp) << ")";
}

// The box that drawing points take on the viewer, in fractions of a pixel, through the matrices the
// frame is rendered with.
struct TScreenBox {
    double Left = 1e300, Top = 1e300, Right = -1e300, Bottom = -1e300;
};
inline TScreenBox BoxOnScreen(const TCustomGrafik& G, const cad::TPointList& Points) {
    const cad::TCAD_ViewBase& V = *G.View();
    const cad::TMatrix4D Camera =
        cad::MatrixMultiply(cad::MatrixMultiply(V.GetViewMatrix(), V.Camera().ModelViewMatrix()),
                            V.Camera().ProjectionMatrix(V.ViewerWidth(), V.ViewerHeight()));
    TScreenBox Box;
    for (const cad::TPoint3D& C : Points) {
        double Clip[4];
        for (int j = 0; j < 4; ++j)
            Clip[j] = C.X * Camera[0][j] + C.Y * Camera[1][j] + C.Z * Camera[2][j] + Camera[3][j];
        const double X = (Clip[0] / Clip[3] + 1) / 2 * V.ViewerWidth();
        const double Y = (1 - Clip[1] / Clip[3]) / 2 * V.ViewerHeight();
        Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X), std::max(Box.Bottom, Y)};
    }
    return Box;
}

// The corners of the drawing's whole extents on the viewer.
inline TScreenBox ExtentsOnScreen(TCustomGrafik& G) {
    cad::TCAD_ViewDimensions Extents;
    G.Document()->GetExtents(0, Extents);
    cad::TPointList Corners;
    cad::ExtentsCorners(Extents, Corners);
    return BoxOnScreen(G, Corners);
}

// The drawing's outline on the viewer: the corners of each of its parts' own extents, which lie on
// what the picture shows within a few pixels.
inline TScreenBox OutlineOnScreen(TCustomGrafik& G) {
    cad::TPointList Corners;
    G.View()->OnGetExtentsCorners(Corners);
    return BoxOnScreen(G, Corners);
}

}  // namespace zeth::test

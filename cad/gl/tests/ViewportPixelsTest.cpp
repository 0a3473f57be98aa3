#include <gtest/gtest.h>

#include <cstdlib>

#include "cad/Document.h"
#include "cad/PlaneEntities.h"
#include "cad/ViewBase.h"
#include "cad/ViewportEntity.h"
#include "cad/gl/GLOffscreen.h"
#include "cad/gl/GLRenderContext.h"
#include "cad/gl/tests/GLTestApp.h"

namespace zeth::cad {
namespace {

bool SameColour(QRgb A, QRgb B) {
    return std::abs(qRed(A) - qRed(B)) <= 24 && std::abs(qGreen(A) - qGreen(B)) <= 24 && std::abs(qBlue(A) - qBlue(B)) <= 24;
}

// A 200 x 100 view at one unit per pixel: a model of one large plane, shown only through a
// viewport of 100 x 50 units around the origin (pixels 50..150 across, 25..75 down).
TEST(ViewportPixels, TheModelShowsOnlyInsideTheViewportFrame) {
    TGLOffscreenTarget Target{(test::GLTestApp(), 200), 100};
    ASSERT_TRUE(Target.IsValid()) << "no OpenGL context on this display";
    TCAD_ViewBase View;
    TCAD_Document Doc;
    Doc.AttachView(View);
    Doc.Clear(true);
    View.SetViewerSize(200, 100);
    View.OnGetExtents = [](int32_t, TCAD_ViewDimensions& Dims) { Dims.SetExtents(100, 50, 0, -100, -50, 0); };
    View.ZoomAll();

    TCAD_EntityList& List = *Doc.CurrentObject()->Entities();
    auto* Plane = dynamic_cast<TPlane_*>(List.CreateByCode(etPlane));
    Plane->Width = 1000;
    Plane->Height = 1000;
    Plane->SetColor(1);
    auto* Viewport = dynamic_cast<TViewport_*>(List.CreateByCode(etViewport));
    Viewport->Width = 100;
    Viewport->Height = 50;
    Viewport->ViewHeight = 50;
    Viewport->ViewDirection = kZAxis;
    Viewport->Changed(Viewport);
    // Only the viewport is drawn at the top level; the plane reaches the screen through it.
    View.OnRender = [&](TRenderContext& RC) { Viewport->Render(RC, true, false); };

    ASSERT_TRUE(Target.MakeCurrent());
    {
        TGLRenderContext RC;
        View.Render(RC);
    }
    const QImage Image = Target.ReadPixels();
    const QRgb Background = Image.pixel(5, 5);
    for (const QPoint Outside : {QPoint(20, 50), QPoint(180, 50), QPoint(100, 10), QPoint(100, 90), QPoint(195, 95)})
        EXPECT_TRUE(SameColour(Image.pixel(Outside), Background)) << Outside.x() << "," << Outside.y();
    for (const QPoint Inside : {QPoint(100, 50), QPoint(60, 35), QPoint(140, 65)})
        EXPECT_FALSE(SameColour(Image.pixel(Inside), Background)) << Inside.x() << "," << Inside.y();
    // Inside the frame the plane is one colour.
    EXPECT_TRUE(SameColour(Image.pixel(60, 35), Image.pixel(140, 65)));
}

}  // namespace
}  // namespace zeth::cad

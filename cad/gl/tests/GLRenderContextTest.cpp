/*
 * Draws through TCAD_ViewBase into a 200 x 100 offscreen framebuffer and checks pixels against
 * where WorldToScreen says world points land. The cases are a filled quad and a wide line, single
 * points under a rotated perspective camera, and a tessellated square with a hole beside a disk.
 * Each test sets OnRender; Draw then makes the target current, renders with a fresh render context
 * and reads the pixels back.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

#include "cad/Geometry.h"
#include "cad/ViewBase.h"
#include "cad/gl/GLOffscreen.h"
#include "cad/gl/GLRenderContext.h"
#include "cad/gl/tests/GLTestApp.h"

namespace zeth::cad {
namespace {

// One application object for the binary; OpenGL needs it before any context exists.
QGuiApplication& App() { return test::GLTestApp(); }

// Each channel may differ by Tolerance; a colour component of 0.8 is expected as 204 (0.8 * 255).
bool Near(QRgb Pixel, QRgb Expected, int Tolerance = 40) {
    return std::abs(qRed(Pixel) - qRed(Expected)) <= Tolerance && std::abs(qGreen(Pixel) - qGreen(Expected)) <= Tolerance &&
           std::abs(qBlue(Pixel) - qBlue(Expected)) <= Tolerance;
}

// A pixel of that colour within one pixel of P: a projected point may round to the next pixel.
bool NearAround(const QImage& Image, const TPoint& P, QRgb Expected) {
    // Checks the 3 x 3 block around P, skipping pixels off the image.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Image.valid(P.X + dx, P.Y + dy) && Near(Image.pixel(P.X + dx, P.Y + dy), Expected)) return true;
    return false;
}

// Pixels of the colour in one image row.
int CountInRow(const QImage& Image, int Y, QRgb Expected) {
    int n = 0;
    for (int x = 0; x < Image.width(); ++x) n += Near(Image.pixel(x, Y), Expected);
    return n;
}

// A 200 x 100 view of the box (-100..100, -50..50) fitted to 95 %, drawn into a framebuffer.
class GLView : public ::testing::Test {
  protected:
    // The comma expression builds the application before the target, then passes 200 as the width.
    TGLOffscreenTarget Target{(App(), 200), 100};
    TCAD_ViewBase View;

    void SetUp() override {
        ASSERT_TRUE(Target.IsValid()) << "no OpenGL context on this display";
        View.SetViewerSize(200, 100);
        View.OnGetExtents = [](int32_t, TCAD_ViewDimensions& Dims) { Dims.SetExtents(100, 50, 0, -100, -50, 0); };
        View.ZoomAll();
    }

    QImage Draw() {
        // EXPECT rather than ASSERT, since gtest's ASSERT can only return from functions returning
        // void.
        EXPECT_TRUE(Target.MakeCurrent());
        {
            // The render context ends before ReadPixels reads the framebuffer.
            TGLRenderContext RC;
            View.Render(RC);
        }
        return Target.ReadPixels();
    }
};

TEST_F(GLView, LineAndFilledQuadLandWhereTheCameraSays) {
    View.OnRender = [](TRenderContext& RC) {
        RC.Disable(TCapability::Lighting);
        RC.Color({0, 0.8f, 0, 1});
        RC.PolygonMode(TFace::FrontAndBack, TPolygonMode::Fill);
        RC.Begin(TPrimitive::Quads);
        for (const TPoint3D P : {TPoint3D{-80, -30, 0}, TPoint3D{-20, -30, 0}, TPoint3D{-20, 30, 0}, TPoint3D{-80, 30, 0}})
            RC.Vertex(P);
        RC.End();
        RC.Color({1, 0, 0, 1});
        RC.LineWidth(3);
        RC.Begin(TPrimitive::Lines);
        RC.Vertex({10, -40, 0});
        RC.Vertex({90, 40, 0});
        RC.End();
    };
    const QImage Image = Draw();
    ASSERT_EQ(Image.width(), 200);
    TPoint Px;
    ASSERT_TRUE(View.WorldToScreen({-50, 0, 0}, nullptr, Px));
    // (-50, 0) is the quad's centre, and its green of 0.8 reads as 204.
    EXPECT_TRUE(Near(Image.pixel(Px.X, Px.Y), qRgb(0, 204, 0))) << std::hex << Image.pixel(Px.X, Px.Y);
    ASSERT_TRUE(View.WorldToScreen({50, 0, 0}, nullptr, Px));
    // (50, 0) lies on the line from (10, -40) to (90, 40), where y = x - 50.
    EXPECT_TRUE(NearAround(Image, Px, qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(Image.pixel(Px.X - 10, Px.Y), qRgb(255, 255, 255)));  // left of the line
    const int Width = CountInRow(Image, Px.Y, qRgb(255, 0, 0));  // 3 pixels wide at 45 degrees
    // A 3-pixel line at 45 degrees crosses a row over about 3 * 1.41 = 4.2 pixels, hence the range
    // 3 to 6.
    EXPECT_GE(Width, 3);
    EXPECT_LE(Width, 6);
    // (0, 45) is above the quad and left of where the line starts.
    ASSERT_TRUE(View.WorldToScreen({0, 45, 0}, nullptr, Px));
    EXPECT_TRUE(Near(Image.pixel(Px.X, Px.Y), qRgb(255, 255, 255)));
    // The quad's edges are where the camera projects its corners, within a pixel.
    TPoint Corner;
    ASSERT_TRUE(View.WorldToScreen({-80, 30, 0}, nullptr, Corner));
    // Screen Y grows downwards, so one pixel right of and below the top-left corner is inside the
    // quad, and two up and left is outside.
    EXPECT_TRUE(Near(Image.pixel(Corner.X + 1, Corner.Y + 1), qRgb(0, 204, 0)));
    EXPECT_TRUE(Near(Image.pixel(Corner.X - 2, Corner.Y - 2), qRgb(255, 255, 255)));
}

TEST_F(GLView, ProjectedPointLandsWithinOnePixelOfTheDrawnOne) {
    View.Camera().CameraStyle = TCameraStyle::Perspective;
    View.RotateView(0, TDegrees(-35));
    View.RotateView(1, TDegrees(25));
    View.ZoomAll();
    const TPoint3D Points[] = {{-70, 20, 0}, {33.3, -41.7, 0}, {88, 44, 0}};
    for (const TPoint3D& P : Points) {
        // P is captured by reference; Draw runs within this iteration, while P still names the
        // current point.
        View.OnRender = [&P](TRenderContext& RC) {
            RC.Disable(TCapability::Lighting);
            RC.Color({0, 0, 0, 1});
            RC.PointSize(1);
            RC.Begin(TPrimitive::Points);
            RC.Vertex(P);
            RC.End();
        };
        const QImage Image = Draw();
        int Found = 0, FX = 0, FY = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (qRed(Image.pixel(x, y)) < 128) ++Found, FX = x, FY = y;
        ASSERT_EQ(Found, 1);
        TPoint Px;
        ASSERT_TRUE(View.WorldToScreen(P, nullptr, Px));
        EXPECT_LE(std::abs(Px.X - FX), 1) << P.X;
        EXPECT_LE(std::abs(Px.Y - FY), 1) << P.Y;
    }
}

TEST_F(GLView, QuadricsTessellationAndTheStateCacheDraw) {
    View.OnRender = [](TRenderContext& RC) {
        RC.Disable(TCapability::Lighting);
        RC.Color({0, 0, 1, 1});
        // A square with a square hole, by the odd winding rule.
        RC.TessPolygon({{{-90, -40, 0}, {-10, -40, 0}, {-10, 40, 0}, {-90, 40, 0}},
                        {{-60, -10, 0}, {-40, -10, 0}, {-40, 10, 0}, {-60, 10, 0}}},
                       TWindingRule::Odd, kZAxis);
        RC.Color({1, 0, 0, 1});
        RC.PushMatrix();
        RC.Translate(50, 0, 0);
        RC.Disk(0, 20, 24, 1, TQuadricStyle{});
        RC.PopMatrix();
        // Repeated and cached switches keep working after an attribute pop.
        RC.PushAttrib(abEnable);
        RC.Enable(TCapability::Blend);
        RC.PopAttrib();
        RC.Enable(TCapability::Blend);
        RC.Disable(TCapability::Blend);
    };
    const QImage Image = Draw();
    TPoint Px;
    // (-80, 0) is inside the outer square and outside the 20 x 20 hole around (-50, 0).
    ASSERT_TRUE(View.WorldToScreen({-80, 0, 0}, nullptr, Px));
    EXPECT_TRUE(Near(Image.pixel(Px.X, Px.Y), qRgb(0, 0, 255)));
    ASSERT_TRUE(View.WorldToScreen({-50, 0, 0}, nullptr, Px));  // the hole
    EXPECT_TRUE(Near(Image.pixel(Px.X, Px.Y), qRgb(255, 255, 255)));
    // The disk is drawn around (50, 0): a point 10 above its centre must be red, one 25 above must
    // be background.
    ASSERT_TRUE(View.WorldToScreen({50, 10, 0}, nullptr, Px));
    EXPECT_TRUE(Near(Image.pixel(Px.X, Px.Y), qRgb(255, 0, 0)));
    ASSERT_TRUE(View.WorldToScreen({50, 25, 0}, nullptr, Px));
    EXPECT_TRUE(Near(Image.pixel(Px.X, Px.Y), qRgb(255, 255, 255)));
}

}  // namespace
}  // namespace zeth::cad

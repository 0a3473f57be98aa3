#include <gtest/gtest.h>

#include "cad/gl/GLFonts.h"
#include "cad/gl/GLOffscreen.h"
#include "cad/gl/GLRenderContext.h"
#include "cad/gl/tests/GLTestApp.h"

namespace zeth::cad {
namespace {

class GLFonts : public ::testing::Test {
  protected:
    void SetUp() override { test::GLTestApp(); }
    TGLFontManager Fonts;
};

TEST_F(GLFonts, ArialIsDrawnWithLiberationSansMetrics) {
    EXPECT_EQ(ResolveFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(ResolveFontFamily("arial "), "Liberation Sans");
    EXPECT_EQ(ResolveFontFamily("DejaVu Sans"), "DejaVu Sans");

    const auto Font = Fonts.GetFont("Arial", 0, 0, 0, 0, 255);
    const TGlyphMetrics H = Font->Metrics('H'), G = Font->Metrics('g'), Blank = Font->Metrics(' ');
    // Liberation Sans keeps Arial's widths: "H" advances 1479 of 2048 units, its top at 1409.
    EXPECT_NEAR(H.CellIncX, 1479.0 / 2048.0, 2e-3);
    EXPECT_NEAR(H.OriginY, 1409.0 / 2048.0, 1e-2);
    EXPECT_NEAR(H.OriginY - H.BlackBoxY, 0.0, 1e-2);
    EXPECT_LT(G.OriginY - G.BlackBoxY, -0.15);  // the descender
    EXPECT_GT(Blank.CellIncX, 0.2f);
    EXPECT_EQ(Blank.BlackBoxY, 0.0f);
    // No glyph, no metrics: control characters and characters outside the range.
    EXPECT_EQ(Font->Metrics(7).CellIncX, 0.0f);
    EXPECT_EQ(Font->Metrics(300).CellIncX, 0.0f);

    const TGlyphMetrics Bold = Fonts.GetFont("Arial", 1, 0, 0, 0, 255)->Metrics('H');
    EXPECT_GT(Bold.BlackBoxX, H.BlackBoxX);
}

TEST_F(GLFonts, EntriesAreSharedAndStayValidAfterClear) {
    const auto A = Fonts.GetFont("Arial", 0, 0, 0, 48, 57);
    EXPECT_EQ(Fonts.GetFont("Arial", 0, 0, 0, 48, 57), A);
    EXPECT_NE(Fonts.GetFont("Arial", 0, 0, 0, 48, 58), A);
    EXPECT_EQ(Fonts.FontCount(), 2);
    Fonts.Clear();
    EXPECT_EQ(Fonts.FontCount(), 0);
    EXPECT_GT(A->Metrics('0').CellIncX, 0.0f);
    // No lists without a current context.
    EXPECT_EQ(A->ListBase(), 0u);
}

// Dark pixels of the picture within and outside a box (pixels, Y from the top).
struct TInk {
    int Inside = 0, Outside = 0;
};
TInk CountInk(const QImage& Image, const QRect& Box) {
    TInk Ink;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qGray(Image.pixel(x, y)) < 128) (Box.contains(x, y) ? Ink.Inside : Ink.Outside)++;
    return Ink;
}

TEST_F(GLFonts, GlyphListsDrawTheTextWithinItsMetrics) {
    TGLOffscreenTarget Target(400, 200);
    ASSERT_TRUE(Target.IsValid()) << "no OpenGL context on this display";
    ASSERT_TRUE(Target.MakeCurrent());
    const auto Font = Fonts.GetFont("Arial", 0, 0, 0, 32, 126);
    const std::u16string Text = u"HgH";
    double Advance = 0, Bottom = 0;
    for (const char16_t C : Text) {
        Advance += Font->Metrics(C).CellIncX;
        Bottom = std::min(Bottom, double(Font->Metrics(C).OriginY - Font->Metrics(C).BlackBoxY));
    }
    const double Top = Font->Metrics('H').OriginY;
    constexpr double Em = 100.0, X0 = 20.0, Base = 120.0;  // pixels
    {
        TGLRenderContext RC;
        RC.Viewport(0, 0, 400, 200);
        RC.ClearColor({1, 1, 1, 1});
        RC.Clear(cbColor | cbDepth);
        RC.Disable(TCapability::Lighting);
        RC.Disable(TCapability::DepthTest);
        RC.MatrixMode(TMatrixMode::Projection);
        TMatrix4D Ortho;
        Ortho[0][0] = 2.0 / 400, Ortho[1][1] = 2.0 / 200, Ortho[2][2] = -1, Ortho[3][0] = -1, Ortho[3][1] = -1;
        RC.LoadMatrix(Ortho);
        RC.MatrixMode(TMatrixMode::ModelView);
        RC.LoadIdentity();
        RC.Translate(X0, 200 - Base, 0);
        RC.Scale(Em, Em, 1);
        RC.Color({0, 0, 0, 1});
        ASSERT_NE(Font->ListBase(), 0u);
        RC.CallGlyphLists(*Font, Text + u'\u2603');  // a character beyond the range is left out
    }
    const QImage Image = Target.ReadPixels();
    const QRect Box(int(X0) - 2, int(Base - Top * Em) - 2, int(Advance * Em) + 4, int((Top - Bottom) * Em) + 4);
    const TInk Ink = CountInk(Image, Box);
    EXPECT_GT(Ink.Inside, 1500);
    EXPECT_EQ(Ink.Outside, 0);
    // The glyph lists of another manager with the same font are the same lists.
    TGLFontManager Other;
    EXPECT_EQ(Other.GetFont("Arial", 0, 0, 0, 32, 126)->ListBase(), Font->ListBase());
    Target.DoneCurrent();
}

}  // namespace
}  // namespace zeth::cad

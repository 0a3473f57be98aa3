/*
 * Tests the GL font manager against Liberation Sans, which is drawn for Arial. It checks glyph
 * metrics in em units, the sharing of cached fonts, how closely glyph contours follow Qt's own
 * outline, and text drawn from glyph lists into an offscreen target. All dark pixels of that text
 * must fall in the box its metrics give.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cmath>

#include "cad/gl/GLFonts.h"
#include "cad/gl/GLOffscreen.h"
#include "cad/gl/GLRenderContext.h"
#include "cad/gl/tests/GLTestApp.h"

namespace zeth::cad {
namespace {

class GLFonts : public ::testing::Test {
  protected:
    // Makes sure the one application object exists before each test body.
    void SetUp() override { test::GLTestApp(); }
    TGLFontManager Fonts;
};

TEST_F(GLFonts, ArialIsDrawnWithLiberationSansMetrics) {
    EXPECT_EQ(ResolveFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(ResolveFontFamily("arial "), "Liberation Sans");
    EXPECT_EQ(ResolveFontFamily("DejaVu Sans"), "DejaVu Sans");

    // The last two arguments bound the characters the font covers; a second argument of 1 gives
    // the bold face used below.
    const auto Font = Fonts.GetFont("Arial", 0, 0, 0, 0, 255);
    const TGlyphMetrics H = Font->Metrics('H'), G = Font->Metrics('g'), Blank = Font->Metrics(' ');
    // Liberation Sans keeps Arial's widths: "H" advances 1479 of 2048 units, its top at 1409.
    EXPECT_NEAR(H.CellIncX, 1479.0 / 2048.0, 2e-3);
    EXPECT_NEAR(H.OriginY, 1409.0 / 2048.0, 1e-2);
    // H sits on the baseline: the bottom of its black box, OriginY minus BlackBoxY, is within 0.01
    // em of zero.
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
    // The same name and arguments return the same shared entry; a wider range, 48 to 58, makes a
    // second one.
    EXPECT_EQ(Fonts.GetFont("Arial", 0, 0, 0, 48, 57), A);
    EXPECT_NE(Fonts.GetFont("Arial", 0, 0, 0, 48, 58), A);
    EXPECT_EQ(Fonts.FontCount(), 2);
    Fonts.Clear();
    EXPECT_EQ(Fonts.FontCount(), 0);
    EXPECT_GT(A->Metrics('0').CellIncX, 0.0f);
    // No lists without a current context.
    EXPECT_EQ(A->ListBase(), 0u);
}

// Distance from P to the nearest edge of the closed contours.
double DistanceToContours(const QPointF& P, const std::vector<std::vector<TPoint2D>>& Contours) {
    // Each edge is closed by wrapping to the first point and measured by projecting P onto it with
    // t clamped to 0..1. Example: edge (0,0)-(2,0) and P (3,1) give t 1.5, clamped to 1, so D is
    // (1,1) and the distance 1.41. A zero-length edge measures to A, and no contours leave 1e30.
    double Best = 1e30;
    for (const auto& C : Contours)
        for (size_t i = 0; i < C.size(); ++i) {
            const QPointF A(C[i].X, C[i].Y), B(C[(i + 1) % C.size()].X, C[(i + 1) % C.size()].Y);
            const QPointF AB = B - A, AP = P - A;
            const double L2 = QPointF::dotProduct(AB, AB);
            const double t = L2 > 0 ? std::clamp(QPointF::dotProduct(AP, AB) / L2, 0.0, 1.0) : 0.0;
            const QPointF D = AP - t * AB;
            Best = std::min(Best, std::sqrt(QPointF::dotProduct(D, D)));
        }
    return Best;
}

TEST_F(GLFonts, RoundLettersStayWithinOneFiveHundredthOfTheEmOfTheirTrueOutline) {
    // Qt's own outline of the glyph, read at a size of its own, sampled densely along every curve.
    QFont Font(QStringLiteral("Liberation Sans"));
    // At 2048 pixels the path comes in the same 2048 units per em that ToEm divides by; no hinting
    // keeps it off the pixel grid.
    Font.setPixelSize(2048);
    Font.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont Raw = QRawFont::fromFont(Font);
    ASSERT_TRUE(Raw.isValid());
    for (const char16_t Char : {u'e', u'o', u'O', u'8'}) {
        const auto Contours = GlyphContours("Arial", 0, Char);
        ASSERT_FALSE(Contours.empty()) << char(Char);
        const QPainterPath Path = Raw.pathForGlyph(Raw.glyphIndexesForString(QString(QChar(Char))).value(0));
        ASSERT_GT(Path.elementCount(), 8);
        auto ToEm = [](const QPointF& P) { return QPointF(P.x() / 2048.0, -P.y() / 2048.0); };
        double Largest = 0;
        QPointF Current;
        for (int i = 0; i < Path.elementCount(); ++i) {
            const QPainterPath::Element E = Path.elementAt(i);
            // A curve element is followed by its two data elements. With the current point they
            // make one cubic Bezier, sampled at 65 even steps of t, and i += 2 then skips the data
            // elements.
            if (E.isCurveTo()) {
                const QPointF P0 = Current, P1 = E, P2 = Path.elementAt(i + 1), P3 = Path.elementAt(i + 2);
                for (int k = 0; k <= 64; ++k) {
                    const double t = k / 64.0, u = 1 - t;
                    const QPointF P = u * u * u * P0 + 3 * u * u * t * P1 + 3 * u * t * t * P2 + t * t * t * P3;
                    Largest = std::max(Largest, DistanceToContours(ToEm(P), Contours));
                }
                Current = P3;
                i += 2;
            } else {
                Current = E;
                Largest = std::max(Largest, DistanceToContours(ToEm(Current), Contours));
            }
        }
        // Only Qt's points are measured against the contours, not the reverse; 0.002 em is about 4
        // of the 2048 units.
        EXPECT_LT(Largest, 0.002) << char(Char);
    }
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
        // Maps pixels 0..400 and 0..200 to -1..1 with the origin at the lower left, the -1 at
        // [3][0] and [3][1] shifting the result: x 400 gives 2/400*400 - 1 = 1.
        Ortho[0][0] = 2.0 / 400, Ortho[1][1] = 2.0 / 200, Ortho[2][2] = -1, Ortho[3][0] = -1, Ortho[3][1] = -1;
        RC.LoadMatrix(Ortho);
        RC.MatrixMode(TMatrixMode::ModelView);
        RC.LoadIdentity();
        // The pen starts 20 pixels from the left and 80 up, which is image row 120 counting from
        // the top; the scale then makes one em 100 pixels.
        RC.Translate(X0, 200 - Base, 0);
        RC.Scale(Em, Em, 1);
        RC.Color({0, 0, 0, 1});
        ASSERT_NE(Font->ListBase(), 0u);
        RC.CallGlyphLists(*Font, Text + u'\u2603');  // a character beyond the range is left out
    }
    const QImage Image = Target.ReadPixels();
    // The text box in image rows from the top, with a 2-pixel margin: H's top at Base - Top*Em,
    // width Advance*Em, height (Top - Bottom)*Em.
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

/*
 * Tests of the host form's view on screen. Each test starts from HostedSquare: the form is shown,
 * its document gets filled faces, and one unlit red square is added and zoomed to all. The tests
 * then read the viewer's framebuffer and compare coloured boxes within pixel tolerances. They
 * cover the standard tree and panel, picks made by clicks through the document's Fang, text ink
 * against the text's projected outline, and off-screen pictures from RenderToMetafile at other
 * sizes and zoom factors.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QTest>

#include "cad/Document.h"
#include "cad/FaceEntity.h"
#include "cad/Globals.h"
#include "cad/ObjectTree.h"
#include "cad/TextEntity.h"
#include "cad/gl/DrawingPicture.h"
#include "cad/view/CADMainForm.h"
#include "cad/view/CADView.h"
#include "cad/view/tests/HostedForm.h"
#include "cad/view/tests/PixelChecks.h"

namespace zeth::cad {
namespace {

// A host form on screen with a drawing of one flat, unlit red square (-50..50) zoomed to all.
class HostedSquare : public test::HostedForm {
  protected:
    TSolid_* Square = nullptr;

    void SetUp() override {
        ShowForm(clRed);
        // ShowForm's ASSERT returns only from ShowForm itself, so SetUp checks here and adds
        // nothing to a form that was never exposed.
        if (HasFatalFailure()) return;
        Square = AddSolid(List(), 1, false, 1.0, {-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}, kZAxis, 0.0);
        // Unlit, the square shows plain red, which the colour boxes match within their tolerance
        // of 60 per channel.
        Square->SetLighted(false);
        Form.View()->ZoomAll();
    }
    QPoint Centre() const { return {200, 150}; }
};

TEST_F(HostedSquare, InitDocumentMakesTheStandardTreeOnAWhiteFilledPanel) {
    TCAD_Document& Doc = *Form.Document();
    ASSERT_NE(Doc.CurrentObject(), nullptr);
    EXPECT_EQ(Doc.CurrentObject()->Name, "Standard");
    EXPECT_EQ(Form.View()->ClientAreaColor, 0xFFFFFFu);
    EXPECT_EQ(Form.View()->VisibleZoomButtons(), 0);
    EXPECT_FALSE(Form.View()->ScrollsVisible());
    EXPECT_EQ(Form.View()->parentWidget(), Form.CADViewPanel());
    EXPECT_EQ(Form.View()->size(), QSize(400, 300));
    EXPECT_NE(Doc.FontManager(), nullptr);
    // Beside the square the client area shows white.
    EXPECT_TRUE(test::NearColour(Picture().pixel(3, 3), qRgb(255, 255, 255), 10));
}

TEST_F(HostedSquare, RedSolidFillsTheLimitingSideCentred) {
    const QRect Box = test::ColourBox(Picture(), qRgb(255, 0, 0));
    // ZoomAll fills 95 % of the limiting side: the 300-pixel height is smaller than the 400-pixel
    // width, so the square is about 285 pixels each way, centred at 200,150.
    EXPECT_NEAR(Box.height(), 0.95 * 300, 3);
    EXPECT_NEAR(Box.width(), 0.95 * 300, 3);
    EXPECT_NEAR(Box.center().x(), 200, 2);
    EXPECT_NEAR(Box.center().y(), 150, 2);
}

TEST_F(HostedSquare, ClickOnTheSolidPicksItAndBesideItClears) {
    TCAD_Document& Doc = *Form.Document();
    Doc.Fang().SetPickMode(1);
    std::vector<std::vector<int32_t>> Picks;
    Doc.Fang().OnPick = [&](TCAD_Fang& F) { Picks.push_back(F.PickedIDs().Items()); };
    QWidget* Viewer = Form.View()->Viewer();
    auto ClickAt = [&](QPoint P) {
        // A plain move is sent before the click, as a real pointer would send one.
        QMouseEvent Move(QEvent::MouseMove, P, Viewer->mapToGlobal(P), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Viewer, &Move);
        QTest::mouseClick(Viewer, Qt::LeftButton, Qt::NoModifier, P);
    };
    ClickAt({200, 150});
    ASSERT_EQ(Picks.size(), 1u);
    // A click at the centre yields one pick, holding the id of the current object that contains
    // the square.
    EXPECT_EQ(Picks[0], std::vector<int32_t>{Doc.CurrentObject()->Id()});
    // The square ends near x = 200 + 142, so x = 390 lies on white client area.
    ClickAt({390, 150});
    ASSERT_EQ(Picks.size(), 2u);
    // A click on nothing still calls OnPick, with an empty list.
    EXPECT_TRUE(Picks[1].empty());
}

TEST_F(HostedSquare, BlackTextLiesInsideItsMeasuredBox) {
    // Without the square, all dark ink in the picture belongs to the text.
    List().Remove(Square);
    Form.Document()->CurrentColor = clBlack;
    TMText_* Text = AddMText(List(), 1, false, 1.0, kZAxis, 0.0, TDegrees(0), kOrigin, kOrigin,
                             "\\fArial|b0|i0|c0|p34;Anker 42", 10, 1000, 1.0, 5, 0, 0);
    Text->SetLighted(false);
    Form.View()->ZoomAll();
    const QImage Image = Picture();
    // The wider tolerance of 90 also counts the grey, anti-aliased edges of the glyphs.
    const QRect Ink = test::ColourBox(Image, qRgb(0, 0, 0), 90);
    ASSERT_FALSE(Ink.isEmpty());
    // The measured box on screen: its outline corners projected by the view.
    TEntityProjection P;
    TMatrix4D M;
    ASSERT_TRUE(Form.Document()->Fang().MakeProjection(P, M));
    QRect Box;
    for (const TPoint3D& C : Text->Outline()) {
        TPoint Pixel;
        ASSERT_TRUE(P.Project(C, P.Matrix, Pixel));
        Box |= QRect(Pixel.X, Pixel.Y, 1, 1);
    }
    // The 2-pixel margin allows for rounding of the projected corners and for anti-aliasing.
    EXPECT_TRUE(Box.adjusted(-2, -2, 2, 2).contains(Ink)) << "ink " << Ink.x() << "," << Ink.y() << " " << Ink.width()
                                                         << "x" << Ink.height() << " box " << Box.x() << "," << Box.y()
                                                         << " " << Box.width() << "x" << Box.height();
    // The glyphs cover a good part of the box's width.
    EXPECT_GT(Ink.width(), Box.width() * 0.8);
}

TEST_F(HostedSquare, PictureAtPrintResolutionShowsTheSameDrawing) {
    TDrawingPicture Picture;
    ASSERT_TRUE(RenderToMetafile(*Form.Document(), Picture, QSize(1200, 800)));
    ASSERT_EQ(Picture.Size(), QSize(1200, 800));
    EXPECT_EQ(Picture.DotsPerInch, 300.0);
    // 1200 pixels at 300 dots per inch are 4 inches, or 101.6 mm.
    EXPECT_NEAR(Picture.SizeMM().width(), 1200 / 300.0 * 25.4, 1e-9);
    const QRect Box = test::ColourBox(Picture.Image, qRgb(255, 0, 0));
    // Here 800 is the limiting side, so the square is 0.95 * 800 = 760 pixels.
    EXPECT_NEAR(Box.height(), 0.95 * 800, 4);
    EXPECT_NEAR(Box.width(), 0.95 * 800, 4);
    EXPECT_NEAR(Box.center().x(), 600, 2);
    EXPECT_NEAR(Box.center().y(), 400, 2);
    EXPECT_TRUE(test::NearColour(Picture.Image.pixel(5, 5), qRgb(255, 255, 255), 10));
    // The on-screen view keeps its own camera.
    EXPECT_NEAR(test::ColourBox(this->Picture(), qRgb(255, 0, 0)).height(), 0.95 * 300, 3);
    // Zoomed out by half: half as large.
    ASSERT_TRUE(RenderToMetafile(*Form.Document(), Picture, QSize(1200, 800), 0.5));
    // The factor 0.5 halves the fitted size: 0.95 * 800 / 2 = 380.
    EXPECT_NEAR(test::ColourBox(Picture.Image, qRgb(255, 0, 0)).height(), 0.95 * 400, 4);
}

TEST_F(HostedSquare, PictureThatCannotBeMadeIsEmptyAndReported) {
    TDrawingPicture Picture;
    ASSERT_TRUE(RenderToMetafile(*Form.Document(), Picture, QSize(40, 30)));
    // A zero width fails even after a good render, and it leaves the picture empty rather than
    // keeping the old one.
    EXPECT_FALSE(RenderToMetafile(*Form.Document(), Picture, QSize(0, 800)));
    EXPECT_TRUE(Picture.IsEmpty());
    // A zoom factor of 0 fails in the same way.
    EXPECT_FALSE(RenderToMetafile(*Form.Document(), Picture, QSize(100, 100), 0.0));
    EXPECT_TRUE(Picture.IsEmpty());
}

}  // namespace
}  // namespace zeth::cad

// A person looking at the facade drawing on screen and clicking it: the drawing on a panel of a
// shown window, a mouse click on the pixel where a known object is drawn (found by projecting the
// object's world position), and the pick reaching the drawing's click handler with that object's
// tag; the report's picture of the drawing in the colours the screen shows.
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QTest>
#include <QVBoxLayout>

#include "cad/TextEntity.h"
#include "cad/view/CADView.h"
#include "cad/view/tests/PixelChecks.h"
#include "drawings/Darv_DataModule.h"
#include "drawings/Grafik_Fassade.h"
#include "drawings/tests/DrawingFixture.h"

namespace zeth::test {
namespace {

using cad::TPoint3D;

// The middle of everything drawn in a node (world extents of its entities).
TPoint3D ExtentsCentre(const TUniversalCADObject& Node) {
    TPoint3D Max{-1e300, -1e300, -1e300}, Min{1e300, 1e300, 1e300};
    for (TCAD_Entity* E : Entities(&Node)) E->GetExtents(Max, Min);
    return {(Max.X + Min.X) / 2, (Max.Y + Min.Y) / 2, (Max.Z + Min.Z) / 2};
}

// The middle of the front text of a dimension or label.
TPoint3D TextCentre(const TUniversalCADObject& Node) {
    for (TCAD_Entity* E : Entities(&Node))
        if (auto* T = dynamic_cast<cad::TMText_*>(E); T && !T->Outline().empty()) {
            TPoint3D Sum{};
            for (const TPoint3D& P : T->Outline()) Sum = {Sum.X + P.X, Sum.Y + P.Y, Sum.Z + P.Z};
            const double n = static_cast<double>(T->Outline().size());
            return {Sum.X / n, Sum.Y / n, Sum.Z / n};
        }
    ADD_FAILURE() << Node.Name << " has no measured text";
    return {};
}

class FacadeOnScreen : public ProjectTest {
  protected:
    void SetUp() override {
        ProjectTest::SetUp();
        PlainFacade();
        Window.resize(800, 600);
        auto* Layout = new QVBoxLayout(&Window);
        Layout->setContentsMargins(0, 0, 0, 0);
        Layout->addWidget(Panel);
        Drawing = CreateGrafikFassade(Panel, *Doc, {.Materials = &Materials});
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Drawing->BuildDrawing();
        Drawing->ZoomExtents();
        Drawing->OnObjectClick = [this](int32_t Tag) { Clicks.push_back(Tag); };
    }

    QWidget* Viewer() const { return static_cast<cad::TCAD_View*>(Drawing->ViewWidget())->Viewer(); }

    // The view pixel of a world point.
    QPoint PixelOf(const TPoint3D& P) {
        cad::TPoint Pixel;
        EXPECT_TRUE(Drawing->View()->WorldToScreen(P, nullptr, Pixel));
        return {Pixel.X, Pixel.Y};
    }

    void ClickAt(QPoint P) {
        QWidget* W = Viewer();
        QMouseEvent Move(QEvent::MouseMove, P, W->mapToGlobal(P), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(W, &Move);
        QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, P);
    }

    std::vector<int32_t> Picked() const { return Drawing->Document()->Fang().PickedIDs().Items(); }
    int32_t IdOf(const std::string& Name) const { return Find(*Drawing, Name)->Id(); }

    TDataModuleGeneral Materials;
    QWidget Window;
    QWidget* Panel = new QWidget(&Window);
    std::unique_ptr<TCustomGrafik_Fassade> Drawing;
    std::vector<int32_t> Clicks;
};

TEST_F(FacadeOnScreen, OnTheKitsHostFormAClickOnAnObjectReportsItsTagAndHighlightsIt) {
    // The kit's host form fills the panel and owns the document, with outline fonts for the texts.
    ASSERT_NE(Drawing->HostForm(), nullptr);
    EXPECT_EQ(Drawing->HostForm()->parentWidget(), Panel);
    EXPECT_EQ(Drawing->HostForm()->size(), Panel->size());
    EXPECT_EQ(Drawing->HostForm()->Document(), Drawing->Document());
    EXPECT_EQ(Viewer()->width(), Drawing->View()->ViewerWidth());
    EXPECT_NE(Drawing->Document()->FontManager(), nullptr);

    struct TCase {
        const char* What;
        std::function<QPoint()> Where;
        std::vector<int32_t> Tags;  // reported by the click handler
        std::function<std::vector<int32_t>()> Highlight;
    };
    const TCase Cases[] = {
        {"dimension of the bracket distance x",
         [&] { return PixelOf(TextCentre(*Find(*Drawing, "Abstand_Wandhalter_x"))); }, {33},
         [&] { return std::vector<int32_t>{IdOf("Abstand_Wandhalter_x_LINES"), IdOf("Abstand_Wandhalter_x_BG")}; }},
        {"first wall bracket", [&] { return PixelOf(ExtentsCentre(*Find(*Drawing, "Wandhalter0"))); }, {26},
         [&] { return std::vector<int32_t>{IdOf("Wandhalter0")}; }},
        {"fourth wall bracket", [&] { return PixelOf(ExtentsCentre(*Find(*Drawing, "Wandhalter3"))); }, {29},
         [&] { return std::vector<int32_t>{IdOf("Wandhalter3")}; }},
        {"empty corner of the view", [] { return QPoint(3, 3); }, {}, [] { return std::vector<int32_t>{}; }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        Clicks.clear();
        const QPoint P = C.Where();
        ASSERT_TRUE(Viewer()->rect().contains(P)) << P.x() << "," << P.y();
        ClickAt(P);
        EXPECT_EQ(Clicks, C.Tags);
        EXPECT_EQ(Picked(), C.Highlight());
    }
}

// The cladding is mostly see-through (its diffuse alpha is 0.27, its continuation's 0.1): the
// picture read the blended colours back as if they were premultiplied by that alpha and showed the
// orange panel pale yellow and the grey continuation nearly white.
TEST_F(FacadeOnScreen, TheReportPictureShowsTheCladdingInTheColoursOfTheScreen) {
    auto* View = static_cast<cad::TCAD_View*>(Drawing->ViewWidget());
    View->RepaintNow();
    const QImage Screen = static_cast<QOpenGLWidget*>(Viewer())->grabFramebuffer();
    const struct {
        const char* Name;
        TPoint3D At;
    } Spots[] = {{"panel", ExtentsCentre(*Find(*Drawing, "Bekleidung1"))},
                 {"continuation", ExtentsCentre(*Find(*Drawing, "Shadow oben"))}};
    QColor OnScreen[2];
    for (int i = 0; i < 2; ++i) OnScreen[i] = cad::test::MeanAround(Screen, PixelOf(Spots[i].At));
    const QImage Picture = Drawing->ExportMetafile(Screen.width(), Screen.height());
    ASSERT_FALSE(Picture.isNull());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(Spots[i].Name);
        // The picture's camera is the view's now, zoomed for the picture.
        const QColor InPicture = cad::test::MeanAround(Picture, PixelOf(Spots[i].At));
        EXPECT_NEAR(InPicture.red(), OnScreen[i].red(), 8);
        EXPECT_NEAR(InPicture.green(), OnScreen[i].green(), 8);
        EXPECT_NEAR(InPicture.blue(), OnScreen[i].blue(), 8);
    }
    EXPECT_GT(OnScreen[0].red(), OnScreen[0].blue() + 60) << "the panel is not orange";
}

TEST_F(FacadeOnScreen, ThePanelFreedBeforeTheDrawingTakesTheViewAlong) {
    delete Panel;
    EXPECT_EQ(Drawing->Document(), nullptr);
    EXPECT_EQ(Drawing->ViewWidget(), nullptr);
    // The page's calls after that do nothing instead of reaching a freed view.
    Drawing->BuildDrawing();
    Drawing->HighlightObject(33);
    Drawing->ZoomExtents();
    Drawing.reset();
}

}  // namespace
}  // namespace zeth::test

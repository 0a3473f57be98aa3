// A part editor with its real drawing: holding a zoom button zooms step by step until it is let go.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "cad/ViewBase.h"
#include "pages/Form_PartEditors.h"
#include "pages/GrafikViewButtons.h"
#include "pages/tests/EditorTestHelpers.h"
#include "project/GetResources.h"
#include "shell/tests/ShellFixture.h"

namespace zeth {
namespace {

// Holds a fresh user and scripted message boxes for the whole test, and the resources whose lookup
// the editor is built with.
struct PartEditorScreenTest : testing::Test {
    test::FreshUser User;
    test::ScriptedBoxes Boxes;
    std::unique_ptr<TGetResources> Texts = CreateGetResources(2, true);
};

TEST_F(PartEditorScreenTest, HoldingAZoomButtonZoomsTheDrawingUntilReleased) {
    // Writes the catalog before the editor is made, so that its tree lists this one profile as its
    // first row.
    test::WriteCatalog<TUnterkonstruktionList>({"T1"}, [](TUnterkonstruktion& P) {
        P.SetProfileType(TUKProfileType::TMiddle);
        P.SetA(100);
        P.SetB(100);
        P.SetE(20);
        P.SetT(3.0);
    });
    TfrmUK Editor(Texts->Lookup());
    Editor.resize(900, 480);
    Editor.show();
    Editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
    ASSERT_NE(Editor.Grafik(), nullptr);
    // Selecting the first row makes it the current part, which Current checks and the drawing
    // shows.
    Editor.Tree->setFocus();
    Editor.Tree->setCurrentItem(Editor.Tree->topLevelItem(0), 0);
    QCoreApplication::processEvents();
    ASSERT_NE(Editor.Current(), nullptr);
    TGrafikViewButtons& Buttons = *Editor.PanelCAD3DControls;
    ASSERT_TRUE(Buttons.sbtn3DZoomIn->isEnabled());
    const auto Scale = [&] { return Editor.Grafik()->View()->Camera().SceneScale; };

    struct Case {
        QToolButton* Button;
        bool Grows;
    };
    for (const Case& C : {Case{Buttons.sbtn3DZoomIn, true}, Case{Buttons.sbtn3DZoomOut, false}}) {
        SCOPED_TRACE(C.Button->objectName().toStdString());
        const double Start = Scale();
        // Held for more than two ticks of the 20 ms timer, each one step of 3 %.
        const double Target = C.Grows ? Start * 1.03 * 1.03 : Start * 0.97 * 0.97;
        // With Start at 2.0, zooming in is reached above 2.1218 and zooming out below 1.8818;
        // passing strictly beyond two steps takes a third.
        const auto Reached = [&] { return C.Grows ? Scale() > Target : Scale() < Target; };
        // The button stays pressed while the loop below polls every 20 ms, for at most 5 s, so the
        // repeat timer can tick.
        QTest::mousePress(C.Button, Qt::LeftButton);
        QElapsedTimer Held;
        Held.start();
        while (!Reached() && Held.elapsed() < 5000) QTest::qWait(20);
        QTest::mouseRelease(C.Button, Qt::LeftButton);
        EXPECT_TRUE(Reached()) << Start << " -> " << Scale();
        const double Released = Scale();
        // A wait of five timer ticks after the release: any further step would change the scale.
        QTest::qWait(100);
        EXPECT_DOUBLE_EQ(Scale(), Released) << "zooming stops when the button is let go";
    }
}

}  // namespace
}  // namespace zeth

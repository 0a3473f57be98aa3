// Screen tips as a person meets them: the X server's pointer rests on a control of the ribbon or
// the facade page, or clicks the page's warning marker, while the main window is shown but not
// active and no window manager runs, as when the program is started without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include "cad/view/CADView.h"
#include "drawings/CustomGrafik.h"
#include "pages/CategoryPanel.h"
#include "pages/Form_Fassade.h"
#include "pages/GrafikViewButtons.h"
#include "project/ProjectSections.h"
#include "project/Runtimeparameter.h"
#include "shell/MainFormPages.h"
#include "shell/pointer/tests/XPointer.h"
#include "shell/screen/tests/MainWindowFixture.h"

namespace zeth {
namespace {

// The plain texts of the tip windows on the screen: Qt's hover tips and a click's screen tip.
QString ShownTips() {
    QStringList Texts;
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        auto* Label = qobject_cast<QLabel*>(Window);
        if (Label == nullptr || !Label->isVisible() || Label->windowType() != Qt::ToolTip) continue;
        QTextDocument Text;
        Text.setHtml(Label->text());
        Texts << Text.toPlainText();
    }
    return Texts.join(QLatin1Char('\n'));
}

bool TipsShow(const QStringList& Parts) {
    const QString Tips = ShownTips();
    for (const QString& Part : Parts)
        if (!Tips.contains(Part)) return false;
    return true;
}

// Waits for a tip window holding every one of Parts, as long as a person would rest on a control.
testing::AssertionResult WaitForTip(const QStringList& Parts) {
    if (QTest::qWaitFor([&] { return TipsShow(Parts); }, 5000)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "tips shown: \"" << ShownTips().toStdString() << "\", wanted: \""
                                       << Parts.join(QStringLiteral("\", \"")).toStdString() << "\"";
}

const QString SuctionMissing = QStringLiteral("The wind suction cannot be 0 kN/m².");

struct ScreenTipTest : test::MainWindowTest {
    test::TXPointer Pointer;
    QPoint PointerAtStart;

    void SetUp() override {
        ASSERT_TRUE(Pointer.Usable()) << "no X display with the XTest extension";
        PointerAtStart = Pointer.Position();
        Start(false);
        // The state in which no tip used to show: on the screen, never activated.
        ASSERT_FALSE(Form->isActiveWindow());
        // A project without wind suction fails an input check: the marker shows.
        Session.CurrentRuntimeparameter().Belastung().SetWindsog(0);
        Form->Ribbon()->SetTabIndex(TDarvMainForm::TabInput);
        ASSERT_TRUE(Page().isVisible());
        ASSERT_TRUE(QTest::qWaitFor([this] { return Page().ScreenTipError->isVisible(); }, 5000));
    }
    void TearDown() override {
        // The next window on this screen finds the pointer where the server put it.
        Pointer.MoveTo(PointerAtStart);
        MainWindowTest::TearDown();
    }

    TfrmFassade& Page() const { return *Form->Pages().Fassade; }
    // Moves the pointer onto At in Widget (arriving there from one pixel off).
    void Rest(const QWidget& Widget, QPoint At) {
        const QPoint Spot = Widget.mapToGlobal(At);
        Pointer.MoveTo(Spot - QPoint(1, 1));
        Pointer.MoveTo(Spot);
    }
    void Rest(const QWidget& Widget) { Rest(Widget, Widget.rect().center()); }
};

TEST_F(ScreenTipTest, ATipShowsWhereThePointerRestsThoughTheWindowIsNotActive) {
    Page().ctgrypnlBelastungExpand(Page().ctgrypnlGeometrie);
    const QString Plug = Form->actDuebel[0]->text().replace(QLatin1String("&&"), QLatin1String("&"));
    ASSERT_FALSE(Plug.isEmpty());
    struct TCase {
        const char* Control;
        QWidget* Widget;
        QStringList Tip;
    };
    const TCase Cases[] = {
        {"warning marker", Page().ScreenTipError, {"Verification Input", SuctionMissing}},
        {"first plug action", ButtonOf(Form->actDuebel[0]),
         {"Facade anchor", QStringLiteral("Use facade anchor \"%1\" yes/no").arg(Plug)}},
        {"temperature combo", Form->rcmbTemperaturbereich,
         {"Facade anchor", "Maximum long-term and short-term temperature in the anchorage"}},
        {"anchorage combo", Form->rcmbUntergrund, {"Anchorage", "Anchorage for facade anchors"}},
        {"application button", Form->Ribbon()->ApplicationButton(),
         {"Zeth Design Software", "Click to open projects or terminate the program."}},
        {"left edge check box", Page().chkHasRandLinks,
         {"Edge distance left", "Distance of facade anchors to left member edge"}},
        {"drawing button", Page().PanelCAD3DControls->sbtn3DRotateLeft, {"Turn left"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Control);
        ASSERT_NE(Case.Widget, nullptr);
        ASSERT_TRUE(Case.Widget->isVisible());
        Rest(*Case.Widget);
        EXPECT_TRUE(WaitForTip(Case.Tip));
    }
    EXPECT_FALSE(Form->isActiveWindow()) << "resting the pointer activates nothing";
}

TEST_F(ScreenTipTest, TheFacadeDrawingNamesWhatThePointerRestsOn) {
    TCustomGrafik_3D* Grafik = Page().Grafik3D();
    ASSERT_NE(Grafik, nullptr);
    auto* View = qobject_cast<cad::TCAD_View*>(Grafik->ViewWidget());
    ASSERT_NE(View, nullptr);
    QWidget& Viewer = *View->Viewer();
    // A spot the drawing has a hint for, found as the drawing finds it on a move of the mouse.
    QPoint Spot(-1, -1);
    for (int Y = 4; Y < Viewer.height() && Spot.x() < 0; Y += 12)
        for (int X = 4; X < Viewer.width() && Spot.x() < 0; X += 12) {
            Grafik->DoMouseMove(X, Y);
            if (!Viewer.toolTip().isEmpty()) Spot = QPoint(X, Y);
        }
    ASSERT_GE(Spot.x(), 0) << "no object with a hint on the facade drawing";
    const QString Hint = Viewer.toolTip();
    Rest(Viewer, Spot);
    EXPECT_TRUE(WaitForTip({Hint}));
    EXPECT_FALSE(Form->isActiveWindow());
}

TEST_F(ScreenTipTest, TheApplicationMenuShowsTheTipsOfItsItems) {
    QToolButton& Button = *Form->Ribbon()->ApplicationButton();
    QMenu& Menu = *Form->Ribbon()->ApplicationMenu();
    Menu.popup(Button.mapToGlobal(QPoint(0, Button.height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Menu));
    Rest(Menu, Menu.actionGeometry(Form->actNew).center());
    EXPECT_TRUE(WaitForTip({"New", "Start new project"}));
    Menu.close();
}

TEST_F(ScreenTipTest, AClickOnTheWarningMarkerListsTheFailedChecksUntilClickedAgain) {
    QToolButton& Marker = *Page().ScreenTipError;
    Rest(Marker);
    Pointer.Click();
    ASSERT_TRUE(WaitForTip({"Verification Input", SuctionMissing}));
    // The click activates the window; with no window manager that happens after the click has
    // opened the list, which must stay open through it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form->isActiveWindow(); }, 5000));
    EXPECT_TRUE(TipsShow({"Verification Input", SuctionMissing})) << ShownTips().toStdString();

    Pointer.Click();
    EXPECT_TRUE(QTest::qWaitFor([] { return ShownTips().isEmpty(); }, 5000)) << ShownTips().toStdString();
}

}  // namespace
}  // namespace zeth

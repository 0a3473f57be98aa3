// The mouse wheel over the ribbon's lists and tabs and over the wind-load assistant's lists, as an
// engineer turns it to zoom with the pointer on its way across the window: a list or tab without
// the keyboard focus keeps its choice and the design stays as it was; in the main window the
// facade drawing zooms instead, in the assistant nothing happens. A list with the focus still
// steps through its items.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "cad/ViewBase.h"
#include "drawings/CustomGrafik.h"
#include "objectstore/Stream.h"
#include "pages/Darv_Windlast.h"
#include "pages/Form_Fassade.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/tests/QueuedInput.h"
#include "project/Runtimeparameter.h"
#include "shell/MainFormPages.h"
#include "shell/screen/tests/MainWindowFixture.h"

namespace zeth {
namespace {

const std::filesystem::path SampleProject =
    std::filesystem::path(ZETH_TEST_SOURCE_DIR) / "../../../project/tests/fixtures/sample_facade.zeth";

// What the design holds: the whole document as it would be saved, and whether it counts as changed.
struct TDesign {
    std::vector<uint8_t> Saved;
    bool Modified = false;
    bool operator==(const TDesign&) const = default;
};

// The choice a list or a tab bar shows, and how many it offers.
int Choice(const QWidget& Control) {
    if (auto* List = qobject_cast<const QComboBox*>(&Control)) return List->currentIndex();
    return qobject_cast<const QTabBar*>(&Control)->currentIndex();
}

int Choices(const QWidget& Control) {
    if (auto* List = qobject_cast<const QComboBox*>(&Control)) return List->count();
    return qobject_cast<const QTabBar*>(&Control)->count();
}

// Notches that would step Control's choice on by Count from where it stands: towards the user
// (the next item) unless it shows the last one.
int NotchesThatWouldStep(const QWidget& Control, int Count) {
    return Choice(Control) + 1 < Choices(Control) ? -Count : Count;
}

// The zoom of a drawing after Notches over it: 3 % a notch, out towards the user.
double ZoomOf(int Notches) {
    return std::pow(Notches < 0 ? 0.97 : 1.03, std::abs(Notches));
}

enum TWindow { MainWindow, Assistant };

// A list or tab bar of one of the two windows.
struct TRow {
    const char* Name;
    TWindow Window;
    std::function<QWidget&()> Control;
    // The control has the keyboard focus (else a number field beside it has it).
    bool Focused = false;
    // Where the pointer is, in the control's coordinates.
    std::function<QPoint(QWidget&)> At = [](QWidget& Widget) { return Widget.rect().center(); };
};

struct WheelFocusScreenTest : test::MainWindowTest {
    TfrmFassade* Page = nullptr;
    std::unique_ptr<TfrmWindlast> Wind;

    // The sample project opened and the Input tab chosen, as a person does it: the facade page
    // shows the project's drawing.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        const std::string File = User.Home.dir() + "sample_facade.zeth";
        std::filesystem::copy_file(SampleProject, File);
        Form->OpenProject(File);
        ASSERT_NO_FATAL_FAILURE(ClickTab(TDarvMainForm::TabInput));
        Page = Form->Pages().Fassade.get();
        ASSERT_EQ(Form->CurrentPage(), Page);
        ASSERT_NE(Page->Grafik3D(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !RefreshPagePending(Page); }, 10000));
        // Showing the page stores its bearing and reveal choices once more, unchanged, and that
        // counts as a change: start from a project that counts as unchanged, so that a change
        // made by the wheel shows in the flag.
        Doc().SetModified(false);
    }
    void TearDown() override {
        Wind.reset();
        MainWindowTest::TearDown();
    }

    TRuntimeparameter& Doc() { return Session.CurrentRuntimeparameter(); }
    TDesign Design() {
        TMemoryStream Stream;
        EXPECT_TRUE(Doc().SaveToStream(Stream, false));
        return {Stream.Bytes(), Doc().Modified()};
    }
    double FacadeScale() const { return Page->Grafik3D()->View()->Camera().SceneScale; }
    double BuildingScale() const { return Wind ? Wind->Grafik()->View()->Camera().SceneScale : 0; }

    // The wind-load assistant over the main window, opened once, with its building drawing.
    TfrmWindlast& OpenWind() {
        if (!Wind) {
            Wind = std::make_unique<TfrmWindlast>(Doc(), Session.Resources());
            test::ShowActive(*Wind);
            QCoreApplication::processEvents();
            EXPECT_TRUE(QTest::qWaitFor([this] { return !RefreshPagePending(Wind.get()); }, 10000));
        }
        return *Wind;
    }
    // Activates Window and gives Field the keyboard focus there, as typing into it would.
    static void WorkIn(QWidget& Window, QWidget& Field) {
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        test::Focus(Field);
        ASSERT_TRUE(Field.hasFocus());
    }
    // Where the user is working in the window of Row: a number field that the wheel leaves alone.
    void WorkBeside(const TRow& Row) {
        if (Row.Window == MainWindow) {
            TNumberEdit* Windsog = Page->Field("JvValidateEditWindsog");
            ASSERT_TRUE(Windsog != nullptr && Windsog->isVisible());
            WorkIn(*Form, *Windsog);
        } else {
            WorkIn(OpenWind(), *OpenWind().Field("JvValidateEditGebaeudebreite"));
        }
    }
    void TurnWheel(const TRow& Row, int Notches) {
        QWidget& Control = Row.Control();
        test::QueueWheel(Control, Notches, Row.At(Control));
        test::HandleQueuedInput();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !RefreshPagePending(Page); }, 10000));
    }

    std::vector<TRow> Rows() {
        auto OfRibbon = [this](QComboBox* TDarvMainForm::*List) {
            return [this, List]() -> QWidget& { return *(Form.get()->*List); };
        };
        auto OfAssistant = [this](QComboBox* TfrmWindlast::*List) {
            return [this, List]() -> QWidget& { return *(OpenWind().*List); };
        };
        return {
            {"strength class", MainWindow, OfRibbon(&TDarvMainForm::rcmbUntergrundDetail)},
            {"base material", MainWindow, OfRibbon(&TDarvMainForm::rcmbUntergrund)},
            {"member thickness", MainWindow, OfRibbon(&TDarvMainForm::rcmbDickeUntergrund)},
            {"temperature range", MainWindow, OfRibbon(&TDarvMainForm::rcmbTemperaturbereich)},
            {"ribbon tabs", MainWindow, [this]() -> QWidget& { return *Tabs(); }, false,
             [this](QWidget&) { return Tabs()->tabRect(TDarvMainForm::TabInput).center(); }},
            {"strength class with the focus", MainWindow, OfRibbon(&TDarvMainForm::rcmbUntergrundDetail),
             true},
            {"wind zone", Assistant, OfAssistant(&TfrmWindlast::cmbWindlastzone)},
            {"terrain category", Assistant, OfAssistant(&TfrmWindlast::cmbGelaendekategorie)},
            {"facade area", Assistant, OfAssistant(&TfrmWindlast::cmbFassadenbereich)},
            {"wind zone with the focus", Assistant, OfAssistant(&TfrmWindlast::cmbWindlastzone), true},
        };
    }
};

TEST_F(WheelFocusScreenTest, AListOrTabStepsOnTheWheelOnlyWithTheFocus) {
    for (const TRow& Row : Rows()) {
        SCOPED_TRACE(Row.Name);
        QWidget& Control = Row.Control();
        if (Row.Focused)
            ASSERT_NO_FATAL_FAILURE(WorkIn(*Control.window(), Control));
        else
            ASSERT_NO_FATAL_FAILURE(WorkBeside(Row));
        ASSERT_TRUE(Control.isVisible() && Control.isEnabled());
        ASSERT_GT(Choices(Control), 1) << "a wheel could not change it";
        QWidget* const Focused = QApplication::focusWidget();
        const int Shown = Choice(Control);
        const TDesign Before = Design();
        const QString Suction = Wind ? Wind->lblResultierendeWindlastValue->text() : QString();
        const double Facade = FacadeScale();
        const double Building = BuildingScale();

        const int Notches = NotchesThatWouldStep(Control, Row.Focused ? 1 : 2);
        TurnWheel(Row, Notches);

        EXPECT_EQ(QApplication::focusWidget(), Focused) << "the wheel moved the focus";
        EXPECT_EQ(Form->CurrentPage(), Page);
        EXPECT_EQ(BuildingScale(), Building) << "in the assistant the wheel zooms nothing";
        if (Row.Focused) {
            EXPECT_EQ(Choice(Control), Shown + (Notches < 0 ? 1 : -1));
            const TDesign After = Design();
            EXPECT_NE(After.Saved, Before.Saved) << "the new choice is stored";
            EXPECT_TRUE(After.Modified);
            EXPECT_EQ(FacadeScale(), Facade) << "the list took the wheel; the drawing stays";
            Doc().SetModified(false);
        } else {
            EXPECT_EQ(Choice(Control), Shown);
            EXPECT_TRUE(Design() == Before) << "the design changed; modified: " << Doc().Modified();
            if (Wind) {
                EXPECT_EQ(Wind->lblResultierendeWindlastValue->text(), Suction);
            }
            // In the main window the facade drawing zooms instead, wherever the pointer is.
            EXPECT_NEAR(FacadeScale() / Facade, Row.Window == MainWindow ? ZoomOf(Notches) : 1.0, 1e-9);
        }
    }
}

}  // namespace
}  // namespace zeth

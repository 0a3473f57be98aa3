// Keys typed right after a click land after it, in the order they were typed, wherever handling
// the click zooms or redraws a real drawing or switches the page. The click and the first keys
// wait in the window system's queue before the program takes the click; the rest arrive while it
// is busy with it, as when a person types at once.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "pages/Darv_Windlast.h"
#include "pages/Form_Einzelduebel.h"
#include "pages/Form_Fassade.h"
#include "pages/Form_Project.h"
#include "pages/Form_Plausibility.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/tests/QueuedInput.h"
#include "project/Runtimeparameter.h"
#include "shell/MainFormPages.h"
#include "shell/screen/tests/MainWindowFixture.h"

namespace zeth {
namespace {

using test::HandleQueuedInput;
using test::TQueuedKey;

const TQueuedKey SelectAll{Qt::Key_A, Qt::ControlModifier, QString()};

struct KeyOrderTest : test::MainWindowTest {
    TRuntimeparameter& Doc() { return Session.CurrentRuntimeparameter(); }

    // The wind-load assistant with its building drawing, opened once; the focus is left on its
    // check box, so that a click into a building field enters it afresh.
    TfrmWindlast& Wind() {
        if (!FWind) {
            FWind = std::make_unique<TfrmWindlast>(Doc(), Session.Resources());
            test::ShowActive(*FWind);
            QCoreApplication::processEvents();
        }
        test::Focus(*FWind->chkGeringesCp);
        return *FWind;
    }
    // Back to the main window, on the Input tab in the given design.
    void MainWindow(QAction* Design) {
        if (FWind) {
            FWind.reset();
            Form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        }
        Design->trigger();
        QCoreApplication::processEvents();
    }
    // Focuses Edit and types Text over it without leaving it; what the typing asked for is done
    // (a person takes a moment before the next click).
    static void TypeInto(QWidget& Edit, QLineEdit& Line, const QString& Text) {
        test::Focus(Edit);
        Line.selectAll();
        QTest::keyClicks(&Edit, Text);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<TfrmWindlast> FWind;
};

// Where the click lands: near the left edge of a field, so that a click handled after keys
// typed into it would put the cursor before them.
QPoint LeftEdge(const QWidget& Widget) {
    return {4, Widget.height() / 2};
}

struct TKeyOrderRow {
    const char* Name;
    std::function<std::pair<QWidget*, QPoint>()> Stage;  // sets the scene; what is clicked, where
    std::vector<TQueuedKey> Before;                      // waiting before the click is taken
    std::vector<TQueuedKey> During;                      // typed while the click is handled
    std::function<void()> Check;
};

// A click into the field that Stage answers, then at once Ctrl+A and Text: Ctrl+A and the first
// character wait before the click is taken, the rest is typed while it is handled. Check runs
// once the field was left.
TKeyOrderRow FieldRow(const char* Name, std::function<TNumberEdit*()> Stage, const QString& Text,
                      std::function<void()> Check) {
    std::vector<TQueuedKey> Before = test::Typed(Text.left(1));
    Before.insert(Before.begin(), SelectAll);
    return {Name,
            [Stage] {
                TNumberEdit* Edit = Stage();
                return std::pair<QWidget*, QPoint>(Edit, LeftEdge(*Edit));
            },
            Before, test::Typed(Text.mid(1)),
            [Check] {
                if (QWidget* Focused = QApplication::focusWidget()) Focused->clearFocus();
                QCoreApplication::processEvents();
                Check();
            }};
}

TEST_F(KeyOrderTest, KeysTypedRightAfterAClickLandAfterItInOrder) {
    Start();
    TRuntimeparameter& D = Doc();
    // A building with facade areas A, B and C, lower than the 24.5 m typed below.
    D.Geometrie().SetGebaeudebreite(30);
    D.Geometrie().SetGebaeudehoehe(10);
    D.Geometrie().SetGebaeudetiefe(10);
    D.Belastung().SetEinbauhoehe(5);
    D.Belastung().SetFassadenbereich(TFassadenbereich::BereichA);

    std::vector<TKeyOrderRow> Rows = {
        {"wind assistant: the facade-area list, Down and Return in its list",
         [&] {
             QComboBox* List = Wind().cmbFassadenbereich;
             return std::pair<QWidget*, QPoint>(List, List->rect().center());
         },
         {{Qt::Key_Down, {}, {}}, {Qt::Key_Return, {}, {}}},
         {},
         [&] {
             EXPECT_EQ(D.Belastung().GetFassadenbereich(), TFassadenbereich::BereichB);
             EXPECT_FALSE(FWind->cmbFassadenbereich->view()->isVisible()) << "the list stayed open";
         }},
    };
    // The four building fields of the assistant.
    for (size_t i = 0; i < 4; ++i) {
        const TFieldRow* Field = &WindlastFieldTable()[i];
        Rows.push_back(FieldRow(
            Field->Name, [this, Field] { return Wind().Field(Field->Name); }, "24,5",
            [Field, &D] { EXPECT_DOUBLE_EQ(Field->Read(D), 24.5); }));
    }
    Rows.push_back(FieldRow(
        "facade page: a field clicked right after the member thickness was typed",
        [this] {
            MainWindow(Form->actFassadenbemessung);
            TypeInto(*Form->rcmbDickeUntergrund, *Form->rcmbDickeUntergrund->lineEdit(), "365");
            return Form->Pages().Fassade->Field("JvValidateEditWindsog");
        },
        "1,25",
        [&] {
            EXPECT_EQ(D.Materials().GetDickeUntergrund(), 365);
            EXPECT_DOUBLE_EQ(D.Belastung().GetWindsog(), 1.25);
        }));
    Rows.push_back(FieldRow(
        "single-anchor page: a field clicked right after the tolerance was typed",
        [this] {
            MainWindow(Form->actEinzelduebel);
            TypeInto(*Form->JvValidateEditDickeToleranz, *Form->JvValidateEditDickeToleranz, "15");
            return Form->Pages().Einzelduebel->Field("JvValidateEditNd");
        },
        "12,5",
        [&] {
            EXPECT_EQ(D.Materials().GetDickeToleranz(), 15);
            EXPECT_DOUBLE_EQ(D.Belastung().GetNd(), 12.5);
        }));
    Rows.push_back({"ribbon: the Results tab clicked, then at once Alt+P for the Project tab",
                    [&] {
                        MainWindow(Form->actFassadenbemessung);
                        return std::pair<QWidget*, QPoint>(
                            Tabs(), Tabs()->tabRect(TDarvMainForm::TabResults).center());
                    },
                    {{Qt::Key_P, Qt::AltModifier, {}}},
                    {},
                    [&] {
                        EXPECT_EQ(Tabs()->currentIndex(), TDarvMainForm::TabProject);
                        EXPECT_EQ(Form->CurrentPage(), Form->Pages().Project.get());
                        EXPECT_FALSE(Form->Pages().Plausibility->isVisible()) << "the results page stayed";
                    }});

    for (const TKeyOrderRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        const auto [Clicked, At] = Row.Stage();
        ASSERT_TRUE(Clicked != nullptr && Clicked->isVisible());
        test::QueueClick(*Clicked, At);
        test::QueueKeys(*Clicked, Row.Before);
        test::QueueKeysOnPress(*Clicked, Row.During);
        HandleQueuedInput();
        Row.Check();
    }
}

}  // namespace
}  // namespace zeth

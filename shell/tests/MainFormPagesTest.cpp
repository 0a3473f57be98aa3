// The pages in the main window: the design pages by mode and tab, the results tab with its checks,
// Calculate and the overview, jumping to a faulty input, and the ribbon's edits and view commands
// reaching the shown page and its drawing.
#include "project/ProjectSession.h"
#include "shell/DarvMainForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QWheelEvent>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "pages/CategoryPanel.h"
#include "pages/Form_Einzelduebel.h"
#include "pages/Form_Ergebnisuebersicht.h"
#include "pages/Form_Fassade.h"
#include "pages/Form_Plausibility.h"
#include "pages/tests/RecordingGrafik.h"
#include "platform/Format.h"
#include "platform/tests/TestEnvironment.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/tests/WholeText.h"
#include "project/Runtimeparameter.h"
#include "shell/MainFormPages.h"
#include "shell/Ribbon.h"
#include "shell/tests/ShellFixture.h"

namespace zeth {
namespace {

// Drawings lets the pages' drawings record the calls they get in Calls, and Boxes answers message
// boxes from its Answers queue, so each test can check drawing calls and script the save
// questions.
struct MainFormPagesTest : testing::Test {
    test::FreshUser User;
    test::ScriptedBoxes Boxes;
    test::RecordingGrafiken Drawings;
    TProjectSession Session;
    std::unique_ptr<TDarvMainForm> Form;

    void SetUp() override {
        Form = std::make_unique<TDarvMainForm>(Session);
        Form->Startup(0);
        Form->resize(1280, 800);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    void TearDown() override {
        // Closing the form asks whether to save; the queued mrNo answers it, so teardown saves
        // nothing.
        Boxes.Answers.push_back(mrNo);  // do not save
        Form->close();
        Form.reset();
    }
    // Alt with a letter picks a ribbon tab; processing events lets the switch and the page change
    // it starts finish before the test checks them.
    void Tab(Qt::Key Key) {
        QTest::keyClick(Form.get(), Key, Qt::AltModifier);
        QCoreApplication::processEvents();
    }
    TRuntimeparameter& Doc() { return Session.CurrentRuntimeparameter(); }
    TMainFormPages& Pages() { return Form->Pages(); }
};

// The facade page is the Input page by default; choosing single-anchor design swaps it, Alt+A
// keeps that page and Alt+R shows the plausibility page.
TEST_F(MainFormPagesTest, TheDesignModeChoosesThePageOfTheInputTabs) {
    Tab(Qt::Key_I);
    EXPECT_EQ(Form->CurrentPage(), Pages().Fassade.get());
    Form->actEinzelduebel->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->CurrentPage(), Pages().Einzelduebel.get());
    EXPECT_TRUE(Pages().Einzelduebel->isVisible());
    Tab(Qt::Key_A);
    EXPECT_EQ(Form->CurrentPage(), Pages().Einzelduebel.get());
    Tab(Qt::Key_R);
    EXPECT_EQ(Form->CurrentPage(), Pages().Plausibility.get());
}

// With single-anchor design the check list holds only "Input complete", so Calculate is on.
// Running it moves to the results overview, whose one top-level row holds the facade anchors; the
// first child's column 3 shows a share ending in " %" or "-".
TEST_F(MainFormPagesTest, SingleAnchorDesignCalculatesAndListsEveryLoadCase) {
    Form->actEinzelduebel->trigger();
    Tab(Qt::Key_R);
    ASSERT_EQ(Pages().Plausibility->vstPlausibility->topLevelItemCount(), 1);
    EXPECT_EQ(Pages().Plausibility->vstPlausibility->topLevelItem(0)->text(0), "Input complete");
    ASSERT_TRUE(Form->actCalc->isEnabled());
    Form->actCalc->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->CurrentPage(), Pages().Ergebnisuebersicht.get());
    QTreeView& Tree = *Pages().Ergebnisuebersicht->VSTErgebnisuebersicht;
    ASSERT_EQ(Tree.model()->rowCount(), 1);  // the facade anchors
    EXPECT_EQ(Tree.model()->index(0, 0).data().toString(), "Facade anchor");
    const QModelIndex First = Tree.model()->index(0, 0, Tree.model()->index(0, 0));
    ASSERT_TRUE(First.isValid());
    EXPECT_TRUE(Tree.model()->index(0, 3, Tree.model()->index(0, 0)).data().toString().endsWith(" %") ||
                Tree.model()->index(0, 3, Tree.model()->index(0, 0)).data().toString() == "-");
    std::string Id;
    // An anchor id comes back even before a row is chosen, while Details turns on only once a
    // child row is current.
    Pages().Ergebnisuebersicht->GetSelectedAnchorId(Id);
    EXPECT_FALSE(Id.empty());
    EXPECT_FALSE(Form->actDetails->isEnabled());
    Tree.setCurrentIndex(First);
    EXPECT_TRUE(Form->actDetails->isEnabled());

    // A stored change drops the results and the overview with them.
    Doc().Belastung().SetNd(1.5);
    EXPECT_EQ(Tree.model()->rowCount(), 0);
    EXPECT_EQ(Doc().Lastfaelle().GetCount(), 0);
}

// Wind suction 0 fails a check, which turns Calculate off. The rail panel is opened first so the
// double-click's effect shows: the load panel opens and the other collapses.
TEST_F(MainFormPagesTest, AFailedCheckKeepsCalculateOffAndADoubleClickOpensItsPanel) {
    Doc().Belastung().SetWindsog(0);
    Tab(Qt::Key_R);
    EXPECT_FALSE(Form->actCalc->isEnabled());
    QTreeWidget& List = *Pages().Plausibility->vstPlausibility;
    QTreeWidgetItem* Suction = nullptr;
    for (int i = 0; i < List.topLevelItemCount(); ++i)
        if (List.topLevelItem(i)->text(0).contains("wind suction")) Suction = List.topLevelItem(i);
    ASSERT_NE(Suction, nullptr);
    Pages().Fassade->ctgrypnlBelastungExpand(Pages().Fassade->ctgrypnlSchienen);
    const QPoint At = List.visualItemRect(Suction).center();
    QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, At);
    QTest::mouseDClick(List.viewport(), Qt::LeftButton, {}, At);
    QCoreApplication::processEvents();
    // The jump lands on ribbon tab 1 with the facade page shown.
    EXPECT_EQ(Form->Ribbon()->TabIndex(), 1);
    EXPECT_EQ(Form->CurrentPage(), Pages().Fassade.get());
    EXPECT_FALSE(Pages().Fassade->ctgrypnlBelastung->Collapsed());
    EXPECT_TRUE(Pages().Fassade->ctgrypnlSchienen->Collapsed());
}

// A part thickness of 10 lets the label show 25, that thickness plus the typed tolerance 15.
// Entering the tolerance highlights object 5, entering the member-thickness list object 4, the
// same pair that clicks in the drawing map back to these fields.
TEST_F(MainFormPagesTest, TheToleranceEditReachesTheShownSingleAnchorPage) {
    Form->actEinzelduebel->trigger();
    QCoreApplication::processEvents();
    test::RecordingGrafik& Drawing = *Drawings.Einzelduebel;
    Doc().Materials().SetDickeAnbauteil(10);
    Form->JvValidateEditDickeToleranz->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Drawing.Calls.back(), "HighlightObject 5");
    Form->JvValidateEditDickeToleranz->selectAll();
    QTest::keyClicks(Form->JvValidateEditDickeToleranz, "15");
    // Clearing before leaving makes the count cover only the rebuild that leaving the edit starts:
    // exactly one.
    Drawing.Calls.clear();
    Form->JvValidateEditDickeToleranz->clearFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Drawing.Count("BuildDrawing"), 1u);
    EXPECT_EQ(Pages().Einzelduebel->lbltfixValue->text(), "25");

    Form->rcmbDickeUntergrund->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Drawing.Calls.back(), "HighlightObject 4");
}

// A project whose tolerance and member thickness lie beyond what the ribbon takes: both show as
// stored, and entering and leaving them keeps them, not the previous project's tolerance nor the
// capped 500 mm.
TEST_F(MainFormPagesTest, AnOpenedProjectsValuesBeyondTheRibbonsRangesAreShownAndKept) {
    // Typing 20 and leaving stores it, so a 20 shown later would be the previous project's
    // tolerance, not the opened one.
    Tab(Qt::Key_I);
    TNumberEdit& Tolerance = *Form->JvValidateEditDickeToleranz;
    Tolerance.setFocus();
    Tolerance.selectAll();
    QTest::keyClicks(&Tolerance, "20");
    Form->rcmbDickeUntergrund->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(Doc().Materials().GetDickeToleranz(), 20);

    const std::string File = User.Home.dir() + "wide.zeth";
    // The file gets 250 and 1000, then the live document goes back to 20 and 240, so only reading
    // the file can bring the wider values back.
    Doc().Materials().SetDickeToleranz(250);
    Doc().Materials().SetDickeUntergrund(1000);
    ASSERT_TRUE(Doc().SaveToFile(File));
    Doc().Materials().SetDickeToleranz(20);
    Doc().Materials().SetDickeUntergrund(240);
    Boxes.Answers = {mrNo};  // the changes of this project are not saved
    Form->OpenProject(File);
    Tab(Qt::Key_I);
    EXPECT_EQ(Tolerance.text(), QStringLiteral("250 mm"));
    EXPECT_EQ(Form->rcmbDickeUntergrund->currentText(), QStringLiteral("1000 mm"));

    // Each focus change enters one field and leaves the other; after all of them and a last move
    // to another control, the stored and shown values must still be 250 and 1000.
    for (QWidget* Control : {static_cast<QWidget*>(&Tolerance), static_cast<QWidget*>(Form->rcmbDickeUntergrund),
                             static_cast<QWidget*>(&Tolerance)}) {
        Control->setFocus();
        QCoreApplication::processEvents();
    }
    Form->rcmbTemperaturbereich->setFocus();  // anything but the two
    QCoreApplication::processEvents();
    EXPECT_EQ(Doc().Materials().GetDickeToleranz(), 250);
    EXPECT_EQ(Doc().Materials().GetDickeUntergrund(), 1000);
    EXPECT_EQ(Tolerance.text(), QStringLiteral("250 mm"));
    EXPECT_EQ(Form->rcmbDickeUntergrund->currentText(), QStringLiteral("1000 mm"));
    EXPECT_FALSE(Tolerance.Refused());
}

// The ribbon's tolerance and member thickness show the widest value they take whole, and so does
// an older project's wider one, in English and German.
TEST_F(MainFormPagesTest, TheRibbonsFieldsShowTheirWidestAndAWiderStoredValueWhole) {
    TNumberEdit& Tolerance = *Form->JvValidateEditDickeToleranz;
    QLineEdit& Thickness = *Form->rcmbDickeUntergrund->lineEdit();
    const std::string File = User.Home.dir() + "wide.zeth";
    // Each language runs 200, 500 and INT32_MAX; the tolerance reads back even INT32_MAX
    // unchanged, and both fields must show their text unclipped.
    for (QAction* Language : {Form->actLangGBR, Form->actLangDEU}) {
        SCOPED_TRACE(Language->objectName().toStdString());
        Language->trigger();
        for (const int32_t Stored : {200, 500, INT32_MAX}) {
            SCOPED_TRACE(Stored);
            Doc().Materials().SetDickeToleranz(Stored);
            Doc().Materials().SetDickeUntergrund(Stored);
            ASSERT_TRUE(Doc().SaveToFile(File));
            Boxes.Answers = {mrNo};  // the changes of this project are not saved
            Form->OpenProject(File);
            Tab(Qt::Key_I);
            EXPECT_EQ(Tolerance.Value(), Stored);
            EXPECT_TRUE(test::ShowsWholeText(Tolerance));
            EXPECT_TRUE(test::ShowsWholeText(Thickness));
        }
    }
}

// The ribbon's tolerance edit and member-thickness list take a comma and a point as the decimal
// separator in every locale; a fraction of a millimetre is refused with the notice, the value from
// before stays.
TEST_F(MainFormPagesTest, TheRibbonsMillimetresTakeEitherSeparatorAndRefuseAFraction) {
    Tab(Qt::Key_I);
    TNumberEdit& Tolerance = *Form->JvValidateEditDickeToleranz;
    QComboBox& Thickness = *Form->rcmbDickeUntergrund;
    // The notice is looked up by name each time and checked for null, since none may exist before
    // the first refusal.
    const auto Notice = [&] { return Form->findChild<QLabel*>(QStringLiteral("zethRefusalNotice")); };
    const auto NoticeShown = [&] { return Notice() != nullptr && Notice()->isVisible(); };
    // Selecting all first makes the typed text replace the field's content; for the list, the
    // selection is made in its own line edit.
    const auto Type = [&](QWidget& Control, const char* Text) {
        Control.setFocus();
        QCoreApplication::processEvents();
        if (&Control == &Thickness)
            Thickness.lineEdit()->selectAll();
        else
            Tolerance.selectAll();
        QTest::keyClicks(&Control, QString::fromLatin1(Text));
    };
    const auto Leave = [&] {
        Form->rcmbTemperaturbereich->setFocus();
        QCoreApplication::processEvents();
    };
    struct Case {
        const char* Typed;
        int32_t Tolerance;  // stored after leaving the edit (it held 5 before)
        int32_t Thickness;  // stored after leaving the list (it held 115 before)
        const char* ToleranceNotice;
    };
    const char* Whole = "only whole numbers from 0 to 200 mm";
    // A comma and a point both end a whole number: "15,0", "15.0" and "24," store 15 and 24. A
    // fraction keeps 5 and 115 and shows the whole-numbers notice; "1,2.0", with two separators,
    // gets the tolerance's range notice, while the list still gives the whole-numbers one.
    const Case Cases[] = {
        {"15,0", 15, 15, ""},    {"15.0", 15, 15, ""},    {"24,", 24, 24, ""},
        {"15,5", 5, 115, Whole}, {"20.5", 5, 115, Whole}, {"1,2.0", 5, 115, "allowed 0 to 200 mm"},
    };
    // A missing locale counts as a failure, not a silent skip; UseSystemFormatSettings makes the
    // program's number format follow the locale just set.
    for (const char* Locale : {"C", test::GermanLocale}) {
        if (!test::LocaleInstalled(Locale)) {
            ADD_FAILURE() << test::MissingLocale(Locale);
            continue;
        }
        const test::ScopedProcessLocale InLocale(Locale);
        UseSystemFormatSettings();
        for (const Case& c : Cases) {
            SCOPED_TRACE(std::string(Locale) + " \"" + c.Typed + "\"");
            // Each case starts from 5 and 115, put into the fields by ShowParameters, so a refused
            // entry must fall back to exactly these.
            Doc().Materials().SetDickeToleranz(5);
            Doc().Materials().SetDickeUntergrund(115);
            Form->ShowParameters();
            const bool Refused = *c.ToleranceNotice != 0;

            Type(Tolerance, c.Typed);
            Leave();
            EXPECT_EQ(Doc().Materials().GetDickeToleranz(), c.Tolerance);
            EXPECT_EQ(Tolerance.text(), QStringLiteral("%1 mm").arg(c.Tolerance));
            ASSERT_EQ(NoticeShown(), Refused);
            if (Refused) {
                EXPECT_EQ(Notice()->text(), QString::fromLatin1(c.ToleranceNotice));
            }

            Type(Thickness, c.Typed);
            // Typing into the list ends the notice the tolerance left.
            EXPECT_FALSE(NoticeShown()) << "typing ends the last notice";
            // While the text holds a fraction, the thickness from before the edit holds.
            EXPECT_EQ(Doc().Materials().GetDickeUntergrund(), c.Thickness);
            Leave();
            EXPECT_EQ(Doc().Materials().GetDickeUntergrund(), c.Thickness);
            EXPECT_EQ(Thickness.currentText(), QStringLiteral("%1 mm").arg(c.Thickness));
            ASSERT_EQ(NoticeShown(), Refused);
            if (Refused) {
                EXPECT_EQ(Notice()->text(), QStringLiteral("only whole numbers from 0 to 500 mm"));
            }
        }
    }
    // The notice goes with the list's ribbon tab.
    Tab(Qt::Key_P);
    // Alt+P changes the ribbon tab, and the notice must be gone with it.
    EXPECT_FALSE(NoticeShown());
}

// A step through the member-thickness list with the focus in it.
struct TThicknessStep {
    const char* What;
    Qt::Key Key;  // pressed, or
    int Notches;  // turned over the list, towards the user for a negative count
    int32_t Stored;
};

// Prints the step as its What text, so a failing parameter is named in the output.
void PrintTo(const TThicknessStep& Step, std::ostream* Out) {
    *Out << Step.What;
}

struct MemberThicknessStepTest : MainFormPagesTest, testing::WithParamInterface<TThicknessStep> {};

// An opened project's member thickness that the list offers is the list's current item: the keys
// and the wheel, once the list has the focus, step on to the next or the previous item from it.
// Showing the thickness stores nothing and leaves the drawing alone.
TEST_P(MemberThicknessStepTest, TheListStepsOnFromTheOpenedProjectsThickness) {
    const TThicknessStep& Step = GetParam();
    // The sample is copied into the fresh home, so the test opens and stores its own copy.
    const std::string File = User.Home.dir() + "sample_facade.zeth";
    std::filesystem::copy_file(
        std::filesystem::path(ZETH_TEST_SOURCE_DIR) / "../../project/tests/fixtures/sample_facade.zeth",
        File);
    QComboBox& Thickness = *Form->rcmbDickeUntergrund;
    Form->OpenProject(File);
    // Opening alone must not mark the project modified.
    EXPECT_FALSE(Doc().Modified()) << "opening the project changed it";
    Tab(Qt::Key_I);
    ASSERT_EQ(Doc().Materials().GetDickeUntergrund(), 240);
    ASSERT_EQ(Thickness.currentText(), QStringLiteral("240 mm"));

    // Showing the thickness once more, on the shown facade page, changes nothing.
    Doc().SetModified(false);
    // Clearing the recorded calls, and the flag above, makes both checks cover only
    // ShowParameters.
    Drawings.Fassade->Calls.clear();
    Form->ShowParameters();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Doc().Modified());
    EXPECT_EQ(Drawings.Fassade->Calls, std::vector<std::string>());
    EXPECT_EQ(Thickness.currentText(), QStringLiteral("240 mm"));

    Thickness.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Thickness.hasFocus());
    // A zero Notches picks the key path; the wheel steps carry Qt::Key_unknown, which is never
    // pressed.
    if (Step.Notches == 0) {
        QTest::keyClick(QApplication::focusWidget(), Step.Key);
    } else {
        const QPointF At = QRectF(Thickness.rect()).center();
        // 120 in the vertical angle delta is one wheel notch, so Notches * 120 turns the wheel by
        // that many notches; the event goes straight to the list, which has the focus.
        QWheelEvent Wheel(At, Thickness.mapToGlobal(At), QPoint(), QPoint(0, Step.Notches * 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Thickness, &Wheel);
    }
    // The new thickness is stored at once, before the list loses the focus, and leaving it keeps
    // the value.
    EXPECT_EQ(Doc().Materials().GetDickeUntergrund(), Step.Stored);
    EXPECT_EQ(Thickness.currentText(), QStringLiteral("%1 mm").arg(Step.Stored));
    Form->rcmbTemperaturbereich->setFocus();  // leaves the list
    QCoreApplication::processEvents();
    EXPECT_EQ(Doc().Materials().GetDickeUntergrund(), Step.Stored);
}

// 240 lies between 115 and 365 in the list: Down and a notch towards the user step to 365, Up and
// a notch away to 115. The last lambda names each instance by its What.
INSTANTIATE_TEST_SUITE_P(KeysAndWheel, MemberThicknessStepTest,
                         testing::Values(TThicknessStep{"Down", Qt::Key_Down, 0, 365},
                                         TThicknessStep{"Up", Qt::Key_Up, 0, 115},
                                         TThicknessStep{"NotchTowardsTheUser", Qt::Key_unknown, -1, 365},
                                         TThicknessStep{"NotchAwayFromTheUser", Qt::Key_unknown, 1, 115}),
                         [](const testing::TestParamInfo<TThicknessStep>& Info) {
                             return std::string(Info.param.What);
                         });

// Drawing objects 4 and 5 lead to the member-thickness list and the tolerance edit, the fields
// whose entry highlights those same objects.
TEST_F(MainFormPagesTest, ClickingTheMemberInTheDrawingGoesToTheRibbon) {
    Tab(Qt::Key_I);
    Drawings.Fassade->Click(4);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form->rcmbDickeUntergrund->hasFocus());
    Drawings.Fassade->Click(5);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form->JvValidateEditDickeToleranz->hasFocus());
}

// Wireframe and shaded reach both drawings as render modes 1 and 0. Turning ShowSchienen off
// rebuilds the facade drawing once and leaves ShowWandhalter on.
TEST_F(MainFormPagesTest, ViewCommandsReachTheDrawings) {
    Tab(Qt::Key_V);
    test::RecordingGrafik& Facade = *Drawings.Fassade;
    test::RecordingGrafik& Single = *Drawings.Einzelduebel;
    Form->actAnsichtWireFrame->trigger();
    EXPECT_EQ(Facade.Calls.back(), "SetRenderMode 1");
    EXPECT_EQ(Single.Calls.back(), "SetRenderMode 1");
    Form->actAnsichtShaded->trigger();
    EXPECT_EQ(Single.Calls.back(), "SetRenderMode 0");
    Facade.Calls.clear();
    Form->actAnsichtSchienen->trigger();
    EXPECT_FALSE(Facade.ShowSchienen);
    EXPECT_TRUE(Facade.ShowWandhalter);
    EXPECT_EQ(Facade.Calls, (std::vector<std::string>{"BuildDrawing"}));
    Form->actAnsichtHS->trigger();
    EXPECT_FALSE(Facade.ShowHS);

    // A notch towards the user sent to the main form, at (5, 5), zooms the facade drawing out.
    QWheelEvent Wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Form.get(), &Wheel);
    EXPECT_EQ(Facade.Calls.back(), "ZoomOut");
}

}  // namespace
}  // namespace zeth

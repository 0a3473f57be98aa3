// The facade page driven through its widgets, with a recording drawing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/Windlast.h"
#include "pages/CategoryPanel.h"
#include "pages/Darv_Windlast.h"
#include "pages/Form_Fassade.h"
#include "pages/GrafikViewButtons.h"
#include "pages/RotationControl.h"
#include "pages/tests/PageTestHelpers.h"
#include "pages/tests/PagesFixture.h"
#include "pages/tests/RecordingGrafik.h"
#include "platform/ui/CustomEvents.h"
#include "project/PartCatalogs.h"

using namespace zeth;

namespace {

// The page is made at 1100 by 700 for each test.
class FassadePage : public test::PageTest<TfrmFassade> {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        MakePage(1100, 700);
    }
    // Hiding and showing the page again makes the show-time work run again.
    void Reshow() {
        Page->hide();
        Show();
    }
    test::RecordingGrafik& Drawing() { return *Drawings.Fassade; }
    TGeometrieParameter& Geo() { return Doc->Geometrie(); }
    // Every field enabled: all edges, a reveal panel.
    void EnableEveryField() {
        Doc->BeginUpdate();
        Geo().SetHasRandLinks(true);
        Geo().SetHasRandRechts(true);
        Geo().SetHasRandOben(true);
        Geo().SetHasRandUnten(true);
        Geo().SetHasLeibungLinks(true);
        Doc->EndUpdate();
    }

    test::RecordingGrafiken Drawings;
};

}  // namespace

// Each field's panel is expanded first, because only one panel is open at a time. Entering the
// field must keep the stored value unchanged, and typing must store the new value with at least
// one change.
TEST_F(FassadePage, EveryFieldShowsStoresOnceAndLeavesAnUnchangedValueAlone) {
    EnableEveryField();
    Show();
    for (const TFieldRow& Row : FassadeFieldTable()) {
        SCOPED_TRACE(Row.Name);
        TNumberEdit* Edit = Page->Field(Row.Name);
        ASSERT_NE(Edit, nullptr);
        Page->ctgrypnlBelastungExpand(Page->Panel(Row.Panel));
        ASSERT_TRUE(Edit->isEnabled());
        const double Stored = Row.Read(*Doc);
        EXPECT_NEAR(Edit->Value(), Stored, 0.005);

        Changes = 0;
        test::EnterAndLeave(*Edit);
        EXPECT_EQ(Row.Read(*Doc), Stored);
        // Entering a wind field makes the wind manual (a stored change); nothing else stores.
        EXPECT_EQ(Changes, (Row.EnterActions & faSetWindManuell) ? 1 : 0);

        const double NewValue = test::OtherValue(Row, Stored);
        Changes = 0;
        test::TypeAndLeave(*Edit, test::AsTyped(Row, NewValue));
        EXPECT_DOUBLE_EQ(Row.Read(*Doc), NewValue);
        // A typed value can cause further stored changes, such as recomputed spacings or wind, so
        // only a lower bound is checked.
        EXPECT_GE(Changes, 1);
    }
}

// Every field with decimals, its stored value having more of them than it shows: entering and
// leaving stores nothing, typing the text it shows stores that number.
TEST_F(FassadePage, TypingTheShownTextStoresItAndOnlyEnteringStoresNothing) {
    EnableEveryField();
    test::ExpectEveryShownTextTypedIsStored(FassadeFieldTable(), *Doc, Changes, [this] { Show(); },
                                            [this](const TFieldRow& Row) {
                                                // The row's panel is opened before its field is
                                                // handed to the helper.
                                                Page->ctgrypnlBelastungExpand(Page->Panel(Row.Panel));
                                                return Page->Field(Row.Name);
                                            });
}

// Every field shows the widest value its limits allow whole, and at least the leading digits of a
// longer value an older file holds beyond them, in English and German; no caption is cut for them.
TEST_F(FassadePage, EveryFieldShowsItsWidestValueWholeInBothLanguages) {
    EnableEveryField();
    Show();
    for (const bool English : {true, false}) {
        SCOPED_TRACE(English ? "English" : "German");
        Session.Resources().SetLanguage(English);
        Page->TranslateUI();
        for (const bool Beyond : {false, true}) {
            SCOPED_TRACE(Beyond ? "beyond the limits" : "within the limits");
            Doc->BeginUpdate();
            for (const TFieldRow& Row : FassadeFieldTable()) Row.Write(*Doc, test::WidestValue(Row, Beyond));
            Doc->EndUpdate();
            Reshow();
            // The panels are expanded one after another, since only one is open at a time, and the
            // whole table is checked with each one open.
            for (TCategoryPanel* Panel : Page->ctgrypnlgrpFassade->Panels()) {
                Page->ctgrypnlBelastungExpand(Panel);
                test::ExpectFieldsWholeAndCaptionsUncut(
                    FassadeFieldTable(), [&](const char* Name) { return Page->Field(Name); }, Beyond);
            }
        }
    }
}

// Thickness is stored within range at 30, and width beyond the edit's range at 5000.
TEST_F(FassadePage, ARefusedValueKeepsTheStoredOneAndSaysWhatIsAllowed) {
    Geo().SetDickeBekleidung(30);
    Geo().SetBreiteBekleidung(5000);  // stored beyond the edit's range
    Show();
    Page->ctgrypnlBelastungExpand(Page->Panel(PanelBekleidung));
    // The notice is looked up by object name each time, because it may not exist before the first
    // refusal.
    const auto Notice = [&] { return Page->findChild<QLabel*>(QStringLiteral("zethRefusalNotice")); };
    TNumberEdit& Width = *Page->Field("JvValidateEditBreiteBekleidung");
    TNumberEdit& Thickness = *Page->Field("JvValidateEditDickeBekleidung");
    Changes = 0;
    // An untouched field keeps its stored value without a word.
    test::EnterAndLeave(Width);
    EXPECT_EQ(Geo().GetBreiteBekleidung(), 5000);
    EXPECT_EQ(Width.Value(), 5000);
    EXPECT_FALSE(Width.Refused());
    EXPECT_EQ(Notice(), nullptr);

    // The typed 12 lies below the allowed 20, so it is refused, 30 stays stored, no change is
    // counted and the notice names the range.
    test::TypeAndLeave(Thickness, QStringLiteral("12"));
    EXPECT_EQ(Geo().GetDickeBekleidung(), 30);
    EXPECT_EQ(Thickness.Value(), 30);
    EXPECT_TRUE(Thickness.Refused());
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(Notice()->isVisible());
    EXPECT_EQ(Notice()->text(), QStringLiteral("allowed 20 to 70 mm"));
    EXPECT_EQ(Changes, 0);
    // The notice stays until the next edit, which is taken.
    test::EnterAndLeave(Width);
    EXPECT_TRUE(Notice()->isVisible());
    test::TypeAndLeave(Thickness, QStringLiteral("40"));
    EXPECT_FALSE(Notice()->isVisible());
    EXPECT_FALSE(Thickness.Refused());
    EXPECT_EQ(Geo().GetDickeBekleidung(), 40);
}

// Every kind of field takes a comma and a point as the decimal separator, in a comma and in a point
// locale; a fraction a field does not keep is refused with a notice that says so, never joined to
// the digits before it (15,0 mm is no 150 mm, 0,5 kN/m² no 5).
TEST_F(FassadePage, EveryKindOfFieldTakesEitherSeparatorInEveryLocale) {
    EnableEveryField();
    Show();
    const auto Notice = [&] { return Page->findChild<QLabel*>(QStringLiteral("zethRefusalNotice")); };
    // NaN marks a refusal in the table, because no stored value equals it; it is detected with
    // isnan, since NaN never compares equal.
    const double Refused = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* Field;
        const char* Typed;
        double Stored;       // NaN: refused, the stored value stays
        const char* Notice;  // with the point for the locale's separator
    };
    const Case Cases[] = {
        {"jvvalidateeditarL", "15,0", 15, ""},
        {"jvvalidateeditarL", "20.5", Refused, "only whole numbers from 10 to 3000 mm"},
        {"jvvalidateeditarL", "150", 150, ""},
        {"JvValidateEditDickeBekleidung", "25,0", 25, ""},
        {"JvValidateEditDickeBekleidung", "25,5", Refused, "only whole numbers from 20 to 70 mm"},
        {"JvValidateEditWindsog", "0,5", 0.5, ""},
        {"JvValidateEditWindsog", "0.75", 0.75, ""},
        {"JvValidateEditWindsog", "0,555", Refused, "allowed 0.00 to 5.00 kN/m² in steps of 0.01"},
        {"JvValidateEditWinkelCq", "1,2", 1.2, ""},
        {"JvValidateEditWinkelCq", "1.25", 1.25, ""},
    };
    test::InPointAndCommaLocale([&](QChar Separator) {
        for (const Case& c : Cases) {
            SCOPED_TRACE(std::string(c.Field) + " \"" + c.Typed + "\"");
            // The case's field is looked up in the table to get its panel and its reader.
            const TFieldRow& Row = *std::find_if(FassadeFieldTable().begin(), FassadeFieldTable().end(),
                                                 [&](const TFieldRow& R) { return std::string(R.Name) == c.Field; });
            Page->ctgrypnlBelastungExpand(Page->Panel(Row.Panel));
            TNumberEdit& Edit = *Page->Field(c.Field);
            const double Before = Row.Read(*Doc);
            test::TypeAndLeave(Edit, QString::fromUtf8(c.Typed));
            if (std::isnan(c.Stored)) {
                EXPECT_EQ(Row.Read(*Doc), Before);
                EXPECT_TRUE(Edit.Refused());
                ASSERT_NE(Notice(), nullptr);
                EXPECT_TRUE(Notice()->isVisible());
                // The notice's points are replaced with the locale's separator: in a comma locale,
                // "0.00 to 5.00" becomes "0,00 to 5,00".
                EXPECT_EQ(Notice()->text(), QString::fromUtf8(c.Notice).replace('.', Separator));
            } else {
                EXPECT_DOUBLE_EQ(Row.Read(*Doc), c.Stored);
                EXPECT_FALSE(Edit.Refused());
                // The notice may never have been created if no refusal has happened yet.
                EXPECT_TRUE(Notice() == nullptr || !Notice()->isVisible());
            }
        }
    });
}

TEST_F(FassadePage, TabWalksEachPanelsFieldsTopToBottom) {
    EnableEveryField();
    Show();
    // Panels 0 to 6 are checked, and a panel with no fields in the table is skipped.
    for (int32_t PanelIndex = 0; PanelIndex < 7; ++PanelIndex) {
        SCOPED_TRACE(PanelIndex);
        std::vector<std::string> Expected;
        for (const TFieldRow& Row : FassadeFieldTable())
            if (Row.Panel == PanelIndex) Expected.push_back(Row.Name);
        if (Expected.empty()) continue;
        TCategoryPanel* Panel = Page->Panel(PanelIndex);
        Page->ctgrypnlBelastungExpand(Panel);
        QCoreApplication::processEvents();
        test::Focus(*Page->Field(Expected.front().c_str()));
        std::vector<std::string> Visited;
        // Tabbing stops as soon as focus leaves the panel's body, or after 40 presses.
        for (int Step = 0; Step < 40 && Panel->Body()->isAncestorOf(QApplication::focusWidget()); ++Step) {
            if (auto* Edit = qobject_cast<TNumberEdit*>(QApplication::focusWidget()))
                Visited.push_back(Edit->objectName().toStdString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Visited, Expected);
    }
}

TEST_F(FassadePage, ShowingANewProjectStoresOnlyTheBearingThatTheBoxChangesTo) {
    Show();
    // A new project counts one change on Show, and the second Show below counts none.
    EXPECT_EQ(Changes, 1);  // uniform bearing: the box turns checked and stores again
    EXPECT_TRUE(Doc->Modified());
    EXPECT_TRUE(Page->chkGlmLagerung->isChecked());
    Changes = 0;
    Reshow();
    EXPECT_EQ(Changes, 0);
}

// The bottom edge, the left edge and the lintel panel are set before Show; with the bearing, four
// boxes store again. The lintel box stays enabled because the bottom edge is on, and the top-edge
// field stays disabled.
TEST_F(FassadePage, ShowingStoresWhatEveryChangedBoxStoresAgain) {
    Doc->BeginUpdate();
    Geo().SetHasRandUnten(true);
    Geo().SetHasSturzPlatte(true);
    Geo().SetHasRandLinks(true);
    Doc->EndUpdate();
    Show();
    // bearing, bottom edge, left edge, lintel panel
    EXPECT_EQ(Changes, 4);
    EXPECT_TRUE(Page->chkHasSturzPlatte->isChecked());
    EXPECT_TRUE(Page->chkHasSturzPlatte->isEnabled());
    EXPECT_TRUE(Page->Field("JvValidateEditWinkelA")->isEnabled());
    EXPECT_FALSE(Page->Field("JvValidateEditcOben")->isEnabled());
}

// Clicking the bottom edge off also clears the lintel panel and disables its box, the bottom-edge
// field and the reveal-depth field.
TEST_F(FassadePage, LosingTheBottomEdgeRemovesTheLintelPanel) {
    Geo().SetHasRandUnten(true);
    Geo().SetHasSturzPlatte(true);
    Show();
    Page->ctgrypnlBelastungExpand(Page->ctgrypnlGeometrie);
    QTest::mouseClick(Page->chkHasRandUnten, Qt::LeftButton);
    EXPECT_FALSE(Geo().HasRandUnten());
    EXPECT_FALSE(Geo().HasSturzPlatte());
    EXPECT_FALSE(Page->chkHasSturzPlatte->isChecked());
    EXPECT_FALSE(Page->chkHasSturzPlatte->isEnabled());
    EXPECT_FALSE(Page->Field("JvValidateEditCUnten")->isEnabled());
    EXPECT_FALSE(Page->Field("JvValidateEditLeibungTiefe")->isEnabled());
}

TEST_F(FassadePage, PartLabelsShowTheProjectPartsAsPlainText) {
    // A name with markup must show literally, because the label uses plain text.
    Doc->Bemessung().GetWandhalterlist().GetItem(0)->SetName("<b>Bracket</b>");
    Show();
    EXPECT_EQ(Page->lblWandhalter[0]->text(), "<b>Bracket</b>");
    EXPECT_EQ(Page->lblWandhalter[0]->textFormat(), Qt::PlainText);
    EXPECT_FALSE(Page->lblTypUKLinks->text().isEmpty());
    EXPECT_FALSE(Page->lblTypSchienen->text().isEmpty());
    EXPECT_FALSE(Page->lblBekleidungTyp->text().isEmpty());
    EXPECT_FALSE(Page->btnWandhalter[0]->isEnabled());  // the editors wire them

    // The fourth bracket is removed and the part lists are attached again; after the next show,
    // every bracket label is empty.
    TUniversalObject* Fourth = Doc->Bemessung().GetWandhalterlist().GetItem(3)->GetNode();
    Fourth->OwnerList()->Remove(Fourth);
    Doc->Bemessung().AttachPartLists();
    Reshow();
    for (QLabel* Label : Page->lblWandhalter) EXPECT_EQ(Label->text(), "");
}

// Spacing is width minus both edge distances: 1000 − 2×120 = 760 and 800 − 2×100 = 600.
TEST_F(FassadePage, SpacingsFollowTheAnchorEdgeDistances) {
    Show();
    Page->ctgrypnlBelastungExpand(Page->ctgrypnlBekleidung);
    test::TypeAndLeave(*Page->Field("JvValidateEditBreiteBekleidung"), "1000");
    test::TypeAndLeave(*Page->Field("jvvalidateeditarL"), "120");
    EXPECT_EQ(Geo().GetAL(), 760);
    EXPECT_EQ(Page->lblaLValue->text(), "760");
    test::TypeAndLeave(*Page->Field("JvValidateEditHoeheBekleidung"), "800");
    test::TypeAndLeave(*Page->Field("jvvalidateeditarH"), "100");
    EXPECT_EQ(Geo().GetAH(), 600);
    EXPECT_EQ(Page->lblaHValue->text(), "600");
}

// With manual wind off, typing a width recomputes suction and pressure to what BerechneWindlast
// gives. With manual wind on, the typed 1.5 survives the next width change.
TEST_F(FassadePage, WindIsRecomputedOnlyWhenNotTypedByHand) {
    Doc->Belastung().SetWindManuell(false);
    Show();
    Page->ctgrypnlBelastungExpand(Page->ctgrypnlBekleidung);
    test::TypeAndLeave(*Page->Field("JvValidateEditBreiteBekleidung"), "2500");
    const TWindlast Expected = BerechneWindlast(*Doc);
    EXPECT_GT(Expected.Suction, 0);
    EXPECT_DOUBLE_EQ(Doc->Belastung().GetWindsog(), Expected.Suction);
    EXPECT_DOUBLE_EQ(Doc->Belastung().GetWinddruck(), Expected.Pressure);
    EXPECT_NEAR(Page->Field("JvValidateEditWindsog")->Value(), Expected.Suction, 0.005);

    Doc->Belastung().SetWindManuell(true);
    Doc->Belastung().SetWindsog(1.5);
    test::TypeAndLeave(*Page->Field("JvValidateEditBreiteBekleidung"), "1500");
    EXPECT_EQ(Doc->Belastung().GetWindsog(), 1.5);
}

// Merely entering the pressure field sets manual wind and shows its label.
TEST_F(FassadePage, EnteringAWindFieldMakesTheWindManual) {
    Doc->Belastung().SetWindManuell(false);
    Show();
    EXPECT_FALSE(Page->lblWindsogManuell->isVisible());
    test::EnterAndLeave(*Page->Field("JvValidateEditWinddruck"));
    EXPECT_TRUE(Doc->Belastung().IsWindManuell());
    EXPECT_TRUE(Page->lblWindsogManuell->isVisible());
}

// With suction and pressure both 0, the pressure message comes first and the suction message
// starts two characters after it ends.
TEST_F(FassadePage, TheWarningMarkerListsFailedChecksPressureFirst) {
    Doc->Belastung().SetWindsog(0);
    Doc->Belastung().SetWinddruck(0);
    Show();
    EXPECT_TRUE(Page->ScreenTipError->isVisible());
    const QString Text = Page->InputErrorText();
    const auto Pressure = Text.indexOf("The wind pressure cannot be 0 kN/m².");
    const auto Suction = Text.indexOf("The wind suction cannot be 0 kN/m².");
    ASSERT_GE(Pressure, 0);
    EXPECT_EQ(Suction, Pressure + QString("The wind pressure cannot be 0 kN/m².").size() + 2);
    EXPECT_TRUE(Page->ScreenTipError->toolTip().contains("The wind suction"));

    // Typing nonzero wind values removes every wind message.
    Page->ctgrypnlBelastungExpand(Page->ctgrypnlBelastung);
    test::TypeAndLeave(*Page->Field("JvValidateEditWindsog"), "1.2");
    test::TypeAndLeave(*Page->Field("JvValidateEditWinddruck"), "0.8");
    EXPECT_FALSE(Page->InputErrorText().contains("wind"));
}

// The load panel starts open. The panel of category 7 (the reveal) is requested, so the next show
// opens it alone.
TEST_F(FassadePage, OneCategoryPanelIsOpenAndTheJumpTargetOpensOnShow) {
    Show();
    EXPECT_FALSE(Page->ctgrypnlBelastung->Collapsed());
    Page->SetPanelToOpen(Page->Panel(PanelOfCategory(7)));
    Reshow();
    EXPECT_EQ(Page->PanelToOpen(), Page->ctgrypnlLeibung);
    for (TCategoryPanel* Panel : Page->ctgrypnlgrpFassade->Panels())
        EXPECT_EQ(Panel->Collapsed(), Panel != Page->ctgrypnlLeibung) << Panel->objectName().toStdString();

    // Clicking another panel's header opens that panel, closes the reveal and becomes the new
    // panel to open.
    QTest::mouseClick(Page->ctgrypnlWandhalter->HeaderButton(), Qt::LeftButton);
    EXPECT_FALSE(Page->ctgrypnlWandhalter->Collapsed());
    EXPECT_TRUE(Page->ctgrypnlLeibung->Collapsed());
    EXPECT_EQ(Page->PanelToOpen(), Page->ctgrypnlWandhalter);
}

TEST_F(FassadePage, CategoriesLeadToTheirPanels) {
    // Categories 1 to 7 map to their panels, and 0 and 8 map to -1.
    const std::pair<int32_t, int32_t> Cases[] = {{1, PanelBelastung},
                                                 {2, PanelBekleidung},
                                                 {3, PanelSchienen},
                                                 {4, PanelUK},
                                                 {5, PanelWandhalter},
                                                 {6, PanelGeometrie},
                                                 {7, PanelLeibung},
                                                 {0, -1},
                                                 {8, -1}};
    for (const auto& [Category, Panel] : Cases) EXPECT_EQ(PanelOfCategory(Category), Panel) << Category;
}

// Tags 35, 8 and 34 open their panel and focus a field; 8 can take focus because the bottom edge
// is on. Tags 4 and 5 go to OnSelectCAD, and tag 99 goes nowhere.
TEST_F(FassadePage, ClickedObjectsLeadToTheirFields) {
    std::vector<int32_t> Selected;
    Page->OnSelectCAD = [&](int32_t Tag) { Selected.push_back(Tag); };
    Geo().SetHasRandUnten(true);
    Show();
    Drawing().Click(35);
    EXPECT_FALSE(Page->ctgrypnlBekleidung->Collapsed());
    EXPECT_TRUE(Page->Field("jvvalidateeditarL")->hasFocus());
    Drawing().Click(8);
    EXPECT_FALSE(Page->ctgrypnlGeometrie->Collapsed());
    EXPECT_TRUE(Page->Field("JvValidateEditCUnten")->hasFocus());
    Drawing().Click(34);
    EXPECT_TRUE(Page->Field("JvValidateEditAbstandY")->hasFocus());
    Drawing().Click(4);
    Drawing().Click(5);
    Drawing().Click(99);
    EXPECT_EQ(Selected, (std::vector<int32_t>{4, 5}));
}

TEST_F(FassadePage, EnteringAFieldHighlightsItsObject) {
    Show();
    Page->ctgrypnlBelastungExpand(Page->ctgrypnlWandhalter);
    test::Focus(*Page->Field("JvValidateEditAbstandX"));
    EXPECT_EQ(Drawing().Calls.back(), "HighlightObject 33");
    Page->ctgrypnlBelastungExpand(Page->ctgrypnlUK);
    test::Focus(*Page->Field("JvValidateEditLaengeUK"));
    // The unit-profile length field sends -1 as its highlight.
    EXPECT_EQ(Drawing().Calls.back(), "HighlightObject -1");
}

TEST_F(FassadePage, PostedRefreshesRebuildTheDrawingOnce) {
    Show();
    Drawing().Calls.clear();
    // Two refreshes are posted before events are processed, yet they give one rebuild and one
    // zoom.
    PostRefreshPage(Page.get());
    PostRefreshPage(Page.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(Drawing().Count("BuildDrawing"), 1u);
    EXPECT_EQ(Drawing().Count("ZoomExtents"), 1u);
}

TEST_F(FassadePage, ViewButtonsTurnZoomAndReset) {
    Show();
    TGrafikViewButtons& Buttons = *Page->PanelCAD3DControls;
    EXPECT_TRUE(Buttons.sbtn3DZoomIn->isEnabled());
    QTest::mouseClick(Buttons.sbtn3DRotateLeft, Qt::LeftButton);
    EXPECT_EQ(Page->Rotation().Position, 2);
    // Nine steps after the click yield eight equal RotateView calls.
    for (int i = 0; i < 9; ++i) Page->Rotation().Step();
    EXPECT_EQ(Drawing().Count("RotateView 1 2.812500"), 8u);

    // Holding zoom-in starts a 20 ms timer; two ticks while it is held zoom twice. After release
    // the timer is stopped, and a further tick adds no zoom.
    QTest::mousePress(Buttons.sbtn3DZoomIn, Qt::LeftButton);
    EXPECT_TRUE(Buttons.TimerZoom->isActive());
    EXPECT_EQ(Buttons.TimerZoom->interval(), 20);
    Buttons.TimerZoomTimer();
    Buttons.TimerZoomTimer();
    QTest::mouseRelease(Buttons.sbtn3DZoomIn, Qt::LeftButton);
    EXPECT_FALSE(Buttons.TimerZoom->isActive());
    Buttons.TimerZoomTimer();
    EXPECT_EQ(Drawing().Count("ZoomIn"), 2u);

    // Reset returns the position to 1 and resets the view.
    QTest::mouseClick(Buttons.sbtn3DRotateOrigin, Qt::LeftButton);
    EXPECT_EQ(Page->Rotation().Position, 1);
    EXPECT_EQ(Drawing().Calls.back(), "ResetView");
    Page->FormMouseWheelDown();
    EXPECT_EQ(Drawing().Calls.back(), "ZoomOut");
}

TEST_F(FassadePage, WithoutADrawingThePageWorksAndTheButtonsAreDisabled) {
    // The page is destroyed first and made again after the factory is replaced, so that the new
    // page gets no drawing.
    Page.reset();
    PageGrafikFactories().Fassade = [](QWidget*, const TRuntimeparameter&, const TDrawingSources&) {
        return nullptr;
    };
    Page = MakeOf<TfrmFassade>();
    Show();
    EXPECT_EQ(Page->Grafik(), nullptr);
    EXPECT_FALSE(Page->PanelCAD3DControls->sbtn3DZoomFit->isEnabled());
    Page->ctgrypnlBelastungExpand(Page->ctgrypnlBekleidung);
    // Without a drawing, typing still stores the value, and the wheel runs with nothing to zoom.
    test::TypeAndLeave(*Page->Field("jvvalidateeditarL"), "150");
    EXPECT_EQ(Geo().GetArL(), 150);
    Page->FormMouseWheelUp();
}

TEST_F(FassadePage, TheAssistantsResultIsStoredOnOkAndTheWindTurnsManualOnCancel) {
    Show();
    // AnswerModal is set before the click, so the modal dialog is answered with OK or Escape once
    // it opens.
    const auto Answer = [](bool Ok) {
        test::AnswerModal<TfrmWindlast>([Ok](TfrmWindlast& Dialog) {
            if (Ok)
                QTest::mouseClick(Dialog.btnOK, Qt::LeftButton);
            else
                QTest::keyClick(&Dialog, Qt::Key_Escape);
        });
    };
    // With OK, manual wind is off and both wind values equal BerechneWindlast's result; with
    // Escape, the wind turns manual.
    Answer(true);
    QTest::mouseClick(Page->btnWindsogassistent, Qt::LeftButton);
    const TWindlast Expected = BerechneWindlast(*Doc);
    EXPECT_FALSE(Doc->Belastung().IsWindManuell());
    EXPECT_DOUBLE_EQ(Doc->Belastung().GetWindsog(), Expected.Suction);
    EXPECT_DOUBLE_EQ(Doc->Belastung().GetWinddruck(), Expected.Pressure);

    Answer(false);
    QTest::mouseClick(Page->btnWindsogassistent, Qt::LeftButton);
    EXPECT_TRUE(Doc->Belastung().IsWindManuell());
}

TEST_F(FassadePage, TranslationFollowsTheLanguage) {
    Show();
    EXPECT_EQ(Page->ctgrypnlBelastung->Caption(), "Load");
    EXPECT_EQ(Page->lblLeftHeader->text(), "Facade design");
    // After switching to German, the header shows resource text 6006 rather than the English
    // caption.
    Session.Resources().SetLanguage(false);
    Page->TranslateUI();
    EXPECT_EQ(Page->lblLeftHeader->text(), QString::fromStdString(Session.Resources().Text(6006)));
    EXPECT_NE(Page->lblLeftHeader->text(), "Facade design");
}

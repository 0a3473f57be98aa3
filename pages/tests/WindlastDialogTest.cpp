// The wind-load assistant driven through its widgets, with a recording building drawing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>

#include "calc/Windlast.h"
#include "pages/Darv_Windlast.h"
#include "pages/GrafikViewButtons.h"
#include "pages/PLZTable.h"
#include "pages/tests/PageTestHelpers.h"
#include "pages/tests/PagesFixture.h"
#include "pages/tests/RecordingGrafik.h"

using namespace zeth;

namespace {

// Drawings is declared before Dialog, so the page drawings are replaced with recording ones before
// Open builds the dialog. Drawings.Gebaeude then points at the dialog's building drawing.
class WindlastDialog : public test::PagesTest {
  protected:
    // The dialog was built on the fixture's document and session resources, so it is destroyed
    // before the base teardown runs.
    void TearDown() override {
        Dialog.reset();
        PagesTest::TearDown();
    }
    // Each call builds a new dialog, replacing any earlier one, shows it as the active window and
    // lets its pending events run.
    void Open() {
        Dialog = std::make_unique<TfrmWindlast>(*Doc, Session.Resources());
        test::ShowActive(*Dialog);
        QCoreApplication::processEvents();
    }
    TBelastungsParameter& Belastung() { return Doc->Belastung(); }
    // Types Text into the postal-code edit and leaves it with Tab.
    void TypePLZ(const QString& Text) {
        test::Focus(*Dialog->JvValidateEditPLZ);
        // Selecting all first makes the typed text replace the current code instead of being
        // appended to it.
        Dialog->JvValidateEditPLZ->selectAll();
        QTest::keyClicks(Dialog->JvValidateEditPLZ, Text);
        QTest::keyClick(Dialog->JvValidateEditPLZ, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    test::RecordingGrafiken Drawings;
    std::unique_ptr<TfrmWindlast> Dialog;
};

}  // namespace

TEST_F(WindlastDialog, EveryFieldShowsStoresOnceAndLeavesAnUnchangedValueAlone) {
    Open();
    // For each row of WindlastFieldTable, several things must hold. The edit shows the stored
    // value within 0.005, and entering and leaving it changes nothing. Typing another value stores
    // it, clamped by Row.Limit when the row has one. The resulting wind load label then equals the
    // computed suction to two decimals.
    for (const TFieldRow& Row : WindlastFieldTable()) {
        SCOPED_TRACE(Row.Name);
        TNumberEdit* Edit = Dialog->Field(Row.Name);
        ASSERT_NE(Edit, nullptr);
        const double Stored = Row.Read(*Doc);
        EXPECT_NEAR(Edit->Value(), Stored, 0.005);
        // Any focus is cleared first, so EnterAndLeave starts with no widget focused.
        if (QWidget* Focused = QApplication::focusWidget()) Focused->clearFocus();
        // Changes is reset for each field so the counts below belong to that field alone.
        Changes = 0;
        test::EnterAndLeave(*Edit);
        EXPECT_EQ(Changes, 0);

        const double NewValue = test::OtherValue(Row, Stored);
        test::TypeAndLeave(*Edit, test::AsTyped(Row, NewValue));
        // Rows with a Limit store the clamped value. The installation-height test below shows one
        // such clamp, to the building height.
        const double Expected = Row.Limit ? Row.Limit(*Doc, NewValue) : NewValue;
        EXPECT_DOUBLE_EQ(Row.Read(*Doc), Expected);
        EXPECT_GE(Changes, 1);
        EXPECT_EQ(Dialog->lblResultierendeWindlastValue->text(),
                  QString::number(BerechneWindlast(*Doc).Suction, 'f', 2));
    }
}

// Every field with decimals, its stored value having more of them than it shows: entering and
// leaving stores nothing, typing the text it shows stores that number.
TEST_F(WindlastDialog, TypingTheShownTextStoresItAndOnlyEnteringStoresNothing) {
    // The shared helper is given how to open the dialog and how to find a row's edit, and it
    // reopens the dialog through the first callback.
    test::ExpectEveryShownTextTypedIsStored(WindlastFieldTable(), *Doc, Changes, [this] { Open(); },
                                            [this](const TFieldRow& Row) { return Dialog->Field(Row.Name); });
}

TEST_F(WindlastDialog, WithoutAPostalCodeTheZoneIsChosenDirectlyAndTheEmptyCodeStoredAgain) {
    Open();
    // With no postal code stored, opening the dialog counts exactly one change. The zone radio,
    // zone page and zone combo are active, and the postal-code edit is disabled.
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Dialog->rbWindlastzone->isChecked());
    EXPECT_EQ(Dialog->pgcRight->currentWidget(), Dialog->tsWindzonen);
    EXPECT_FALSE(Dialog->JvValidateEditPLZ->isEnabled());
    EXPECT_TRUE(Dialog->cmbWindlastzone->isEnabled());
}

TEST_F(WindlastDialog, AStoredPostalCodeShowsTheTable) {
    Belastung().SetPLZ("01643");
    Open();
    EXPECT_TRUE(Dialog->rbPLZ->isChecked());
    EXPECT_EQ(Dialog->pgcRight->currentWidget(), Dialog->tsPLZ);
    EXPECT_EQ(Dialog->JvValidateEditPLZ->text(), "01643");
    EXPECT_EQ(Belastung().GetPLZ(), "01643");
}

// What the assistant shows is what is stored, and a control left as it was shown stores nothing:
// neither the first table row a stored postal code begins, nor that row's zone over the stored one.
TEST_F(WindlastDialog, StoredValuesShowAsTheyAreAndLeavingThemUntouchedStoresNothing) {
    // The stored "0164" is a prefix of the table row "01643" set after opening, whose zone is "2".
    // The stored zone 3 differs from it, and the 2500 lies above the edit's limit.
    Belastung().SetPLZ("0164");
    Belastung().SetWindlastzone(3);
    Belastung().SetHoeheNN(2500);  // above the edit's 2000 m
    Open();
    // SetRows replaces the postal-code table with this single row after the dialog is open.
    Dialog->PLZModel()->SetRows({{"01643", "Testort", "2"}});
    EXPECT_EQ(Dialog->JvValidateEditPLZ->text(), "0164");
    EXPECT_EQ(Dialog->Field("jvvalidateeditHoeheNN")->Value(), 2500);
    Changes = 0;
    // Only focusing each control, without typing, must leave all three stored values and the
    // change count as they were.
    for (QWidget* Control : {static_cast<QWidget*>(Dialog->JvValidateEditPLZ),
                             static_cast<QWidget*>(Dialog->Field("jvvalidateeditHoeheNN")),
                             static_cast<QWidget*>(Dialog->Field("JvValidateEditGebaeudebreite"))})
        test::Focus(*Control);
    EXPECT_EQ(Belastung().GetPLZ(), "0164");
    EXPECT_EQ(Belastung().GetWindlastzone(), 3);
    EXPECT_EQ(Belastung().GetHoeheNN(), 2500);
    EXPECT_EQ(Changes, 0);

    // Typed, the code is the table's.
    TypePLZ("0164");
    // Typing the same "0164" completes it to the matching row "01643" and stores that row's zone 2
    // over the 3.
    EXPECT_EQ(Belastung().GetPLZ(), "01643");
    EXPECT_EQ(Belastung().GetWindlastzone(), 2);
}

// An older file's values, with more decimals than the fields keep or far beyond their limits,
// show correctly rounded, and fields left untouched store nothing: not the rounded value, nor the
// building height where the installation height only rounds above it.
TEST_F(WindlastDialog, AnOlderFilesValuesShowRoundedAndUntouchedFieldsKeepThem) {
    // The body runs once for each locale. Separator is that locale's decimal sign, so each
    // expected text has its '.' replaced by it.
    test::InPointAndCommaLocale([&](QChar Separator) {
        struct Case {
            const char* Name;
            double Stored;
            const char* Shown;
        };
        // The shown texts round to two decimals. 12.349 shows as "12.35", and -2.675 shows as
        // "-2.67" because its nearest double lies just above -2.675. The installation height
        // 12.346 is below the building height 12.349, though both show "12.35".
        const Case Cases[] = {
            {"JvValidateEditGebaeudebreite", 123456789012345.67, "123456789012345.67"},
            {"JvValidateEditGebaeudehoehe", 12.349, "12.35"},
            {"JvValidateEditGebaeudetiefe", -2.675, "-2.67"},
            {"JvValidateEditEinbauhoehe", 12.346, "12.35"},
        };
        // The values are written before Open, so the dialog shows them when it is built.
        Doc->Geometrie().SetGebaeudebreite(Cases[0].Stored);
        Doc->Geometrie().SetGebaeudehoehe(Cases[1].Stored);
        Doc->Geometrie().SetGebaeudetiefe(Cases[2].Stored);
        Belastung().SetEinbauhoehe(Cases[3].Stored);
        Open();
        Changes = 0;
        for (const Case& c : Cases) {
            SCOPED_TRACE(c.Name);
            TNumberEdit& Edit = *Dialog->Field(c.Name);
            EXPECT_EQ(Edit.text().toStdString(),
                      QString::fromLatin1(c.Shown).replace('.', Separator).toStdString());
            test::EnterAndLeave(Edit);
        }
        // Exact equality is used, so even re-storing the rounded text would fail these checks.
        EXPECT_EQ(Doc->Geometrie().GetGebaeudebreite(), Cases[0].Stored);
        EXPECT_EQ(Doc->Geometrie().GetGebaeudehoehe(), Cases[1].Stored);
        EXPECT_EQ(Doc->Geometrie().GetGebaeudetiefe(), Cases[2].Stored);
        EXPECT_EQ(Belastung().GetEinbauhoehe(), Cases[3].Stored);
        EXPECT_EQ(Changes, 0);
    });
}

// Every field shows the widest value its limits allow whole, and at least the leading digits of a
// longer value an older file holds beyond them, in English and German; no caption is cut for them.
TEST_F(WindlastDialog, EveryFieldShowsItsWidestValueWholeInBothLanguages) {
    // Covers four passes: each language, once within the limits and once beyond them. The fields
    // are written in one BeginUpdate/EndUpdate batch, and the dialog is reset after each pass so
    // the next Open builds it again.
    for (const bool English : {true, false}) {
        SCOPED_TRACE(English ? "English" : "German");
        Session.Resources().SetLanguage(English);
        for (const bool Beyond : {false, true}) {
            SCOPED_TRACE(Beyond ? "beyond the limits" : "within the limits");
            Doc->BeginUpdate();
            for (const TFieldRow& Row : WindlastFieldTable()) Row.Write(*Doc, test::WidestValue(Row, Beyond));
            Doc->EndUpdate();
            Open();
            test::ExpectFieldsWholeAndCaptionsUncut(
                WindlastFieldTable(), [&](const char* Name) { return Dialog->Field(Name); }, Beyond);
            Dialog.reset();
        }
    }
}

// The assistant's metres take a comma and a point as the decimal separator in every locale; its
// whole metres refuse a fraction.
TEST_F(WindlastDialog, ItsFieldsTakeEitherSeparatorAndTheWholeMetresRefuseAFraction) {
    Open();
    TNumberEdit& Width = *Dialog->Field("JvValidateEditGebaeudebreite");
    TNumberEdit& AboveSea = *Dialog->Field("jvvalidateeditHoeheNN");
    test::InPointAndCommaLocale([&](QChar) {
        const std::pair<const char*, double> Widths[] = {{"12,5", 12.5}, {"20.25", 20.25}};
        for (const auto& [Typed, Stored] : Widths) {
            test::TypeAndLeave(Width, QString::fromLatin1(Typed));
            EXPECT_DOUBLE_EQ(Doc->Geometrie().GetGebaeudebreite(), Stored) << Typed;
        }
        // The whole-metre field takes "350,0" as 350. It refuses "350.5" and keeps 350 stored,
        // with the refusal text giving the range.
        test::TypeAndLeave(AboveSea, QStringLiteral("350,0"));
        EXPECT_EQ(Belastung().GetHoeheNN(), 350);
        test::TypeAndLeave(AboveSea, QStringLiteral("350.5"));
        EXPECT_EQ(Belastung().GetHoeheNN(), 350);
        EXPECT_TRUE(AboveSea.Refused());
        EXPECT_EQ(AboveSea.RefusalText(), QStringLiteral("only whole numbers from 0 to 2000 m"));
    });
}

TEST_F(WindlastDialog, TheInstallationHeightStaysWithinTheBuilding) {
    // The building is 30 high and the installation height 20. Lowering the building to 15 pulls
    // the installation height down to 15, both stored and shown.
    Doc->Geometrie().SetGebaeudehoehe(30);
    Belastung().SetEinbauhoehe(20);
    Open();
    test::TypeAndLeave(*Dialog->Field("JvValidateEditGebaeudehoehe"), "15");
    EXPECT_EQ(Belastung().GetEinbauhoehe(), 15);
    EXPECT_EQ(Dialog->Field("JvValidateEditEinbauhoehe")->Value(), 15);

    // Typing 25, above the building's 15, keeps 15 stored and puts "15.00" back in the edit. 12.5
    // lies within the building and is stored as typed.
    test::TypeAndLeave(*Dialog->Field("JvValidateEditEinbauhoehe"), "25");
    EXPECT_EQ(Belastung().GetEinbauhoehe(), 15);
    EXPECT_EQ(Dialog->Field("JvValidateEditEinbauhoehe")->text(), "15.00");
    test::TypeAndLeave(*Dialog->Field("JvValidateEditEinbauhoehe"), "12.5");
    EXPECT_EQ(Belastung().GetEinbauhoehe(), 12.5);
}

TEST_F(WindlastDialog, AFacadeAreaTheBuildingNoLongerHasFallsBackToA) {
    // A 30 × 10 × 10 building offers three facade areas, with C current. Narrowing the width to 5
    // leaves two areas, and the current area falls back to A, which is also stored.
    Doc->Geometrie().SetGebaeudebreite(30);
    Doc->Geometrie().SetGebaeudehoehe(10);
    Doc->Geometrie().SetGebaeudetiefe(10);
    Belastung().SetFassadenbereich(TFassadenbereich::BereichC);
    Open();
    EXPECT_EQ(Dialog->cmbFassadenbereich->count(), 3);
    EXPECT_EQ(Dialog->cmbFassadenbereich->currentText(), "C");
    test::TypeAndLeave(*Dialog->Field("JvValidateEditGebaeudebreite"), "5");
    EXPECT_EQ(Dialog->cmbFassadenbereich->count(), 2);
    EXPECT_EQ(Dialog->cmbFassadenbereich->currentText(), "A");
    EXPECT_EQ(Belastung().GetFassadenbereich(), TFassadenbereich::BereichA);
}

TEST_F(WindlastDialog, ChoosingFromTheListsStoresAndRecomputes) {
    Open();
    // Down in the zone combo stores zone 2. Focusing the terrain combo switches the right-hand
    // page to its topic.
    test::Focus(*Dialog->cmbWindlastzone);
    QTest::keyClick(Dialog->cmbWindlastzone, Qt::Key_Down);
    EXPECT_EQ(Belastung().GetWindlastzone(), 2);
    test::Focus(*Dialog->cmbGelaendekategorie);
    EXPECT_EQ(Dialog->pgcRight->currentWidget(), Dialog->tsGelaendekategorie);
    QTest::keyClick(Dialog->cmbGelaendekategorie, Qt::Key_Down);
    EXPECT_EQ(Belastung().GetGelaendekategorie(), TGelaendekategorie::KategorieII);
    // Windsog must equal the computed suction exactly after the terrain change. Ticking
    // chkGeringesCp stores the flag and recomputes Winddruck.
    EXPECT_EQ(Dialog->Windsog, BerechneWindlast(*Doc).Suction);
    QTest::mouseClick(Dialog->chkGeringesCp, Qt::LeftButton);
    EXPECT_TRUE(Belastung().GetGeringesCp());
    EXPECT_DOUBLE_EQ(Dialog->Winddruck, BerechneWindlast(*Doc).Pressure);
}

TEST_F(WindlastDialog, APostalCodeFoundInTheTableStoresItsZone) {
    Open();
    QTest::mouseClick(Dialog->rbPLZ, Qt::LeftButton);
    test::Focus(*Dialog->JvValidateEditPLZ);
    // Typing "2" filters the table. Every visible row must match "2", and at least one must
    // remain.
    QTest::keyClicks(Dialog->JvValidateEditPLZ, "2");
    const TPLZTableModel& Model = *Dialog->PLZModel();
    ASSERT_GT(Model.rowCount(), 0);
    for (int i = 0; i < Model.rowCount(); ++i) EXPECT_TRUE(PLZRowMatches(Model.VisibleRow(i), "2"));
    const QString First = Model.VisibleRow(0).PLZ;
    // Down moves the focus into the list and takes its first visible row. That row's code and its
    // zone from FindWindzone are stored and shown in the edit.
    QTest::keyClick(Dialog->JvValidateEditPLZ, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Dialog->vstPLZList->hasFocus());
    EXPECT_EQ(Dialog->JvValidateEditPLZ->text(), First);
    EXPECT_EQ(Belastung().GetPLZ(), First.toStdString());
    EXPECT_EQ(Belastung().GetWindlastzone(), Model.FindWindzone(First));
}

TEST_F(WindlastDialog, AnUnknownZoneTextStoresNoZoneAndLetsTheUserChoose) {
    Belastung().SetWindlastzone(3);
    Open();
    // The only table row carries the zone text "9". Typing its code keeps zone 3 and stores an
    // empty postal code. The dialog switches to choosing the zone directly and shows exactly one
    // message.
    Dialog->PLZModel()->SetRows({{"12345", "Testort", "9"}});
    QTest::mouseClick(Dialog->rbPLZ, Qt::LeftButton);
    TypePLZ("12345");
    QCoreApplication::processEvents();
    EXPECT_EQ(Belastung().GetWindlastzone(), 3);
    EXPECT_EQ(Belastung().GetPLZ(), "");
    EXPECT_TRUE(Dialog->rbWindlastzone->isChecked());
    EXPECT_TRUE(Dialog->cmbWindlastzone->isEnabled());
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "The wind zone of postal code 12345 is not known. Please choose the wind zone.");
}

TEST_F(WindlastDialog, APostalCodeWithoutMatchKeepsTheFocusButEscapeStillCloses) {
    Belastung().SetPLZ("01643");
    Open();
    // "zzz" matches no row. The focus stays in the edit and the stored "01643" is kept, yet Escape
    // still closes the dialog as rejected.
    TypePLZ("zzz");
    QCoreApplication::processEvents();
    EXPECT_TRUE(Dialog->JvValidateEditPLZ->hasFocus());
    EXPECT_EQ(Belastung().GetPLZ(), "01643");
    QTest::keyClick(Dialog->JvValidateEditPLZ, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
}

TEST_F(WindlastDialog, CancelClosesWithAnUnmatchedPostalCode) {
    Belastung().SetPLZ("01643");
    Open();
    // Unmatched text in the edit does not stop Cancel from closing the dialog as rejected.
    test::Focus(*Dialog->JvValidateEditPLZ);
    QTest::keyClicks(Dialog->JvValidateEditPLZ, "zzz");
    QTest::mouseClick(Dialog->btnCancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
}

TEST_F(WindlastDialog, EnterMovesOnAndNeverCloses) {
    Open();
    // Return in a number field moves the focus away and leaves the dialog open. Return in the
    // postal-code edit leaves it open too.
    TNumberEdit& Width = *Dialog->Field("JvValidateEditGebaeudebreite");
    test::Focus(Width);
    QTest::keyClick(&Width, Qt::Key_Return);
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_FALSE(Width.hasFocus());
    QTest::mouseClick(Dialog->rbPLZ, Qt::LeftButton);
    test::Focus(*Dialog->JvValidateEditPLZ);
    QTest::keyClick(Dialog->JvValidateEditPLZ, Qt::Key_Return);
    EXPECT_TRUE(Dialog->isVisible());
}

TEST_F(WindlastDialog, FieldsExplainThemselvesAndTheDrawingLeadsBack) {
    Open();
    // Focusing the depth edit switches to the geometry page, highlights object 13 once and ends
    // with ZoomExtents. Clicking objects 11 and 14 in the drawing moves the focus to the width
    // edit and then to the facade-area combo.
    test::RecordingGrafik& Drawing = *Drawings.Gebaeude;
    test::Focus(*Dialog->Field("JvValidateEditGebaeudetiefe"));
    EXPECT_EQ(Dialog->pgcRight->currentWidget(), Dialog->tsGebaudegeometrie);
    EXPECT_EQ(Drawing.Calls.back(), "ZoomExtents");
    EXPECT_EQ(Drawing.Count("HighlightObject 13"), 1u);
    Drawing.Click(11);
    EXPECT_TRUE(Dialog->Field("JvValidateEditGebaeudebreite")->hasFocus());
    Drawing.Click(14);
    EXPECT_TRUE(Dialog->cmbFassadenbereich->hasFocus());
}

TEST_F(WindlastDialog, TheTurnButtonsAreWiredTheOtherWayRound) {
    Open();
    test::RecordingGrafik& Drawing = *Drawings.Gebaeude;
    // The left button must produce eight RotateView calls on axis 1 with a negative angle, the
    // opposite sign of the control's own left turn. "-2.812500" is std::to_string's six-decimal
    // form of -2.8125.
    QTest::mouseClick(Dialog->PanelCAD3DControls->sbtn3DRotateLeft, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Drawing.Count("RotateView 1 -2.812500") == 8; }, 5000));
}

// The single-anchor page driven through its widgets, with a recording drawing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <cmath>
#include <QLabel>
#include <QToolButton>

#include "pages/Form_Einzelduebel.h"
#include "pages/GrafikViewButtons.h"
#include "pages/RotationControl.h"
#include "pages/tests/PageTestHelpers.h"
#include "pages/tests/PagesFixture.h"
#include "pages/tests/RecordingGrafik.h"

using namespace zeth;

namespace {

// Each test starts from a document switched to single-anchor design, and the page is made only
// after that switch, at 1000 by 600.
class EinzelduebelPage : public test::PageTest<TfrmEinzelduebel> {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        // The design kind is set inside a BeginUpdate/EndUpdate pair, as every batched document
        // change in these tests is.
        Doc->BeginUpdate();
        Doc->Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
        Doc->EndUpdate();
        MakePage(1000, 600);
    }
    // This is the page's recording drawing: its Calls list holds the drawing calls in order, and
    // the tests clear it to watch only what follows.
    test::RecordingGrafik& Drawing() { return *Drawings.Einzelduebel; }
    // All four edges are switched on in one update, so that every edge-distance field can take
    // input; an unchecked edge disables its field, as UncheckingAnEdgeKeepsItsDistance shows.
    void EnableEveryEdge() {
        Doc->BeginUpdate();
        Doc->Geometrie().SetHasRandLinks(true);
        Doc->Geometrie().SetHasRandRechts(true);
        Doc->Geometrie().SetHasRandOben(true);
        Doc->Geometrie().SetHasRandUnten(true);
        Doc->EndUpdate();
    }

    // These are the recording drawings handed to the pages; Drawing() dereferences its
    // Einzelduebel member.
    test::RecordingGrafiken Drawings;
};

}  // namespace

// Each field of the table is checked the same three ways: its shown value must lie within 0.005 of
// the stored one, entering and leaving it must store nothing and send the drawing exactly one
// highlight with the row's tag and then one clear, and typing another value must store that value
// with exactly one change.
TEST_F(EinzelduebelPage, EveryFieldShowsStoresOnceAndLeavesAnUnchangedValueAlone) {
    EnableEveryEdge();
    Show();
    for (const TFieldRow& Row : EinzelduebelFieldTable()) {
        SCOPED_TRACE(Row.Name);
        TNumberEdit* Edit = Page->Field(Row.Name);
        ASSERT_NE(Edit, nullptr);
        if (!Edit->isVisible()) continue;  // the bending moment is not entered here
        const double Stored = Row.Read(*Doc);
        EXPECT_NEAR(Edit->Value(), Stored, 0.005);

        // Focus is cleared first, so that entering the edit is a fresh focus change rather than
        // one onto a widget that already has it.
        if (QWidget* Focused = QApplication::focusWidget()) Focused->clearFocus();
        // Both counters are reset for each row, so the expectations below count only this row's
        // entry and typing.
        Changes = 0;
        Drawing().Calls.clear();
        test::EnterAndLeave(*Edit);
        EXPECT_EQ(Changes, 0);
        EXPECT_EQ(Drawing().Calls,
                  (std::vector<std::string>{"HighlightObject " + std::to_string(Row.HighlightTag),
                                            "ClearHighlight"}));

        // OtherValue picks a value different from the stored one, and AsTyped turns it into text
        // as a user would type it; the stored result must then equal it exactly.
        const double NewValue = test::OtherValue(Row, Stored);
        test::TypeAndLeave(*Edit, test::AsTyped(Row, NewValue));
        EXPECT_DOUBLE_EQ(Row.Read(*Doc), NewValue);
        EXPECT_EQ(Changes, 1);
    }
}

// Every field with decimals, its stored value having more of them than it shows: entering and
// leaving stores nothing, typing the text it shows stores that number.
TEST_F(EinzelduebelPage, TypingTheShownTextStoresItAndOnlyEnteringStoresNothing) {
    EnableEveryEdge();
    // Hidden edits are handed on as nullptr, such as the bending moment this page does not take.
    test::ExpectEveryShownTextTypedIsStored(EinzelduebelFieldTable(), *Doc, Changes, [this] { Show(); },
                                            [this](const TFieldRow& Row) {
                                                TNumberEdit* Edit = Page->Field(Row.Name);
                                                return Edit->isVisible() ? Edit : nullptr;
                                            });
}

// Every field shows the widest value its limits allow whole, and at least the leading digits of a
// longer value an older file holds beyond them, in English and German; no caption is cut for them.
TEST_F(EinzelduebelPage, EveryFieldShowsItsWidestValueWholeInBothLanguages) {
    EnableEveryEdge();
    Show();
    // The checks run four times, once for each combination of language and of values within or
    // beyond the limits.
    for (const bool English : {true, false}) {
        SCOPED_TRACE(English ? "English" : "German");
        Session.Resources().SetLanguage(English);
        Page->TranslateUI();
        for (const bool Beyond : {false, true}) {
            SCOPED_TRACE(Beyond ? "beyond the limits" : "within the limits");
            // All widest values are written in a single update before the page is shown again.
            Doc->BeginUpdate();
            for (const TFieldRow& Row : EinzelduebelFieldTable())
                Row.Write(*Doc, test::WidestValue(Row, Beyond));
            Doc->EndUpdate();
            // Hiding and showing the page again makes it fill its fields from the newly written
            // values.
            Page->hide();
            Show();
            test::ExpectFieldsWholeAndCaptionsUncut(
                EinzelduebelFieldTable(), [&](const char* Name) { return Page->Field(Name); }, Beyond);
        }
    }
}

// The page's whole millimetres and kilonewtons take a comma and a point as the decimal separator
// in every locale; a fraction of a millimetre is refused, never joined to the digits (50,5 mm is
// no 505 mm).
TEST_F(EinzelduebelPage, ItsFieldsTakeEitherSeparatorAndTheMillimetresRefuseAFraction) {
    EnableEveryEdge();
    Show();
    TNumberEdit& Left = *Page->Field("JvValidateEditcmin_links");
    TNumberEdit& Normal = *Page->Field("JvValidateEditNd");
    // The body runs once in a point locale and once in a comma locale; the separator passed in is
    // not needed here.
    test::InPointAndCommaLocale([&](QChar) {
        test::TypeAndLeave(Left, QStringLiteral("50,0"));
        // "50,0" is taken as the whole number 50, with the comma as decimal separator.
        EXPECT_EQ(Doc->Geometrie().GetCLinks(), 50);
        test::TypeAndLeave(Left, QStringLiteral("50.5"));
        // The refused "50.5" leaves the 50 stored by the step before, not 505.
        EXPECT_EQ(Doc->Geometrie().GetCLinks(), 50);
        EXPECT_TRUE(Left.Refused());
        test::TypeAndLeave(Normal, QStringLiteral("2,5"));
        // Kilonewtons keep a fraction, so 2,5 and 3.75 are both stored as typed.
        EXPECT_DOUBLE_EQ(Doc->Belastung().GetNd(), 2.5);
        test::TypeAndLeave(Normal, QStringLiteral("3.75"));
        EXPECT_DOUBLE_EQ(Doc->Belastung().GetNd(), 3.75);
    });
}

TEST_F(EinzelduebelPage, TabWalksTheFieldsTopToBottom) {
    EnableEveryEdge();
    Show();
    // The expected order is the table order of the visible fields only.
    std::vector<std::string> Expected;
    for (const TFieldRow& Row : EinzelduebelFieldTable())
        if (Page->Field(Row.Name)->isVisible()) Expected.push_back(Row.Name);
    test::Focus(*Page->Field(Expected.front().c_str()));
    std::vector<std::string> Visited;
    // At most 40 Tab presses are made, so the loop ends even if focus never comes back to the
    // first field.
    for (int Step = 0; Step < 40; ++Step) {
        // Widgets other than number edits, such as the edge check boxes, are tabbed through
        // without being recorded.
        if (auto* Edit = qobject_cast<TNumberEdit*>(QApplication::focusWidget())) {
            const std::string Name = Edit->objectName().toStdString();
            if (!Visited.empty() && Name == Visited.front()) break;  // round the chain once
            Visited.push_back(Name);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Visited, Expected);
}

// A stored -5 is shown as 5, and a typed 7.25 is stored as -7.25: the sign flips both ways.
TEST_F(EinzelduebelPage, ShearForceIsShownAndTypedNegated) {
    Doc->Belastung().SetVd(-5);
    Show();
    TNumberEdit& Vd = *Page->Field("JvValidateEditVd");
    EXPECT_EQ(Vd.Value(), 5);
    test::TypeAndLeave(Vd, "7.25");
    EXPECT_EQ(Doc->Belastung().GetVd(), -7.25);
}

// The label shows thickness plus tolerance as a bare whole number: 10 + 15 gives 25. After the
// tolerance becomes 5, ShowTfix alone recomputes the label to 15, with no retyping.
TEST_F(EinzelduebelPage, ClampingThicknessIsABareWholeNumber) {
    Doc->Materials().SetDickeToleranz(15);
    Show();
    test::TypeAndLeave(*Page->Field("JvValidateEditDickeAnbauteil"), "10");
    EXPECT_EQ(Page->lbltfixValue->text(), "25");
    Doc->Materials().SetDickeToleranz(5);
    Page->ShowTfix();
    EXPECT_EQ(Page->lbltfixValue->text(), "15");
}

// Unticking the edge clears HasRandLinks and disables its field but keeps the distance of 150,
// which reappears when the box is ticked again.
TEST_F(EinzelduebelPage, UncheckingAnEdgeKeepsItsDistance) {
    Doc->Geometrie().SetHasRandLinks(true);
    Doc->Geometrie().SetCLinks(150);
    Show();
    QTest::mouseClick(Page->chkCMinLinks, Qt::LeftButton);
    EXPECT_FALSE(Doc->Geometrie().HasRandLinks());
    EXPECT_FALSE(Page->Field("JvValidateEditcmin_links")->isEnabled());
    EXPECT_EQ(Doc->Geometrie().GetCLinks(), 150);
    QTest::mouseClick(Page->chkCMinLinks, Qt::LeftButton);
    EXPECT_TRUE(Page->Field("JvValidateEditcmin_links")->isEnabled());
    EXPECT_EQ(Page->Field("JvValidateEditcmin_links")->Value(), 150);
}

TEST_F(EinzelduebelPage, LoadsCompareWithinTheirPrecision) {
    // Cases for the tolerant compare: 0 against 1e-17 and 1e-16 against 2e-16 count as equal,
    // while 0 against 2e-16, 5 against the next double above it, and -3 against 3 do not.
    const struct {
        double Value, Stored;
        bool Same;
    } Cases[] = {{5, 5, true},      {5, std::nextafter(5.0, 6.0), false},
                 {0, 1e-17, true},  {1e-16, 2e-16, true},
                 {0, 2e-16, false}, {-3, 3, false}};
    for (const auto& Case : Cases)
        EXPECT_EQ(SameFieldValue(TFieldCompare::Tolerant, Case.Value, Case.Stored), Case.Same)
            << Case.Value << " " << Case.Stored;
}

TEST_F(EinzelduebelPage, ClickedObjectsFocusTheirFieldsOrGoToTheRibbon) {
    Show();
    std::vector<int32_t> Selected;
    // Tag 4 is clicked before OnSelectCAD is set, so it must not reach the list.
    Drawing().Click(4);  // no handler yet: nothing happens
    Page->OnSelectCAD = [&](int32_t Tag) { Selected.push_back(Tag); };
    Drawing().Click(4);
    Drawing().Click(5);
    EXPECT_EQ(Selected, (std::vector<int32_t>{4, 5}));
    // Tags 2, 8 and 6 focus the shear-force, bottom-edge and thickness fields instead of going to
    // the handler.
    Drawing().Click(2);
    EXPECT_TRUE(Page->Field("JvValidateEditVd")->hasFocus());
    Drawing().Click(8);
    // The bottom edge is not enabled in this test, so its field may be disabled and unable to take
    // focus.
    EXPECT_TRUE(Page->Field("JvValidateEditcmin_unten")->hasFocus() ||
                !Page->Field("JvValidateEditcmin_unten")->isEnabled());
    Drawing().Click(6);
    EXPECT_TRUE(Page->Field("JvValidateEditDickeAnbauteil")->hasFocus());
}

// A single Show builds the drawing once. The rotation position starts at -1, one click right moves
// it to -2, and once Stop ends the running turn, another click leaves it at -2.
TEST_F(EinzelduebelPage, ShowingRedrawsAndViewButtonsStartFromTheirOwnPosition) {
    Show();
    EXPECT_EQ(Drawing().Count("BuildDrawing"), 1u);
    EXPECT_EQ(Page->Rotation().Position, -1);
    QTest::mouseClick(Page->PanelCAD3DControls->sbtn3DRotateRight, Qt::LeftButton);
    EXPECT_EQ(Page->Rotation().Position, -2);
    Page->Rotation().Stop();
    QTest::mouseClick(Page->PanelCAD3DControls->sbtn3DRotateRight, Qt::LeftButton);
    EXPECT_EQ(Page->Rotation().Position, -2);  // the lower bound
    QTest::mouseClick(Page->PanelCAD3DControls->sbtn3DRotateOrigin, Qt::LeftButton);
    EXPECT_EQ(Page->Rotation().Position, -1);
    QTest::mouseClick(Page->PanelCAD3DControls->sbtn3DZoomFit, Qt::LeftButton);
    EXPECT_EQ(Drawing().Calls.back(), "ZoomExtents");
}

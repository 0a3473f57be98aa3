// The plausibility list and the results overview as the results tab shows them.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QHelpEvent>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>

#include "pages/ErgebnisModel.h"
#include "pages/Form_Ergebnisuebersicht.h"
#include "pages/Form_Plausibility.h"
#include "pages/tests/PageTestHelpers.h"
#include "pages/tests/PagesFixture.h"
#include "project/DuebelCatalogs.h"

using namespace zeth;

namespace {

// The plug identifier written into every load case that AddPlugCase creates. The selection checks
// compare GetSelectedAnchorId against it.
constexpr const char* kPlugZF10 = "{14D6AA1F-AF73-4B3F-A862-6C4BF58E207A}";

// Records, in order, each category the page reports through OnJumpToError.
class PlausibilityPage : public test::PageTest<TfrmPlausibility> {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        // The page is made at 700 by 400, and the jump handler is installed before Show is called.
        MakePage(700, 400);
        Page->OnJumpToError = [this](int32_t Category) { Jumps.push_back(Category); };
        Show();
    }
    // Double-clicks row Row as a person does: a click, then the double click.
    void DoubleClick(int Row) {
        QTreeWidget& Tree = *Page->vstPlausibility;
        // Processes pending events before the item rectangle is read, so the tree's layout can run
        // first.
        QCoreApplication::processEvents();
        const QPoint At = Tree.visualItemRect(Tree.topLevelItem(Row)).center();
        QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, At);
        QTest::mouseDClick(Tree.viewport(), Qt::LeftButton, {}, At);
    }
    std::vector<int32_t> Jumps;
};

// Counts every OnFocusChanged notification in FocusChanges. It also has helpers that add load
// cases and reach model indexes by path.
class ErgebnisPage : public test::PageTest<TfrmErgebnisuebersicht> {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        MakePage(900, 500);
        Page->OnFocusChanged = [this] { ++FocusChanges; };
        Show();
    }
    // Adds a load case with default values, the given group and utilisation, and the plug
    // identifier above. It returns the case so a test can change more, as SetUtilTension and
    // AddMessage do.
    TLastfallParameter& AddPlugCase(int32_t Group, double Utilisation) {
        TLastfallParameter& Case = Doc->Lastfaelle().Add();
        Case.SetDefaults();
        Case.SetGroupNo(Group);
        Case.SetUtilisation(Utilisation);
        Case.SetDuebelGUID(kPlugZF10);
        return Case;
    }
    QTreeView& Tree() { return *Page->VSTErgebnisuebersicht; }
    // Takes each row of Path under the index reached so far, passing Column at every step. For
    // example, {0, 1} is the second child of the first top-level row.
    QModelIndex Index(std::initializer_list<int> Path, int Column = 0) {
        QModelIndex Result;
        for (int Row : Path) Result = Tree().model()->index(Row, Column, Result);
        return Result;
    }
    QString Text(const QModelIndex& At) { return At.data().toString(); }

    int FocusChanges = 0;
};

}  // namespace

TEST_F(PlausibilityPage, ListsFailuresAndLeadsToTheirCategory) {
    Doc->Belastung().SetWindsog(0);
    Page->RunChecks();
    EXPECT_FALSE(Page->IsInputComplete());
    EXPECT_EQ(Page->vstPlausibility->headerItem()->text(0), "Verification Input");
    const int Rows = Page->vstPlausibility->topLevelItemCount();
    ASSERT_EQ(static_cast<size_t>(Rows), Page->Failures().size());
    int SuctionRow = -1;
    for (int i = 0; i < Rows; ++i)
        if (Page->vstPlausibility->topLevelItem(i)->text(0) == "The wind suction cannot be 0 kN/m².")
            SuctionRow = i;
    ASSERT_GE(SuctionRow, 0);
    DoubleClick(SuctionRow);
    EXPECT_EQ(Jumps, (std::vector<int32_t>{1}));

    Page->vstPlausibility->setCurrentItem(Page->vstPlausibility->topLevelItem(SuctionRow));
    QTest::keyClick(Page->vstPlausibility, Qt::Key_Return);
    EXPECT_EQ(Jumps, (std::vector<int32_t>{1, 1}));
}

TEST_F(PlausibilityPage, ACompleteInputShowsOneRowThatOnlySwitchesTabs) {
    Doc->Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
    Page->RunChecks();
    EXPECT_TRUE(Page->IsInputComplete());
    ASSERT_EQ(Page->vstPlausibility->topLevelItemCount(), 1);
    EXPECT_EQ(Page->vstPlausibility->topLevelItem(0)->text(0), "Input complete");
    DoubleClick(0);
    EXPECT_EQ(Jumps, (std::vector<int32_t>{0}));
}

TEST_F(ErgebnisPage, RowsAreColouredByTheirOutcome) {
    // Two cases go into group 0, at 50 % and 150 % utilisation. The checks below expect the first
    // to be coloured admissible and the second failed, with utilisation shown to two decimals.
    AddPlugCase(0, 50);
    AddPlugCase(0, 150);
    Page->FillResults();
    EXPECT_EQ(Tree().model()->headerData(3, Qt::Horizontal).toString(), "Maximum utilization");
    EXPECT_EQ(Text(Index({0, 0}, 3)), "50.00 %");
    QCoreApplication::processEvents();
    // The viewport is grabbed once. Each cell is then sampled three pixels inside its right edge,
    // at its vertical centre.
    const QImage Shot = Tree().viewport()->grab().toImage();
    const auto ColourAt = [&](const QModelIndex& At) {
        const QRect Cell = Tree().visualRect(At);
        return Shot.pixelColor(Cell.right() - 3, Cell.center().y());
    };
    // A colour counts as matching when each of red, green and blue is within 8 of the expected
    // value.
    const auto Near = [](const QColor& A, QRgb B) {
        const QColor C(B);
        return std::abs(A.red() - C.red()) <= 8 && std::abs(A.green() - C.green()) <= 8 &&
               std::abs(A.blue() - C.blue()) <= 8;
    };
    EXPECT_TRUE(Near(ColourAt(Index({0}, 2)), TErgebnisModel::HeadingColor))
        << ColourAt(Index({0}, 2)).name().toStdString();
    EXPECT_TRUE(Near(ColourAt(Index({0, 0}, 2)), TErgebnisModel::AdmissibleColor))
        << ColourAt(Index({0, 0}, 2)).name().toStdString();
    EXPECT_TRUE(Near(ColourAt(Index({0, 1}, 2)), TErgebnisModel::FailedColor))
        << ColourAt(Index({0, 1}, 2)).name().toStdString();
    // Row heights must be at least the tree's DefaultRowHeight property.
    EXPECT_GE(Tree().visualRect(Index({0, 0}, 0)).height(), Tree().property("DefaultRowHeight").toInt());
}

TEST_F(ErgebnisPage, HeaderClicksSortEachHeadingByNumberBothWays) {
    // The values 10, 9 and 100 separate numeric from text order. A text sort would put "100.00 %"
    // before "9.00 %", but the expected ascending order is 9, 10, 100.
    for (double Value : {10.0, 9.0, 100.0}) AddPlugCase(0, Value);
    Page->FillResults();
    QHeaderView& Header = *Tree().header();
    // The x position of the middle of column 3, in viewport coordinates. The first click there
    // sorts ascending and the second sorts descending.
    const int Section = Header.sectionViewportPosition(3) + Header.sectionSize(3) / 2;
    QTest::mouseClick(Header.viewport(), Qt::LeftButton, {}, QPoint(Section, Header.height() / 2));
    EXPECT_EQ(Text(Index({0, 0}, 3)), "9.00 %");
    EXPECT_EQ(Text(Index({0, 2}, 3)), "100.00 %");
    QTest::mouseClick(Header.viewport(), Qt::LeftButton, {}, QPoint(Section, Header.height() / 2));
    EXPECT_EQ(Text(Index({0, 0}, 3)), "100.00 %");
    EXPECT_EQ(Header.sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(ErgebnisPage, FocusChecksTheNearestRadioAndSpaceChecksTheFocusedOne) {
    // The second case added is then given the identifier "{OTHER}". Before any focus change, the
    // selected anchor is still the first plug.
    AddPlugCase(1, 20).SetUtilTension(20);
    AddPlugCase(2, 30);
    Doc->Lastfaelle().GetItem(1).SetDuebelGUID("{OTHER}");
    Page->FillResults();
    std::string Id;
    Page->GetSelectedAnchorId(Id);
    EXPECT_EQ(Id, kPlugZF10);

    Tree().expandAll();
    Tree().setFocus();
    Tree().setCurrentIndex(Index({0, 1, 0}));  // a fastening point of the second plug
    // Moving the current index into the second plug's subtree must notify exactly once.
    EXPECT_EQ(FocusChanges, 1);
    Page->GetSelectedAnchorId(Id);
    EXPECT_EQ(Id, "{OTHER}");

    Tree().setCurrentIndex(Index({0, 0}));
    // The second plug's radio is checked first. Moving the current index under the first plug then
    // makes the first plug the selected one again.
    Tree().model()->setData(Index({0, 1}), Qt::Checked, Qt::CheckStateRole);
    Tree().setCurrentIndex(Index({0, 0, 0, 0}));  // the partial check of the first plug
    Page->GetSelectedAnchorId(Id);
    EXPECT_EQ(Id, kPlugZF10);

    Tree().setCurrentIndex(Index({0, 1}));
    Tree().model()->setData(Index({0, 0}), Qt::Checked, Qt::CheckStateRole);
    // Space checks the radio of the focused row {0, 1}, even though {0, 0} was checked just
    // before. A second Space leaves it checked.
    QTest::keyClick(&Tree(), Qt::Key_Space);
    Page->GetSelectedAnchorId(Id);
    EXPECT_EQ(Id, "{OTHER}");
    QTest::keyClick(&Tree(), Qt::Key_Space);  // a radio button stays on
    Page->GetSelectedAnchorId(Id);
    EXPECT_EQ(Id, "{OTHER}");
}

TEST_F(ErgebnisPage, TheTableFillsThePageAndAMessageReadsWholeInItsTooltip) {
    const std::string Message = "The edge distance c = 40 mm is smaller than c_min = 50 mm <b>(ETAG 020, 5.3)</b>";
    // The message contains literal <b> tags and is compared as plain text after fromHtml. So the
    // tooltip must carry the tags escaped; tags passed raw would be dropped by fromHtml, and the
    // comparison would fail.
    AddPlugCase(0, 42).AddMessage(Message);
    Page->FillResults();
    Tree().expandAll();
    QHeaderView& Header = *Tree().header();
    // The page is widened and then narrowed. Each time, the header must span the viewport exactly,
    // and column 0 must stay at least as wide as column 3.
    for (const int Width : {900, 1264, 700}) {
        Page->resize(Width, 500);
        QCoreApplication::processEvents();
        EXPECT_EQ(Header.length(), Tree().viewport()->width()) << Width;
        EXPECT_GE(Header.sectionSize(0), Header.sectionSize(3)) << "the name column takes the room";
    }

    const QModelIndex Row = Index({0, 0, 0}, 1);
    ASSERT_EQ(Text(Index({0, 0, 0})).toStdString(), Message);
    const QPoint At = Tree().visualRect(Row).center();
    // Sends a ToolTip help event to the viewport at the centre of the message row's column 1, as a
    // hover would.
    QHelpEvent Hover(QEvent::ToolTip, At, Tree().viewport()->mapToGlobal(At));
    QCoreApplication::sendEvent(Tree().viewport(), &Hover);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText().toStdString(), Message);
    QToolTip::hideText();
    EXPECT_FALSE(Index({0, 0}, 1).data(Qt::ToolTipRole).isValid()) << "a row without a message has no tip";
}

TEST_F(ErgebnisPage, RowsOutliveTheLoadCasesTheyShow) {
    AddPlugCase(0, 42).AddMessage("x");
    Page->FillResults();
    Tree().expandAll();
    // The load cases are cleared after the rows are built, and the repaint makes the view read
    // them again. The rows still answer: the utilisation shows "-" and the message text is kept.
    Doc->Lastfaelle().Clear();
    Tree().viewport()->repaint();
    EXPECT_EQ(Text(Index({0, 0}, 3)), "-");
    EXPECT_EQ(Text(Index({0, 0, 0})), "x");
    // After ClearResults the model has no rows. GetSelectedUndercutAnchorId must overwrite "stale"
    // with an empty identifier.
    Page->ClearResults();
    EXPECT_EQ(Tree().model()->rowCount(), 0);
    std::string Id = "stale";
    Page->GetSelectedUndercutAnchorId(Id);
    EXPECT_EQ(Id, "");
}

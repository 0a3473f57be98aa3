// The cladding catalog editor: sorting, the lower panel's texts and the table's cells.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "objectstore/UniversalList.h"
#include "pages/Form_Bekleidung.h"
#include "pages/PageTexts.h"
#include "pages/tests/EditorTestHelpers.h"
#include "pages/tests/PagesFixture.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/tests/TestEnvironment.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/tests/WholeText.h"

namespace zeth::test {
namespace {

// Builds TBekleidung parts on nodes of its own TUniversalList, with no page or session, for the
// value and text functions that need no editor.
class CladdingValues : public ::testing::Test {
  protected:
    // Node ids run 1, 2, 3 in creation order. Each part sits behind a unique_ptr, so a reference
    // returned earlier stays valid when Parts grows.
    TBekleidung& Make(const char* Name) {
        auto Part = std::make_unique<TBekleidung>();
        Part->SetNode(List.Add(static_cast<int32_t>(Parts.size()) + 1, 0, 0, Name));
        Parts.push_back(std::move(Part));
        return *Parts.back();
    }
    TUniversalList List;
    std::vector<std::unique_ptr<TBekleidung>> Parts;
    // The number texts need no text module.
    const TTextLookup NoTexts = [](int32_t) { return std::string(); };
};

// Column 0 compares names without case, so alpha sorts before Beta. Column 2 treats Nu5 values
// 1e-13 apart as equal, column 3 orders Vu5 1 and 2 both ways, and column 10 reports equal
// although the edge distances differ.
TEST_F(CladdingValues, ComparisonsIgnoreCaseToleratesTinyDifferencesAndLeaveEdgesEqual) {
    TBekleidung& A = Make("alpha");
    TBekleidung& B = Make("Beta");
    A.SetNu5(1.0);
    B.SetNu5(1.0 + 1e-13);
    A.SetVu5(1.0);
    B.SetVu5(2.0);
    A.SetTestEdgeDistance(TTestEdgeDistance::Both50);
    B.SetTestEdgeDistance(TTestEdgeDistance::Both100);
    EXPECT_LT(CompareCladdings(A, B, 0), 0) << "alpha before Beta regardless of case";
    EXPECT_EQ(CompareCladdings(A, B, 2), 0) << "within 1e-12";
    EXPECT_LT(CompareCladdings(A, B, 3), 0);
    EXPECT_GT(CompareCladdings(B, A, 3), 0);
    EXPECT_EQ(CompareCladdings(A, B, 10), 0);
}

// Each separator is set in the global FormatSettings, and the old one is put back before any
// expectation runs, so a failure cannot leave the next test with a changed separator.
TEST_F(CladdingValues, LowerPanelJoinsTheNumbersWithTheLocalesSeparator) {
    TBekleidung& C = Make("C");
    C.SetVariationCoefficient(12);
    C.SetSigmaRum(0);
    C.SetSigmaRumExp(20);
    for (const char Separator : {'.', ','}) {
        const char Saved = FormatSettings().DecimalSeparator;
        FormatSettings().DecimalSeparator = Separator;
        const auto Texts = CladdingPanelTexts(NoTexts, &C);
        FormatSettings().DecimalSeparator = Saved;
        const QString S{QLatin1Char(Separator)};
        // Worked: 1 + (12.0 − 15) × 0.03 = 0.91, which is below 1, so the expected result in text
        // 13 is 1.00.
        EXPECT_EQ(Texts[12], "max ( 1 ; 1 +  (12" + S + "0 - 15) * 0" + S + "03 ) =");
        EXPECT_EQ(Texts[13], "1" + S + "00 ");
        // σ_Rum = 0 keeps α_exp at 1 while the row still shows the entered values.
        EXPECT_EQ(Texts[7], "1" + S + "00 ");
        EXPECT_EQ(Texts[6], "min ( 1 ; 1" + S + "25 * 20" + S + "00  / 0" + S + "00 ) =");
    }
    // Without a cladding, every panel text is empty.
    for (const QString& Text : CladdingPanelTexts(NoTexts, nullptr)) EXPECT_TRUE(Text.isEmpty());
}

class CladdingEditorTest : public PagesTest {};

// With the clock pinned, a test one year before today gives factor 1.00 and three years before
// gives 1.25. An unknown date (0) also gives 1.25, and each case has its own text.
TEST_F(CladdingEditorTest, TestAgeTextsFollowThePinnedClock) {
    TPinnedClock Clock(EncodeDate(2026, 6, 1));
    TUniversalList List;
    TBekleidung C;
    C.SetNode(List.Add(1, 0, 0, "C"));
    struct Case {
        double Date;
        int32_t Text;
        const char* Gamma;
    };
    const Case Cases[] = {{EncodeDate(2025, 6, 1), 12015, "1.00 "},
                          {EncodeDate(2023, 6, 1), 12016, "1.25 "},
                          {0, 12017, "1.25 "}};
    for (const Case& K : Cases) {
        C.SetTestDate(K.Date);
        const auto Texts = CladdingPanelTexts(Session.Resources().Lookup(), &C);
        EXPECT_EQ(Texts[10], PageText(Session.Resources().Lookup(), K.Text));
        EXPECT_EQ(Texts[11], K.Gamma);
    }
    // Cell 7 of the table shows the same text for an unknown date as the panel does.
    EXPECT_EQ(CladdingCellText(Session.Resources().Lookup(), C, 7),
              PageText(Session.Resources().Lookup(), 12017));
}

// Density is typed in kg/dm³ and stored in kg/m³, so 2.35 becomes 2350. Enter on the last row
// continues editing in the first row instead of leaving the table.
TEST_F(CladdingEditorTest, DensityCellStoresKilogramsPerCubicMetreAndEnterContinuesInTheFirstRow) {
    WriteCatalog<TBekleidunglist>({"One", "Two"}, [](TBekleidung& C) { C.SetDensity(2000); });
    TfrmBekleidung Editor(Session.Resources().Lookup());
    ShowActive(Editor);
    // Row 1 is the last of the two rows written.
    QTreeWidgetItem* Last = Editor.Tree->topLevelItem(1);
    Editor.Tree->setFocus();
    Editor.Tree->setCurrentItem(Last, 1);
    auto* Cladding = static_cast<TBekleidung*>(Editor.PartOfItem(Last));
    const std::string OldGUID = Cladding->GetGUID();
    Editor.Tree->editItem(Last, 1);
    QCoreApplication::processEvents();
    // The opened editor is found as the focus widget once pending events have run.
    auto* Edit = qobject_cast<TNumberEdit*>(QApplication::focusWidget());
    ASSERT_NE(Edit, nullptr);
    Edit->selectAll();
    QTest::keyClicks(Edit, QStringLiteral("2.35"));
    QTest::keyClick(Edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Cladding->GetDensity(), 2350);
    // A changed value gives the part a new GUID.
    EXPECT_NE(Cladding->GetGUID(), OldGUID);
    EXPECT_TRUE(Editor.Modified());
    EXPECT_EQ(Editor.Tree->currentItem(), Editor.Tree->topLevelItem(0));
    EXPECT_TRUE(Editor.Tree->IsEditing());
    // Closes the editor that Enter opened, then escapes any editor that took the focus, so none
    // outlives the page at the end of the test.
    Editor.Tree->closePersistentEditor(Editor.Tree->currentItem(), 1);
    auto* Next = qobject_cast<TNumberEdit*>(QApplication::focusWidget());
    if (Next != nullptr) QTest::keyClick(Next, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

// A cladding's number cells take a comma and a point as the decimal separator in every locale; a
// third decimal is refused, never cut off or joined to the digits.
TEST_F(CladdingEditorTest, NumberCellsTakeEitherSeparatorAndRefuseADecimalTooMany) {
    WriteCatalog<TBekleidunglist>({"One"}, [](TBekleidung& C) { C.SetDensity(2000); });
    TfrmBekleidung Editor(Session.Resources().Lookup());
    ShowActive(Editor);
    QTreeWidgetItem* Row = Editor.Tree->topLevelItem(0);
    auto& Cladding = *static_cast<TBekleidung*>(Editor.PartOfItem(Row));
    InPointAndCommaLocale([&](QChar) {
        const struct {
            const char* Typed;
            int32_t Density;  // kg/m³ after the cell was left
        } Cases[] = {{"2,35", 2350}, {"2.4", 2400}, {"2,455", 2400}, {"1,2.5", 2400}};
        for (const auto& c : Cases) {
            SCOPED_TRACE(c.Typed);
            Editor.Tree->setFocus();
            Editor.Tree->setCurrentItem(Row, 1);
            Editor.Tree->editItem(Row, 1);
            QCoreApplication::processEvents();
            auto* Cell = qobject_cast<TNumberEdit*>(QApplication::focusWidget());
            ASSERT_NE(Cell, nullptr);
            Cell->selectAll();
            QTest::keyClicks(Cell, QString::fromLatin1(c.Typed));
            // Tab stores the cell and ends editing rather than moving on to another cell.
            QTest::keyClick(Cell, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(Cladding.GetDensity(), c.Density);
            EXPECT_FALSE(Editor.Tree->IsEditing());
        }
    });
}

// Values stored outside a cell's limits are shown as stored and kept when the cell is confirmed
// unchanged; only a typed value is checked against the limits.
TEST_F(CladdingEditorTest, StoredValuesOutsideTheCellLimitsStayUntilAValueIsTyped) {
    WriteCatalog<TBekleidunglist>({"Heavy"}, [](TBekleidung& C) {
        C.SetDensity(9000);  // 9.00 kg/dm³, above 3.50
        C.SetNu5(250);       // above 100 kN
    });
    TfrmBekleidung Editor(Session.Resources().Lookup());
    ShowActive(Editor);
    QTreeWidgetItem* Row = Editor.Tree->topLevelItem(0);
    auto* Cladding = static_cast<TBekleidung*>(Editor.PartOfItem(Row));
    const std::string GUID = Cladding->GetGUID();
    // Opens the cell and returns its number editor, or null when the focus went elsewhere.
    const auto Open = [&](int Column) {
        Editor.Tree->setFocus();
        Editor.Tree->setCurrentItem(Row, Column);
        Editor.Tree->editItem(Row, Column);
        QCoreApplication::processEvents();
        return qobject_cast<TNumberEdit*>(QApplication::focusWidget());
    };
    // Ends whatever cell edit the last Enter continued in.
    const auto CloseCell = [&] {
        // Enter may have opened the next row's cell; Escape closes it without storing.
        if (QWidget* Cell = QApplication::focusWidget(); Cell != nullptr && Editor.Tree->IsEditing())
            QTest::keyClick(Cell, Qt::Key_Escape);
        QCoreApplication::processEvents();
    };
    // Column 1 shows density 9000 kg/m³ as 9.00 kg/dm³, and column 2 shows Nu5 250 with two
    // decimals.
    for (const auto& [Column, Shown] : {std::pair{1, "9.00"}, std::pair{2, "250.00"}}) {
        TNumberEdit* Cell = Open(Column);
        ASSERT_NE(Cell, nullptr);
        EXPECT_EQ(Cell->text(), QString::fromLatin1(Shown));
        QTest::keyClick(Cell, Qt::Key_Return);
        QCoreApplication::processEvents();
        CloseCell();
    }
    // Confirming without typing changed neither the values nor the GUID, and the page stays
    // unmodified.
    EXPECT_EQ(Cladding->GetDensity(), 9000);
    EXPECT_EQ(Cladding->GetNu5(), 250);
    EXPECT_EQ(Cladding->GetGUID(), GUID);
    EXPECT_FALSE(Editor.Modified());

    // A typed density beyond the limits is refused with a notice that outlives the cell editor.
    TNumberEdit* Cell = Open(1);
    ASSERT_NE(Cell, nullptr);
    Cell->selectAll();
    QTest::keyClicks(Cell, QStringLiteral("9.5"));
    QTest::keyClick(Cell, Qt::Key_Return);
    QCoreApplication::processEvents();
    CloseCell();
    // 9.5 kg/dm³ lies above 3.50, so the stored 9000 stays.
    EXPECT_EQ(Cladding->GetDensity(), 9000);
    EXPECT_FALSE(Editor.Modified());
    // The notice is looked up on the editor by object name after the cell editor is gone.
    auto* Notice = Editor.findChild<QLabel*>(QStringLiteral("zethRefusalNotice"));
    ASSERT_NE(Notice, nullptr);
    EXPECT_TRUE(Notice->isVisible());
    EXPECT_EQ(Notice->text(), QStringLiteral("allowed 0.50 to 3.50 kg/dm³"));
}

// A stored value exactly halfway between two shown numbers reads alike in the closed cell, in the
// opened cell and in the report (which writes its numbers with the same Format): away from zero.
// Opening and leaving the cells stores nothing.
TEST_F(CladdingEditorTest, AnExactHalfReadsAlikeClosedOpenedAndInTheReport) {
    // Each value is a binary-exact half (such as 2.125 or 12.25), so rounding to the shown
    // decimals meets a true tie and must go away from zero: 2.125 becomes 2.13 and 12.25 becomes
    // 12.3.
    struct Case {
        int Column;
        double Value;  // as the cell shows it: the density in kg/dm³
        const char* Shown;
    };
    // Columns 1 to 6 and 8 match the setters below: density, Nu5, Vu5, σ_U5, σ_Rum, σ_Rum,exp and
    // the variation coefficient. Column 8 has one decimal.
    const Case Cases[] = {
        {1, 2.125, "2.13"}, {2, 0.125, "0.13"},  {3, 0.625, "0.63"},
        {4, 1.125, "1.13"}, {5, 8.625, "8.63"}, {6, 10.625, "10.63"},
        {8, 12.25, "12.3"},  // one decimal
    };
    WriteCatalog<TBekleidunglist>({"Halves"}, [](TBekleidung& C) {
        // Density is stored in kg/m³, so 2125 shows as 2.125 kg/dm³ before rounding.
        C.SetDensity(2125);
        C.SetNu5(0.125);
        C.SetVu5(0.625);
        C.SetSigmaU5(1.125);
        C.SetSigmaRum(8.625);
        C.SetSigmaRumExp(10.625);
        C.SetVariationCoefficient(12.25);
    });
    TfrmBekleidung Editor(Session.Resources().Lookup());
    ShowActive(Editor);
    QTreeWidgetItem* Item = Editor.Tree->topLevelItem(0);
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Shown);
        const int Decimals = c.Column == 8 ? 1 : 2;
        // The report writes its numbers with Format, so this ties the report's text to the same
        // tie rule.
        EXPECT_EQ(Format(Decimals == 1 ? "%.1f" : "%.2f", {c.Value}), c.Shown);
        // The closed cell shows the number followed by a space and whatever comes after it.
        EXPECT_TRUE(Item->text(c.Column).startsWith(QString::fromLatin1(c.Shown) + QLatin1Char(' ')))
            << Item->text(c.Column).toStdString();
        Editor.Tree->setFocus();
        Editor.Tree->setCurrentItem(Item, c.Column);
        Editor.Tree->editItem(Item, c.Column);
        QCoreApplication::processEvents();
        auto* Cell = qobject_cast<TNumberEdit*>(QApplication::focusWidget());
        ASSERT_NE(Cell, nullptr);
        // The opened cell starts with the rounded text, not the full stored value.
        EXPECT_EQ(Cell->text().toStdString(), c.Shown);
        QTest::keyClick(Cell, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Escape leaves whatever cell Enter moved on to, so no edit carries into the next case.
        if (QWidget* Next = QApplication::focusWidget(); Next != nullptr && Editor.Tree->IsEditing())
            QTest::keyClick(Next, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    const auto* Cladding = static_cast<const TBekleidung*>(Editor.PartOfItem(Item));
    // Confirming the rounded text did not write 0.13, 8.63 or 12.3 back over the stored halves.
    EXPECT_EQ(Cladding->GetNu5(), 0.125);
    EXPECT_EQ(Cladding->GetSigmaRum(), 8.625);
    EXPECT_EQ(Cladding->GetVariationCoefficient(), 12.25);
    EXPECT_FALSE(Editor.Modified());
}

// Each number cell's edit shows the widest value its limits allow whole, with either decimal
// separator, and so does a stored value wider than its column (an older file's): the edit then
// reaches over the next cell.
TEST_F(CladdingEditorTest, EveryNumberCellShowsItsWidestAndAWiderStoredValueWhole) {
    // Row Widest holds each cell's upper limit; row Stored holds values far above it.
    WriteCatalog<TBekleidunglist>({"Widest", "Stored"}, [](TBekleidung& C) {
        const bool Widest = C.GetName() == "Widest";
        C.SetDensity(Widest ? 3500 : 35000);
        C.SetNu5(Widest ? 100 : 123456789012.5);
        C.SetVu5(Widest ? 100 : 99999999.99);
        C.SetSigmaU5(Widest ? 1000 : 123456789012.5);
        C.SetSigmaRum(Widest ? 1000 : 1e9);
        C.SetSigmaRumExp(Widest ? 1000 : 1e9);
        C.SetVariationCoefficient(Widest ? 500 : 123456789012.5);
    });
    TfrmBekleidung Editor(Session.Resources().Lookup());
    ShowActive(Editor);
    // The separator is swapped for the whole loop and restored after it.
    const char Saved = FormatSettings().DecimalSeparator;
    for (const char Separator : {'.', ','}) {
        FormatSettings().DecimalSeparator = Separator;
        for (int Row = 0; Row < 2; ++Row) {
            QTreeWidgetItem* Item = Editor.Tree->topLevelItem(Row);
            for (const int Column : {1, 2, 3, 4, 5, 6, 8}) {
                SCOPED_TRACE(testing::Message()
                             << Item->text(0).toStdString() << ", column " << Column << ", " << Separator);
                Editor.Tree->setFocus();
                Editor.Tree->setCurrentItem(Item, Column);
                Editor.Tree->editItem(Item, Column);
                QCoreApplication::processEvents();
                auto* Cell = qobject_cast<TNumberEdit*>(QApplication::focusWidget());
                ASSERT_NE(Cell, nullptr);
                // The opened edit writes the number with the separator currently set.
                EXPECT_TRUE(Cell->text().contains(QLatin1Char(Separator)));
                EXPECT_TRUE(ShowsWholeText(*Cell));
                // Escape leaves without storing, which keeps Modified false at the end.
                QTest::keyClick(Cell, Qt::Key_Escape);
                QCoreApplication::processEvents();
            }
        }
    }
    FormatSettings().DecimalSeparator = Saved;
    EXPECT_FALSE(Editor.Modified());
}

TEST_F(CladdingEditorTest, TheColumnTitlesAreDrawnAsFormulas) {
    WriteCatalog<TBekleidunglist>({"One"}, [](TBekleidung&) {});
    TfrmBekleidung Editor(Session.Resources().Lookup());
    ShowActive(Editor);
    QHeaderView& Header = *Editor.Tree->header();
    // The header is grabbed once as an image, and the checks below read its pixels.
    const QImage Shot = Header.viewport()->grab().toImage();
    // The dark strokes inside a column's title cell, leaving out its borders.
    const auto Ink = [&](int Column) {
        // The cell is inset 3 px on each side to leave the section borders out.
        const QRect Cell(Header.sectionViewportPosition(Column) + 3, 3, Header.sectionSize(Column) - 6,
                         Header.height() - 6);
        std::vector<QPoint> Points;
        for (int y = Cell.top(); y <= Cell.bottom(); ++y)
            for (int x = Cell.left(); x <= Cell.right(); ++x)
                if (Shot.pixelColor(x, y).lightness() < 110) Points.push_back({x, y});
        return Points;
    };
    for (int Column = 0; Column < Header.count(); ++Column)
        EXPECT_GT(Ink(Column).size(), 8u) << "column " << Column << " has a title";
    // N_u5%: the index stands lower than the letter it belongs to.
    const std::vector<QPoint> N = Ink(2);
    ASSERT_FALSE(N.empty());
    // Left is the leftmost inked x in column 2's title.
    int Left = N.front().x();
    for (const QPoint& P : N) Left = std::min(Left, P.x());
    int LetterBottom = 0, IndexBottom = 0;
    for (const QPoint& P : N) {
        // Pixels within 3 px of Left belong to the letter N, and those 9 px or more to its right
        // belong to the index. A larger y is lower on screen.
        if (P.x() <= Left + 3) LetterBottom = std::max(LetterBottom, P.y());
        if (P.x() >= Left + 9) IndexBottom = std::max(IndexBottom, P.y());
    }
    EXPECT_GT(IndexBottom, LetterBottom);
}

// There is one case per kind of editor: text (0), number (1, 2), date (7) and list (9). Each types
// a value and leaves with Tab or Backtab; the value must then be stored, with the edit closed and
// the row still current.
TEST_F(CladdingEditorTest, TabAndBacktabStoreWhatWasTypedInEveryKindOfCell) {
    WriteCatalog<TBekleidunglist>({"One"}, [](TBekleidung& C) { C.SetDensity(2000); });
    TfrmBekleidung Editor(Session.Resources().Lookup());
    ShowActive(Editor);
    QTreeWidgetItem* Row = Editor.Tree->topLevelItem(0);
    auto& Cladding = *static_cast<TBekleidung*>(Editor.PartOfItem(Row));
    struct Case {
        int Column;
        Qt::Key Key;
        std::function<void(QWidget&)> Type;
        std::function<bool()> Stored;
    };
    const Case Cases[] = {
        {0, Qt::Key_Tab,
         [](QWidget& W) {
             // End keeps the existing name, so typing appends and gives One A.
             QTest::keyClick(&W, Qt::Key_End);
             QTest::keyClicks(&W, QStringLiteral(" A"));
         },
         [&] { return Cladding.GetName() == "One A"; }},
        {1, Qt::Key_Tab,
         [](QWidget& W) {
             static_cast<TNumberEdit&>(W).selectAll();
             QTest::keyClicks(&W, QStringLiteral("2.35"));
         },
         [&] { return Cladding.GetDensity() == 2350; }},
        {2, Qt::Key_Backtab,
         [](QWidget& W) {
             static_cast<TNumberEdit&>(W).selectAll();
             QTest::keyClicks(&W, QStringLiteral("4.5"));
         },
         [&] { return Cladding.GetNu5() == 4.5; }},
        // Tab in a date moves between day, month and year; here it ends the edit.
        {7, Qt::Key_Tab, [](QWidget& W) { static_cast<QDateEdit&>(W).setDate(QDate(2024, 3, 5)); },
         [&] { return Cladding.GetTestDate() == EncodeDate(2024, 3, 5); }},
        {9, Qt::Key_Backtab, [](QWidget& W) { static_cast<QComboBox&>(W).setCurrentIndex(1); },
         [&] { return Cladding.IsAnchorageDepth15(); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Column);
        Editor.Tree->setFocus();
        Editor.Tree->setCurrentItem(Row, C.Column);
        Editor.Tree->editItem(Row, C.Column);
        QCoreApplication::processEvents();
        QWidget* Cell = QApplication::focusWidget();
        ASSERT_NE(Cell, nullptr);
        ASSERT_NE(Cell, Editor.Tree);
        C.Type(*Cell);
        // Backtab is sent only with Shift held, as a keyboard produces it.
        QTest::keyClick(Cell, C.Key, C.Key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(C.Stored());
        EXPECT_FALSE(Editor.Tree->IsEditing());
        EXPECT_EQ(Editor.Tree->currentItem(), Row);
    }
    // The name, values, date and list choice all count as changes.
    EXPECT_TRUE(Editor.Modified());
}

TEST_F(CladdingEditorTest, TheTestDateCellStoresOnlyADateTheUserSets) {
    // Both locales are needed, since their date orders differ: day.month in one and month/day in
    // the other.
    for (const char* Locale : {"de_DE.UTF-8", "C"})
        if (!LocaleInstalled(Locale)) GTEST_SKIP() << MissingLocale(Locale);
    // Today is pinned, so the picker's proposal and the typed today can be compared with a fixed
    // date.
    TPinnedClock Clock(EncodeDate(2026, 12, 15));
    WriteCatalog<TBekleidunglist>({"Unknown"}, [](TBekleidung& C) { C.SetTestDate(0); });
    TfrmBekleidung Editor(Session.Resources().Lookup());
    ShowActive(Editor);
    QTreeWidgetItem* Row = Editor.Tree->topLevelItem(0);
    auto& Cladding = *static_cast<TBekleidung*>(Editor.PartOfItem(Row));
    // Builds a case action that types Text into the date and leaves with Tab.
    const auto Type = [](const char* Text) {
        return [Text](QDateEdit& Date) {
            QTest::keyClicks(&Date, QString::fromLatin1(Text));
            QTest::keyClick(&Date, Qt::Key_Tab);
        };
    };
    struct Case {
        const char* Locale;
        const char* Doing;
        std::function<void(QDateEdit&)> Do;
        double Stored;  // 0: nothing stored, the date stays unknown
    };
    // Two cases leave without typing and must store nothing. The others type two-digit years (24
    // gives 2024, 98 gives 1998) or pick today, and must store that date even when it equals the
    // proposed one.
    const Case Cases[] = {
        {"de_DE.UTF-8", "left with Tab", [](QDateEdit& Date) { QTest::keyClick(&Date, Qt::Key_Tab); }, 0},
        {"C", "left by clicking the table", [&](QDateEdit&) { Editor.Tree->setFocus(Qt::MouseFocusReason); }, 0},
        {"de_DE.UTF-8", "12.03.24", Type("12.03.24"), EncodeDate(2024, 3, 12)},
        {"C", "03/12/24", Type("03/12/24"), EncodeDate(2024, 3, 12)},
        {"de_DE.UTF-8", "1.2.1998", Type("1.2.1998"), EncodeDate(1998, 2, 1)},
        {"C", "4/5/98", Type("4/5/98"), EncodeDate(1998, 4, 5)},
        {"de_DE.UTF-8", "today typed", Type("15.12.26"), EncodeDate(2026, 12, 15)},
        {"C", "today picked in the calendar",
         [](QDateEdit& Date) {
             // The arrow at the right end opens the calendar; Enter there takes its date.
             QTest::mouseClick(&Date, Qt::LeftButton, {}, QPoint(Date.width() - 4, Date.height() / 2));
             QCalendarWidget* Calendar = Date.calendarWidget();
             ASSERT_TRUE(Calendar->isVisible());
             QTest::keyClick(Calendar->focusProxy() != nullptr ? Calendar->focusProxy() : Calendar, Qt::Key_Return);
         },
         EncodeDate(2026, 12, 15)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Locale) + ", " + C.Doing);
        ScopedProcessLocale In(C.Locale);
        // Each case starts from an unknown date, and the row is told of the change before the GUID
        // is read.
        Cladding.SetTestDate(0);
        Editor.Changed(Row);
        const std::string GUID = Cladding.GetGUID();
        Editor.Tree->setFocus();
        Editor.Tree->setCurrentItem(Row, 7);
        Editor.Tree->editItem(Row, 7);
        QCoreApplication::processEvents();
        auto* Date = qobject_cast<QDateEdit*>(QApplication::focusWidget());
        ASSERT_NE(Date, nullptr);
        // The picker offers today's date for an unknown one.
        EXPECT_EQ(Date->date(), QDate(2026, 12, 15));
        C.Do(*Date);
        QCoreApplication::processEvents();
        EXPECT_FALSE(Editor.Tree->IsEditing());
        EXPECT_EQ(Cladding.GetTestDate(), C.Stored);
        // When nothing is stored, the GUID is unchanged, the age factor is 1.25 as for any unknown
        // date, and the cell shows the unknown-date text.
        if (C.Stored == 0) {
            EXPECT_EQ(Cladding.GetGUID(), GUID);
            EXPECT_EQ(Cladding.GetTestAgeFactor(), 1.25);
            EXPECT_EQ(Row->text(7), PageText(Session.Resources().Lookup(), 12017));
        } else {
            // A stored date shows as FormatShortDate writes it.
            EXPECT_EQ(Row->text(7), QString::fromStdString(FormatShortDate(C.Stored)));
        }
    }
}

// Rows are exactly twice the height of a one-line row in a plain tree with the same font, whether
// the name is short or wraps.
TEST_F(CladdingEditorTest, RowsAreTwiceTheTreesOneLineHeightAndLongNamesWrap) {
    WriteCatalog<TBekleidunglist>({"Short", "A cladding material whose name is far longer than its column is wide"},
                                  [](TBekleidung&) {});
    TfrmBekleidung Editor(Session.Resources().Lookup());
    ShowActive(Editor);
    // A row of one line as a plain tree with the same font makes it.
    QTreeWidget Plain;
    Plain.setFont(Editor.Tree->font());
    // The item is owned by Plain and is deleted with it.
    auto* Line = new QTreeWidgetItem(&Plain, QStringList{QStringLiteral("X")});
    Plain.resize(200, 200);
    Plain.show();
    QCoreApplication::processEvents();
    const int OneLine = Plain.visualItemRect(Line).height();
    ASSERT_GT(OneLine, 0);
    EXPECT_TRUE(Editor.Tree->wordWrap());
    for (int i = 0; i < Editor.Tree->topLevelItemCount(); ++i)
        EXPECT_EQ(Editor.Tree->visualItemRect(Editor.Tree->topLevelItem(i)).height(), 2 * OneLine) << i;
}

// Clicks on header 0 sort by name ignoring case, and the second click reverses the order. A delete
// shows at once in the tree but reaches the file only on save.
TEST_F(CladdingEditorTest, DeleteIsWrittenOnlyOnSaveAndSortingByNameIgnoresCase) {
    WriteCatalog<TBekleidunglist>({"beta", "Alpha", "gamma"}, [](TBekleidung&) {});
    TfrmBekleidung Editor(Session.Resources().Lookup());
    ShowActive(Editor);
    Editor.HeaderClick(0);
    EXPECT_EQ(RowNames(*Editor.Tree), QStringList({"Alpha", "beta", "gamma"}));
    Editor.HeaderClick(0);
    EXPECT_EQ(RowNames(*Editor.Tree), QStringList({"gamma", "beta", "Alpha"}));
    Editor.Tree->setCurrentItem(Editor.Tree->topLevelItem(0));
    Editor.Tree->topLevelItem(0)->setSelected(true);
    Editor.actDeleteExecute();
    EXPECT_EQ(Editor.Tree->topLevelItemCount(), 2);
    // The file still holds all three entries after the delete.
    EXPECT_EQ(CatalogCountOnDisk<TBekleidunglist>(), 3);
    // Cancel with No to the save question keeps the file as it was.
    TScopedMessageDialogHandler No([](const TMessageDialogRequest&) { return static_cast<int32_t>(mrNo); });
    Editor.CloseWith(QDialog::Rejected);
    EXPECT_EQ(CatalogCountOnDisk<TBekleidunglist>(), 3);
}

// The cladding comes from a catalog other than the editor's. Selecting it asks once (answered No),
// and the caller's part is still shown, selected and confirmable.
TEST_F(CladdingEditorTest, ARefusedImportShowsTheCallersCladdingWithOKEnabled) {
    TBekleidunglist Foreign;
    Foreign.LoadFromFile((Root / "foreign.q_db").string());
    TBekleidung* Own = Foreign.Add();
    Own->SetName("<b>Project</b>");
    Own->SetNu5(3);
    TfrmBekleidung Editor(Session.Resources().Lookup());
    TScopedMessageDialogHandler No([this](const TMessageDialogRequest& Request) {
        Shown.push_back(Request);
        return static_cast<int32_t>(mrNo);
    });
    Editor.SelectCladding(*Own);
    ASSERT_EQ(Shown.size(), 1u);
    // The question's text contains the part's name as given.
    EXPECT_NE(Shown[0].Text.find("<b>Project</b>"), std::string::npos);
    EXPECT_EQ(Editor.GetSelectedCladding(), Own);
    EXPECT_TRUE(Editor.btnOK->isEnabled());
    EXPECT_EQ(Editor.PanelLabel(0)->text().left(4), "3.00");
    // The panel shows Nu5 3 as 3.00 and uses plain text, so markup in the data is not interpreted.
    EXPECT_EQ(Editor.PanelLabel(0)->textFormat(), Qt::PlainText);
}

}  // namespace
}  // namespace zeth::test

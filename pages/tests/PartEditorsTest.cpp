// The part catalog editors driven as a user does: cells, dimension edits, toolbar and buttons.
#include <gtest/gtest.h>

#include <map>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTest>

#include "pages/Form_PartEditors.h"
#include "pages/PageTexts.h"
#include "pages/tests/EditorTestHelpers.h"
#include "pages/tests/PagesFixture.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/tests/WholeText.h"

namespace zeth::test {
namespace {

// Opens one catalog editor at a time on the session's texts. Form keeps the editor, so the next
// Open destroys the editor before it.
class PartEditorsTest : public PagesTest {
  protected:
    template <class TEditor>
    TEditor& Open() {
        auto Made = std::make_unique<TEditor>(Session.Resources().Lookup());
        TEditor& Editor = *Made;
        // The size is fixed before the editor is shown, so every test lays out the same table and
        // edits.
        Editor.resize(900, 480);
        // Moving the pointer into Form does not move the editor itself, so the reference taken
        // above stays valid.
        Form = std::move(Made);
        // ShowActive fails the test unless the editor becomes the active window, which the key
        // clicks sent later need.
        ShowActive(Editor);
        return Editor;
    }
    // The tree gets the focus before the row becomes current, so the row is chosen as a user would
    // choose it. Processing the events lets the part's dimension edits take its values.
    void Focus(TfrmPartEditor& Editor, int Row) {
        QTreeWidgetItem* Item = Editor.Tree->topLevelItem(Row);
        Editor.Tree->setFocus();
        Editor.Tree->setCurrentItem(Item, 0);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The editor is destroyed before the base TearDown removes the temporary folder that holds
        // the user folders.
        Form.reset();
        PagesTest::TearDown();
    }
    NoPartDrawings PartDrawings;
    std::unique_ptr<QWidget> Form;
};

// A T section with A = B = 100, E = 20 and T = 3.0. Its A is well above E + T = 23, so nothing
// raises it when it is shown.
void TSection(TUnterkonstruktion& Part) {
    Part.SetProfileType(TUKProfileType::TMiddle);
    Part.SetA(100);
    Part.SetB(100);
    Part.SetE(20);
    Part.SetT(3.0);
}

// A part's whole millimetres and its decimal thickness take a comma and a point as the decimal
// separator in every locale; a fraction of a millimetre or a second decimal of T is refused.
TEST_F(PartEditorsTest, DimensionsTakeEitherSeparatorAndRefuseWhatTheyDoNotKeep) {
    // A catalog with one entry, so row 0 is the part these cases type into.
    WriteCatalog<TUnterkonstruktionList>({"T1"}, [](TUnterkonstruktion& P) { TSection(P); });
    auto& Editor = Open<TfrmUK>();
    Focus(Editor, 0);
    TFassadenteil& Part = *Editor.Current();
    // The cases run once in each locale on the same part. Each value typed differs from the value
    // stored just before it, so each accepted case is a real change: for example, the second run
    // starts from A = 130 and types 120.
    InPointAndCommaLocale([&](QChar) {
        const struct {
            TDimensionRow Row;
            const char* Typed;
            double Stored;  // after leaving the edit
            bool Refused;
        } Cases[] = {
            {rowA, "120,0", 120, false}, {rowA, "130.0", 130, false}, {rowA, "140,5", 130, true},
            {rowT, "3,5", 3.5, false},   {rowT, "4.5", 4.5, false},   {rowT, "4,25", 4.5, true},
        };
        // "140,5" is refused because A keeps whole millimetres, so A stays 130. "4,25" is refused
        // because T keeps one decimal, so T stays 4.5.
        for (const auto& c : Cases) {
            SCOPED_TRACE(c.Typed);
            TypeAndLeave(*Editor.Edit(c.Row), QString::fromLatin1(c.Typed));
            // rowA is checked through GetA and every other row here through GetT.
            EXPECT_DOUBLE_EQ(c.Row == rowA ? Part.GetA() : Part.GetT(), c.Stored);
            EXPECT_EQ(Editor.Edit(c.Row)->Refused(), c.Refused);
        }
    });
}

// Every dimension an editor shows shows its value whole: a rail's stored e = 12.50 cm and
// I_T = 123.45 cm⁴ (once shown as "2.50" and "3.45") and the highest value each limit allows,
// typed in, in English and German and with either decimal separator; an older file's longer value
// beyond the limits shows at least its leading digits.
TEST_F(PartEditorsTest, EveryShownDimensionShowsItsWidestValueWholeInBothLanguages) {
    // A Pi profile and an L bracket, so their editors show their type-specific rows.
    WriteCatalog<TUnterkonstruktionList>(
        {"Pi"}, [](TUnterkonstruktion& P) { P.SetProfileType(TUKProfileType::PiMiddle); });
    WriteCatalog<TWandhalterlist>({"L"}, [](TWandhalter& P) { P.SetBracketType(TWandhalterType::LFixed); });
    // An older file's rail with values beyond the limits, wider than the fields: they show their
    // leading digits.
    WriteCatalog<TSchienenList>({"Rail", "Older"}, [](TSchiene& P) {
        // The rail named "Older" gets values far beyond the fields' width. The rail named "Rail"
        // gets e = 12.5 and I_T = 123.45.
        const bool Older = P.GetName() == "Older";
        P.SetRailType(1);
        P.SetShearCentreDistance(Older ? 1234567.5 : 12.5);
        P.SetTorsionInertia(Older ? 123456789.12 : 123.45);
    });
    // At least six rows must be shown and counted, so that an editor showing almost nothing cannot
    // pass.
    const auto ExpectWhole = [](TfrmPartEditor& Editor) {
        QCoreApplication::processEvents();
        int ShownRows = 0;
        for (int Row = 0; Row < RowCount; ++Row) {
            const auto Dimension = static_cast<TDimensionRow>(Row);
            if (!Editor.RowShown(Dimension)) continue;
            ++ShownRows;
            EXPECT_TRUE(ShowsWholeText(*Editor.Edit(Dimension)));
        }
        EXPECT_GE(ShownRows, 6);
    };
    const auto Drive = [&](TfrmPartEditor& Editor) {
        SCOPED_TRACE(Editor.windowTitle().toStdString());
        Focus(Editor, 0);
        // Only the rail editor shows these rows. 12.5 with two decimals must read "12.50", not the
        // cut "2.50".
        if (Editor.RowShown(rowShear)) {
            EXPECT_EQ(Editor.Edit(rowShear)->text(), QStringLiteral("12.50"));
            EXPECT_EQ(Editor.Edit(rowTorsion)->text(), QStringLiteral("123.45"));
        }
        ExpectWhole(Editor);
        // Each shown field gets its maximum typed in its own decimals. QString::number always
        // writes a point, which the fields take in any locale.
        for (int Row = 0; Row < RowCount; ++Row) {
            TNumberEdit& Edit = *Editor.Edit(static_cast<TDimensionRow>(Row));
            if (Editor.RowShown(static_cast<TDimensionRow>(Row)))
                TypeAndLeave(Edit, QString::number(Edit.MaxValue(), 'f', Edit.Decimals()));
        }
        InPointAndCommaLocale([&](QChar) {
            // Shows the current part again with the locale's separator before the widths are
            // checked.
            Editor.ShowCurrent();
            ExpectWhole(Editor);
        });
        // Only the rail catalog has a second entry, "Older". Its values are wider than the fields,
        // so the cursor must sit at 0 to keep the leading digits in view, while the text itself
        // stays whole.
        if (Editor.Tree->topLevelItemCount() > 1) {
            Focus(Editor, 1);
            for (const TDimensionRow Row : {rowShear, rowTorsion})
                EXPECT_EQ(Editor.Edit(Row)->cursorPosition(), 0);
            EXPECT_EQ(Editor.Edit(rowTorsion)->text(), QStringLiteral("123456789.12"));
        }
    };
    // Runs the three editors in English, then in German. Each Open destroys the editor before it,
    // and each new editor takes its texts after SetLanguage.
    for (const bool English : {true, false}) {
        SCOPED_TRACE(English ? "English" : "German");
        Session.Resources().SetLanguage(English);
        ASSERT_EQ(Session.Resources().English(), English);
        Drive(Open<TfrmUK>());
        Drive(Open<TfrmWandhalter>());
        Drive(Open<TfrmSchienen>());
    }
}

// Worked example: with E = 20 and T = 3, A must be more than 23. Typing 10 therefore stores A
// raised to 24. The change also gives the part a new GUID and marks the editor modified.
TEST_F(PartEditorsTest, ChangingADimensionStoresItRaisedToTheTypeMinimumWithANewIdentity) {
    WriteCatalog<TUnterkonstruktionList>({"T1"}, [](TUnterkonstruktion& P) { TSection(P); });
    auto& Editor = Open<TfrmUK>();
    Focus(Editor, 0);
    TFassadenteil* Part = Editor.Current();
    ASSERT_NE(Part, nullptr);
    const std::string OldGUID = Part->GetGUID();
    EXPECT_FALSE(Editor.Modified());
    EXPECT_TRUE(Editor.RowShown(rowA));
    EXPECT_FALSE(Editor.RowShown(rowC)) << "a T section has no C";
    TypeAndLeave(*Editor.Edit(rowA), QStringLiteral("10"));
    EXPECT_NE(Part->GetGUID(), OldGUID);
    EXPECT_TRUE(Editor.Modified());
    // A must reach past E + T: the getter raises it and the edit shows the raised value.
    EXPECT_EQ(Editor.Edit(rowA)->AsInteger(), 24);
    // Leaving the edit unchanged stores nothing.
    const std::string NewGUID = Part->GetGUID();
    // B is entered and left without typing, so nothing is stored and the GUID from the earlier
    // change stays.
    EnterAndLeave(*Editor.Edit(rowB));
    EXPECT_EQ(Part->GetGUID(), NewGUID);
}

TEST_F(PartEditorsTest, StoredValuesOutsideTheLimitsAreShownAndLeavingThemChangesNothing) {
    // These values are written straight into the catalog, past the editor's limits.
    WriteCatalog<TWandhalterlist>({"Wide"}, [](TWandhalter& P) {
        P.SetBracketType(TWandhalterType::LFixed);
        P.SetA(600);        // above 500
        P.SetDFloat(95.0);  // above 90
        P.SetT(3.25);       // more decimals than the edit shows
        P.SetWeight(12.5);  // above 10
    });
    auto& Editor = Open<TfrmWandhalter>();
    Focus(Editor, 0);
    TFassadenteil* Part = Editor.Current();
    ASSERT_NE(Part, nullptr);
    const std::string GUID = Part->GetGUID();
    EXPECT_EQ(Editor.Edit(rowA)->AsInteger(), 600);
    EXPECT_EQ(Editor.Edit(rowD)->Value(), 95.0);
    EXPECT_EQ(Editor.Edit(rowWeight)->Value(), 12.5);
    // Entering and leaving a field without typing neither refuses its out-of-range value nor
    // stores a held or rounded value: T stays 3.25, and the GUID and the modified flag are
    // unchanged.
    for (TDimensionRow Row : {rowA, rowD, rowT, rowWeight}) {
        EnterAndLeave(*Editor.Edit(Row));
        EXPECT_FALSE(Editor.Edit(Row)->Refused());
    }
    EXPECT_EQ(Part->GetA(), 600);
    EXPECT_EQ(Part->GetDFloat(), 95.0);
    EXPECT_EQ(Part->GetT(), 3.25);
    EXPECT_EQ(Part->GetWeight(), 12.5);
    EXPECT_EQ(Part->GetGUID(), GUID);
    EXPECT_FALSE(Editor.Modified());
    // A typed value beyond the limits is refused and says so; the stored one stays.
    TypeAndLeave(*Editor.Edit(rowA), QStringLiteral("700"));
    EXPECT_EQ(Part->GetA(), 600);
    EXPECT_TRUE(Editor.Edit(rowA)->Refused());
    auto* Notice = Editor.findChild<QLabel*>(QStringLiteral("zethRefusalNotice"));
    ASSERT_NE(Notice, nullptr);
    EXPECT_EQ(Notice->text(), QStringLiteral("allowed 5 to 500 mm"));
    // Nothing was modified, so accepting asks nothing. The catalog read back from disk still holds
    // the single part with its first GUID.
    Editor.CloseWith(QDialog::Accepted);
    EXPECT_TRUE(Shown.empty()) << "nothing to save";
    TWandhalterlist OnDisk;
    OnDisk.LoadFromFile(UserCatalogPath(TWandhalterlist::FileName));
    ASSERT_EQ(OnDisk.GetItemCount(), 1);
    EXPECT_EQ(OnDisk.GetItem(0)->GetGUID(), GUID);
}

// Every editor is handed parts of every kind and type with each whole-number property at both
// ends of its range, shows them, and stores what is typed into every shown row; the sanitizer
// build stops at any undefined step on the way.
TEST_F(PartEditorsTest, EveryEditorTakesEveryKindOfPartWithExtremeWholeNumbers) {
    // Each list loads from a path in the fresh temporary folder that no step has written, and the
    // parts are then added to it.
    const std::string Foreign = (Root / "foreign.q_db").string();
    TWandhalterlist Brackets;
    TUnterkonstruktionList Profiles;
    TSchienenList Rails;
    TBekleidunglist Claddings;
    for (TBaseList* List : std::initializer_list<TBaseList*>{&Brackets, &Profiles, &Rails, &Claddings})
        List->LoadFromFile(Foreign);
    std::vector<TFassadenteil*> Parts;
    // Writes Type to node property 1 and Extreme to each listed property id directly on the node,
    // past the typed setters.
    const auto Make = [&](TFassadenteil* Part, int32_t Type, int32_t Extreme) {
        Part->SetName("Foreign");
        TUniversalObject* Node = Part->GetNode();
        Node->SetShortLongInt(Type, 1);
        for (int32_t Id : {159, 160, 161, 162, 163, 164, 165, 166, 175, 191, 192}) Node->SetShortLongInt(Extreme, Id);
        Parts.push_back(Part);
    };
    // Worked count: two extremes times 14 types for brackets and profiles, plus 5 types for rails
    // and claddings, gives 2 × (14 + 14 + 5 + 5) = 76 parts.
    for (const int32_t Extreme : {INT32_MIN, INT32_MAX}) {
        for (int32_t Type : {INT32_MIN, -7, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99, INT32_MAX}) {
            Make(Brackets.Add(), Type, Extreme);
            Make(Profiles.Add(), Type, Extreme);
        }
        for (int32_t Type : {INT32_MIN, 0, 1, 2, INT32_MAX}) {
            Make(Rails.Add(), Type, Extreme);
            Make(Claddings.Add(), Type, Extreme);
        }
    }
    // Every import question is answered No, so each editor works on the foreign part itself and
    // does not copy it into its catalog.
    TScopedMessageDialogHandler No([](const TMessageDialogRequest&) { return static_cast<int32_t>(mrNo); });
    // Each editor is handed every part, whatever its kind. Each row that part shows gets "7" typed
    // into it.
    const auto Drive = [&](TfrmPartEditor& Editor) {
        for (TFassadenteil* Part : Parts) {
            Editor.SelectPart(*Part);
            ASSERT_EQ(Editor.GetSelectedPart(), Part);
            for (int Row = 0; Row < RowCount; ++Row)
                if (Editor.RowShown(static_cast<TDimensionRow>(Row)))
                    TypeAndLeave(*Editor.Edit(static_cast<TDimensionRow>(Row)), QStringLiteral("7"));
        }
    };
    Drive(Open<TfrmWandhalter>());
    Drive(Open<TfrmUK>());
    Drive(Open<TfrmSchienen>());
    // A rail shown in the rail editor took every typed value, e and I_T included.
    TSchiene* Rail = Rails.GetItem(2);
    EXPECT_EQ(Rail->GetT(), 7.0);
    EXPECT_EQ(Rail->GetTorsionInertia(), 7.0);
}

TEST_F(PartEditorsTest, UnknownCallerPartIsOfferedAndNoKeepsTheCallersOwnPart) {
    WriteCatalog<TWandhalterlist>({"W1"}, [](TWandhalter& P) { P.SetBracketType(TWandhalterType::LFixed); });
    // The foreign list is not the editor's catalog, so the editor does not know the bracket added
    // to it.
    TWandhalterlist Foreign;
    Foreign.LoadFromFile((Root / "foreign.q_db").string());
    TWandhalter* Own = Foreign.Add();
    Own->SetName("Project bracket");
    Own->SetBracketType(TWandhalterType::UFixed);
    auto& Editor = Open<TfrmWandhalter>();
    TScopedMessageDialogHandler No([this](const TMessageDialogRequest& Request) {
        Shown.push_back(Request);
        return static_cast<int32_t>(mrNo);
    });
    Editor.SelectPart(*Own);
    ASSERT_EQ(Shown.size(), 1u);
    // The import question must name the part. On failure, the text stored under 23033 is printed
    // beside the question for comparison.
    EXPECT_NE(Shown[0].Text.find("Project bracket"), std::string::npos)
        << "[" << Shown[0].Text << "] " << PageText(Session.Resources().Lookup(), 23033).toStdString();
    // After No, the foreign part is selected as it is, OK stays enabled and its rows show, while
    // the tree keeps only the catalog entry.
    EXPECT_EQ(Editor.GetSelectedPart(), Own);
    EXPECT_TRUE(Editor.btnOK->isEnabled());
    EXPECT_TRUE(Editor.RowShown(rowE));
    EXPECT_EQ(Editor.Tree->topLevelItemCount(), 1);

    // Yes takes it into the catalog at once.
    TScopedMessageDialogHandler Yes([](const TMessageDialogRequest&) { return static_cast<int32_t>(mrYes); });
    // Selecting the same part again asks again. Yes adds a copy with the same GUID to the tree,
    // selects the copy instead of the foreign part, and saves the catalog, which then holds two
    // parts.
    Editor.SelectPart(*Own);
    EXPECT_EQ(Editor.Tree->topLevelItemCount(), 2);
    ASSERT_NE(Editor.GetSelectedPart(), Own);
    EXPECT_EQ(Editor.GetSelectedPart()->GetGUID(), Own->GetGUID());
    EXPECT_EQ(CatalogCountOnDisk<TWandhalterlist>(), 2);
}

TEST_F(PartEditorsTest, DeletingTheLastEntryEmptiesTheTreeSavesAndDisablesOK) {
    WriteCatalog<TSchienenList>({"R1"}, [](TSchiene& P) { P.SetRailType(1); });
    auto& Editor = Open<TfrmSchienen>();
    Focus(Editor, 0);
    EXPECT_TRUE(Editor.btnOK->isEnabled());
    EXPECT_TRUE(Editor.RowShown(rowTorsion));
    // The fixture's Recorder answers the delete question with its default button. The question
    // must name R1. The deletion is saved at once: the tree and the disk both hold 0 parts,
    // Current is null and OK is disabled.
    QTest::keyClick(Editor.Tree, Qt::Key_Delete);
    ASSERT_FALSE(Shown.empty());
    EXPECT_NE(Shown.back().Text.find("R1"), std::string::npos);
    EXPECT_EQ(Editor.Tree->topLevelItemCount(), 0);
    EXPECT_EQ(Editor.Current(), nullptr);
    EXPECT_FALSE(Editor.btnOK->isEnabled());
    EXPECT_EQ(CatalogCountOnDisk<TSchienenList>(), 0);
    // Ins adds a new rail of type 1 named "default".
    QTest::keyClick(Editor.Tree, Qt::Key_Insert);
    ASSERT_EQ(Editor.Tree->topLevelItemCount(), 1);
    EXPECT_EQ(Editor.Tree->topLevelItem(0)->text(0), "default");
    EXPECT_TRUE(Editor.Modified());
}

TEST_F(PartEditorsTest, ToolbarButtonsShowPicturesAreNamedByTheirTipsAndWorkByClicks) {
    WriteCatalog<TWandhalterlist>({"W1"}, [](TWandhalter& P) { P.SetBracketType(TWandhalterType::LFixed); });
    auto& Editor = Open<TfrmWandhalter>();
    struct Case {
        QAction* Action;
        int32_t Header;
    };
    // The text ids of the New, Delete and Save actions. Each action's text and tooltip must
    // contain the text stored under its id.
    for (const Case& C : {Case{Editor.actNew, 23020}, Case{Editor.actDelete, 23022}, Case{Editor.actSave, 23034}}) {
        SCOPED_TRACE(C.Header);
        auto* Button = qobject_cast<QToolButton*>(Editor.Toolbar->widgetForAction(C.Action));
        ASSERT_NE(Button, nullptr);
        EXPECT_EQ(Button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(C.Action->text(), PageText(Session.Resources().Lookup(), C.Header));
        EXPECT_TRUE(C.Action->toolTip().contains(PageText(Session.Resources().Lookup(), C.Header)));
        // The picture is drawn: some of it is opaque, not all.
        const QImage Picture = C.Action->icon().pixmap(24, 24).toImage();
        int Opaque = 0;
        for (int y = 0; y < Picture.height(); ++y)
            for (int x = 0; x < Picture.width(); ++x) Opaque += qAlpha(Picture.pixel(x, y)) > 128;
        EXPECT_GT(Opaque, Picture.width() * Picture.height() / 4);
        EXPECT_LT(Opaque, Picture.width() * Picture.height());
    }
    // A bracket has no rail rows, not even their units.
    Focus(Editor, 0);
    EXPECT_TRUE(Editor.RowShown(rowE));
    EXPECT_FALSE(Editor.RowShown(rowShear));
    EXPECT_FALSE(Editor.RowShown(rowTorsion));
    // Clicking the New button adds "default" after "W1". The Save click that follows writes both
    // entries to disk and clears the modified flag.
    QTest::mouseClick(Editor.Toolbar->widgetForAction(Editor.actNew), Qt::LeftButton);
    ASSERT_EQ(RowNames(*Editor.Tree), (QStringList{"W1", "default"}));
    EXPECT_TRUE(Editor.Modified());
    QTest::mouseClick(Editor.Toolbar->widgetForAction(Editor.actSave), Qt::LeftButton);
    EXPECT_FALSE(Editor.Modified());
    EXPECT_EQ(CatalogCountOnDisk<TWandhalterlist>(), 2);
}

TEST_F(PartEditorsTest, OKIsRefusedWhileANameCellIsEdited) {
    WriteCatalog<TUnterkonstruktionList>({"T1"}, [](TUnterkonstruktion& P) { TSection(P); });
    auto& Editor = Open<TfrmUK>();
    Focus(Editor, 0);
    Editor.Tree->editItem(Editor.Tree->topLevelItem(0), 0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Editor.Tree->IsEditing());
    // While the name cell is being edited, CloseWith leaves the editor open. After Escape ends the
    // edit, the same call closes it with Accepted.
    Editor.CloseWith(QDialog::Accepted);
    EXPECT_TRUE(Editor.isVisible());
    auto* Edit = Editor.Tree->findChild<QLineEdit*>();
    ASSERT_NE(Edit, nullptr);
    QTest::keyClick(Edit, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Editor.Tree->IsEditing());
    Editor.CloseWith(QDialog::Accepted);
    EXPECT_FALSE(Editor.isVisible());
    EXPECT_EQ(Editor.result(), QDialog::Accepted);
}

TEST_F(PartEditorsTest, EnterInTheLastRowStoresTheNameAndContinuesInTheFirstRow) {
    WriteCatalog<TUnterkonstruktionList>({"A", "B"}, [](TUnterkonstruktion& P) { TSection(P); });
    auto& Editor = Open<TfrmUK>();
    Focus(Editor, 1);
    Editor.Tree->editItem(Editor.Tree->topLevelItem(1), 0);
    QCoreApplication::processEvents();
    // Editing the cell puts the focus in its line edit, which takes the typed name.
    auto* Edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(Edit, nullptr);
    Edit->selectAll();
    QTest::keyClicks(Edit, QStringLiteral("Renamed"));
    QTest::keyClick(Edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Return stores the name of the last row, then makes the first row current and starts editing
    // it at once.
    EXPECT_EQ(RowNames(*Editor.Tree), QStringList({"A", "Renamed"}));
    EXPECT_EQ(Editor.Tree->currentItem(), Editor.Tree->topLevelItem(0));
    EXPECT_TRUE(Editor.Tree->IsEditing());
    EXPECT_TRUE(Editor.Modified());
    // Up from the first row wraps to the last.
    auto* First = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(First, nullptr);
    // Up in the first row's edit moves to the last row.
    QTest::keyClick(First, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(Editor.Tree->currentItem(), Editor.Tree->topLevelItem(1));
}

TEST_F(PartEditorsTest, ADuplicateNameIsKeptOnlyAfterOK) {
    WriteCatalog<TUnterkonstruktionList>({"A", "B"}, [](TUnterkonstruktion& P) { TSection(P); });
    auto& Editor = Open<TfrmUK>();
    // Cancel first, then OK. Each answer is asked exactly once, with OK and Cancel buttons, and
    // only OK gives the second part the name in use.
    for (const int32_t Answer : {static_cast<int32_t>(mrCancel), static_cast<int32_t>(mrOk)}) {
        int Asked = 0;
        TScopedMessageDialogHandler Script([&](const TMessageDialogRequest& Request) {
            ++Asked;
            EXPECT_EQ(Request.Buttons, TMsgDlgButtons::OKCancel);
            return Answer;
        });
        TFassadenteil* Second = Editor.PartOfItem(Editor.Tree->topLevelItem(1));
        const bool Renamed = RenameUnique(Editor, *Second, "A");
        EXPECT_EQ(Asked, 1);
        EXPECT_EQ(Renamed, Answer == mrOk);
        EXPECT_EQ(Second->GetName(), Answer == mrOk ? "A" : "B");
    }
    // The part's own name is no rename and asks nothing.
    TFassadenteil* First = Editor.PartOfItem(Editor.Tree->topLevelItem(0));
    // Renaming to the name the part already has returns false and shows no question.
    EXPECT_FALSE(RenameUnique(Editor, *First, "A"));
}

TEST_F(PartEditorsTest, TheGermanProgramAsksInGermanWithGermanTitlesAndButtons) {
    // German texts, made apart from the session's own texts, are what this editor is built on.
    const std::unique_ptr<TGetResources> German = CreateGetResources(1, true);
    ASSERT_FALSE(German->English());
    WriteCatalog<TWandhalterlist>({"W1", "W2"}, [](TWandhalter& P) { P.SetBracketType(TWandhalterType::LFixed); });
    auto Made = std::make_unique<TfrmWandhalter>(German->Lookup());
    TfrmWandhalter& Editor = *Made;
    Form = std::move(Made);
    ShowActive(Editor);
    TWandhalterlist Foreign;
    Foreign.LoadFromFile((Root / "foreign.q_db").string());
    TWandhalter* Own = Foreign.Add();
    Own->SetName("Projekt");
    // Every question is answered with its negative button: nothing changes.
    TScopedMessageDialogHandler Refuse([this](const TMessageDialogRequest& Request) {
        Shown.push_back(Request);
        return EscapeButton(Request.Buttons);
    });
    struct Case {
        const char* Box;
        std::function<void()> Ask;
        const char* Start;  // the question's first words
        const char* Title;
        std::map<int32_t, std::string> Buttons;
    };
    const Case Cases[] = {
        {"import", [&] { Editor.SelectPart(*Own); }, "Der verwendete Wandhalter", "Bestätigen",
         {{mrYes, "&Ja"}, {mrNo, "&Nein"}}},
        {"name in use", [&] { RenameUnique(Editor, *Editor.PartOfItem(Editor.Tree->topLevelItem(1)), "W1"); },
         "Die Bezeichnung", "Warnung", {{mrOk, "OK"}, {mrCancel, "Abbrechen"}}},
        {"delete",
         [&] {
             Editor.Tree->setCurrentItem(Editor.Tree->topLevelItem(0));
             // The delete action is run directly on the current first row.
             Editor.actDeleteExecute();
         },
         "Möchten Sie den Wandhalter", "Bestätigen", {{mrYes, "&Ja"}, {mrNo, "&Nein"}}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Box);
        Shown.clear();
        C.Ask();
        ASSERT_EQ(Shown.size(), 1u);
        // rfind from position 0 returns 0 only when the text starts with C.Start.
        EXPECT_EQ(Shown[0].Text.rfind(C.Start, 0), 0u) << Shown[0].Text;
        EXPECT_EQ(Shown[0].Caption, C.Title);
        for (const auto& [Result, Caption] : C.Buttons) EXPECT_EQ(Shown[0].ButtonCaptions.at(Result), Caption);
    }
    // Every question was refused, so both parts stay, and W2 keeps its name.
    EXPECT_EQ(Editor.Tree->topLevelItemCount(), 2);
    EXPECT_EQ(Editor.PartOfItem(Editor.Tree->topLevelItem(1))->GetName(), "W2");
}

TEST_F(PartEditorsTest, ANewTypeForAPartCalledDefaultProposesTheTypeText) {
    WriteCatalog<TUnterkonstruktionList>({"default"}, [](TUnterkonstruktion& P) { TSection(P); });
    auto& Editor = Open<TfrmUK>();
    Focus(Editor, 0);
    Editor.Tree->setCurrentItem(Editor.Tree->topLevelItem(0), 1);
    Editor.Tree->editItem(Editor.Tree->topLevelItem(0), 1);
    QCoreApplication::processEvents();
    auto* List = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(List, nullptr);
    // Down chooses in the list and stays in the cell.
    QTest::keyClick(List, Qt::Key_Down);
    QTest::keyClick(List, Qt::Key_Down);
    EXPECT_EQ(List->currentIndex(), 2);
    EXPECT_TRUE(Editor.Tree->IsEditing());
    QString Proposed;
    int FieldWidth = 0, ProposalWidth = 0;
    AnswerModal<QInputDialog>([&](QInputDialog& Question) {
        Proposed = Question.textValue();
        if (const auto* Field = Question.findChild<QLineEdit*>()) {
            FieldWidth = Field->width();
            ProposalWidth = Field->fontMetrics().horizontalAdvance(Proposed);
        }
        Question.accept();
    });
    // Return commits the new type. Because the part is named "default", an input question proposes
    // the type's text as the new name. The answer to it, scheduled above, records the proposal and
    // the field's width, then accepts.
    QTest::keyClick(List, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Proposed, PageText(Session.Resources().Lookup(), 21025));
    // The field must be at least 12 pixels wider than the proposal, so the whole proposal shows.
    EXPECT_GE(FieldWidth, ProposalWidth + 12) << "the whole proposal shows";
    auto* Part = static_cast<TUnterkonstruktion*>(Editor.Current());
    ASSERT_NE(Part, nullptr);
    EXPECT_EQ(Part->GetProfileType(), TUKProfileType::PiMiddle);
    EXPECT_EQ(QString::fromStdString(Part->GetName()), PageText(Session.Resources().Lookup(), 21025));
    EXPECT_TRUE(Editor.RowShown(rowC)) << "a PI section shows C";
}

// Dark pixels (an arrow, a button's edge, text) in Area of Shot.
int DarkPixels(const QImage& Shot, QRect Area) {
    // Areas reaching past the shot are clipped first, so the loop below stays within the image.
    Area = Area.intersected(Shot.rect());
    int Count = 0;
    // QRect's right and bottom are inclusive, hence the <= bounds.
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x) Count += qGray(Shot.pixel(x, y)) < 128;
    return Count;
}

TEST_F(PartEditorsTest, ATypeListDropsDownAtOnceOnlyWhenTheMouseRestsOnItsCell) {
    WriteCatalog<TUnterkonstruktionList>({"T1"}, [](TUnterkonstruktion& P) { TSection(P); });
    auto& Editor = Open<TfrmUK>();
    QTreeWidgetItem* Item = Editor.Tree->topLevelItem(0);
    // The cell where it lies once its part is shown beside the table.
    Focus(Editor, 0);
    // The type cell is measured after the part is shown, since showing the part beside the table
    // can move the cell.
    const QRect Cell = Editor.Tree->visualItemRect(Item).intersected(
        Editor.Tree->visualRect(Editor.Tree->IndexOf(Item, 1)));
    struct Case {
        const char* Name;
        QPoint Mouse;  // in the viewport
        bool Opens;
    };
    for (const Case& C : {Case{"on the cell", Cell.center(), true},
                          Case{"on the name cell", Editor.Tree->visualRect(Editor.Tree->IndexOf(Item, 0)).center(), false},
                          Case{"below the rows", Cell.center() + QPoint(0, 5 * Cell.height()), false}}) {
        SCOPED_TRACE(C.Name);
        // The cursor is placed before F2 starts the edit, because where the mouse rests decides
        // whether the list opens at once.
        QCursor::setPos(Editor.Tree->viewport()->mapToGlobal(C.Mouse));
        Focus(Editor, 0);
        Editor.Tree->setCurrentItem(Item, 1);
        QTest::keyClick(Editor.Tree, Qt::Key_F2);
        QCoreApplication::processEvents();
        // The lists of earlier edits wait for their deletion, hidden.
        QComboBox* List = nullptr;
        // Editors of earlier cases still exist, hidden, until they are deleted, so the visible one
        // is taken.
        for (QComboBox* Shown : Editor.Tree->findChildren<QComboBox*>())
            if (Shown->isVisible()) List = Shown;
        ASSERT_NE(List, nullptr);
        EXPECT_EQ(List->view()->isVisible(), C.Opens);
        // The popup is closed first, so that Escape ends the cell edit itself.
        if (List->view()->isVisible()) List->hidePopup();
        QTest::keyClick(List, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(Editor.Tree->IsEditing());
    }
    // The cursor is moved away, so no later test starts with the mouse resting on a cell.
    QCursor::setPos(0, 0);
}

TEST_F(PartEditorsTest, TypeCellsShowADropDownButtonAndRailNamesNone) {
    WriteCatalog<TUnterkonstruktionList>({"T1", "T2"}, [](TUnterkonstruktion& P) { TSection(P); });
    auto& Editor = Open<TfrmUK>();
    // A type column wide enough to leave room between its text and its button.
    Editor.resize(1500, 480);
    QCoreApplication::processEvents();
    Editor.Tree->setColumnWidth(0, 100);
    // Column 1 takes the rest of the viewport after the 100-pixel name column, less 10 pixels.
    Editor.Tree->setColumnWidth(1, Editor.Tree->viewport()->width() - 110);
    const QImage Shot = Editor.Tree->viewport()->grab().toImage();
    for (int Row = 0; Row < 2; ++Row) {
        SCOPED_TRACE(Row);
        const QRect Cell = Editor.Tree->visualRect(Editor.Tree->IndexOf(Editor.Tree->topLevelItem(Row), 1));
        const QRect Button = TBaseEditLink::ListButtonRect(Cell);
        // The button's rectangle ends one pixel inside the cell's right edge.
        EXPECT_EQ(Button.right(), Cell.right() - 1);
        EXPECT_GE(DarkPixels(Shot, Button), 4) << "the arrow is drawn";
        // Between the type text and the button the cell stays empty.
        EXPECT_EQ(DarkPixels(Shot, Button.translated(-60, 0)), 0);
    }

    // The rail table has names only, without buttons.
    WriteCatalog<TSchienenList>({"S1"}, [](TSchiene& P) { P.SetRailType(1); });
    auto& Rails = Open<TfrmSchienen>();
    // The rail table's name column fills almost the whole viewport. No arrow may be drawn where a
    // type cell's button would lie.
    Rails.Tree->setColumnWidth(0, Rails.Tree->viewport()->width() - 10);
    const QImage RailShot = Rails.Tree->viewport()->grab().toImage();
    const QRect Cell = Rails.Tree->visualRect(Rails.Tree->IndexOf(Rails.Tree->topLevelItem(0), 0));
    EXPECT_EQ(DarkPixels(RailShot, TBaseEditLink::ListButtonRect(Cell)), 0);
}

}  // namespace
}  // namespace zeth::test

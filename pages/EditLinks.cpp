/*
 * Provides the cell editors (item delegates) of the part catalog tree. TBaseEditLink makes one
 * control per cell of a part row, stores its value back when the edit ends, draws a list-button
 * face on list columns and moves the edit to the previous or next part row on Enter or the arrow
 * keys. Subclasses supply CreateControl and StoreValue per column: TPartEditlink handles a name
 * and a type list, and TBekleidungEditlink handles a cladding's numbers, test date and lists. Each
 * editor carries its part and its ended and list-opened flags as dynamic properties, and FEnding
 * keeps a focus loss during storing from storing again. The host supplies the tree, the part of a
 * row, the texts and the row order.
 */
#include "pages/EditLinks.h"

#include "pages/PageTexts.h"
#include "platform/Clock.h"
#include "platform/MessageDialog.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/NumberEdit.h"
#include "project/Fassadenteil.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFocusEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zeth {

namespace {

// These are dynamic properties set on each editor: the part it edits, whether the edit has already
// been ended (so a second commit or close is skipped), and whether opening its list under the
// mouse has already been tried.
constexpr char PartProperty[] = "zethCellPart";
constexpr char ClosedProperty[] = "zethCellClosed";
constexpr char ShownProperty[] = "zethCellShown";

// Day counts of the store (days since 30 December 1899) and calendar dates.
QDate DateOfDayCount(double Days) {
    const TCalendarDate Date = DecodeDate(Days);
    return QDate(Date.Year, Date.Month, Date.Day);
}

double DayCountOfDate(const QDate& Date) { return EncodeDate(Date.year(), Date.month(), Date.day()); }

// These are the keys that may move the edit to another row; CellMoveOfKey narrows them down by
// control kind.
bool IsNavigationKey(int Key) {
    return Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Up || Key == Qt::Key_Down;
}

// A year typed with two digits: the one that ends in them within the eighty years before and the
// twenty years after the current year.
int32_t FullYearOfTwoDigits(int32_t TwoDigits, int32_t CurrentYear) {
    // The year lies above CurrentYear-80 and no later than CurrentYear+20. With 2024, "50" gives
    // 2050, which is past 2044, so it becomes 1950; "44" stays 2044. With 2099, "00" first gives
    // 2000, which is not above 2019, so it becomes 2100.
    int32_t Year = CurrentYear - CurrentYear % 100 + TwoDigits;
    if (Year > CurrentYear + 20) Year -= 100;
    if (Year <= CurrentYear - 80) Year += 100;
    return Year;
}

// The test-date cell: a date picker in the short-date order of the user's regional settings that
// knows whether the user set a date. It opens on the stored date (or today's for an unknown one),
// and leaving it untouched stores nothing. Typing follows the way the date is written: a
// separator typed right after the picker jumped to the next part on its own is taken as that
// jump, and a year typed with two digits gets its century.
class TTestDateCell : public QDateEdit {
  public:
    TTestDateCell(QWidget* Parent, double StoredDays) : QDateEdit(Parent) {
        // The format is built from the order letters with the separator between them, so an order
        // "dmy" with '.' gives "dd.MM.yyyy"; any letter other than 'd' or 'm' becomes the
        // four-digit year.
        const TShortDateLayout Layout = ShortDateLayout();
        QString Format;
        for (char Part : Layout.Order) {
            if (!Format.isEmpty()) Format += QLatin1Char(Layout.Separator);
            Format += Part == 'd' ? QStringLiteral("dd") : Part == 'm' ? QStringLiteral("MM") : QStringLiteral("yyyy");
        }
        setDisplayFormat(Format);
        setCalendarPopup(true);
        // A stored day count of zero or less counts as unknown and shows today.
        setDate(StoredDays > 0 ? DateOfDayCount(StoredDays) : DateOfDayCount(Now()));
        // This is connected after setDate, so the starting date does not mark the cell as entered.
        connect(this, &QDateEdit::dateChanged, this, [this] { FEntered = true; });
        // Picking a date in the calendar, the one shown included, sets it.
        for (auto Signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated}) {
            // A click sets the flag even when the date shown is picked again, where dateChanged
            // would not fire; the picked date has a full year, so earlier typed year digits are
            // dropped.
            connect(calendarWidget(), Signal, this, [this] {
                FEntered = true;
                FYearDigits.clear();
            });
        }
    }

    // True once the user typed, stepped or picked a date, also the one shown at the start.
    bool Entered() const { return FEntered; }

    // The date the user set.
    QDate EnteredDate() const {
        // Two typed year digits are widened to a full year, keeping the month and clamping the day
        // to that month's length. For example, 29 February with a resulting year of 2023 becomes
        // 28 February; a date that is still invalid leaves the picker's date unchanged.
        QDate Result = date();
        if (FYearDigits.size() == 2) {
            const int32_t Year = FullYearOfTwoDigits(FYearDigits.toInt(), DecodeDate(Now()).Year);
            const QDate Full(Year, Result.month(), std::min(Result.day(), QDate(Year, Result.month(), 1).daysInMonth()));
            if (Full.isValid()) Result = Full;
        }
        return Result;
    }

  protected:
    void keyPressEvent(QKeyEvent* Event) override {
        const QString Text = Event->text();
        const bool Digit = Text.size() == 1 && Text.front().isDigit();
        const bool Separator = Text.size() == 1 && !Text.front().isLetterOrNumber() && Text.front().isPrint() &&
                               !Text.front().isSpace();
        // After a typed digit made the picker move to the next part by itself, the separator the
        // user types next is swallowed, so it does not move one part further.
        if (Separator && FJumped) {
            FJumped = false;
            Event->accept();
            return;
        }
        const int Before = currentSectionIndex();
        const bool InYear = currentSection() == QDateTimeEdit::YearSection;
        // Year digits are collected only while the year part is current; any other key starts the
        // count again.
        if (Digit && InYear)
            FYearDigits += Text;
        else
            FYearDigits.clear();
        // A digit marks the cell as entered even if it leaves the date unchanged, since
        // dateChanged would then not fire.
        if (Digit) FEntered = true;
        QDateEdit::keyPressEvent(Event);
        // The flag is true when this digit moved the current part forward.
        FJumped = Digit && currentSectionIndex() > Before;
    }

  private:
    bool FEntered = false;
    bool FJumped = false;
    QString FYearDigits;
};

// An out-of-range index leaves the list with no selection. For example, a TypeOf of 0 gives -1.
QComboBox* CreateList(QWidget* Parent, const QStringList& Items, int Selected) {
    auto* List = new QComboBox(Parent);
    List->addItems(Items);
    List->setCurrentIndex(Selected >= 0 && Selected < Items.size() ? Selected : -1);
    return List;
}

}  // namespace

// Decides whether a key moves the edit to another row. Any Shift, Ctrl or Alt gives no move. A
// list moves only on Enter with its popup closed, so Up and Down change its item. A date moves on
// all four keys unless its calendar is open. Number and text cells move on all four. Up gives
// Previous, while Down, Return and Enter give Next.
std::optional<TCellMove> CellMoveOfKey(int Key, Qt::KeyboardModifiers Modifiers, TCellControl Control,
                                       bool PopupOpen) {
    if (!IsNavigationKey(Key)) return std::nullopt;
    if (Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return std::nullopt;
    const bool Enter = Key == Qt::Key_Return || Key == Qt::Key_Enter;
    if (Control == TCellControl::List && (!Enter || PopupOpen)) return std::nullopt;
    if (Control == TCellControl::Date && PopupOpen) return std::nullopt;
    return Key == Qt::Key_Up ? TCellMove::Previous : TCellMove::Next;
}

void TCatalogTree::focusInEvent(QFocusEvent* Event) {
    // A view without a current row makes its first row current when it gains the focus; here a
    // row becomes current only when the user or the form chooses one, so that the part the form
    // shows (the caller's own after a refused import) stays the current one.
    if (currentIndex().isValid()) {
        QTreeWidget::focusInEvent(Event);
        return;
    }
    // The blocker hides the current-row signals while the base class picks a row, and the clearing
    // that follows is silent as well.
    const QSignalBlocker Quiet(selectionModel());
    QTreeWidget::focusInEvent(Event);
    if (currentIndex().isValid()) selectionModel()->clearCurrentIndex();
}

// The part rows are the visible items, in tree order from the top, that map to a part, so group
// rows without a part are skipped. Each navigation call builds the list anew.
std::vector<QTreeWidgetItem*> TEditLinkHost::PartRows() const {
    std::vector<QTreeWidgetItem*> Rows;
    QTreeWidget* Tree = CatalogTree();
    for (QTreeWidgetItemIterator It(Tree); *It != nullptr; ++It) {
        if (!(*It)->isHidden() && PartOfItem(*It) != nullptr) Rows.push_back(*It);
    }
    return Rows;
}

QTreeWidgetItem* TEditLinkHost::FirstPartNode() const {
    const auto Rows = PartRows();
    return Rows.empty() ? nullptr : Rows.front();
}

QTreeWidgetItem* TEditLinkHost::LastPartNode() const {
    const auto Rows = PartRows();
    return Rows.empty() ? nullptr : Rows.back();
}

// This returns nullptr for the last row and for an item that is not a visible part row; the event
// filter then wraps around to the first row.
QTreeWidgetItem* TEditLinkHost::NextPartNode(const QTreeWidgetItem* Item) const {
    const auto Rows = PartRows();
    for (size_t i = 0; i + 1 < Rows.size(); ++i)
        if (Rows[i] == Item) return Rows[i + 1];
    return nullptr;
}

QTreeWidgetItem* TEditLinkHost::PreviousPartNode(const QTreeWidgetItem* Item) const {
    const auto Rows = PartRows();
    for (size_t i = 1; i < Rows.size(); ++i)
        if (Rows[i] == Item) return Rows[i - 1];
    return nullptr;
}

// An unchanged name returns false without asking. Otherwise the column-0 text of every tree item
// is compared with the new name; on the first match the user is asked with text 2092, where %s is
// the name. Cancel keeps the old name and returns false, while OK renames even though the name
// then occurs twice.
bool RenameUnique(const TEditLinkHost& Host, TBaseObject& Item, const std::string& NewName) {
    if (NewName == Item.GetName()) return false;
    const QString Name = QString::fromStdString(NewName);
    for (QTreeWidgetItemIterator It(Host.CatalogTree()); *It != nullptr; ++It) {
        if ((*It)->text(0) != Name) continue;
        const QString Question = PageText(Host.Texts(), 2092).replace(QLatin1String("%s"), Name);
        if (PageMessageDlg(Host.Texts(), Question, TMsgDlgType::mtWarning, TMsgDlgButtons::OKCancel) != mrOk)
            return false;
        break;
    }
    Item.SetName(NewName);
    return true;
}

// Only a part still named "default" gets the type text as its proposed name.
QString ProposedNameForType(const QString& CurrentName, const QString& TypeText) {
    return CurrentName == QLatin1String("default") ? TypeText : CurrentName;
}

// Types 1, 3 and 5 get E 0 and the other types get 100; types 1 to 4 get F 20 and the other types
// get 0. For example, type 2 gives E 100 and F 20, and type 5 gives E 0 and F 0.
void ResetBracketOffsets(TWandhalter& Bracket) {
    const int32_t Type = static_cast<int32_t>(Bracket.GetBracketType());
    Bracket.SetE(Type == 1 || Type == 3 || Type == 5 ? 0 : 100);
    Bracket.SetF(Type >= 1 && Type <= 4 ? 20 : 0);
}

// ---- TBaseEditLink ----

TBaseEditLink::TBaseEditLink(TEditLinkHost& Host, QObject* Parent) : QStyledItemDelegate(Parent), FHost(Host) {}

// Rows without a part, and columns for which the subclass makes no control, get no editor. The
// part is kept on the control so that setModelData finds it without looking up the row again, and
// this delegate filters the control's keys, focus and show events.
QWidget* TBaseEditLink::createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const {
    TFassadenteil* Part = FHost.PartOfItem(FHost.CatalogTree()->ItemOf(Index));
    if (Part == nullptr) return nullptr;
    QWidget* Control = CreateControl(Parent, Index.column(), *Part);
    if (Control == nullptr) return nullptr;
    Control->setProperty(PartProperty, QVariant::fromValue<void*>(Part));
    Control->installEventFilter(const_cast<TBaseEditLink*>(this));
    if (auto* Date = qobject_cast<QDateEdit*>(Control)) {
        // A double click in the calendar or Enter on it ends the edit.
        QObject::connect(Date->calendarWidget(), &QCalendarWidget::activated, Control, [this, Control] {
            const_cast<TBaseEditLink*>(this)->EndEdit(Control);
        });
    }
    return Control;
}

// The body is left empty so that the view's call does not replace the control's value with the
// cell's model data.
void TBaseEditLink::setEditorData(QWidget*, const QModelIndex&) const {
    // Each control is made showing the part's value.
}

// Returns at once while a store is running. FEnding is cleared again if StoreValue throws, so
// later edits are not blocked. The host hears of a change only when StoreValue reports one.
void TBaseEditLink::setModelData(QWidget* Editor, QAbstractItemModel*, const QModelIndex& Index) const {
    if (FEnding) return;
    auto* Part = static_cast<TFassadenteil*>(Editor->property(PartProperty).value<void*>());
    if (Part == nullptr) return;
    // Questions asked while storing take the focus; that focus loss must not store again.
    FEnding = true;
    QTreeWidgetItem* Item = FHost.CatalogTree()->ItemOf(Index);
    try {
        FChanged = StoreValue(Editor, Index.column(), *Part);
    } catch (...) {
        FEnding = false;
        throw;
    }
    FEnding = false;
    if (FChanged && Item != nullptr) FHost.Changed(Item);
}

void TBaseEditLink::updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                                         const QModelIndex&) const {
    // For example, in a table 200 wide, a cell at x 150 with width 60 and values 90 wide becomes
    // 90 wide; its right edge 239 is past the table, so it moves to end at 199, starting at x 110.
    // An edit wider than the table starts at 0.
    QRect Rect = Option.rect;
    // A number cell's edit is never narrower than its values (a stored one too): where the
    // column is narrower it reaches over the next cell, within the table where that is wide enough.
    const auto* Number = qobject_cast<const TNumberEdit*>(Editor);
    if (Number != nullptr && Rect.width() < Number->ValuesWidth()) {
        Rect.setWidth(Number->ValuesWidth());
        if (const QWidget* Table = Editor->parentWidget(); Table != nullptr && Rect.right() >= Table->width())
            Rect.moveRight(std::max(Table->width() - 1, Rect.width() - 1));
    }
    Editor->setGeometry(Rect);
}

// The button is a square of side min(ListButtonSide, cell height), centred vertically, and ends
// one pixel inside the cell's right edge. For a cell (0,0,100,20) and a side of 16, it is at x 83,
// y 2.
QRect TBaseEditLink::ListButtonRect(const QRect& Cell) {
    const int Side = std::min(ListButtonSide, Cell.height());
    return QRect(Cell.right() + 1 - (Side + 1), Cell.top() + (Cell.height() - Side) / 2, Side, Side);
}

QSize TBaseEditLink::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
    QSize Size = QStyledItemDelegate::sizeHint(Option, Index);
    // This keeps the row tall enough for the button plus one pixel above and below it.
    if (ShowsListButton(Index.column())) Size.setHeight(std::max(Size.height(), ListButtonSide + 2));
    return Size;
}

// The button is drawn only on list columns of part rows. It is clipped to the cell, and the arrow
// is inset within the button face.
void TBaseEditLink::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
    QStyledItemDelegate::paint(Painter, Option, Index);
    if (!ShowsListButton(Index.column())) return;
    if (FHost.PartOfItem(FHost.CatalogTree()->ItemOf(Index)) == nullptr) return;
    // The style's own button face and arrow, so that the cell looks like a closed list.
    const QWidget* Widget = Option.widget;
    QStyle* Style = Widget != nullptr ? Widget->style() : QApplication::style();
    QStyleOption Button;
    Button.initFrom(Widget != nullptr ? Widget : FHost.CatalogTree());
    Button.rect = ListButtonRect(Option.rect);
    Button.state = (Option.state & QStyle::State_Enabled) | QStyle::State_Raised;
    Painter->save();
    Painter->setClipRect(Option.rect);
    Style->drawPrimitive(QStyle::PE_PanelButtonTool, &Button, Painter, Widget);
    Button.rect = Button.rect.adjusted(4, 5, -4, -5);
    Style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &Button, Painter, Widget);
    Painter->restore();
}

// Opens a list's popup when the edit was started with the mouse over the current cell, and only
// once per editor. The popup opens on the next event-loop turn, and only if the list still exists,
// is visible and has not been ended in the meantime.
void TBaseEditLink::OpenListUnderMouse(QWidget* Editor) const {
    auto* List = qobject_cast<QComboBox*>(Editor);
    if (List == nullptr || Editor->property(ShownProperty).toBool()) return;
    Editor->setProperty(ShownProperty, true);
    TCatalogTree* Tree = FHost.CatalogTree();
    const QRect Cell = Tree->visualRect(Tree->currentIndex());
    if (!Cell.isValid()) return;
    const QRect OnScreen(Tree->viewport()->mapToGlobal(Cell.topLeft()), Cell.size());
    if (!OnScreen.contains(QCursor::pos())) return;
    // After the view has given the list the focus.
    QPointer<QComboBox> Open(List);
    QTimer::singleShot(0, List, [Open] {
        if (Open != nullptr && Open->isVisible() && !Open->property(ClosedProperty).toBool()) Open->showPopup();
    });
}

// Ending twice does nothing. The data is committed before closing so the cell's value is stored,
// and NoHint leaves the view where it is.
void TBaseEditLink::EndEdit(QWidget* Editor) {
    if (Editor->property(ClosedProperty).toBool()) return;
    Editor->setProperty(ClosedProperty, true);
    emit commitData(Editor);
    emit closeEditor(Editor, QAbstractItemDelegate::NoHint);
}

// Reports the control kind, and through PopupOpen whether a date's calendar or a list's popup is
// showing. Any control that is not a date, list or TNumberEdit counts as text.
TCellControl TBaseEditLink::ControlKind(const QWidget* Editor, bool& PopupOpen) const {
    PopupOpen = false;
    if (auto* Date = qobject_cast<const QDateEdit*>(Editor)) {
        PopupOpen = Date->calendarWidget() != nullptr && Date->calendarWidget()->isVisible();
        return TCellControl::Date;
    }
    if (auto* List = qobject_cast<const QComboBox*>(Editor)) {
        PopupOpen = List->view() != nullptr && List->view()->isVisible();
        return TCellControl::List;
    }
    if (qobject_cast<const TNumberEdit*>(Editor) != nullptr) return TCellControl::Number;
    return TCellControl::Text;
}

// Events of an editor already ended are ignored.
bool TBaseEditLink::eventFilter(QObject* Object, QEvent* Event) {
    auto* Editor = qobject_cast<QWidget*>(Object);
    if (Editor == nullptr || Editor->property(ClosedProperty).toBool()) return false;
    if (Event->type() == QEvent::Show) {
        OpenListUnderMouse(Editor);
        return false;
    }
    if (Event->type() == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Escape && Key->modifiers() == Qt::NoModifier) {
            // Escape ends the edit without committing, so nothing is stored, and the closed flag
            // keeps the focus loss that follows from ending it again.
            Editor->setProperty(ClosedProperty, true);
            emit closeEditor(Editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
        // Tab and Backtab store what was typed and end the edit, whatever the control would do
        // with them (a date moves between its day, month and year).
        if ((Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) &&
            !(Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            EndEdit(Editor);
            return true;
        }
        bool PopupOpen = false;
        const TCellControl Kind = ControlKind(Editor, PopupOpen);
        // When ListNavigates is false, a list keeps its keys.
        if (Kind == TCellControl::List && !ListNavigates()) return false;
        const std::optional<TCellMove> Move = CellMoveOfKey(Key->key(), Key->modifiers(), Kind, PopupOpen);
        if (!Move) return false;
        TCatalogTree* Tree = FHost.CatalogTree();
        QTreeWidgetItem* Focused = Tree->currentItem();
        const int Column = Tree->currentIndex().column();
        QTreeWidgetItem* Target = nullptr;
        // Moving wraps around: Up on the first part row goes to the last one, and Down on the last
        // goes to the first. The column stays the same.
        if (*Move == TCellMove::Previous) {
            Target = FHost.PreviousPartNode(Focused);
            if (Target == nullptr) Target = FHost.LastPartNode();
        } else {
            Target = FHost.NextPartNode(Focused);
            if (Target == nullptr) Target = FHost.FirstPartNode();
        }
        if (Target != nullptr) {
            // The index is kept as a persistent one before EndEdit, since storing can rename or
            // change rows. The key is consumed even when there is no target.
            const QPersistentModelIndex Next(Tree->IndexOf(Target, Column));
            EndEdit(Editor);
            if (Next.isValid()) PostEditNextCell(Tree->window(), Next, Column);
        }
        return true;
    }
    // A focus loss is ignored while storing asks questions, while a popup is open or took the
    // focus, and while the focus stays inside the control. Otherwise the edit ends. The event
    // still reaches the control.
    if (Event->type() == QEvent::FocusOut) {
        if (FEnding) return false;
        bool PopupOpen = false;
        ControlKind(Editor, PopupOpen);
        if (PopupOpen || static_cast<QFocusEvent*>(Event)->reason() == Qt::PopupFocusReason) return false;
        // The focus stays within the control (its own list or buttons).
        for (QWidget* W = QApplication::focusWidget(); W != nullptr; W = W->parentWidget())
            if (W == Editor) return false;
        EndEdit(Editor);
        return false;
    }
    return false;
}

// HasMin comes before Min, but HasMax comes after Max.
TNumberEdit* TBaseEditLink::CreateNumberEdit(QWidget* Parent, int Decimals, bool HasMin, double Min, double Max,
                                             bool HasMax) const {
    auto* Edit = new TNumberEdit(Parent);
    Edit->SetDecimals(Decimals);
    Edit->SetMinValue(Min, HasMin);
    Edit->SetMaxValue(Max, HasMax);
    return Edit;
}

// ---- part catalogs ----

TPartEditlink::TPartEditlink(TEditLinkHost& Host, std::vector<QString> TypeTexts, QObject* Parent)
    : TBaseEditLink(Host, Parent), FTypeTexts(std::move(TypeTexts)) {}

// Column 0 edits the name, and column 1 is the type list when type texts exist; type n is item
// n-1. Without type texts, only the name is editable.
QWidget* TPartEditlink::CreateControl(QWidget* Parent, int Column, TFassadenteil& Part) const {
    if (Column == 0) {
        auto* Edit = new QLineEdit(Parent);
        Edit->setText(QString::fromStdString(Part.GetName()));
        return Edit;
    }
    if (Column == 1 && !FTypeTexts.empty()) {
        QStringList Items;
        for (const QString& Text : FTypeTexts) Items << Text;
        return CreateList(Parent, Items, TypeOf(Part) - 1);
    }
    return nullptr;
}

// A name goes through RenameUnique. A new type is stored at once, after which the user is offered
// a new name, starting from ProposedNameForType. The result is true even if that rename is
// cancelled, since the type did change. The dialog runs while FEnding is set, so its focus change
// stores nothing.
bool TPartEditlink::StoreValue(QWidget* Control, int Column, TFassadenteil& Part) const {
    if (Column == 0) {
        const QString Text = static_cast<QLineEdit*>(Control)->text();
        return RenameUnique(Host(), Part, Text.toStdString());
    }
    auto* List = qobject_cast<QComboBox*>(Control);
    if (List == nullptr || List->currentIndex() < 0) return false;
    const int32_t NewType = List->currentIndex() + 1;
    if (NewType == TypeOf(Part)) return false;
    StoreType(Part, NewType);
    const QString Proposal =
        ProposedNameForType(QString::fromStdString(Part.GetName()), List->itemText(List->currentIndex()));
    QInputDialog Question(Host().CatalogTree()->window());
    Question.setWindowTitle(PageText(Host().Texts(), 20012));
    Question.setLabelText(PageText(Host().Texts(), 20013));
    Question.setTextValue(Proposal);
    // Its buttons as the application's message boxes name them.
    const QString OK = PageText(Host().Texts(), 1000106);
    const QString Cancel = PageText(Host().Texts(), 1000107);
    if (!OK.isEmpty()) Question.setOkButtonText(OK);
    if (!Cancel.isEmpty()) Question.setCancelButtonText(Cancel);
    // Wide enough to show the whole proposal: a type text is longer than the dialog's own width.
    constexpr int FieldChrome = 80;  // the dialog's margins and the field's frame
    // The width is the larger of the dialog's own hint and the proposal's text width plus
    // FieldChrome.
    Question.resize(std::max(Question.sizeHint().width(), Question.fontMetrics().horizontalAdvance(Proposal) + FieldChrome),
                    Question.sizeHint().height());
    if (Question.exec() == QDialog::Accepted) RenameUnique(Host(), Part, Question.textValue().toStdString());
    Host().ShowCurrent();
    return true;
}

namespace {

// The texts have consecutive ids, FirstId to FirstId+Count-1, and text i belongs to type i+1.
std::vector<QString> TypeTexts(const TTextLookup& Source, int32_t FirstId, int32_t Count) {
    std::vector<QString> Texts;
    for (int32_t i = 0; i < Count; ++i) Texts.push_back(PageText(Source, FirstId + i));
    return Texts;
}

}  // namespace

TUnterkonstruktionEditlink::TUnterkonstruktionEditlink(TEditLinkHost& Host, QObject* Parent)
    : TPartEditlink(Host, TypeTexts(Host.Texts(), 21023, 8), Parent) {}

// A part of another class gives 0, which leaves the list with nothing selected.
int32_t TUnterkonstruktionEditlink::TypeOf(const TFassadenteil& Part) const {
    const auto* Profile = dynamic_cast<const TUnterkonstruktion*>(&Part);
    return Profile != nullptr ? static_cast<int32_t>(Profile->GetProfileType()) : 0;
}

void TUnterkonstruktionEditlink::StoreType(TFassadenteil& Part, int32_t Type) const {
    if (auto* Profile = dynamic_cast<TUnterkonstruktion*>(&Part))
        Profile->SetProfileType(static_cast<TUKProfileType>(Type));
}

TWandhalterEditlink::TWandhalterEditlink(TEditLinkHost& Host, QObject* Parent)
    : TPartEditlink(Host, TypeTexts(Host.Texts(), 23025, 4), Parent) {}

int32_t TWandhalterEditlink::TypeOf(const TFassadenteil& Part) const {
    const auto* Bracket = dynamic_cast<const TWandhalter*>(&Part);
    return Bracket != nullptr ? static_cast<int32_t>(Bracket->GetBracketType()) : 0;
}

void TWandhalterEditlink::StoreType(TFassadenteil& Part, int32_t Type) const {
    auto* Bracket = dynamic_cast<TWandhalter*>(&Part);
    if (Bracket == nullptr) return;
    // Setting a new type resets E and F to that type's defaults.
    Bracket->SetBracketType(static_cast<TWandhalterType>(Type));
    ResetBracketOffsets(*Bracket);
}

TSchienenEditlink::TSchienenEditlink(TEditLinkHost& Host, QObject* Parent) : TPartEditlink(Host, {}, Parent) {}

// ---- claddings ----

TBekleidungEditlink::TBekleidungEditlink(TEditLinkHost& Host, QObject* Parent) : TBaseEditLink(Host, Parent) {}

// The row is exactly two unwrapped text lines high. This replaces the base height, including the
// list-button minimum.
QSize TBekleidungEditlink::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
    QSize Size = TBaseEditLink::sizeHint(Option, Index);
    // The height of the row's one-line form, as the tree would make it without wrapping.
    QStyleOptionViewItem Line = Option;
    initStyleOption(&Line, Index);
    Line.text = QStringLiteral("X");
    Line.features &= ~QStyleOptionViewItem::WrapText;
    const QWidget* Widget = Option.widget;
    const QStyle* Style = Widget != nullptr ? Widget->style() : QApplication::style();
    const int OneLine = Style->sizeFromContents(QStyle::CT_ItemViewItem, &Line, QSize(), Widget).height();
    Size.setHeight(2 * OneLine);
    return Size;
}

namespace {

// The cladding's number columns 2 to 6 and 8: value, setter, decimals, upper limit and unit.
struct TCladdingNumber {
    double (TBekleidung::*Get)() const;
    void (TBekleidung::*Set)(double);
    int Decimals;
    double Max;
    const char* Unit;
};

// Columns 2 to 6 map to Columns[0] to Columns[4], and column 8 to the variation coefficient; any
// other column gives nullptr. For example, column 4 gives GetSigmaU5, with a limit of 1000 N/mm².
const TCladdingNumber* CladdingNumber(int Column) {
    static const TCladdingNumber Columns[] = {
        {&TBekleidung::GetNu5, &TBekleidung::SetNu5, 2, 100, "kN"},
        {&TBekleidung::GetVu5, &TBekleidung::SetVu5, 2, 100, "kN"},
        {&TBekleidung::GetSigmaU5, &TBekleidung::SetSigmaU5, 2, 1000, "N/mm²"},
        {&TBekleidung::GetSigmaRum, &TBekleidung::SetSigmaRum, 2, 1000, "N/mm²"},
        {&TBekleidung::GetSigmaRumExp, &TBekleidung::SetSigmaRumExp, 2, 1000, "N/mm²"},
    };
    static const TCladdingNumber Variation{&TBekleidung::GetVariationCoefficient,
                                           &TBekleidung::SetVariationCoefficient, 1, 500, "%"};
    if (Column >= 2 && Column <= 6) return &Columns[Column - 2];
    if (Column == 8) return &Variation;
    return nullptr;
}

}  // namespace

QWidget* TBekleidungEditlink::CreateControl(QWidget* Parent, int Column, TFassadenteil& Part) const {
    auto* Found = dynamic_cast<TBekleidung*>(&Part);
    if (Found == nullptr) return nullptr;
    TBekleidung& Cladding = *Found;
    // Number cells show the stored value as it is, also outside their limits; only a typed value
    // is stored.
    if (Column == 0) {
        auto* Edit = new QLineEdit(Parent);
        Edit->setText(QString::fromStdString(Part.GetName()));
        return Edit;
    }
    if (Column == 1) {
        TNumberEdit* Edit = CreateNumberEdit(Parent, 2, true, 0.5, 3.5, true);
        Edit->SetUnit(QStringLiteral("kg/dm³"));
        // The shown density is the stored value divided by 1000. For example, 2700 shows as 2.70,
        // with a limit of 0.5 to 3.5.
        Edit->ShowStored(Cladding.GetDensity() / 1000.0);
        return Edit;
    }
    if (const TCladdingNumber* Number = CladdingNumber(Column)) {
        TNumberEdit* Edit = CreateNumberEdit(Parent, Number->Decimals, true, 0, Number->Max, true);
        Edit->SetUnit(QString::fromUtf8(Number->Unit));
        Edit->ShowStored((Cladding.*Number->Get)());
        return Edit;
    }
    if (Column == 7) return new TTestDateCell(Parent, Cladding.GetTestDate());
    // The column-10 list item is picked by the integer value of the stored edge distance.
    if (Column == 9) return CreateList(Parent, {QStringLiteral("10 mm"), QStringLiteral("15 mm")},
                                       Cladding.IsAnchorageDepth15() ? 1 : 0);
    if (Column == 10)
        return CreateList(Parent, {QStringLiteral(" 50/ 50 mm"), QStringLiteral(" 50/100 mm"), QStringLiteral("100/100 mm")},
                          static_cast<int>(Cladding.GetTestEdgeDistance()));
    return nullptr;
}

// A number is stored only when the edit commits, the user typed a value and it differs from the
// stored one.
bool TBekleidungEditlink::StoreValue(QWidget* Control, int Column, TFassadenteil& Part) const {
    auto* Found = dynamic_cast<TBekleidung*>(&Part);
    if (Found == nullptr) return false;
    TBekleidung& Cladding = *Found;
    bool Stored = false;
    if (Column == 0) {
        Stored = RenameUnique(Host(), Part, static_cast<QLineEdit*>(Control)->text().toStdString());
    } else if (Column == 1) {
        auto* Edit = static_cast<TNumberEdit*>(Control);
        if (Edit->Commit() && Edit->Typed()) {
            // The typed density is multiplied back by 1000 and rounded. For example, 2.345 gives
            // 2345, and 2.70 against a stored 2700 stores nothing.
            const auto Density = static_cast<int32_t>(std::lround(Edit->Value() * 1000.0));
            Stored = Density != Cladding.GetDensity();
            if (Stored) Cladding.SetDensity(Density);
        }
    } else if (const TCladdingNumber* Number = CladdingNumber(Column)) {
        auto* Edit = static_cast<TNumberEdit*>(Control);
        if (Edit->Commit() && Edit->Typed() && Edit->Value() != (Cladding.*Number->Get)()) {
            (Cladding.*Number->Set)(Edit->Value());
            Stored = true;
        }
    } else if (Column == 7) {
        // An unknown date stays unknown until the user sets one: the picker's starting date is
        // only an offer.
        const auto* Date = static_cast<TTestDateCell*>(Control);
        // The day count is compared with the stored one, so a date that is set but unchanged is
        // not stored.
        const double Days = Date->Entered() ? DayCountOfDate(Date->EnteredDate()) : Cladding.GetTestDate();
        if (Days != Cladding.GetTestDate()) {
            Cladding.SetTestDate(Days);
            Stored = true;
        }
    } else if (Column == 9) {
        const bool Depth15 = static_cast<QComboBox*>(Control)->currentIndex() == 1;
        if (Depth15 != Cladding.IsAnchorageDepth15()) {
            Cladding.SetAnchorageDepth15(Depth15);
            Stored = true;
        }
    } else if (Column == 10) {
        const int Item = static_cast<QComboBox*>(Control)->currentIndex();
        // Item 0 gives Both50 and item 1 gives Vertical100; any other index, -1 included, gives
        // Both100.
        const auto Edges = Item == 0   ? TTestEdgeDistance::Both50
                           : Item == 1 ? TTestEdgeDistance::Vertical100
                                       : TTestEdgeDistance::Both100;
        if (Edges != Cladding.GetTestEdgeDistance()) {
            Cladding.SetTestEdgeDistance(Edges);
            Stored = true;
        }
    }
    // Any stored change, a rename included, gives the cladding a new GUID.
    if (Stored) Cladding.NewGUID();
    return Stored;
}

}  // namespace zeth

// In-cell editing of the catalog tables: one item delegate per catalog kind makes the control of
// each column (text, number, list or date), writes the edited value back to the part and lets the
// user type down a column: Enter, Up and Down end the edit and continue in the previous or next
// row of the same column (wrapping at both ends).
#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "project/TextLookup.h"

namespace zeth {

class TBaseObject;
class TBekleidung;
class TFassadenteil;
class TNumberEdit;
class TWandhalter;

// The kind of in-place control of a cell.
enum class TCellControl { Text, Number, List, Date };

// Where a key pressed in a cell editor leads.
enum class TCellMove { Previous, Next };

// Enter, Up and Down without Shift, Ctrl or Alt move on; in a list only Enter while the list is
// closed (Up and Down choose in the list), in a date cell only while its calendar is closed.
// Nothing for every other key, and for the keys that do not move on.
std::optional<TCellMove> CellMoveOfKey(int Key, Qt::KeyboardModifiers Modifiers, TCellControl Control,
                                       bool PopupOpen);

// A catalog table: a tree view over its own item model, with the item of an index and back.
class TCatalogTree : public QTreeWidget {
    Q_OBJECT

  public:
    explicit TCatalogTree(QWidget* Parent = nullptr) : QTreeWidget(Parent) {}
    QTreeWidgetItem* ItemOf(const QModelIndex& Index) const { return itemFromIndex(Index); }
    QModelIndex IndexOf(const QTreeWidgetItem* Item, int Column = 0) const {
        return indexFromItem(Item, Column);
    }
    // True while a cell editor is open.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

  protected:
    void focusInEvent(QFocusEvent* Event) override;
};

// What a catalog table's owner gives its cell editors: the rows with a part, the step after a
// part changed, and the texts of their questions and lists.
class TEditLinkHost {
  public:
    virtual ~TEditLinkHost() = default;
    virtual TCatalogTree* CatalogTree() const = 0;
    virtual TFassadenteil* PartOfItem(const QTreeWidgetItem* Item) const = 0;
    virtual const TTextLookup& Texts() const = 0;
    // The part of Item was changed in its cell: new identity, row texts, modified.
    virtual void Changed(QTreeWidgetItem* Item) = 0;
    // Shows the current part again (after a new type).
    virtual void ShowCurrent() {}

    // The visible rows that carry a part, in the order shown.
    std::vector<QTreeWidgetItem*> PartRows() const;
    QTreeWidgetItem* FirstPartNode() const;
    QTreeWidgetItem* LastPartNode() const;
    QTreeWidgetItem* NextPartNode(const QTreeWidgetItem* Item) const;
    QTreeWidgetItem* PreviousPartNode(const QTreeWidgetItem* Item) const;
};

// Renames Item to NewName. Nothing happens for its current name (false). When another row of
// the tree already shows that name, the user is asked whether to keep the duplicate (OK) or
// not (Cancel: false).
bool RenameUnique(const TEditLinkHost& Host, TBaseObject& Item, const std::string& NewName);

// The name offered when a part gets a new type: its own name, or the type's text while it is
// still called "default".
QString ProposedNameForType(const QString& CurrentName, const QString& TypeText);

// A wall bracket of a new type gets the type's E and F: E 0 for the displaceable types (1, 3, 5)
// and 100 for the others, F 20 for the L and U types (1 to 4) and 0 for the others.
void ResetBracketOffsets(TWandhalter& Bracket);

// The base of the cell editors: places the control, ends the edit when the control loses the
// focus (not while a calendar is open), and turns Enter, Up and Down into WM_EDITNEXTCELL to the
// tree's window. A question asked while a value is stored cannot end the same edit twice.
class TBaseEditLink : public QStyledItemDelegate {
    Q_OBJECT

  public:
    TBaseEditLink(TEditLinkHost& Host, QObject* Parent);

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override;
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;
    void updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                              const QModelIndex& Index) const override;
    // A cell whose column is edited with a list shows a drop-down button at its right end.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

    // Rows of such cells are tall enough for the button.
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

    // Where the drop-down button of a list cell with the rectangle Cell is painted: a square of
    // ListButtonSide pixels (smaller in a lower cell) one pixel in from the cell's right end.
    static constexpr int ListButtonSide = 18;
    static QRect ListButtonRect(const QRect& Cell);

    // True when the last ended edit stored a value.
    bool LastEditChanged() const { return FChanged; }

  protected:
    bool eventFilter(QObject* Object, QEvent* Event) override;

    // The control of Column for Part (parented to Parent), or nullptr for a column without one.
    virtual QWidget* CreateControl(QWidget* Parent, int Column, TFassadenteil& Part) const = 0;
    // Stores the control's value; true when something was stored.
    virtual bool StoreValue(QWidget* Control, int Column, TFassadenteil& Part) const = 0;
    // Whether a list control takes part in the key navigation.
    virtual bool ListNavigates() const { return true; }
    // Whether the cells of Column show a drop-down button, so that they look like a list.
    virtual bool ShowsListButton(int) const { return false; }

    TNumberEdit* CreateNumberEdit(QWidget* Parent, int Decimals, bool HasMin, double Min, double Max,
                                  bool HasMax) const;
    TEditLinkHost& Host() const { return FHost; }

  private:
    void EndEdit(QWidget* Editor);
    TCellControl ControlKind(const QWidget* Editor, bool& PopupOpen) const;
    // A list opened for editing drops down at once when the mouse rests on its cell.
    void OpenListUnderMouse(QWidget* Editor) const;

    TEditLinkHost& FHost;
    mutable bool FEnding = false;
    mutable bool FChanged = false;
};

// The name and type cells of the three part catalogs; the type column only where TypeTexts is
// not empty (support profiles and wall brackets; rails have only names).
class TPartEditlink : public TBaseEditLink {
    Q_OBJECT

  public:
    TPartEditlink(TEditLinkHost& Host, std::vector<QString> TypeTexts, QObject* Parent);

  protected:
    QWidget* CreateControl(QWidget* Parent, int Column, TFassadenteil& Part) const override;
    bool StoreValue(QWidget* Control, int Column, TFassadenteil& Part) const override;
    bool ShowsListButton(int Column) const override { return Column == 1 && !FTypeTexts.empty(); }
    // The part's type (1-based) and the step that stores a new one.
    virtual int32_t TypeOf(const TFassadenteil& Part) const = 0;
    virtual void StoreType(TFassadenteil& Part, int32_t Type) const = 0;

  private:
    std::vector<QString> FTypeTexts;
};

class TUnterkonstruktionEditlink : public TPartEditlink {
    Q_OBJECT

  public:
    TUnterkonstruktionEditlink(TEditLinkHost& Host, QObject* Parent);

  protected:
    int32_t TypeOf(const TFassadenteil& Part) const override;
    void StoreType(TFassadenteil& Part, int32_t Type) const override;
};

class TWandhalterEditlink : public TPartEditlink {
    Q_OBJECT

  public:
    TWandhalterEditlink(TEditLinkHost& Host, QObject* Parent);

  protected:
    int32_t TypeOf(const TFassadenteil& Part) const override;
    void StoreType(TFassadenteil& Part, int32_t Type) const override;
};

class TSchienenEditlink : public TPartEditlink {
    Q_OBJECT

  public:
    TSchienenEditlink(TEditLinkHost& Host, QObject* Parent);

  protected:
    int32_t TypeOf(const TFassadenteil&) const override { return 0; }
    void StoreType(TFassadenteil&, int32_t) const override {}
};

// The eleven cells of the cladding table.
class TBekleidungEditlink : public TBaseEditLink {
    Q_OBJECT

  public:
    TBekleidungEditlink(TEditLinkHost& Host, QObject* Parent);

    // Every row is twice as high as a row of one line, so that a long text wraps onto a second.
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

  protected:
    QWidget* CreateControl(QWidget* Parent, int Column, TFassadenteil& Part) const override;
    bool StoreValue(QWidget* Control, int Column, TFassadenteil& Part) const override;
    bool ListNavigates() const override { return false; }
};

}  // namespace zeth

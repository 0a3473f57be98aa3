/*
 * Reads the view's DefaultRowHeight property and, when it is positive, installs a delegate whose
 * size hints are at least that high, while taller rows keep the height the base delegate gives
 * them.
 */
#include "pages/ThemedRowHeight.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

#include <algorithm>

namespace zeth {
namespace {

class TThemedRowDelegate : public QStyledItemDelegate {
  public:
    TThemedRowDelegate(QAbstractItemView& View, int RowHeight)
        : QStyledItemDelegate(&View), FRowHeight(RowHeight) {}

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        QSize Size = QStyledItemDelegate::sizeHint(Option, Index);
        Size.setHeight(std::max(Size.height(), FRowHeight));
        return Size;
    }

  private:
    int FRowHeight;
};

}  // namespace

void UseThemedRowHeight(QAbstractItemView& View) {
    const int RowHeight = View.property("DefaultRowHeight").toInt();
    // The delegate's QObject parent is View, which deletes it along with itself.
    if (RowHeight > 0) View.setItemDelegate(new TThemedRowDelegate(View, RowHeight));
}

}  // namespace zeth

#include "platform/ui/WheelFocus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

namespace zeth {

namespace {

// The part of Qt::WheelFocus beyond Qt::StrongFocus: with it a widget under the pointer takes the
// focus on a wheel turn, before any filter sees the turn.
constexpr int WheelOnlyFocus = Qt::WheelFocus & ~Qt::StrongFocus;

// A control that steps on the wheel takes the focus by tab and click as before, not by the wheel:
// else the first notch would focus it and so let itself be changed.
void TakeNoFocusFromTheWheel(QWidget& Widget) {
    if (!StepsOnTheWheel(Widget)) return;
    const int Policy = Widget.focusPolicy();
    if (Policy & WheelOnlyFocus)
        Widget.setFocusPolicy(static_cast<Qt::FocusPolicy>(Policy & ~WheelOnlyFocus));
}

// The control that a wheel over Widget would step: Widget itself or the control it is a part of
// (the line edit of an editable list or of a spin box), never past Widget's window (the drop-down
// of a list is a window of its own and scrolls as a list does).
const QWidget* SteppedControl(const QWidget* Widget) {
    for (; Widget != nullptr; Widget = Widget->parentWidget()) {
        if (StepsOnTheWheel(*Widget)) return Widget;
        if (Widget->isWindow()) break;
    }
    return nullptr;
}

bool HasKeyboardFocus(const QWidget& Control) {
    if (Control.hasFocus()) return true;
    const QWidget* Focused = QApplication::focusWidget();
    return Focused != nullptr && Control.isAncestorOf(Focused);
}

class TWheelFocusGuard final : public QObject {
  public:
    explicit TWheelFocusGuard(QObject* Parent) : QObject(Parent) { setObjectName(QString::fromLatin1(Name)); }
    static constexpr const char* Name = "WheelFocusGuard";

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (!Watched->isWidgetType()) return false;
        auto* Widget = static_cast<QWidget*>(Watched);
        switch (Event->type()) {
            case QEvent::Polish:
                TakeNoFocusFromTheWheel(*Widget);
                return false;
            case QEvent::Wheel: {
                const QWidget* Control = SteppedControl(Widget);
                if (Control == nullptr || HasKeyboardFocus(*Control)) return false;
                // Not taken here: the application hands the turn on to the parent, as it does for
                // any widget that ignores the wheel, up to the window.
                Event->ignore();
                return true;
            }
            default:
                return false;
        }
    }
};

}  // namespace

bool StepsOnTheWheel(const QWidget& Widget) {
    if (qobject_cast<const QScrollBar*>(&Widget) != nullptr) return false;
    return qobject_cast<const QComboBox*>(&Widget) != nullptr ||
           qobject_cast<const QTabBar*>(&Widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&Widget) != nullptr ||
           qobject_cast<const QAbstractSlider*>(&Widget) != nullptr;
}

void InstallWheelFocusGuard() {
    auto* Application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (Application == nullptr ||
        Application->findChild<QObject*>(QString::fromLatin1(TWheelFocusGuard::Name),
                                         Qt::FindDirectChildrenOnly) != nullptr)
        return;
    Application->installEventFilter(new TWheelFocusGuard(Application));
    for (QWidget* Widget : QApplication::allWidgets()) TakeNoFocusFromTheWheel(*Widget);
}

}  // namespace zeth

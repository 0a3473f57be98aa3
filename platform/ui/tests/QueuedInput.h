// Mouse and keys queued as the window system hands them over: each event waits in the queue until
// the event loop takes it, so a test can line up a click and the keys typed right after it before
// any of it is handled, as when a person types faster than the program handles the click. (A
// posted QMouseEvent gives no focus, and a posted key event is not taken for the user's input.)
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace zeth::test {

using QueuedDelivery = QWindowSystemInterface::AsynchronousDelivery;

// One key as typed: press and release.
struct TQueuedKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
    QString Text;
};

// The keys that type Text (ASCII letters, digits and punctuation), one per character.
inline std::vector<TQueuedKey> Typed(const QString& Text) {
    std::vector<TQueuedKey> Keys;
    for (const QChar Character : Text)
        Keys.push_back({QTest::asciiToKey(Character.toLatin1()), {}, QString(Character)});
    return Keys;
}

// A left click at At (Widget's own coordinates), press and release, on Widget's window.
inline void QueueClick(QWidget& Widget, QPoint At) {
    QWindow* Window = Widget.window()->windowHandle();
    ASSERT_NE(Window, nullptr) << "the widget has no window of its own yet";
    const QPointF Global = Widget.mapToGlobal(QPointF(At));
    const QPointF Local = Window->mapFromGlobal(Global);
    QWindowSystemInterface::handleMouseEvent<QueuedDelivery>(Window, Local, Global, Qt::LeftButton,
                                                             Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QueuedDelivery>(Window, Local, Global, Qt::NoButton,
                                                             Qt::LeftButton, QEvent::MouseButtonRelease);
}

inline void QueueClick(QWidget& Widget) {
    QueueClick(Widget, Widget.rect().center());
}

// Keys to whatever has the focus in Widget's window when each is handled.
inline void QueueKeys(QWidget& Widget, const std::vector<TQueuedKey>& Keys) {
    QWindow* Window = Widget.window()->windowHandle();
    ASSERT_NE(Window, nullptr) << "the widget has no window of its own yet";
    for (const TQueuedKey& Key : Keys)
        for (const QEvent::Type Type : {QEvent::KeyPress, QEvent::KeyRelease})
            QWindowSystemInterface::handleKeyEvent<QueuedDelivery>(Window, Type, Key.Key, Key.Modifiers,
                                                                   Key.Text);
}

inline void QueueKeys(QWidget& Widget, const QString& Text) {
    QueueKeys(Widget, Typed(Text));
}

// Queues Keys the moment Widget is given its next mouse press: keys typed while the program is
// still busy with the click, after those that were waiting before it took the click.
inline void QueueKeysOnPress(QWidget& Widget, std::vector<TQueuedKey> Keys) {
    class TOnPress : public QObject {
      public:
        TOnPress(QWidget& Widget, std::vector<TQueuedKey> Keys)
            : QObject(&Widget), FWidget(Widget), FKeys(std::move(Keys)) {
            Widget.installEventFilter(this);
        }

      protected:
        bool eventFilter(QObject*, QEvent* Event) override {
            if (Event->type() == QEvent::MouseButtonPress && !FKeys.empty()) {
                QueueKeys(FWidget, std::exchange(FKeys, {}));
                FWidget.removeEventFilter(this);
            }
            return false;
        }

      private:
        QWidget& FWidget;
        std::vector<TQueuedKey> FKeys;
    };
    if (!Keys.empty()) new TOnPress(Widget, std::move(Keys));
}

// Notches of the mouse wheel over At (Widget's own coordinates) on Widget's window, away from the
// user for a positive count. Only such events pass on to a widget's parents when it leaves them;
// a wheel event sent to a widget stays with it.
inline void QueueWheel(QWidget& Widget, int Notches, QPoint At) {
    QWindow* Window = Widget.window()->windowHandle();
    ASSERT_NE(Window, nullptr) << "the widget has no window of its own yet";
    const QPointF Global = Widget.mapToGlobal(QPointF(At));
    const QPointF Local = Window->mapFromGlobal(Global);
    const QPoint Notch(0,
                       Notches < 0 ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep);
    for (int i = 0; i < std::abs(Notches); ++i)
        QWindowSystemInterface::handleWheelEvent(Window, Local, Global, QPoint(), Notch);
}

inline void QueueWheel(QWidget& Widget, int Notches) {
    QueueWheel(Widget, Notches, Widget.rect().center());
}

// Runs the event loop until the queued input is handled.
inline void HandleQueuedInput() {
    EXPECT_TRUE(
        QTest::qWaitFor([] { return QWindowSystemInterface::windowSystemEventsQueued() == 0; }, 5000));
    QCoreApplication::processEvents();
}

}  // namespace zeth::test

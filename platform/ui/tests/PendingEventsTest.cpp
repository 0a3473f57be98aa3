// Running what is pending in the middle of handling something: the program's own posted events
// and timers run, the user's mouse and keys wait and then come in the order they were made.
#include "platform/ui/PendingEvents.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/tests/QueuedInput.h"

namespace zeth {
namespace {

// A window with a field and a button that logs the mouse and key events they get.
class TLoggingWindow : public QWidget {
  public:
    // Each child gets an object name because the filter logs by that name ("press Field", "key 2
    // to Field"); the filter sits on the two children only, so events that reach the window itself
    // are never logged.
    TLoggingWindow() {
        auto* Layout = new QVBoxLayout(this);
        Field = new QLineEdit(this);
        Field->setObjectName(QStringLiteral("Field"));
        Button = new QPushButton(QStringLiteral("Button"), this);
        Button->setObjectName(QStringLiteral("Button"));
        Layout->addWidget(Field);
        Layout->addWidget(Button);
        for (QWidget* Logged : {static_cast<QWidget*>(Field), static_cast<QWidget*>(Button)})
            Logged->installEventFilter(this);
        // clicked fires on the release, so "clicked" follows "release Button" in the log, as the
        // first row expects.
        connect(Button, &QPushButton::clicked, this, [this] { Log.push_back("clicked"); });
    }
    QLineEdit* Field;
    QPushButton* Button;
    std::vector<std::string> Log;

  protected:
    // Logs presses, releases and key presses only (no key releases, so one entry per typed
    // character) and returns false, so each event still reaches its widget: the field still takes
    // the text and the button still emits clicked.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        const std::string Name = Watched->objectName().toStdString();
        if (Event->type() == QEvent::MouseButtonPress) Log.push_back("press " + Name);
        if (Event->type() == QEvent::MouseButtonRelease) Log.push_back("release " + Name);
        if (Event->type() == QEvent::KeyPress)
            Log.push_back("key " + static_cast<QKeyEvent*>(Event)->text().toStdString() + " to " + Name);
        return false;
    }
};

// Receives the program's own posted event.
class TPostedReceiver : public QObject {
  public:
    bool Received = false;

  protected:
    // Any event other than QEvent::User goes on to QObject::event, so the object keeps its normal
    // handling.
    bool event(QEvent* Event) override {
        if (Event->type() != QEvent::User) return QObject::event(Event);
        Received = true;
        return true;
    }
};

// One case: Queue lines up the input, Arrived is the exact log once it is handled, and FieldText
// is the field's text after it.
struct TQueuedInputRow {
    const char* Name;
    std::function<void(TLoggingWindow&)> Queue;
    std::vector<std::string> Arrived;
    QString FieldText;
};

TEST(PendingEvents, QueuedInputWaitsWhilePostedEventsAndTimersRunThenArrivesInOrder) {
    const TQueuedInputRow Rows[] = {
        {"a click on a button",
         [](TLoggingWindow& W) { test::QueueClick(*W.Button); },
         {"press Button", "release Button", "clicked"},
         ""},
        {"keys typed into the field that has the focus",
         [](TLoggingWindow& W) {
             W.Field->setFocus();
             test::QueueKeys(*W.Field, QStringLiteral("24.5"));
         },
         {"key 2 to Field", "key 4 to Field", "key . to Field", "key 5 to Field"},
         "24.5"},
        {"a click into the field and the keys typed right after it",
         [](TLoggingWindow& W) {
             // Focus starts on the button, so "ab" can only land in the field if the queued press
             // has moved the focus there before the keys are handled.
             W.Button->setFocus();
             test::QueueClick(*W.Field);
             test::QueueKeys(*W.Field, QStringLiteral("ab"));
         },
         {"press Field", "release Field", "key a to Field", "key b to Field"},
         "ab"},
    };
    for (const TQueuedInputRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // A fresh window per row, so no log or focus carries over from the row before.
        TLoggingWindow Window;
        Window.show();
        Window.activateWindow();
        // The window must be active, since queued keys go to the focus widget of the active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        // Only queues the input; nothing is delivered or logged yet.
        Row.Queue(Window);

        TPostedReceiver Posted;
        // The posted event and the zero-interval single-shot timer are the program's own work that
        // ProcessPendingEvents must run.
        QCoreApplication::postEvent(&Posted, new QEvent(QEvent::User));
        bool TimerRan = false;
        QTimer Timer;
        Timer.setSingleShot(true);
        Timer.setInterval(0);
        QObject::connect(&Timer, &QTimer::timeout, [&TimerRan] { TimerRan = true; });
        Timer.start();
        QElapsedTimer Clock;
        // The loop calls ProcessPendingEvents until both have run, giving up after 5000 ms rather
        // than hanging.
        Clock.start();
        while (!(Posted.Received && TimerRan) && Clock.elapsed() < 5000) ProcessPendingEvents();
        EXPECT_TRUE(Posted.Received);
        EXPECT_TRUE(TimerRan);
        // An empty log shows the queued user input was held back through all those calls.
        EXPECT_TRUE(Window.Log.empty())
            << "first arrived: " << (Window.Log.empty() ? "" : Window.Log.front());

        // qWaitFor runs the event loop, which now delivers the queued input; it waits for as many
        // entries as expected before the exact order is compared.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Window.Log.size() >= Row.Arrived.size(); }, 5000));
        EXPECT_EQ(Window.Log, Row.Arrived);
        // A click alone types nothing, so the first row expects an empty field.
        EXPECT_EQ(Window.Field->text(), Row.FieldText);
    }
}

}  // namespace
}  // namespace zeth

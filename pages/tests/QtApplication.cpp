// One application object for the whole test binary: the widgets and timers of the pages need it.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {

// The offscreen platform warns about every window it cannot size for a window manager.
QtMessageHandler Previous = nullptr;

void QuietMessages(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    if (Message.contains(QLatin1String("propagateSizeHints"))) return;
    if (Previous != nullptr)
        Previous(Type, Context, Message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(Message));
}

class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int Argc = 1;
        static char Name[] = "pages_tests";
        static char* Argv[] = {Name, nullptr};
        App = std::make_unique<QApplication>(Argc, Argv);
        Previous = qInstallMessageHandler(QuietMessages);
    }
    void TearDown() override { App.reset(); }

  private:
    std::unique_ptr<QApplication> App;
};

[[maybe_unused]] const ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

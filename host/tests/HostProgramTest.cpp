// The host program as the user starts it, on an X screen of its own: one main window however
// often it is started, the reinstall error without a registered control, and the main window's
// look checked on a screenshot.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <memory>

#include "host/ZethAppHostForm.h"
#include "platform/tests/TestEnvironment.h"

namespace zeth {
namespace {

const QString Stage = QStringLiteral(ZETH_STAGE_DIR);
const QString MainTitle = QStringLiteral("unnamed.zeth - Zeth Design Software");

// An X server of the test's own, so no other test's window covers the one looked at.
class PrivateDisplay {
  public:
    PrivateDisplay() {
        FServer.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"), QStringLiteral("1280x800x24"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (FServer.waitForReadyRead(10000)) FName = QStringLiteral(":") + QString::fromLatin1(FServer.readLine().trimmed());
    }
    ~PrivateDisplay() {
        FServer.terminate();
        FServer.waitForFinished(5000);
    }
    const QString& Name() const { return FName; }

  private:
    QProcess FServer;
    QString FName;
};

struct HostProgramTest : testing::Test {
    test::TempDir Home;
    // Only the tests that look at windows start an X server; the others run on Qt's offscreen
    // platform, which also spares them the start of the software OpenGL.
    std::unique_ptr<PrivateDisplay> Display;

    QProcessEnvironment Environment() const {
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        const QString Dir = QString::fromStdString(Home.dir());
        if (Display != nullptr) {
            Env.insert(QStringLiteral("DISPLAY"), Display->Name());
            Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        } else {
            Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir + QStringLiteral("config"));
        Env.insert(QStringLiteral("XDG_DATA_HOME"), Dir + QStringLiteral("data"));
        Env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Dir + QStringLiteral("runtime"));
        Env.insert(QStringLiteral("ZETH_MESSAGE_BOXES"), QStringLiteral("stderr"));
        Env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        // Mesa and the X libraries keep memory until the end; only the tests' own leaks count.
        Env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return Env;
    }

    void Prepare(QProcess& Process) const {
        Process.setProcessEnvironment(Environment());
        QDir().mkpath(QString::fromStdString(Home.dir()) + QStringLiteral("runtime"));
        QFile::setPermissions(QString::fromStdString(Home.dir()) + QStringLiteral("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    int Run(const QString& Program, const QStringList& Arguments, QByteArray* Output = nullptr) const {
        QProcess Process;
        Prepare(Process);
        Process.start(Program, Arguments);
        if (!Process.waitForFinished(60000)) return -1;
        if (Output != nullptr) *Output = Process.readAllStandardError() + Process.readAllStandardOutput();
        return Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
    }

    void Register() const {
        ASSERT_EQ(Run(Stage + QStringLiteral("/bin/zeth_regsvr"), {Stage + QStringLiteral("/lib/ZethCalcX.so")}), 0);
    }

    // Top-level windows of the screen with Title.
    int WindowsTitled(const QString& Title) const {
        QByteArray Tree;
        Run(QStringLiteral("xwininfo"), {QStringLiteral("-display"), Display->Name(), QStringLiteral("-root"),
                                         QStringLiteral("-tree")},
            &Tree);
        return static_cast<int>(Tree.count(QByteArray("\"") + Title.toUtf8() + "\""));
    }

    QImage Screenshot() const {
        const QString File = QString::fromStdString(Home.dir()) + QStringLiteral("screen.png");
        if (Run(Stage + QStringLiteral("/bin/zeth_screengrab"), {File}) != 0) return QImage();
        return QImage(File);
    }
};

TEST_F(HostProgramTest, StartsOnceShowsTheMainWindowAndASecondStartEndsAtOnce) {
    Display = std::make_unique<PrivateDisplay>();
    ASSERT_FALSE(Display->Name().isEmpty());
    Register();
    QProcess Host;
    Prepare(Host);
    Host.start(Stage + QStringLiteral("/bin/ZethHost"), {});
    ASSERT_TRUE(Host.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return WindowsTitled(MainTitle) == 1; }, 60000))
        << Host.readAllStandardError().toStdString();

    QByteArray Second;
    EXPECT_EQ(Run(Stage + QStringLiteral("/bin/ZethHost"), {}, &Second), 0) << Second.toStdString();
    EXPECT_EQ(WindowsTitled(MainTitle), 1);
    EXPECT_EQ(Host.state(), QProcess::Running);

    // The main window covers the screen: a ribbon of many colours over the grey page area.
    const QImage Screen = Screenshot();
    ASSERT_FALSE(Screen.isNull());
    QSet<QRgb> RibbonColours;
    for (int y = 2; y < 120; y += 3)
        for (int x = 0; x < 700; x += 7) RibbonColours.insert(Screen.pixel(x, y));
    EXPECT_GT(RibbonColours.size(), 20);
    const QColor Page = Screen.pixelColor(640, 760);
    EXPECT_NEAR(Page.red(), 0xEE, 6);
    EXPECT_NEAR(Page.green(), 0xEE, 6);
    EXPECT_NEAR(Page.blue(), 0xEE, 6);

    Host.kill();
    Host.waitForFinished(10000);
}

TEST_F(HostProgramTest, WithoutARegisteredControlTheErrorIsShownAndTheHostEnds) {
    QByteArray Output;
    EXPECT_EQ(Run(Stage + QStringLiteral("/bin/ZethHost"), {}, &Output), 1);
    EXPECT_TRUE(Output.contains("Error: Could not start Zeth Calculation Software\nPlease reinstall Zeth Calculation "
                                "Software.\n\nError Information:\nClass not registered"))
        << Output.toStdString();
}

TEST(HostForm, TheErrorTextCarriesTheReason) {
    EXPECT_EQ(TZethAppHostForm::StartErrorText("broken"),
              "Error: Could not start Zeth Calculation Software\nPlease reinstall Zeth Calculation Software.\n\n"
              "Error Information:\nbroken");
}

}  // namespace
}  // namespace zeth

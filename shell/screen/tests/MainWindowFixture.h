// The main window started for a fresh user at the screen's 1280 x 800, shown and (unless a test
// asks otherwise) active, with its real drawings; clicks on its ribbon as a person makes them and
// grabs what the screen shows.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <memory>
#include <string>

#include "pages/tests/PageTestHelpers.h"
#include "platform/ui/WheelFocus.h"
#include "project/ProjectSession.h"
#include "shell/DarvMainForm.h"
#include "shell/Ribbon.h"
#include "shell/tests/ShellFixture.h"

namespace zeth::test {

struct MainWindowTest : testing::Test {
    FreshUser User;
    ScriptedBoxes Boxes;
    TProjectSession Session;
    std::unique_ptr<TDarvMainForm> Form;

    // Starts the main window; tests write the user's catalogs before. Unless Activate, the window
    // is left as showing it leaves it with no window manager: on the screen but not active. The
    // application handles the wheel as the launch sets it up.
    void Start(bool Activate = true) {
        InstallWheelFocusGuard();
        Form = std::make_unique<TDarvMainForm>(Session);
        Form->Startup(0);
        ASSERT_FALSE(Form->StartupFailed());
        Form->resize(1280, 800);
        Form->show();
        if (!Activate) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
            return;
        }
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    void TearDown() override {
        Boxes.Answers.push_back(mrNo);  // do not save the project
        if (Form) Form->close();
        Form.reset();
    }

    QTabBar* Tabs() const { return Form->Ribbon()->findChild<QTabBar*>(); }
    void ClickTab(int Tab) {
        ASSERT_NE(Tabs(), nullptr);
        QTest::mouseClick(Tabs(), Qt::LeftButton, Qt::NoModifier, Tabs()->tabRect(Tab).center());
        QCoreApplication::processEvents();
    }
    // The ribbon button that runs Action.
    QToolButton* ButtonOf(QAction* Action) const {
        for (QToolButton* Button : Form->Ribbon()->findChildren<QToolButton*>())
            if (Button->defaultAction() == Action && Button->isVisible()) return Button;
        return nullptr;
    }
    void Click(QAction* Action) {
        QToolButton* Button = ButtonOf(Action);
        ASSERT_NE(Button, nullptr) << Action->objectName().toStdString();
        QTest::mouseClick(Button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

// A click at At on Widget that takes the window system's way, so a window blocked by a modal one
// does not get it.
inline void ClickThroughWindow(QWidget& Widget, QPoint At) {
    QWindow* Window = Widget.window()->windowHandle();
    ASSERT_NE(Window, nullptr);
    QTest::mouseClick(Window, Qt::LeftButton, Qt::NoModifier, Window->mapFromGlobal(Widget.mapToGlobal(At)));
    QCoreApplication::processEvents();
}

// What the screen shows of Widget's rectangle now: the X server's pixels, not what the widget
// would paint when asked.
inline QImage OnScreen(const QWidget& Widget) {
    const QPoint At = Widget.mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, At.x(), At.y(), Widget.width(), Widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Answers the file dialog the next step opens with FileName, typed as a user would.
inline void AnswerFileDialog(const std::string& FileName) {
    AnswerModal<QFileDialog>([FileName](QFileDialog& Dialog) {
        auto* Name = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (Name == nullptr) {
            ADD_FAILURE() << "the file dialog has no name field";
            Dialog.reject();
            return;
        }
        Name->setText(QString::fromStdString(FileName));
        QTest::keyClick(Name, Qt::Key_Return);
    });
}

}  // namespace zeth::test

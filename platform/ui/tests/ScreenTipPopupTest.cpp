// The screen tip a click opens: what it shows, where, and what closes it.
#include "platform/ui/ScreenTipPopup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>

namespace zeth {
namespace {

// Popup is declared after Marker and members are built in declaration order, so Marker exists when
// the popup is given it.
struct ScreenTipPopupTest : testing::Test {
    QWidget Window;
    QLineEdit* Field = new QLineEdit(&Window);
    QToolButton* Marker = new QToolButton(&Window);
    TScreenTipPopup* Popup = new TScreenTipPopup(Marker);

    void SetUp() override {
        auto* Layout = new QVBoxLayout(&Window);
        Layout->addWidget(Field);
        Layout->addWidget(Marker);
        Marker->setToolTip(QStringLiteral("<b>Checks</b><br/>first<br/>second"));
        // The window sits at the top left of the primary screen's free area, leaving room below
        // the marker for the popup.
        Window.move(QApplication::primaryScreen()->availableGeometry().topLeft());
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
    // Clicks the marker the window system's way: the press reaches the window's handle first.
    void ClickMarker() {
        // Sent to the QWindow, the click is routed to the widget under the point: the marker's
        // centre mapped into window coordinates.
        QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          Marker->mapTo(&Window, Marker->rect().center()));
    }
};

TEST_F(ScreenTipPopupTest, AClickShowsTheButtonsTipUnderItAndASecondClickClosesIt) {
    ClickMarker();
    ASSERT_TRUE(Popup->isVisible());
    EXPECT_TRUE(Popup->isWindow());
    EXPECT_EQ(Popup->windowType(), Qt::ToolTip);
    EXPECT_EQ(Popup->text(), Marker->toolTip());
    // Top-left of the popup is the marker's bottom-left on screen: a marker at global (10, 40)
    // with height 24 puts the popup at (10, 64).
    EXPECT_EQ(Popup->pos(), Marker->mapToGlobal(QPoint(0, Marker->height())));

    // While it is open it follows the tip, and the hover tip does not show over it.
    Marker->setToolTip(QStringLiteral("<b>Checks</b><br/>only one"));
    EXPECT_EQ(Popup->text(), Marker->toolTip());
    // A hover help event sent straight to the marker; QToolTip must stay hidden while the popup is
    // open.
    QHelpEvent Hover(QEvent::ToolTip, Marker->rect().center(), Marker->mapToGlobal(Marker->rect().center()));
    QApplication::sendEvent(Marker, &Hover);
    EXPECT_FALSE(QToolTip::isVisible());

    // The second click closes it and a third reopens it, so closing does not stop it opening
    // again.
    ClickMarker();
    EXPECT_FALSE(Popup->isVisible());
    ClickMarker();
    EXPECT_TRUE(Popup->isVisible());
}

TEST_F(ScreenTipPopupTest, WhatTheUserDoesElsewhereClosesIt) {
    const std::pair<const char*, std::function<void(ScreenTipPopupTest&)>> Cases[] = {
        {"a click in the window", [](ScreenTipPopupTest& t) { QTest::mouseClick(t.Field, Qt::LeftButton); }},
        {"a click on the tip", [](ScreenTipPopupTest& t) { QTest::mouseClick(t.Popup, Qt::LeftButton); }},
        {"a key", [](ScreenTipPopupTest& t) { QTest::keyClick(t.Field, Qt::Key_Escape); }},
        {"the wheel",
         [](ScreenTipPopupTest& t) {
             // One notch of the wheel (120), sent straight to the field.
             QWheelEvent Wheel(QPointF(5, 5), t.Field->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(t.Field, &Wheel);
         }},
        {"the window moved", [](ScreenTipPopupTest& t) { t.Window.move(t.Window.pos() + QPoint(10, 10)); }},
        {"the button hidden", [](ScreenTipPopupTest& t) { t.Marker->hide(); }},
        {"the window hidden", [](ScreenTipPopupTest& t) { t.Window.hide(); }},
    };
    for (const auto& [Name, Act] : Cases) {
        SCOPED_TRACE(Name);
        // Two cases hide the window or the marker, so each case shows both again and waits before
        // clicking.
        Window.show();
        Marker->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        ClickMarker();
        ASSERT_TRUE(Popup->isVisible());
        Act(*this);
        // Lets any close that was posted rather than done at once run before the check.
        QCoreApplication::processEvents();
        EXPECT_FALSE(Popup->isVisible());
    }
}

TEST_F(ScreenTipPopupTest, AtTheFootOfTheScreenItOpensAboveTheButton) {
    const QRect Room = QApplication::primaryScreen()->availableGeometry();
    // QRect's bottom is top + height − 1: with the free area's bottom at 1079 and a frame 300 high
    // the window starts at 780 and covers rows 780 to 1079.
    Window.move(Room.left(), Room.bottom() + 1 - Window.frameGeometry().height());
    QCoreApplication::processEvents();
    ClickMarker();
    ASSERT_TRUE(Popup->isVisible());
    // The popup's last row is the row just above the marker's top: marker top at 1050 puts the
    // popup bottom at 1049.
    EXPECT_EQ(Popup->geometry().bottom(), Marker->mapToGlobal(QPoint(0, 0)).y() - 1);
    EXPECT_GE(Popup->y(), Room.top());
}

TEST_F(ScreenTipPopupTest, AButtonWithoutATipOpensNothing) {
    // An empty tip: a click must open nothing.
    Marker->setToolTip(QString());
    ClickMarker();
    EXPECT_FALSE(Popup->isVisible());
}

}  // namespace
}  // namespace zeth

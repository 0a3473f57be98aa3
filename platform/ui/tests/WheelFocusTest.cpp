// The wheel over controls that hold a choice or a value, in a scroll area: without the focus the
// control keeps its value and the area scrolls, with the focus the control steps; what only
// scrolls (a scroll bar, a table, a list's open drop-down) scrolls as before.
#include "platform/ui/WheelFocus.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

#include "platform/ui/tests/QueuedInput.h"

namespace zeth {
namespace {

void Focus(QWidget& Widget) {
    Widget.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

struct WheelFocusTest : testing::Test {
    QWidget Window;
    QScrollArea* Area = new QScrollArea(&Window);
    QWidget* Content = new QWidget;
    QLineEdit* Field = new QLineEdit(Content);
    QComboBox* List = new QComboBox(Content);
    QComboBox* Editable = new QComboBox(Content);
    QSpinBox* Spin = new QSpinBox(Content);
    QSlider* Slider = new QSlider(Qt::Horizontal, Content);
    QTabBar* Tabs = new QTabBar(Content);
    QTreeView* Table = new QTreeView(Content);
    QStandardItemModel Rows{100, 1};

    void SetUp() override {
        InstallWheelFocusGuard();
        auto* Layout = new QVBoxLayout(Content);
        for (QWidget* Child :
             std::initializer_list<QWidget*>{Field, List, Editable, Spin, Slider, Tabs, Table})
            Layout->addWidget(Child);
        Layout->addSpacing(2000);  // room to scroll
        for (QComboBox* Box : {List, Editable}) {
            for (int i = 0; i < 50; ++i) Box->addItem(QString::number(i));
            Box->setCurrentIndex(5);
        }
        Editable->setEditable(true);
        Spin->setRange(0, 10);
        Spin->setValue(5);
        Slider->setRange(0, 10);
        Slider->setValue(5);
        for (const char* Tab : {"one", "two", "three"}) Tabs->addTab(QString::fromLatin1(Tab));
        Tabs->setCurrentIndex(1);
        Table->setModel(&Rows);
        Table->setFixedHeight(80);
        Area->setWidget(Content);
        Area->setWidgetResizable(true);
        auto* Whole = new QVBoxLayout(&Window);
        Whole->addWidget(Area);
        Window.resize(300, 500);
        Window.move(QApplication::primaryScreen()->availableGeometry().topLeft());
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    void Wheel(QWidget& Over, int Notches) {
        test::QueueWheel(Over, Notches);
        test::HandleQueuedInput();
    }
    int Scrolled() const { return Area->verticalScrollBar()->value(); }
};

// Every control steps only with the focus; without it the scroll area around it scrolls. What only
// scrolls does so without the focus, as before: the area's scroll bar, a table, and a list's open
// drop-down, which keeps the list's choice.
TEST_F(WheelFocusTest, AControlStepsOnlyWithTheFocusAndWhatScrollsStillScrolls) {
    struct Case {
        const char* Name;
        QWidget* Control;
        QWidget* Over;  // where the pointer is: the control or a part of it
        std::function<int()> Value;
    };
    const Case Cases[] = {
        {"list", List, List, [this] { return List->currentIndex(); }},
        {"editable list, over its text", Editable, Editable->lineEdit(),
         [this] { return Editable->currentIndex(); }},
        {"spin box", Spin, Spin, [this] { return Spin->value(); }},
        {"slider", Slider, Slider, [this] { return Slider->value(); }},
        {"tab bar", Tabs, Tabs, [this] { return Tabs->currentIndex(); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_NE(C.Control->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << "the wheel would focus it";
        Area->verticalScrollBar()->setValue(0);
        Focus(*Field);
        const int Value = C.Value();
        Wheel(*C.Over, -1);
        EXPECT_EQ(C.Value(), Value);
        EXPECT_GT(Scrolled(), 0) << "the area scrolls instead";
        EXPECT_TRUE(Field->hasFocus());

        Area->verticalScrollBar()->setValue(0);
        Focus(*C.Control);
        Wheel(*C.Over, -1);
        EXPECT_NE(C.Value(), Value) << "with the focus it steps";
        EXPECT_EQ(Scrolled(), 0);
    }

    Focus(*Field);
    Area->verticalScrollBar()->setValue(0);
    Wheel(*Area->verticalScrollBar(), -1);
    EXPECT_GT(Scrolled(), 0) << "the area's scroll bar";

    Area->verticalScrollBar()->setValue(0);
    Wheel(*Table->viewport(), -1);
    EXPECT_GT(Table->verticalScrollBar()->value(), 0) << "a table";
    EXPECT_EQ(Scrolled(), 0);

    const int Chosen = List->currentIndex();
    List->showPopup();
    QAbstractItemView* DropDown = List->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(DropDown->window()));
    ASSERT_GT(DropDown->verticalScrollBar()->maximum(), 0);
    const int Top = DropDown->verticalScrollBar()->value();
    Wheel(*DropDown->viewport(), -1);
    EXPECT_GT(DropDown->verticalScrollBar()->value(), Top) << "an open drop-down";
    List->hidePopup();
    EXPECT_EQ(List->currentIndex(), Chosen);
}

}  // namespace
}  // namespace zeth

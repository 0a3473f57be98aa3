// Form theming: scaling by resolution, colours by Tag and kind, fonts and screen tips.
#include "platform/ui/FormTheme.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTreeView>

namespace zeth {
namespace {

TEST(FormTheme, ScalesGridSizesUpAndTreeSizesHalfEven) {
    struct Case {
        int Size, Dpi, Grid, Tree;
    };
    // Each case is size, dpi, expected grid size and expected tree size. The scaled value is
    // Size*Dpi/96. For instance 101 at 120 gives 126.25: the grid rounds up to 127, the tree to
    // the nearest, 126. At 150 and 120 the value is 187.5, and both give 188 because 188 is even.
    const Case Cases[] = {
        {100, 96, 100, 100},  {150, 96, 150, 150},  {100, 120, 125, 125}, {150, 120, 188, 188},
        {30, 120, 38, 38},    // 37.5: grid up, tree to the even 38
        {2, 120, 3, 2},       // 2.5: grid up, tree to the even 2
        {101, 120, 127, 126}, // 126.25
        {100, 144, 150, 150}, {21, 144, 32, 32},   // 31.5 -> 32 (even)
        {23, 144, 35, 34},    // 34.5 -> 34 (even)
        {0, 144, 0, 0},
    };
    for (const Case& c : Cases) {
        EXPECT_EQ(ScaleGridSize(c.Size, c.Dpi), c.Grid) << c.Size << " at " << c.Dpi;
        EXPECT_EQ(ScaleTreeSize(c.Size, c.Dpi), c.Tree) << c.Size << " at " << c.Dpi;
    }
}

TEST(FormTheme, PanelsTakeTheColourOfTheirTag) {
    QWidget Form;
    struct Case {
        int Tag;
        QColor Expected;
    };
    // Tag 0 takes the button face colour, Tag 2 white and Tag 3 PanelGrey.
    const Case Cases[] = {{0, ButtonFaceColor()}, {2, QColor(Qt::white)}, {3, QColor(PanelGrey)}};
    std::vector<QFrame*> Panels;
    for (const Case& c : Cases) {
        auto* Panel = new QFrame(&Form);
        SetFormTag(Panel, c.Tag);
        Panels.push_back(Panel);
    }
    // A Tag 1 panel whose own palette already sets a red window colour must keep it through
    // theming.
    auto* Kept = new QFrame(&Form);
    SetFormTag(Kept, 1);
    QPalette Own = Kept->palette();
    Own.setColor(QPalette::Window, Qt::red);
    Kept->setPalette(Own);
    auto* Inherits = new QFrame(&Form);
    SetFormTag(Inherits, 3);
    // With ParentColor set, the Tag 3 panel must not fill its own background.
    Inherits->setProperty("ParentColor", true);
    // A panel inside a panel is themed too.
    auto* Nested = new QFrame(Panels[0]);
    SetFormTag(Nested, 2);

    ApplyFormTheme(&Form, &Form, true);
    for (size_t i = 0; i < std::size(Cases); ++i)
        EXPECT_EQ(Panels[i]->palette().color(QPalette::Window), Cases[i].Expected) << Cases[i].Tag;
    EXPECT_EQ(Kept->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_FALSE(Inherits->autoFillBackground());
    EXPECT_EQ(Nested->palette().color(QPalette::Window), QColor(Qt::white));
    // Theming marks the form as themed and gives it the dialog font's family.
    EXPECT_TRUE(IsThemedForm(&Form));
    EXPECT_EQ(Form.font().family(), DialogFontName());
}

TEST(FormTheme, ControlKindsGetTheirColoursFontsAndSizes) {
    QWidget Form;
    auto* Grid = new QWidget(&Form);
    auto* GridLayout = new QGridLayout(Grid);
    // Only row 0 and column 1 get minimum sizes; row 1 has none and must stay 0 after scaling.
    GridLayout->setRowMinimumHeight(0, 100);
    GridLayout->setColumnMinimumWidth(1, 30);
    GridLayout->addWidget(new QLabel("a"), 0, 0);
    GridLayout->addWidget(new QLabel("b"), 1, 1);
    auto* Tree = new QTreeView(&Form);
    QStandardItemModel Model(1, 2);
    Tree->setModel(&Model);
    // Header sections are scaled with the tree rule, not the grid rule, as the expectation at the
    // end shows.
    Tree->header()->resizeSection(0, 150);
    auto* Edit = new QLineEdit(&Form);
    auto* DisabledEdit = new QLineEdit(&Form);
    DisabledEdit->setEnabled(false);
    auto* DisabledLabel = new QLabel(&Form);
    DisabledLabel->setEnabled(false);
    auto* Memo = new QPlainTextEdit(&Form);
    auto* TaggedMemo = new QPlainTextEdit(&Form);
    SetFormTag(TaggedMemo, 5);
    auto* Group = new QGroupBox(&Form);
    auto* Label = new QLabel(&Form);
    auto* Bold = new QLabel(Group);
    QFont BoldFont("Courier");
    BoldFont.setBold(true);
    Bold->setFont(BoldFont);

    ApplyFormTheme(&Form, &Form, true);
    const int Dpi = Form.logicalDpiY();
    EXPECT_EQ(GridLayout->rowMinimumHeight(0), ScaleGridSize(100, Dpi));
    EXPECT_EQ(GridLayout->columnMinimumWidth(1), ScaleGridSize(30, Dpi));
    EXPECT_EQ(GridLayout->rowMinimumHeight(1), 0);
    EXPECT_EQ(Tree->header()->sectionSize(0), ScaleTreeSize(150, Dpi));
    EXPECT_EQ(Tree->header()->height(), ThemedHeaderHeight);
    EXPECT_EQ(Tree->palette().color(QPalette::Base), QColor(Qt::white));
    // The tree's highlight while its window is inactive is expected white too.
    EXPECT_EQ(Tree->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::white));
    EXPECT_EQ(Tree->font().pointSize(), 8);
    EXPECT_EQ(Edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(Memo->palette().color(QPalette::Text), QColor(Qt::black));
    // A memo with Tag 5 gets no palette set by the theme at all, unlike the untagged memo.
    EXPECT_FALSE(TaggedMemo->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(Group->font().pointSize(), 8);
    EXPECT_EQ(Label->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Disabled controls keep the style's disabled colours.
    EXPECT_NE(DisabledEdit->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    EXPECT_NE(DisabledLabel->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::black));
    // A font of its own keeps its style but takes the dialog font's family.
    EXPECT_EQ(Bold->font().family(), DialogFontName());
    EXPECT_TRUE(Bold->font().bold());
}

TEST(FormTheme, ScreenTipsShowTheirTextsAsPlainText) {
    QAction Action("x");
    // The header's markup characters are escaped and shown bold. The CRLF becomes a line break and
    // the ampersand is escaped.
    UpdateScreenTip(&Action, "Save <all>", false, "Line 1\r\nLine & 2");
    EXPECT_EQ(Action.toolTip(), QStringLiteral("<qt><b>Save &lt;all&gt;</b><br/>Line 1<br/>Line &amp; 2</qt>"));
    // The property keeps the header as given, unescaped.
    EXPECT_EQ(Action.property("ScreenTipHeader").toString(), QStringLiteral("Save <all>"));
    QWidget Combo;
    // An empty text gives the header alone, with no line break after it.
    UpdateScreenTip(&Combo, "Anchorage", false, "");
    EXPECT_EQ(Combo.toolTip(), QStringLiteral("<qt><b>Anchorage</b></qt>"));
}

}  // namespace
}  // namespace zeth

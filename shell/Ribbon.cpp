/*
 * Builds a ribbon from a header row and a fixed-height stack of pages. The header holds the
 * application button with its menu, the tab bar and a help button. Each tab selects the page with
 * the same index. Pages hold TRibbonGroup frames, and each group places large buttons side by side
 * and small items in columns of up to three, with a caption underneath. TRibbonButton cuts
 * over-long captions at the end itself and widens under-icon buttons to fit their caption. The
 * application menu is rebuilt from the menu actions and recent paths each time it opens. The
 * title, made from the document name and the caption, is announced through TitleChanged.
 */
#include "shell/Ribbon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zeth {

namespace {

constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;
constexpr int SmallPerColumn = 3;
// The page area's fixed height in pixels.
constexpr int PagesHeight = 100;

const char* const RibbonStyle = R"(
#RibbonHeader { background: #2b2f36; }
#RibbonHeader QTabBar::tab { color: #e8eaed; background: transparent; border: none; padding: 5px 16px; }
#RibbonHeader QTabBar::tab:selected { background: #f4f5f7; color: #1e1e1e;
    border-top-left-radius: 3px; border-top-right-radius: 3px; }
#RibbonHeader QTabBar::tab:hover:!selected { background: #3d434c; }
#RibbonApplicationButton { background: #1f6fb2; color: white; font-weight: bold; border: none;
    padding: 4px 14px; }
#RibbonApplicationButton:hover { background: #2a82cc; }
#RibbonHelpButton { color: #e8eaed; border: none; padding: 4px 10px; font-weight: bold; }
#RibbonPages { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f8fa, stop:1 #e1e5ea);
    border-bottom: 1px solid #b4bac3; }
QFrame[ribbonGroup="true"] { border: none; border-right: 1px solid #c3c8cf; }
QFrame[ribbonGroup="true"] QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 1px 3px; }
QFrame[ribbonGroup="true"] QToolButton:hover { background: #dbe6f4; border-color: #a9c3e6; }
QFrame[ribbonGroup="true"] QToolButton:checked { background: #c9dbf2; border-color: #7ea6d8; }
QFrame[ribbonGroup="true"] QToolButton:disabled { color: #9aa0a8; }
QLabel[ribbonCaption="true"] { color: #5b6270; }
)";

// The horizontal room the style sheet's border and padding of a group's button take:
// 1 px border and 3 px padding on either side.
constexpr int ButtonInset = 2 * (1 + 3);
// The gap the style keeps between a button's small icon and its caption.
constexpr int IconGap = 4;

QString EscapeMnemonic(QString Text) { return Text.replace(QLatin1Char('&'), QLatin1String("&&")); }

// A button is shown exactly while its action is visible.
void FollowVisibility(QToolButton* Button, QAction* Action) {
    // The state is copied once at once, since visibleChanged reports only later changes. The
    // connection ends with the button because the button is the receiver.
    Button->setVisible(Action->isVisible());
    QObject::connect(Action, &QAction::visibleChanged, Button, [Button, Action] { Button->setVisible(Action->isVisible()); });
}

}  // namespace

TRibbonButton::TRibbonButton(QWidget* Parent) : QToolButton(Parent) {}

int TRibbonButton::MenuArrowWidth() const {
    // Only a split button has a separate arrow part; in other modes this is 0.
    if (popupMode() != QToolButton::MenuButtonPopup) return 0;
    QStyleOptionToolButton Option;
    initStyleOption(&Option);
    return style()->subControlRect(QStyle::CC_ToolButton, &Option, QStyle::SC_ToolButtonMenu, this).width();
}

// With an arrow of 12 px, a 60 px caption-under-icon button leaves 60 - 8 - 24 = 28 px. A 100 px
// beside-icon button with a 16 px icon and no arrow leaves 100 - 8 - 16 - 4 = 72 px.
int TRibbonButton::CaptionRoom(int Width) const {
    int Room = Width - ButtonInset;
    if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
        // The style centres a caption under the icon on the whole button, arrow included: the
        // caption stays clear of the arrow when it keeps the arrow's width free on both sides.
        Room -= 2 * MenuArrowWidth();
    } else {
        Room -= MenuArrowWidth();
        if (!icon().isNull()) Room -= iconSize().width() + IconGap;
    }
    return Room;
}

QString TRibbonButton::ShownText() const {
    // The same test of fitting as the style's.
    const int Room = std::max(0, CaptionRoom(width()));
    if (fontMetrics().horizontalAdvance(text()) <= Room) return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, Room);
}

QSize TRibbonButton::sizeHint() const {
    QSize Hint = QToolButton::sizeHint();
    // A caption under the icon is never cut: the button is as wide as caption and arrow need.
    if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
        // If the caption needs 70 px and the default hint of 60 px leaves 52 px of room, 18 px are
        // added, giving 78.
        const int Needed = fontMetrics().horizontalAdvance(text());
        const int Missing = Needed - CaptionRoom(Hint.width());
        if (Missing > 0) Hint.rwidth() += Missing;
    }
    return Hint;
}

// The base painting is replaced so that the caption passed to the style is already cut.
void TRibbonButton::paintEvent(QPaintEvent*) {
    QStylePainter Painter(this);
    QStyleOptionToolButton Option;
    initStyleOption(&Option);
    // Cut here at the end, so that the style, which cuts in the middle, finds it fitting.
    Option.text = ShownText();
    Painter.drawComplexControl(QStyle::CC_ToolButton, Option);
}

TRibbonGroup::TRibbonGroup(QWidget* Parent) : QFrame(Parent) {
    setProperty("ribbonGroup", true);
    // A vertical stack: the items row takes all spare height, and the caption sits below it.
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(4, 2, 4, 1);
    Layout->setSpacing(0);
    FItems = new QHBoxLayout;
    FItems->setSpacing(2);
    Layout->addLayout(FItems, 1);
    FCaption = new QLabel(this);
    FCaption->setProperty("ribbonCaption", true);
    FCaption->setAlignment(Qt::AlignCenter);
    // Plain text keeps translated captions from being read as rich text.
    FCaption->setTextFormat(Qt::PlainText);
    Layout->addWidget(FCaption);
}

void TRibbonGroup::SetCaption(const QString& Caption) { FCaption->setText(Caption); }

QString TRibbonGroup::Caption() const { return FCaption->text(); }

QToolButton* TRibbonGroup::AddLarge(QAction* Action) {
    // Clearing the column makes a later small item start a new column to the right of this button.
    FColumn = nullptr;
    auto* Button = new TRibbonButton(this);
    Button->setDefaultAction(Action);
    SetLarge(Button, true);
    FollowVisibility(Button, Action);
    FItems->addWidget(Button);
    return Button;
}

// Large buttons fill the group's height, while small ones keep a fixed height and share the width.
// The 52 px minimum applies only to large buttons.
void TRibbonGroup::SetLarge(QToolButton* Button, bool Large) {
    Button->setAutoRaise(true);
    Button->setToolButtonStyle(Large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    Button->setIconSize(QSize(Large ? LargeIcon : SmallIcon, Large ? LargeIcon : SmallIcon));
    Button->setSizePolicy(Large ? QSizePolicy::Preferred : QSizePolicy::Expanding,
                          Large ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    Button->setMinimumWidth(Large ? 52 : 0);
}

QVBoxLayout* TRibbonGroup::SmallColumn() {
    // A new column opens when none is open or the open one holds three items. The fourth small
    // item therefore starts a second column.
    if (FColumn == nullptr || FInColumn == SmallPerColumn) {
        FColumn = new QVBoxLayout;
        FColumn->setSpacing(1);
        FColumn->setAlignment(Qt::AlignTop);
        FItems->addLayout(FColumn);
        FInColumn = 0;
    }
    ++FInColumn;
    return FColumn;
}

QToolButton* TRibbonGroup::AddSmall(QAction* Action) {
    auto* Button = new TRibbonButton(this);
    Button->setDefaultAction(Action);
    SetLarge(Button, false);
    FollowVisibility(Button, Action);
    SmallColumn()->addWidget(Button);
    return Button;
}

// Any widget takes one slot in a small column. With a caption, the caption and the widget share a
// row, and the widget takes the spare width.
void TRibbonGroup::AddWidget(QWidget* Widget, QLabel* Caption) {
    QVBoxLayout* Column = SmallColumn();
    if (Caption == nullptr) {
        Column->addWidget(Widget);
        return;
    }
    auto* Row = new QHBoxLayout;
    Row->setSpacing(4);
    Caption->setParent(this);
    Row->addWidget(Caption);
    Row->addWidget(Widget, 1);
    Column->addLayout(Row);
}

void TRibbonGroup::AddSeparator() {
    // A separator also closes the open column.
    FColumn = nullptr;
    auto* Line = new QFrame(this);
    Line->setFrameShape(QFrame::VLine);
    Line->setFrameShadow(QFrame::Sunken);
    Line->setProperty("ParentColor", true);
    FItems->addWidget(Line);
}

// The button triggers Action when clicked, and its arrow opens the menu. The split mode is also
// what makes MenuArrowWidth non-zero.
QToolButton* TRibbonGroup::AddSplitGallery(QAction* Action, const QList<QAction*>& Items, QAction* Header) {
    QToolButton* Button = AddLarge(Action);
    auto* Menu = new QMenu(Button);
    Menu->setToolTipsVisible(true);
    Menu->addSection(Header->text());
    QObject::connect(Header, &QAction::changed, Menu, [Menu, Header] {
        // The section header follows its action's (translated) text.
        const QList<QAction*> Actions = Menu->actions();
        // The section was added before Items, so the first action is the header section.
        if (!Actions.isEmpty()) Actions.front()->setText(Header->text());
    });
    Menu->addActions(Items);
    Button->setMenu(Menu);
    Button->setPopupMode(QToolButton::MenuButtonPopup);
    return Button;
}

TRibbon::TRibbon(QWidget* Parent) : QFrame(Parent) {
    setObjectName(QStringLiteral("RibbonMain"));
    // Clicking the ribbon takes the focus, so an edit elsewhere loses it.
    setFocusPolicy(Qt::ClickFocus);
    setStyleSheet(QString::fromLatin1(RibbonStyle));
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);

    auto* Header = new QWidget(this);
    Header->setObjectName(QStringLiteral("RibbonHeader"));
    Header->setAttribute(Qt::WA_StyledBackground);
    auto* HeaderLayout = new QHBoxLayout(Header);
    HeaderLayout->setContentsMargins(0, 0, 4, 0);
    HeaderLayout->setSpacing(6);
    FApplicationButton = new QToolButton(Header);
    FApplicationButton->setObjectName(QStringLiteral("RibbonApplicationButton"));
    FApplicationButton->setPopupMode(QToolButton::InstantPopup);
    FApplicationButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FMenu = new QMenu(FApplicationButton);
    // Menus keep their items' tips to themselves unless asked.
    FMenu->setToolTipsVisible(true);
    FApplicationButton->setMenu(FMenu);
    // Rebuilding just before showing lets the menu pick up a header or item list changed while it
    // was closed.
    connect(FMenu, &QMenu::aboutToShow, this, &TRibbon::RebuildMenu);
    HeaderLayout->addWidget(FApplicationButton);
    FTabs = new QTabBar(Header);
    FTabs->setDrawBase(false);
    FTabs->setExpanding(false);
    FTabs->setFocusPolicy(Qt::NoFocus);
    HeaderLayout->addWidget(FTabs, 0, Qt::AlignBottom);
    HeaderLayout->addStretch(1);
    FHelpButton = new QToolButton(Header);
    FHelpButton->setObjectName(QStringLiteral("RibbonHelpButton"));
    FHelpButton->setText(QStringLiteral("?"));
    FHelpButton->setAutoRaise(true);
    connect(FHelpButton, &QToolButton::clicked, this, &TRibbon::HelpButtonClicked);
    HeaderLayout->addWidget(FHelpButton);
    Layout->addWidget(Header);

    FPages = new QStackedWidget(this);
    FPages->setObjectName(QStringLiteral("RibbonPages"));
    FPages->setFixedHeight(PagesHeight);
    // A narrow window cuts the groups off at the right instead of growing past the screen.
    FPages->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    FPages->setProperty("ParentColor", true);
    Layout->addWidget(FPages);

    connect(FTabs, &QTabBar::currentChanged, this, [this](int Index) {
        // The old index is read before it is overwritten, so TabChanged reports both the new and
        // the previous tab.
        const int Old = FTabIndex;
        FTabIndex = Index;
        FPages->setCurrentIndex(Index);
        emit TabChanged(Index, Old);
    });
}

// The page's layout ends with a stretch that AddGroup keeps last. Index is the new page's position
// and is shared by the tab, its tooltip and the Alt shortcut.
QWidget* TRibbon::AddPage(const QString& ObjectName, QChar KeyTip) {
    auto* Page = new QWidget(FPages);
    Page->setObjectName(ObjectName);
    auto* Layout = new QHBoxLayout(Page);
    Layout->setContentsMargins(2, 2, 2, 0);
    Layout->setSpacing(0);
    Layout->addStretch(1);
    FPages->addWidget(Page);
    const int Index = FPages->count() - 1;
    FKeyTips.append(KeyTip);
    // Adding the first tab selects it without a change being reported.
    const QSignalBlocker Quiet(FTabs);
    FTabs->addTab(QString());
    FTabs->setTabToolTip(Index, QString());
    // While no tab index has been recorded, the blocked signal leaves the index to be taken here,
    // from the first tab.
    if (FTabIndex < 0) FTabIndex = FTabs->currentIndex();
    // A key tip of 'd' gives the shortcut Alt+D, which works anywhere in the window.
    auto* Shortcut = new QShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(KeyTip.toUpper().unicode())), this);
    Shortcut->setContext(Qt::WindowShortcut);
    connect(Shortcut, &QShortcut::activated, this, [this, Index] { SetTabIndex(Index); });
    return Page;
}

TRibbonGroup* TRibbon::AddGroup(int Page, const QString& ObjectName) {
    QWidget* PageWidget = FPages->widget(Page);
    auto* Group = new TRibbonGroup(PageWidget);
    Group->setObjectName(ObjectName);
    auto* Layout = static_cast<QHBoxLayout*>(PageWidget->layout());
    // Inserting before the trailing stretch keeps groups packed to the left in the order they were
    // added. The cast expects a page made by AddPage.
    Layout->insertWidget(Layout->count() - 1, Group);
    return Group;
}

void TRibbon::SetPageCaption(int Page, const QString& Caption) { FTabs->setTabText(Page, EscapeMnemonic(Caption)); }

// This undoes the escaping in SetPageCaption: a caption "A&B" is stored as "A&&B" and returned as
// "A&B".
QString TRibbon::PageCaption(int Page) const { return FTabs->tabText(Page).replace(QLatin1String("&&"), QLatin1String("&")); }

QChar TRibbon::KeyTip(int Page) const { return FKeyTips.value(Page); }

int TRibbon::PageCount() const { return FPages->count(); }

int TRibbon::TabIndex() const { return FTabIndex; }

void TRibbon::SetTabIndex(int Index) {
    // Indexes out of range are ignored; choosing the current tab again reports no change.
    if (Index < 0 || Index >= FTabs->count()) return;
    FTabs->setCurrentIndex(Index);
}

void TRibbon::SetMenuActions(QAction* New, QAction* Open, QAction* Save, QAction* Exit) {
    FMenuActions = {New, Open, Save, Exit};
    // Adding the actions to the ribbon widget keeps their shortcuts working while the menu is
    // closed.
    for (QAction* Action : FMenuActions) addAction(Action);
    RebuildMenu();
}

void TRibbon::SetRecentHeader(const QString& Header) { FRecentHeader = Header; }

void TRibbon::SetRecentItems(const std::vector<std::string>& Items) {
    FRecentItems.clear();
    for (const std::string& Item : Items) FRecentItems << QString::fromStdString(Item);
    RebuildMenu();
}

void TRibbon::RebuildMenu() {
    // clear deletes the recent entries the menu owns, together with their connections, before new
    // ones are made.
    FMenu->clear();
    // Every menu action but the last goes on top; the last one closes the menu after a separator.
    for (int i = 0; i + 1 < FMenuActions.size(); ++i) FMenu->addAction(FMenuActions[i]);
    FMenu->addSection(FRecentHeader);
    int Number = 0;
    for (const QString& Item : FRecentItems) {
        // The name is the text after the last '/'. For "/p/a&b.zeth" the entry reads "&1
        // a&&b.zeth", shown as "1  a&b.zeth" with 1 as its mnemonic.
        const QString Name = Item.section(QLatin1Char('/'), -1);
        QAction* Recent = FMenu->addAction(QStringLiteral("&%1  %2").arg(++Number).arg(EscapeMnemonic(Name)));
        Recent->setToolTip(Item);
        Recent->setData(Item);
        connect(Recent, &QAction::triggered, this, [this, Item] { emit RecentItemClicked(Item); });
    }
    FMenu->addSeparator();
    if (!FMenuActions.isEmpty()) FMenu->addAction(FMenuActions.back());
}

void TRibbon::SetDocumentName(const QString& Name) {
    FDocumentName = Name;
    emit TitleChanged(Title());
}

void TRibbon::SetCaption(const QString& Caption) {
    FCaption = Caption;
    emit TitleChanged(Title());
}

QString TRibbon::Title() const {
    // With no document name the title is just the caption; otherwise "p.zeth" and "App" give
    // "p.zeth - App".
    if (FDocumentName.isEmpty()) return FCaption;
    return FDocumentName + QStringLiteral(" - ") + FCaption;
}

}  // namespace zeth

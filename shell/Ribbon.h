// A small ribbon: a dark strip with the application menu button, the tabs and the help button
// over rows of groups whose tool buttons are bound to actions (large buttons, stacks of small ones,
// combo boxes and edits, a split gallery). Key tips are Alt shortcuts that select a tab; screen
// tips are the actions' rich tool tips. The ribbon also keeps the document name and caption shown
// in the window title and the recent-documents list of its application menu.
#pragma once

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QToolButton>

#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;

namespace zeth {

// A button of the ribbon. Its caption is never cut in the middle: a caption longer than the button
// is wide is cut at its end ("…", the whole caption stays in the screen tip), and a button with a
// drop-down arrow beside it is wide enough for its caption and the arrow.
class TRibbonButton : public QToolButton {
    Q_OBJECT

  public:
    explicit TRibbonButton(QWidget* Parent = nullptr);

    // The caption as painted: the action's text, or as much of its start as fits, followed by "…".
    QString ShownText() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* Event) override;

  private:
    // The width the style leaves for the caption at a button width of Width.
    int CaptionRoom(int Width) const;
    int MenuArrowWidth() const;
};

class TRibbonGroup : public QFrame {
    Q_OBJECT

  public:
    explicit TRibbonGroup(QWidget* Parent = nullptr);

    void SetCaption(const QString& Caption);
    QString Caption() const;

    // A large button: 32-pixel icon over the caption.
    QToolButton* AddLarge(QAction* Action);
    // A small button: 16-pixel icon beside the caption, stacked three to a column.
    QToolButton* AddSmall(QAction* Action);
    // A widget (combo box, number edit) with an optional caption before it, stacked like small
    // buttons.
    void AddWidget(QWidget* Widget, QLabel* Caption = nullptr);
    void AddSeparator();
    // A large split button: Action runs on the button, its menu lists Items under a header.
    QToolButton* AddSplitGallery(QAction* Action, const QList<QAction*>& Items, QAction* Header);
    // Makes a button of this group large or small.
    void SetLarge(QToolButton* Button, bool Large);

  private:
    QVBoxLayout* SmallColumn();

    QHBoxLayout* FItems;
    QLabel* FCaption;
    QVBoxLayout* FColumn = nullptr;
    int FInColumn = 0;
};

class TRibbon : public QFrame {
    Q_OBJECT

  public:
    explicit TRibbon(QWidget* Parent = nullptr);

    // Adds a tab whose key tip KeyTip (a letter) selects it with Alt.
    QWidget* AddPage(const QString& ObjectName, QChar KeyTip);
    TRibbonGroup* AddGroup(int Page, const QString& ObjectName);
    void SetPageCaption(int Page, const QString& Caption);
    QString PageCaption(int Page) const;
    QChar KeyTip(int Page) const;
    int PageCount() const;

    int TabIndex() const;
    // Selects a tab; the change is reported by TabChanged.
    void SetTabIndex(int Index);

    // The application menu: its commands, header and screen tip.
    void SetMenuActions(QAction* New, QAction* Open, QAction* Save, QAction* Exit);
    void SetRecentHeader(const QString& Header);
    QString RecentHeader() const { return FRecentHeader; }
    void SetRecentItems(const std::vector<std::string>& Items);
    QStringList RecentItems() const { return FRecentItems; }
    QToolButton* ApplicationButton() const { return FApplicationButton; }
    QMenu* ApplicationMenu() const { return FMenu; }
    QToolButton* HelpButton() const { return FHelpButton; }

    // The window title: "document name - caption".
    void SetDocumentName(const QString& Name);
    QString DocumentName() const { return FDocumentName; }
    void SetCaption(const QString& Caption);
    QString Caption() const { return FCaption; }
    QString Title() const;

  signals:
    void TabChanged(int NewIndex, int OldIndex);
    void RecentItemClicked(const QString& FileName);
    void HelpButtonClicked();
    void TitleChanged(const QString& Title);

  private:
    void RebuildMenu();

    QToolButton* FApplicationButton;
    QMenu* FMenu;
    QTabBar* FTabs;
    QToolButton* FHelpButton;
    QStackedWidget* FPages;
    QList<QChar> FKeyTips;
    QList<QAction*> FMenuActions;
    QStringList FRecentItems;
    QString FRecentHeader;
    QString FDocumentName;
    QString FCaption;
    int FTabIndex = -1;
};

}  // namespace zeth

// A column of collapsible category panels: each has a header bar that opens or closes it and a
// body with the panel's fields. The group scrolls; its panels tell their owner when one opens.
#pragma once

#include <QScrollArea>
#include <QWidget>

#include <vector>

class QToolButton;
class QVBoxLayout;

namespace zeth {

class TCategoryPanel : public QWidget {
    Q_OBJECT

  public:
    // Height of a header bar, px; the group scrolls a panel's header to the top by its position
    // times this height.
    static constexpr int HeaderHeight = 34;

    TCategoryPanel(const QString& Name, int TabOrder, QWidget* Parent = nullptr);

    // The widget the panel's fields go into.
    QWidget* Body() const { return FBody; }
    int TabOrder() const { return FTabOrder; }
    void SetCaption(const QString& Caption);
    QString Caption() const;
    QToolButton* HeaderButton() const { return FHeader; }

    bool Collapsed() const { return FCollapsed; }
    // Opening a collapsed panel emits Expanded after it opened.
    void Expand();
    void Collapse();

  signals:
    void Expanded(TCategoryPanel* Panel);

  private:
    void Toggle();

    QToolButton* FHeader;
    QWidget* FBody;
    int FTabOrder;
    bool FCollapsed = true;
};

class TCategoryPanelGroup : public QScrollArea {
    Q_OBJECT

  public:
    explicit TCategoryPanelGroup(const QString& Name, QWidget* Parent = nullptr);

    TCategoryPanel* AddPanel(const QString& Name);
    const std::vector<TCategoryPanel*>& Panels() const { return FPanels; }
    void SetVerticalScrollPosition(int Position);
    int VerticalScrollPosition() const;

  private:
    QWidget* FContent;
    QVBoxLayout* FLayout;
    std::vector<TCategoryPanel*> FPanels;
};

}  // namespace zeth

/*
 * Each TCategoryPanel is a tool-button header above a body that stays hidden until the header
 * opens it. The header arrow always matches the collapsed state, and only opening is signalled,
 * through Expanded. TCategoryPanelGroup stacks its panels in a scrolling column above a trailing
 * stretch and numbers them in the order they are added.
 */
#include "pages/CategoryPanel.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zeth {

TCategoryPanel::TCategoryPanel(const QString& Name, int TabOrder, QWidget* Parent)
    : QWidget(Parent), FHeader(new QToolButton(this)), FBody(new QWidget(this)), FTabOrder(TabOrder) {
    setObjectName(Name);
    FHeader->setObjectName(Name + QStringLiteral("Header"));
    FHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FHeader->setArrowType(Qt::RightArrow);
    FHeader->setAutoRaise(true);
    FHeader->setFixedHeight(HeaderHeight);
    FHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont Font = FHeader->font();
    Font.setBold(true);
    FHeader->setFont(Font);
    FBody->setObjectName(Name + QStringLiteral("Body"));
    FBody->setVisible(false);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(FHeader);
    Layout->addWidget(FBody);
    connect(FHeader, &QToolButton::clicked, this, &TCategoryPanel::Toggle);
}

void TCategoryPanel::SetCaption(const QString& Caption) {
    FHeader->setText(Caption);
}
QString TCategoryPanel::Caption() const {
    return FHeader->text();
}

void TCategoryPanel::Expand() {
    // Expanded is emitted only on a real change, never for a panel that is already open.
    if (!FCollapsed) return;
    FCollapsed = false;
    FHeader->setArrowType(Qt::DownArrow);
    FBody->setVisible(true);
    emit Expanded(this);
}

void TCategoryPanel::Collapse() {
    // Collapsing emits no signal.
    if (FCollapsed) return;
    FCollapsed = true;
    FHeader->setArrowType(Qt::RightArrow);
    FBody->setVisible(false);
}

void TCategoryPanel::Toggle() {
    if (FCollapsed)
        Expand();
    else
        Collapse();
}

TCategoryPanelGroup::TCategoryPanelGroup(const QString& Name, QWidget* Parent)
    : QScrollArea(Parent), FContent(new QWidget), FLayout(new QVBoxLayout(FContent)) {
    setObjectName(Name);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    // The stretch stays last and keeps the panels packed at the top.
    FLayout->addStretch(1);
    setWidget(FContent);
}

TCategoryPanel* TCategoryPanelGroup::AddPanel(const QString& Name) {
    // TabOrder is the panel's index at creation: the first panel gets 0, the third 2.
    auto* Panel = new TCategoryPanel(Name, static_cast<int>(FPanels.size()), FContent);
    // count() - 1 is the position of the stretch, so each new panel goes in just above it.
    FLayout->insertWidget(FLayout->count() - 1, Panel);
    FPanels.push_back(Panel);
    return Panel;
}

void TCategoryPanelGroup::SetVerticalScrollPosition(int Position) {
    // The layout may still owe the height of a panel that just opened: settle it first so the
    // scroll range covers the new position.
    QCoreApplication::sendPostedEvents(FContent, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    // The scroll bar clamps values outside its range.
    verticalScrollBar()->setValue(Position);
}

int TCategoryPanelGroup::VerticalScrollPosition() const {
    return verticalScrollBar()->value();
}

}  // namespace zeth

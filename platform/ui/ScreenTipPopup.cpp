#include "platform/ui/ScreenTipPopup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace zeth {

TScreenTipPopup::TScreenTipPopup(QAbstractButton* Anchor)
    : QLabel(Anchor, Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget), FAnchor(Anchor) {
    setObjectName(QStringLiteral("ScreenTipPopup"));
    // Dressed as Qt's own tip window, so that hover and click show the same thing.
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    setIndent(1);
    connect(Anchor, &QAbstractButton::clicked, this, &TScreenTipPopup::Toggle);
    Anchor->installEventFilter(this);
}

TScreenTipPopup::~TScreenTipPopup() {
    if (qApp != nullptr) qApp->removeEventFilter(this);
}

void TScreenTipPopup::ShowAtAnchor() {
    const QString Text = FAnchor->toolTip();
    if (Text.isEmpty() || !FAnchor->isVisible()) {
        hide();
        return;
    }
    ensurePolished();
    setText(Text);
    setWordWrap(Qt::mightBeRichText(Text));
    resize(sizeHint() + QSize(1, 0));

    const QRect Room = FAnchor->screen()->availableGeometry();
    const QPoint Top = FAnchor->mapToGlobal(QPoint(0, 0));
    QPoint At(Top.x(), Top.y() + FAnchor->height());
    if (At.y() + height() > Room.bottom() + 1) At.setY(Top.y() - height());
    At.setX(std::clamp(At.x(), Room.left(), std::max(Room.left(), Room.right() + 1 - width())));
    At.setY(std::max(At.y(), Room.top()));
    move(At);
    if (!isVisible()) {
        // Everything the program receives is watched while the tip is open, for what closes it.
        qApp->installEventFilter(this);
        show();
    }
    raise();
}

void TScreenTipPopup::Toggle() {
    if (isVisible())
        hide();
    else
        ShowAtAnchor();
}

bool TScreenTipPopup::DismissedBy(const QObject* Watched, const QEvent* Event) const {
    switch (Event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A press on the button is left to its click, which closes the tip. The window
            // system's press reaches the window's handle first: only the widget it is then
            // delivered to counts.
            return Watched->isWidgetType() && Watched != FAnchor;
        case QEvent::KeyPress:
        case QEvent::Wheel:
            return true;
        case QEvent::WindowDeactivate:
        case QEvent::Move:
        case QEvent::Resize:
            return Watched == FAnchor->window();
        default:
            return false;
    }
}

bool TScreenTipPopup::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FAnchor) {
        switch (Event->type()) {
            case QEvent::ToolTip:
                // The open tip is the button's tip: no second one over it.
                if (isVisible()) return true;
                break;
            case QEvent::ToolTipChange:
                if (isVisible()) ShowAtAnchor();
                break;
            case QEvent::Hide:
                hide();
                break;
            default:
                break;
        }
    }
    if (isVisible() && DismissedBy(Watched, Event)) hide();
    return false;
}

void TScreenTipPopup::paintEvent(QPaintEvent* Event) {
    {
        QStylePainter Painter(this);
        QStyleOptionFrame Option;
        Option.initFrom(this);
        Painter.drawPrimitive(QStyle::PE_PanelTipLabel, Option);
    }
    QLabel::paintEvent(Event);
}

void TScreenTipPopup::hideEvent(QHideEvent* Event) {
    qApp->removeEventFilter(this);
    QLabel::hideEvent(Event);
}

}  // namespace zeth

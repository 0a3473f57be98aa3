// The screen tip a button shows when it is clicked: the text of its hover tip in a tip window
// that stays open until the user dismisses it.
//
// Qt's own tool tip cannot serve for a click: it closes whenever a window of the program becomes
// active, and the click that asks for the tip is what activates a window that was not active. With
// no window manager the activation arrives only after the click has shown the tip, so the tip
// vanished as it appeared. This window is the program's own and closes only when the user
// clicks, types or turns the wheel elsewhere, clicks the button again, when the button's window
// loses the focus to another program, moves or resizes, or when the button is hidden; while it
// is open it follows the button's tip text, and the button's hover tip stays away.
#pragma once

#include <QLabel>

class QAbstractButton;

namespace zeth {

class TScreenTipPopup : public QLabel {
    Q_OBJECT

  public:
    // Serves Anchor's clicks from now on; the popup belongs to Anchor.
    explicit TScreenTipPopup(QAbstractButton* Anchor);
    ~TScreenTipPopup() override;
    TScreenTipPopup(const TScreenTipPopup&) = delete;
    TScreenTipPopup& operator=(const TScreenTipPopup&) = delete;

    // Shows the anchor's tip text under the anchor (above it where the screen ends), or nothing
    // when the anchor has no tip.
    void ShowAtAnchor();

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

  private:
    void Toggle();
    bool DismissedBy(const QObject* Watched, const QEvent* Event) const;

    QAbstractButton* FAnchor;
};

}  // namespace zeth

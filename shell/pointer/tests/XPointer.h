// The X server's own pointer, moved and clicked through the XTest extension on a connection of
// its own: the program gets the motion, crossing and button events from the server, as from a
// person's mouse, and the server's focus handling and Qt's follow what happens on a desktop.
#pragma once

#include <QPoint>

struct _XDisplay;

namespace zeth::test {

class TXPointer {
  public:
    // Connects to the display the program uses.
    TXPointer();
    ~TXPointer();
    TXPointer(const TXPointer&) = delete;
    TXPointer& operator=(const TXPointer&) = delete;

    // True when the display is reached and has the XTest extension.
    bool Usable() const;
    // Where the pointer is, in screen coordinates.
    QPoint Position() const;
    // Moves the pointer to At (screen coordinates).
    void MoveTo(QPoint At);
    // Presses and releases the left button at once, as a quick click does.
    void Click();

  private:
    _XDisplay* FDisplay;
};

}  // namespace zeth::test

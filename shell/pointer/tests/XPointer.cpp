/*
 * Moves and clicks the X server's pointer through XTest on a connection opened at construction and
 * closed at destruction; callers check Usable first, since the other methods use the connection as
 * it is.
 */
#include "shell/pointer/tests/XPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace zeth::test {

// A null name opens the display named by the DISPLAY environment variable.
TXPointer::TXPointer() : FDisplay(XOpenDisplay(nullptr)) {}

TXPointer::~TXPointer() {
    if (FDisplay != nullptr) XCloseDisplay(FDisplay);
}

bool TXPointer::Usable() const {
    int EventBase = 0, ErrorBase = 0, Major = 0, Minor = 0;
    return FDisplay != nullptr && XTestQueryExtension(FDisplay, &EventBase, &ErrorBase, &Major, &Minor);
}

QPoint TXPointer::Position() const {
    Window Root = 0, Child = 0;
    int RootX = 0, RootY = 0, WinX = 0, WinY = 0;
    unsigned int Mask = 0;
    XQueryPointer(FDisplay, DefaultRootWindow(FDisplay), &Root, &Child, &RootX, &RootY, &WinX, &WinY, &Mask);
    return {RootX, RootY};
}

void TXPointer::MoveTo(QPoint At) {
    XTestFakeMotionEvent(FDisplay, -1, At.x(), At.y(), CurrentTime);
    // Returns only once the server has handled the motion, so the next step sees the moved
    // pointer.
    XSync(FDisplay, False);
}

void TXPointer::Click() {
    XTestFakeButtonEvent(FDisplay, 1, True, CurrentTime);
    XTestFakeButtonEvent(FDisplay, 1, False, CurrentTime);
    XSync(FDisplay, False);
}

}  // namespace zeth::test

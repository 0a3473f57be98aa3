/*
 * Sets up the process's application object. OpenGL context sharing is switched on before
 * construction. Closing the last window does not quit. Exceptions thrown while events are
 * delivered are caught in notify and reported through a dialog.
 */
#include "host/HostApplication.h"

#include "platform/MessageDialog.h"

#include <exception>
#include <string>

namespace zeth {

void PrepareHostApplication() { QApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

THostApplication::THostApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The event loop keeps running after every window has closed, until quit or exit is called.
    setQuitOnLastWindowClosed(false);
}

bool THostApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& Error) {
        Fail(Error.what());
    } catch (...) {
        Fail("unknown error");
    }
    // Inside this class, exit is QCoreApplication::exit. It stops the event loop with code 1
    // instead of ending the process at once, so control returns here and the event counts as not
    // handled.
    return false;
}

void THostApplication::Fail(const char* Reason) {
    MessageDlg(std::string("Error: Zeth Calculation Software has to be closed.\n\nError Information:\n") + Reason,
               TMsgDlgType::mtError, TMsgDlgButtons::OK);
    exit(1);
}

}  // namespace zeth

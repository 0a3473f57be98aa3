#include "platform/ui/PendingEvents.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

namespace zeth {

void ProcessPendingEvents() {
    if (QCoreApplication::instance() == nullptr) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The event loop looks at the waiting mouse and keys only after a wake-up, and the run above
    // used the last one: without another, input that waited could wait on until something else
    // happens (a timer, a repaint, the next mouse move).
    if (QAbstractEventDispatcher* Dispatcher = QCoreApplication::eventDispatcher()) Dispatcher->wakeUp();
}

}  // namespace zeth

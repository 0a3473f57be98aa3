/*
 * Holds one observer in a function-local static and forwards each TraceStartup step to it, doing
 * nothing while it is empty.
 */
#include "shell/StartupTrace.h"

namespace zeth {

namespace {

TStartupObserver& Observer() {
    static TStartupObserver Current;
    return Current;
}

}  // namespace

TStartupObserver SetStartupObserver(TStartupObserver NewObserver) {
    TStartupObserver Previous = std::move(Observer());
    Observer() = std::move(NewObserver);
    return Previous;
}

void TraceStartup(const char* Step) {
    if (Observer()) Observer()(Step);
}

}  // namespace zeth

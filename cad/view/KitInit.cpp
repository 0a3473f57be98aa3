#include "cad/view/KitInit.h"

#include <QtGlobal>
#include <atomic>
#include <map>

// The kit's pictures live in a static library: their resource data must be registered by a call.
static void InitKitResources() { Q_INIT_RESOURCE(CADView); }

namespace zeth::cad {

namespace {

constexpr const char* kStopDrawingName = "Teklon Stop Drawing Window Message";

// The names of the kit's message vocabulary; the program sends and handles none of them but the
// stop-drawing message.
constexpr const char* kMessageNames[] = {
    "MATRIX_INCALC", kStopDrawingName, "TK_STEP", "TK_ABORTFANG", "TK_MORLSAVE", "TK_NEWDOCUMENT", "TK_ABORTALL",
    "TK_LAYERAKT", "TK_ENABLEFANG", "TK_EBENE", "TK_DRAWBUTTONUP", "TK_CADVIEWPOPUP", "TK_DRAW",
    "TK_CONSTRUCTIONSSELECTED", "TK_CONSTRUCTIONSSELECTED2", "TK_MOUSEMOVE", "TK_REFRESHLINKS",
    "TK_LINKEDLISTINDEXREQUEST", "TK_ISLINKEDREQUEST", "TK_Help",
};

std::map<std::string, QEvent::Type>& Registered() {
    static std::map<std::string, QEvent::Type> Types;
    return Types;
}

std::atomic<bool> StopDrawing{false};

}  // namespace

void InitializeDrawingKit() {
    static const bool Done = [] {
        InitKitResources();
        for (const char* Name : kMessageNames) Registered()[Name] = static_cast<QEvent::Type>(QEvent::registerEventType());
        return true;
    }();
    (void)Done;
}

QEvent::Type KitEventType(const std::string& Name) {
    InitializeDrawingKit();
    const auto It = Registered().find(Name);
    return It == Registered().end() ? QEvent::None : It->second;
}

QEvent::Type StopDrawingEventType() { return KitEventType(kStopDrawingName); }

void SignalStopDrawing() { StopDrawing = true; }
bool StopDrawingSignalled() { return StopDrawing; }
void ResetStopDrawing() { StopDrawing = false; }

std::recursive_mutex& DrawingFreeLock() {
    static std::recursive_mutex Lock;
    return Lock;
}

}  // namespace zeth::cad

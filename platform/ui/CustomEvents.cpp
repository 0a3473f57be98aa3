#include "platform/ui/CustomEvents.h"

#include <QCoreApplication>
#include <QObject>

#include <unordered_set>

namespace zeth {

namespace {

// Receivers with a posted refresh waiting. The posted event removes its receiver when Qt deletes
// it, which happens after delivery and also when the receiver dies before delivery.
std::unordered_set<const QObject*>& PendingRefreshes() {
    static std::unordered_set<const QObject*> Pending;
    return Pending;
}

}  // namespace

TRefreshPageEvent::TRefreshPageEvent(QObject* PendingFor) : QEvent(WM_REFRESHPAGE), FPendingFor(PendingFor) {
    if (FPendingFor != nullptr) PendingRefreshes().insert(FPendingFor);
}

TRefreshPageEvent::~TRefreshPageEvent() {
    if (FPendingFor != nullptr) PendingRefreshes().erase(FPendingFor);
}

void PostRefreshPage(QObject* Receiver) {
    if (Receiver == nullptr || RefreshPagePending(Receiver)) return;
    QCoreApplication::postEvent(Receiver, new TRefreshPageEvent(Receiver));
}

bool RefreshPagePending(const QObject* Receiver) { return PendingRefreshes().count(Receiver) != 0; }

bool SendRefreshPage(QObject* Receiver) {
    if (Receiver == nullptr) return false;
    TRefreshPageEvent Event;
    return QCoreApplication::sendEvent(Receiver, &Event);
}

void PostEditNextCell(QObject* Receiver, const QModelIndex& Node, int Column) {
    if (Receiver == nullptr) return;
    QCoreApplication::postEvent(Receiver, new TEditNextCellEvent(Node, Column));
}

}  // namespace zeth

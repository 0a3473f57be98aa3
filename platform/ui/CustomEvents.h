// Events that forms send one another: a page rebuilds its drawing on WM_REFRESHPAGE, a catalog
// editor opens the editor of the next table cell on WM_EDITNEXTCELL.
#pragma once

#include <QEvent>
#include <QPersistentModelIndex>

class QObject;

namespace zeth {

inline constexpr QEvent::Type WM_EDITNEXTCELL = static_cast<QEvent::Type>(QEvent::User + 4);
inline constexpr QEvent::Type WM_REFRESHPAGE = static_cast<QEvent::Type>(QEvent::User + 5);

// "Rebuild your drawing". A posted one is coalesced per receiver: while one waits in the queue,
// further posts to the same receiver add nothing.
class TRefreshPageEvent : public QEvent {
  public:
    explicit TRefreshPageEvent(QObject* PendingFor = nullptr);
    ~TRefreshPageEvent() override;
    TRefreshPageEvent(const TRefreshPageEvent&) = delete;
    TRefreshPageEvent& operator=(const TRefreshPageEvent&) = delete;

  private:
    QObject* FPendingFor;  // the receiver this posted event holds the queue place of
};

// "Edit the cell in Column of Node next".
class TEditNextCellEvent : public QEvent {
  public:
    TEditNextCellEvent(const QModelIndex& Node, int Column)
        : QEvent(WM_EDITNEXTCELL), Node(Node), Column(Column) {}
    const QPersistentModelIndex Node;
    const int Column;
};

// Queues WM_REFRESHPAGE for Receiver unless one is already waiting for it.
void PostRefreshPage(QObject* Receiver);
// True while a posted WM_REFRESHPAGE waits for Receiver.
bool RefreshPagePending(const QObject* Receiver);
// Delivers WM_REFRESHPAGE to Receiver at once; answers whether it was accepted.
bool SendRefreshPage(QObject* Receiver);

// Queues WM_EDITNEXTCELL for Receiver.
void PostEditNextCell(QObject* Receiver, const QModelIndex& Node, int Column);

}  // namespace zeth

// The custom events between forms: a posted refresh is coalesced per receiver, a sent one is not.
#include "platform/ui/CustomEvents.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardItemModel>

#include <memory>

namespace zeth {
namespace {

// Counts refresh events and keeps the node and column of the last edit-next-cell event; every
// other event goes on to QObject.
class TCounter : public QObject {
  public:
    int Refreshes = 0;
    // A persistent index follows its row when rows are inserted above it, which the last test
    // relies on.
    QPersistentModelIndex LastNode;
    int LastColumn = -1;

  protected:
    bool event(QEvent* Event) override {
        if (Event->type() == WM_REFRESHPAGE) {
            ++Refreshes;
            return true;
        }
        if (Event->type() == WM_EDITNEXTCELL) {
            auto* Edit = static_cast<TEditNextCellEvent*>(Event);
            LastNode = Edit->Node;
            LastColumn = Edit->Column;
            return true;
        }
        return QObject::event(Event);
    }
};

TEST(CustomEvents, PostedRefreshesAreCoalescedPerReceiver) {
    TCounter First, Second;
    // Three posts to First leave one refresh waiting, not three.
    for (int i = 0; i < 3; ++i) PostRefreshPage(&First);
    PostRefreshPage(&Second);
    EXPECT_TRUE(RefreshPagePending(&First));
    // A sent refresh arrives at once, beside the waiting one.
    EXPECT_TRUE(SendRefreshPage(&First));
    EXPECT_EQ(First.Refreshes, 1);
    QCoreApplication::processEvents();
    // The send already counted one, so the single waiting refresh makes two.
    EXPECT_EQ(First.Refreshes, 2);
    EXPECT_EQ(Second.Refreshes, 1);
    EXPECT_FALSE(RefreshPagePending(&First));
    // Once delivered, the pending mark is gone, so a new post is queued and delivered again.
    PostRefreshPage(&First);
    QCoreApplication::processEvents();
    EXPECT_EQ(First.Refreshes, 3);
}

TEST(CustomEvents, AReceiverThatDiesWithARefreshWaitingLeavesNothingBehind) {
    auto Receiver = std::make_unique<TCounter>();
    const QObject* Address = Receiver.get();
    PostRefreshPage(Receiver.get());
    // Destroying the receiver must clear its waiting refresh; processing events afterwards must
    // then deliver nothing to the freed object.
    Receiver.reset();
    EXPECT_FALSE(RefreshPagePending(Address));
    QCoreApplication::processEvents();
}

TEST(CustomEvents, EditNextCellCarriesNodeAndColumn) {
    QStandardItemModel Model(3, 4);
    TCounter Editor;
    PostEditNextCell(&Editor, Model.index(2, 0), 3);
    // Row 2 becomes row 3, so the expected row 3 shows the event holds a persistent index, not a
    // fixed row.
    Model.insertRow(0);  // the node moves; the event still names it
    QCoreApplication::processEvents();
    EXPECT_EQ(Editor.LastNode.row(), 3);
    EXPECT_EQ(Editor.LastColumn, 3);
}

}  // namespace
}  // namespace zeth

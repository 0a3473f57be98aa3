// How the object store reports a failure on the calling thread: shown through the message routine
// (the interactive program) or raised as an exception (calculation modules, tools, tests). The
// policy belongs to the thread, so a module run or a worker never changes what another thread
// does; it is changed only through TScopedStoreErrorPolicy, which restores the former policy when
// it ends, also when an exception leaves its scope.
#pragma once

namespace zeth {

struct TStoreErrorPolicy {
    // True: a failure is shown as an error message and the routine returns its failure value;
    // false: it is raised as the store's exception.
    bool MessageMode = true;
    // True: an invalid list index is shown and answered with false; false: ETarvexIndexError.
    bool IndexMessages = true;
    // True: a value refused by a range check is shown as a warning; false: refused silently.
    bool RangeMessages = true;

    // The start policy of every thread: everything shown.
    static constexpr TStoreErrorPolicy Messages() { return {}; }
    // Everything raised, nothing shown.
    static constexpr TStoreErrorPolicy Exceptions() { return {false, false, false}; }

    bool operator==(const TStoreErrorPolicy&) const = default;
};

// The calling thread's policy.
const TStoreErrorPolicy& StoreErrorPolicy();
inline bool MessageMode() {
    return StoreErrorPolicy().MessageMode;
}
inline bool IndexMessages() {
    return StoreErrorPolicy().IndexMessages;
}
inline bool RangeMessages() {
    return StoreErrorPolicy().RangeMessages;
}

// Sets the calling thread's policy for the guard's lifetime. Guards nest: each restores the
// policy that held when it was made. A guard must end on the thread that made it.
class TScopedStoreErrorPolicy {
  public:
    explicit TScopedStoreErrorPolicy(const TStoreErrorPolicy& Policy);
    ~TScopedStoreErrorPolicy();
    TScopedStoreErrorPolicy(const TScopedStoreErrorPolicy&) = delete;
    TScopedStoreErrorPolicy& operator=(const TScopedStoreErrorPolicy&) = delete;

  private:
    TStoreErrorPolicy FPrevious;
};

}  // namespace zeth

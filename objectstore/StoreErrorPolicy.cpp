/*
 * Holds each thread's error policy, default-initialised; a guard saves the policy in force and
 * restores it when destroyed.
 */
#include "objectstore/StoreErrorPolicy.h"

namespace zeth {

namespace {

thread_local TStoreErrorPolicy CurrentPolicy;

}  // namespace

const TStoreErrorPolicy& StoreErrorPolicy() {
    return CurrentPolicy;
}

TScopedStoreErrorPolicy::TScopedStoreErrorPolicy(const TStoreErrorPolicy& Policy) : FPrevious(CurrentPolicy) {
    CurrentPolicy = Policy;
}

TScopedStoreErrorPolicy::~TScopedStoreErrorPolicy() {
    CurrentPolicy = FPrevious;
}

}  // namespace zeth

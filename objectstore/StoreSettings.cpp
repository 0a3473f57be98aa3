/*
 * Defines the packing method and kind-bit limit, and resets both with the message hook.
 */
#include "objectstore/StoreSettings.h"

#include "objectstore/StoreMessages.h"

namespace zeth {

uint8_t PackMethod = 1;
uint8_t MaxKindBit = 8;

void ResetStoreSettings() {
    PackMethod = 1;
    MaxKindBit = 8;
    MessageHook = nullptr;
}

}  // namespace zeth

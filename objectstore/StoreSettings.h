// The object store's settings for the whole program, with their start values. Whether failures are
// shown or raised is not among them: that is the calling thread's error policy.
#pragma once

#include <cstdint>

namespace zeth {

// Packing method given to the packer: 0 LZHUF, 1 LZRW1/KH, 2 automatic.
extern uint8_t PackMethod;
// Highest bit HasChildren tests in the children's kind masks; bit 7 is always tested.
extern uint8_t MaxKindBit;

// Restores the settings to their start values (1, 8) and removes the message hook.
void ResetStoreSettings();

}  // namespace zeth

// A module with one plain C export and an embedded file version, loaded by the loader's tests.
#include "platform/FileVersion.h"

#include <cstdint>

ZETH_EMBED_FILE_VERSION(1, 2, 3, 4);

extern "C" __attribute__((visibility("default"))) int32_t ZethTestAnswer(int32_t Value) {
    return Value * 2;
}

// A module with one plain C export, loaded by the module loader's tests.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t ZethTestAnswer(int32_t Value) {
    return Value * 2;
}

// libFuzzer target: one LZRW1/KH block from untrusted bytes.
#include "objectstore/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zeth::fuzz::Lzrw1khBlock(data, size);
    return 0;
}

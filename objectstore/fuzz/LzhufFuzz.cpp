// libFuzzer target: an LZHUF bit stream from untrusted bytes.
#include "objectstore/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zeth::fuzz::LzhufStream(data, size);
    return 0;
}

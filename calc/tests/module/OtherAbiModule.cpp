// A calculation module built for a later interface version: the caller must not run it. Were
// it run, it would hand back a document of three bytes.
#include "calc/CalcModuleApi.h"

extern "C" ZETH_CALC_EXPORT int32_t ZethCalcModuleAbiVersion(void) {
    return ZETH_CALC_ABI_VERSION + 1;
}

extern "C" ZETH_CALC_EXPORT int32_t calc(int32_t, ZethCalcStream* Stream) {
    static const unsigned char kOther[] = {'X', 'Y', 'Z'};
    return Stream->replace(Stream->context, kOther, sizeof kOther) == 0 ? ZETH_CALC_OK : ZETH_CALC_FAILED;
}

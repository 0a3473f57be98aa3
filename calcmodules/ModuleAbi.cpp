// The interface version every calculation module exports beside its `calc` entry.
#include "calc/CalcModuleApi.h"

extern "C" int32_t ZethCalcModuleAbiVersion(void) {
    return ZETH_CALC_ABI_VERSION;
}

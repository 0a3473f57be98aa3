// Loads arbitrary bytes as a list file in both reporting modes: a damaged file must fail cleanly,
// leave the list empty and idle, and a list that did load must save again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "objectstore/StoreMessages.h"
#include "objectstore/UniversalList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    using namespace zeth;
    MessageHook = [](const std::string&, TMsgDlgType, TMsgDlgButtons, int32_t) {
        return static_cast<int32_t>(mrOk);
    };
    for (const bool messageMode : {true, false}) {
        const TScopedStoreErrorPolicy policy({messageMode, messageMode, true});
        TUniversalList list;
        TMemoryStream stream(std::vector<uint8_t>(Data, Data + Size));
        bool loaded = false;
        try {
            loaded = list.LoadFromStream(stream);
        } catch (const ETarvexError&) {
        }
        if (list.State() != lsIdle) __builtin_trap();
        if (!loaded && list.Count() != 0) __builtin_trap();
        if (loaded) {
            TMemoryStream again;
            if (!list.SaveToStream(again, false)) __builtin_trap();
            TUniversalList reloaded;
            if (!reloaded.LoadFromStream(again)) __builtin_trap();
        }
    }
    return 0;
}

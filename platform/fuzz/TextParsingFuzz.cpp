// Feeds arbitrary bytes to the parsers of outside text: formatter templates (they come from the
// text module), stored comma texts and the settings file's escaped values.
#include "platform/CommaText.h"
#include "platform/Format.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
    const std::string Text(Input);
    const zeth::FormatArg Args[] = {42, -7.125, "Wandhalter", 1e300, int64_t{-9223372036854775807 - 1}};
    zeth::Format(Input, Args);
    zeth::Format(Input, {});
    const auto Items = zeth::SplitCommaText(Input);
    // Whatever was read must come back whole through a write and a read.
    if (zeth::SplitCommaText(zeth::JoinCommaText(Items)) != Items) __builtin_trap();
    return 0;
}

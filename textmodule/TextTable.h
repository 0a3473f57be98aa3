// The compiled text table of one language, generated at build time from texts.tsv.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zeth::textmodule {

struct TextEntry {
    int32_t id;
    const char* text;
    int32_t length;
};

// Sorted by ascending id, each id once.
extern const TextEntry kTextEntries[];
extern const std::size_t kTextEntryCount;

// The licence-agreement text, or nullptr when the module has none.
extern const char* const kLizenztext;
extern const int32_t kLizenztextLength;

}  // namespace zeth::textmodule

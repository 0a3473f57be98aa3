// The exported entries of a text module: lookups in the generated table of its language.
#include "textmodule/TextModuleApi.h"

#include <algorithm>
#include <string_view>

#include "textmodule/TextBuffer.h"
#include "textmodule/TextTable.h"

extern "C" int32_t ZethTextModuleAbiVersion(void) {
    return ZETH_TEXTMODULE_ABI_VERSION;
}

// std::lower_bound relies on kTextEntries being sorted by ascending id with each id once; a miss
// lands either on the end or on an entry with a larger id.
extern "C" int32_t GetWRes(int32_t id, char* buffer, int32_t capacity, int32_t* length) {
    using namespace zeth::textmodule;
    const TextEntry* end = kTextEntries + kTextEntryCount;
    const TextEntry* entry =
        std::lower_bound(kTextEntries, end, id, [](const TextEntry& e, int32_t key) { return e.id < key; });
    // An unknown id copies the empty text, which gives ZETH_TEXT_OK with length 0, or
    // ZETH_TEXT_BUFFER_TOO_SMALL for a length-only query with capacity 0.
    const std::string_view text = entry == end || entry->id != id
                                      ? std::string_view()
                                      : std::string_view(entry->text, static_cast<size_t>(entry->length));
    return zeth::CopyTextToCaller(text, buffer, capacity, length);
}

extern "C" int32_t GetWLizenztext(char* buffer, int32_t capacity, int32_t* length) {
    using namespace zeth::textmodule;
    if (kLizenztext == nullptr) {
        // Copying the empty text still checks the arguments, sets *length to 0 and clears
        // buffer[0]; its OK or too-small answer is then reported as ZETH_TEXT_NO_RESOURCE.
        const int32_t status = zeth::CopyTextToCaller({}, buffer, capacity, length);
        return status == ZETH_TEXT_INVALID_ARGUMENT ? status : ZETH_TEXT_NO_RESOURCE;
    }
    return zeth::CopyTextToCaller(std::string_view(kLizenztext, static_cast<size_t>(kLizenztextLength)),
                                  buffer, capacity, length);
}

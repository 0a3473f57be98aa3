// The exported entries of a text module: lookups in the generated table of its language.
#include "textmodule/TextModuleApi.h"

#include <algorithm>
#include <cstring>

#include "textmodule/TextTable.h"

namespace zeth::textmodule {
namespace {

int32_t CopyOut(const char* text, int32_t size, char* buffer, int32_t capacity, int32_t* length) {
    if (length == nullptr || capacity < 0 || (buffer == nullptr && capacity > 0))
        return ZETH_TEXT_INVALID_ARGUMENT;
    *length = size;
    if (capacity <= size) {
        if (capacity > 0) buffer[0] = '\0';
        return ZETH_TEXT_BUFFER_TOO_SMALL;
    }
    std::memcpy(buffer, text, static_cast<std::size_t>(size));
    buffer[size] = '\0';
    return ZETH_TEXT_OK;
}

}  // namespace
}  // namespace zeth::textmodule

extern "C" int32_t ZethTextModuleAbiVersion(void) {
    return ZETH_TEXTMODULE_ABI_VERSION;
}

extern "C" int32_t GetWRes(int32_t id, char* buffer, int32_t capacity, int32_t* length) {
    using namespace zeth::textmodule;
    const TextEntry* end = kTextEntries + kTextEntryCount;
    const TextEntry* entry =
        std::lower_bound(kTextEntries, end, id, [](const TextEntry& e, int32_t key) { return e.id < key; });
    if (entry == end || entry->id != id) return CopyOut("", 0, buffer, capacity, length);
    return CopyOut(entry->text, entry->length, buffer, capacity, length);
}

extern "C" int32_t GetWLizenztext(char* buffer, int32_t capacity, int32_t* length) {
    using namespace zeth::textmodule;
    if (kLizenztext == nullptr) {
        int32_t status = CopyOut("", 0, buffer, capacity, length);
        return status == ZETH_TEXT_INVALID_ARGUMENT ? status : ZETH_TEXT_NO_RESOURCE;
    }
    return CopyOut(kLizenztext, kLizenztextLength, buffer, capacity, length);
}

// Both ends of the caller-owned text buffer used across module boundaries: the text modules'
// entries and the text callback of the calculation modules. The side that has a text copies it
// into a buffer the other side owns; the side that wants it asks with a small buffer first and
// again with one of the reported size when the text is longer.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textmodule/TextModuleApi.h"

namespace zeth {

// Copies Text into the caller's Buffer of Capacity bytes under the contract of TextModuleApi.h:
// *Length gets the byte length; the text and its NUL are written only when they fit, otherwise
// the answer is ZETH_TEXT_BUFFER_TOO_SMALL with an empty Buffer.
inline int32_t CopyTextToCaller(std::string_view Text, char* Buffer, int32_t Capacity,
                                int32_t* Length) noexcept {
    if (Length == nullptr || Capacity < 0 || (Buffer == nullptr && Capacity > 0))
        return ZETH_TEXT_INVALID_ARGUMENT;
    if (Text.size() >= static_cast<size_t>(INT32_MAX)) return ZETH_TEXT_INVALID_ARGUMENT;
    const auto size = static_cast<int32_t>(Text.size());
    *Length = size;
    if (Capacity <= size) {
        if (Capacity > 0) Buffer[0] = '\0';
        return ZETH_TEXT_BUFFER_TOO_SMALL;
    }
    if (size > 0) std::memcpy(Buffer, Text.data(), Text.size());
    Buffer[size] = '\0';
    return ZETH_TEXT_OK;
}

// Fetches a text from Entry(buffer, capacity, &length), an entry that fills a buffer the caller
// owns: nothing when the entry fails, reports an impossible length or changes its answer
// between the two calls.
template <typename Entry>
std::optional<std::string> FetchCallerText(Entry&& Fill) {
    std::array<char, 512> small{};
    int32_t length = 0;
    int32_t status = Fill(small.data(), static_cast<int32_t>(small.size()), &length);
    if (status == ZETH_TEXT_OK && length >= 0 && length < static_cast<int32_t>(small.size()))
        return std::string(small.data(), static_cast<size_t>(length));
    if (status != ZETH_TEXT_BUFFER_TOO_SMALL || length < 0 || length == INT32_MAX) return std::nullopt;
    std::vector<char> large(static_cast<size_t>(length) + 1);
    int32_t second = 0;
    status = Fill(large.data(), static_cast<int32_t>(large.size()), &second);
    if (status != ZETH_TEXT_OK || second < 0 || second > length) return std::nullopt;
    return std::string(large.data(), static_cast<size_t>(second));
}

}  // namespace zeth

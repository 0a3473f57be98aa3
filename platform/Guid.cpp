/*
 * Makes and checks brace-wrapped GUID texts. CreateGuidText fills sixteen random bytes, forces the
 * version and variant bits, and writes each byte as two upper-case digits, with hyphens before
 * bytes 4, 6, 8 and 10. IsGuidText checks the same layout, so the two must agree: the hyphen
 * before byte 4 follows the brace and eight digits, at position 9, which is HyphenAt[0].
 */
#include "platform/Guid.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace zeth {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
// Positions of the hyphens in the registry form, counted with the opening brace.
constexpr std::array<size_t, 4> HyphenAt{9, 14, 19, 24};

// getrandom may return fewer bytes than asked, so this loops until Size is filled. An interrupted
// call is retried, and any other error throws, so no GUID is ever built from unfilled bytes.
void FillRandom(uint8_t* Buffer, size_t Size) {
    size_t Done = 0;
    while (Done < Size) {
        const ssize_t Got = getrandom(Buffer + Done, Size - Done, 0);
        if (Got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("The system's random source is not available.");
        }
        Done += static_cast<size_t>(Got);
    }
}

}  // namespace

std::string CreateGuidText() {
    std::array<uint8_t, 16> Bytes{};
    FillRandom(Bytes.data(), Bytes.size());
    // The high nibble becomes 4, so the digit at text position 15 is always '4'.
    Bytes[6] = static_cast<uint8_t>((Bytes[6] & 0x0F) | 0x40);  // version 4: random
    // The top two bits become 10, so the digit at position 20 is one of 8, 9, A or B.
    Bytes[8] = static_cast<uint8_t>((Bytes[8] & 0x3F) | 0x80);  // variant 1
    std::string Text = "{";
    for (size_t i = 0; i < Bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) Text += '-';
        Text += HexDigits[Bytes[i] >> 4];
        Text += HexDigits[Bytes[i] & 0x0F];
    }
    Text += '}';
    return Text;
}

bool IsGuidText(std::string_view Text) {
    if (Text.size() != 38 || Text.front() != '{' || Text.back() != '}') return false;
    size_t NextHyphen = 0;
    // Positions 1 to 36 lie between the braces; every one that is not a hyphen must be a digit.
    for (size_t i = 1; i < 37; ++i) {
        if (NextHyphen < HyphenAt.size() && i == HyphenAt[NextHyphen]) {
            if (Text[i] != '-') return false;
            ++NextHyphen;
        } else if (!((Text[i] >= '0' && Text[i] <= '9') || (Text[i] >= 'A' && Text[i] <= 'F'))) {
            return false;
        }
    }
    return true;
}

}  // namespace zeth

/*
 * Upper-cases ASCII letters and the two-byte UTF-8 letters led by 0xC3 that the comment below
 * names, leaving all other bytes unchanged; the length never changes.
 */
#include "cad/KitText.h"

namespace zeth::cad {

std::string UpperCase(const std::string& Text) {
    std::string R = Text;
    for (size_t i = 0; i < R.size(); ++i) {
        const auto c = static_cast<unsigned char>(R[i]);
        if (c >= 'a' && c <= 'z') {
            R[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < R.size()) {
            // U+00E0..U+00FE (without U+00F7) map 32 code points down, inside the same lead byte.
            const auto n = static_cast<unsigned char>(R[i + 1]);
            if (n >= 0xA0 && n <= 0xBE && n != 0xB7) R[i + 1] = static_cast<char>(n - 0x20);
            // Skips the continuation byte, so it is never read as a lead byte.
            ++i;
        }
    }
    return R;
}

// Sizes are compared first; since UpperCase keeps lengths, texts of different sizes can never
// match.
bool SameText(const std::string& A, const std::string& B) { return A.size() == B.size() && UpperCase(A) == UpperCase(B); }

}  // namespace zeth::cad

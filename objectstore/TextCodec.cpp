/*
 * Converts text between UTF-8, UTF-16 and Windows-1252. Each UTF-8 input is first decoded to code
 * points by DecodeUtf8, and UTF-8 output is built one code point at a time by AppendUtf8. No input
 * stops a conversion: malformed UTF-8, unpaired surrogates and characters with no mapping become
 * U+FFFD or '?'.
 */
#include "objectstore/TextCodec.h"

#include <vector>

namespace zeth {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of the cp1252 bytes 0x80 to 0x9F; the five unassigned bytes keep their C1 code points.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes UTF-8 into code points, invalid sequences as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // The lead byte gives the sequence length and its payload bits. min is the smallest
            // code point that length may encode, so overlong forms are rejected below.
            extra = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, min = 0x10000;
        } else {
            // Stray continuation bytes 0x80 to 0xBF and bytes 0xF8 to 0xFF start no sequence and
            // become one U+FFFD each.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        }
        // For example, C0 80 decodes to 0, which is below min 0x80, so it becomes one U+FFFD.
        // Surrogate code points and values above U+10FFFF are rejected the same way.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // A complete but rejected sequence is skipped as a whole. A broken one skips only its
            // lead byte, so a truncated E2 82 gives two U+FFFD, because 82 is then reread as a
            // stray continuation byte.
            i = ok ? j : i + 1;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

// Every caller passes a value no higher than U+10FFFF, so four bytes always suffice.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view Text) {
    std::u16string out;
    out.reserve(Text.size());
    for (const char32_t cp : DecodeUtf8(Text)) {
        // For example, U+1F600 gives v = 0xF600 and the pair 0xD83D, 0xDE00.
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view Text) {
    std::string out;
    out.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        const char16_t u = Text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 &&
            Text[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one joins into one code point, and both units are
            // consumed.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (Text[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A lone surrogate of either kind becomes U+FFFD.
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view Text) {
    std::string out;
    out.reserve(Text.size());
    for (const char32_t cp : DecodeUtf8(Text)) {
        // ASCII and U+00A0 to U+00FF have the same value as their cp1252 byte.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        // Other code points are looked up in the table, and a hit at index b gives byte 0x80 + b.
        // The C1 code points kept in the table therefore map back to their own bytes.
        for (int b = 0; b < 32; ++b)
            if (kCp1252High[b] == cp) {
                mapped = static_cast<char>(0x80 + b);
                break;
            }
        out += mapped;
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view Text) {
    std::string out;
    // Each byte becomes at most three UTF-8 bytes; twice the length is only the starting
    // reservation.
    out.reserve(Text.size() * 2);
    for (const char ch : Text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Only bytes 0x80 to 0x9F go through the table; every other byte is its own code point.
        AppendUtf8(out, c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c);
    }
    return out;
}

size_t Utf16Length(std::string_view Text) {
    size_t n = 0;
    // Code points above U+FFFF need a surrogate pair. Malformed input counts one unit per U+FFFD,
    // as Utf8ToUtf16 produces.
    for (const char32_t cp : DecodeUtf8(Text)) n += cp >= 0x10000 ? 2 : 1;
    return n;
}

}  // namespace zeth

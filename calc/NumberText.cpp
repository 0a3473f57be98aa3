// Number texts and message filling.
#include "calc/NumberText.h"

#include <charconv>
#include <cmath>

namespace zeth {

std::string FormatFixed(double Value, int Decimals) {
    if (!std::isfinite(Value)) return std::isnan(Value) ? "NAN" : (Value < 0 ? "-INF" : "INF");
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed, Decimals);
    std::string text(buffer, result.ptr);
    // Drops the sign of a text that rounds to zero: −0.001 with 2 decimals gives "-0.00", which is
    // returned as "0.00".
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    return text;
}

std::string FloorText(double Value) {
    // Floors before formatting, so 2.7 gives "2" and −2.3 gives "-3".
    return FormatFixed(std::floor(Value), 0);
}

std::string FormatMessage(const std::string& Template, const std::vector<std::string>& Args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < Template.size(); ++i) {
        // A '%' as the last character is copied as it stands.
        if (Template[i] == '%' && i + 1 < Template.size()) {
            if (Template[i + 1] == 's') {
                if (next < Args.size()) out += Args[next];
                // Counts even past the arguments, so every later "%s" also becomes empty.
                ++next;
                ++i;
                continue;
            }
            if (Template[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += Template[i];
    }
    return out;
}

}  // namespace zeth

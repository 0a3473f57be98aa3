// Safe formatting of templates that come from the text module or from stored data.
//
// Placeholders follow the classic Format syntax: "%" [index ":"] ["-"] [width] ["." precision] type,
// where index, width and precision are digits or '*' (taken from the next argument), and type is
// d (decimal), u (unsigned), x (upper-case hexadecimal), e (scientific), f (fixed), g (general),
// n (fixed with thousands separators) or s (text); "%%" is a percent sign. f and n default to two
// decimals, e and g to fifteen significant digits; floating-point values are rounded on their
// eighteen-digit decimal form with halves away from zero, so "%.2f" of 0.125 is "0.13".
//
// The template is never handed to printf. A placeholder that is not understood, or that has no
// argument left, stays in the result as written; arguments without a placeholder are ignored. An
// argument of another kind than its placeholder asks for is shown in its own plain form (an
// integer for %f is widened, a fractional value for %d is shown as a number, not truncated).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace zeth {

// The separators of numbers in formatted texts; the application sets them once at start-up.
struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
};

// The separators of what the user sees: point and comma until the start-up takes the locale's.
TFormatSettings& FormatSettings();

// The separators of texts that are stored (a message kept in a project file): always the point,
// so that a file's bytes do not depend on the locale of the machine that wrote it.
inline constexpr TFormatSettings StoredFormatSettings{};

// The separators of the user's locale, as the C library resolves it from LC_ALL, LC_NUMERIC and
// LANG. A locale that is not installed, or a separator that is not one plain character, leaves
// the point as decimal separator; a thousands separator that is missing, not one plain character
// or the decimal separator itself becomes the other of point and comma.
TFormatSettings SystemFormatSettings();

// Start-up: FormatSettings() takes the user's separators, and the C library's own number
// conversions (printf, strtod) are kept on the point, whatever locale the process was given, so
// nothing but the formatting above ever writes or reads a comma.
void UseSystemFormatSettings();

// One argument of Format: an integer, a floating-point value or a text (viewed, not copied: the
// text must outlive the call, which a temporary in the argument list does).
class FormatArg {
  public:
    enum class Kind { Integer, Float, Text };

    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T Value)
        : kind_(Kind::Integer), integer_(static_cast<int64_t>(Value)) {}
    FormatArg(double Value) : kind_(Kind::Float), float_(Value) {}
    FormatArg(std::string_view Value) : kind_(Kind::Text), text_(Value) {}
    FormatArg(const char* Value) : kind_(Kind::Text), text_(Value != nullptr ? Value : "") {}
    FormatArg(const std::string& Value) : kind_(Kind::Text), text_(Value) {}
    // A single character or a truth value would silently become a number; pass a text instead.
    FormatArg(char) = delete;
    FormatArg(bool) = delete;

    Kind kind() const { return kind_; }
    int64_t integer() const { return integer_; }
    double floating() const { return float_; }
    std::string_view text() const { return text_; }

  private:
    Kind kind_;
    int64_t integer_ = 0;
    double float_ = 0.0;
    std::string_view text_;
};

// Formats with the separators of FormatSettings().
std::string Format(std::string_view Template, std::span<const FormatArg> Args);

inline std::string Format(std::string_view Template, std::initializer_list<FormatArg> Args = {}) {
    return Format(Template, std::span<const FormatArg>(Args.begin(), Args.size()));
}

// Formats with the given separators.
std::string Format(const TFormatSettings& Settings, std::string_view Template, std::span<const FormatArg> Args);

inline std::string Format(const TFormatSettings& Settings, std::string_view Template,
                          std::initializer_list<FormatArg> Args) {
    return Format(Settings, Template, std::span<const FormatArg>(Args.begin(), Args.size()));
}

// The shortest text of Value with up to fifteen significant digits ("0.1", "12.5", "1E20").
std::string FloatToStr(double Value);

}  // namespace zeth

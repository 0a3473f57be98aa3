/*
 * Implements a printf-like formatter whose placeholders are % [index:] [-] [width] [.precision]
 * type, with the types d, u, x, e, f, g, n and s in either case, and whose separators come from
 * TFormatSettings. A floating value goes through ToDecimal to at most 18 significant digits and an
 * exponent; RoundDigits rounds that digit string, and Scientific, Fixed or General lays it out. A
 * placeholder that cannot be filled is copied as written, and the argument index goes on after the
 * last argument used. FormatSettings is one process-wide instance that UseSystemFormatSettings
 * fills from the locale.
 */
#include "platform/Format.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace zeth {

namespace {

// The most significant digits a floating-point value is shown with.
constexpr int MaxDigits = 18;

// A finite value as decimal digits: Value = 0.Digits × 10^Exponent; no digits for zero.
struct TDecimal {
    std::string Digits;
    int Exponent = 0;
    bool Negative = false;
};

TDecimal ToDecimal(double Value) {
    TDecimal Result;
    Result.Negative = std::signbit(Value);
    const double Magnitude = std::fabs(Value);
    // Zero keeps its sign but no digits.
    if (Magnitude == 0.0) return Result;
    char Buffer[64];
    // 17 decimals in scientific form give 18 significant digits: 1234.5 becomes
    // "1.23450000000000000e+03", hence the digits "12345" after the trailing zeros are dropped and
    // Exponent 3 + 1 = 4.
    const auto Converted = std::to_chars(Buffer, Buffer + sizeof Buffer, Magnitude,
                                         std::chars_format::scientific, MaxDigits - 1);
    const std::string_view Text(Buffer, static_cast<size_t>(Converted.ptr - Buffer));
    const size_t E = Text.find('e');
    for (char c : Text.substr(0, E))
        if (c != '.') Result.Digits += c;
    Result.Exponent = std::atoi(std::string(Text.substr(E + 1)).c_str()) + 1;
    while (!Result.Digits.empty() && Result.Digits.back() == '0') Result.Digits.pop_back();
    return Result;
}

// Keeps Count leading digits, rounding the rest half away from zero.
void RoundDigits(TDecimal& Value, int Count) {
    // A digit count of zero still rounds: 0.006 to two decimals has Count 0 and its first digit 6
    // carries, giving "1" with Exponent -1, i.e. 0.01. A negative count means every digit lies
    // below half a unit of the last kept place, so the value becomes zero.
    if (Count >= static_cast<int>(Value.Digits.size())) return;
    if (Count < 0) {
        Value.Digits.clear();
        return;
    }
    const bool Up = Value.Digits[static_cast<size_t>(Count)] >= '5';
    Value.Digits.resize(static_cast<size_t>(Count));
    if (Up) {
        // Carry through nines: "1995" kept to 3 gives "200", then "2"; "999" kept to 2 gives "100"
        // with Exponent one higher, then "1".
        int i = Count - 1;
        while (i >= 0 && Value.Digits[static_cast<size_t>(i)] == '9')
            Value.Digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++Value.Digits[static_cast<size_t>(i)];
        } else {
            Value.Digits.insert(Value.Digits.begin(), '1');
            ++Value.Exponent;
        }
    }
    while (!Value.Digits.empty() && Value.Digits.back() == '0') Value.Digits.pop_back();
}

// Positions before or past the stored digits read as '0', which pads integers and decimals.
char DigitAt(const TDecimal& Value, int Index) {
    return Index >= 0 && Index < static_cast<int>(Value.Digits.size())
               ? Value.Digits[static_cast<size_t>(Index)]
               : '0';
}

std::string Sign(const TDecimal& Value) {
    // A negative value that rounded to zero gets no minus: -0.001 with "%.2f" gives "0.00".
    return Value.Negative && !Value.Digits.empty() ? "-" : "";
}

// ExponentText(5, true, 3) gives "E+005"; ExponentText(-12, false, 0) gives "E-12".
std::string ExponentText(int Exponent, bool PlusSign, int MinDigits) {
    std::string Digits = std::to_string(std::abs(Exponent));
    if (static_cast<int>(Digits.size()) < MinDigits)
        Digits.insert(0, static_cast<size_t>(MinDigits) - Digits.size(), '0');
    return std::string("E") + (Exponent < 0 ? "-" : (PlusSign ? "+" : "")) + Digits;
}

// 1234.5 with precision 4 rounds "12345" to "1235" and gives "1.235E+003"; zero gives
// "0.000E+000".
std::string Scientific(const TFormatSettings& Settings, TDecimal Value, int Precision) {
    RoundDigits(Value, Precision);
    std::string Text = Sign(Value) + DigitAt(Value, 0);
    if (Precision > 1) Text += Settings.DecimalSeparator;
    for (int i = 1; i < Precision; ++i) Text += DigitAt(Value, i);
    return Text + ExponentText(Value.Digits.empty() ? 0 : Value.Exponent - 1, true, 3);
}

std::string Fixed(const TFormatSettings& Settings, TDecimal Value, int Decimals, bool Thousands) {
    // More than 18 integer digits cannot be shown exactly, so such values fall back to scientific
    // form.
    if (Value.Exponent > MaxDigits) return Scientific(Settings, Value, MaxDigits);
    // Rounds at the last decimal place, but never beyond 18 significant digits.
    RoundDigits(Value, std::min(Value.Exponent + Decimals, MaxDigits));
    std::string Integer;
    for (int i = 0; i < Value.Exponent; ++i) Integer += DigitAt(Value, i);
    if (Integer.empty()) Integer = "0";
    if (Thousands)
        for (int At = static_cast<int>(Integer.size()) - 3; At > 0; At -= 3)
            Integer.insert(static_cast<size_t>(At), 1, Settings.ThousandSeparator);
    std::string Text = Sign(Value) + Integer;
    if (Decimals > 0) Text += Settings.DecimalSeparator;
    for (int i = 0; i < Decimals; ++i) Text += DigitAt(Value, Value.Exponent + i);
    return Text;
}

// Precision is the count of significant digits. Exponent form is used when there are more integer
// digits than that, or for values below 0.0001: 0.000123 (Exponent -3) gives "0.000123", while
// 0.0000123 (Exponent -4) gives "1.23E-5".
std::string General(const TFormatSettings& Settings, TDecimal Value, int Precision) {
    RoundDigits(Value, Precision);
    if (Value.Digits.empty()) return "0";
    const int Count = static_cast<int>(Value.Digits.size());
    std::string Text = Sign(Value);
    if (Value.Exponent > Precision || Value.Exponent < -3) {
        Text += Value.Digits[0];
        if (Count > 1) Text += Settings.DecimalSeparator + Value.Digits.substr(1);
        return Text + ExponentText(Value.Exponent - 1, false, 0);
    }
    if (Value.Exponent <= 0) {
        Text += '0';
        Text += Settings.DecimalSeparator;
        Text.append(static_cast<size_t>(-Value.Exponent), '0');
        return Text + Value.Digits;
    }
    // Digits "15" with Exponent 1 give "1.5"; digits "12" with Exponent 3 give "120" without a
    // separator.
    for (int i = 0; i < std::max(Value.Exponent, Count); ++i) {
        if (i == Value.Exponent) Text += Settings.DecimalSeparator;
        Text += DigitAt(Value, i);
    }
    return Text;
}

enum class TFloatKind { Scientific, Fixed, Number, General };

std::string FloatText(const TFormatSettings& Settings, double Value, TFloatKind Kind, int Precision) {
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
    const TDecimal Decimal = ToDecimal(Value);
    switch (Kind) {
        case TFloatKind::Scientific:
            // No precision given: 15 significant digits for e and g, 2 decimals for f and n.
            return Scientific(Settings, Decimal, std::clamp(Precision < 0 ? 15 : Precision, 1, MaxDigits));
        case TFloatKind::Fixed:
        case TFloatKind::Number:
            return Fixed(Settings, Decimal, std::clamp(Precision < 0 ? 2 : Precision, 0, MaxDigits),
                         Kind == TFloatKind::Number);
        case TFloatKind::General:
            break;
    }
    return General(Settings, Decimal, std::clamp(Precision < 0 ? 15 : Precision, 1, MaxDigits));
}

std::string IntegerText(int64_t Value, int MinDigits) {
    const bool Negative = Value < 0;
    // Negates through unsigned arithmetic, so the most negative int64 gets its digits too.
    std::string Digits = Negative ? std::to_string(static_cast<uint64_t>(0) - static_cast<uint64_t>(Value))
                                  : std::to_string(Value);
    if (static_cast<int>(Digits.size()) < MinDigits)
        Digits.insert(0, static_cast<size_t>(MinDigits) - Digits.size(), '0');
    return (Negative ? "-" : "") + Digits;
}

// A negative value as the unsigned number of its 32-bit (or, beyond that range, 64-bit) pattern.
uint64_t AsUnsigned(int64_t Value) {
    // -1 gives 4294967295, its 32-bit pattern; a value below the 32-bit range keeps its 64-bit
    // pattern.
    if (Value < 0 && Value >= INT32_MIN) return static_cast<uint32_t>(static_cast<int32_t>(Value));
    return static_cast<uint64_t>(Value);
}

std::string UnsignedText(uint64_t Value, int Base, int MinDigits) {
    char Buffer[32];
    const auto Converted = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, Base);
    std::string Digits(Buffer, Converted.ptr);
    for (char& c : Digits)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (static_cast<int>(Digits.size()) < MinDigits)
        Digits.insert(0, static_cast<size_t>(MinDigits) - Digits.size(), '0');
    return Digits;
}

// The argument's own plain form, used for %s and for arguments of another kind.
std::string PlainText(const TFormatSettings& Settings, const FormatArg& Arg) {
    switch (Arg.kind()) {
        case FormatArg::Kind::Integer:
            return std::to_string(Arg.integer());
        case FormatArg::Kind::Float:
            return FloatText(Settings, Arg.floating(), TFloatKind::General, 15);
        case FormatArg::Kind::Text:
            break;
    }
    return std::string(Arg.text());
}

// A floating-point value for an integer placeholder: whole values within range become integers.
std::optional<int64_t> WholeValue(double Value) {
    // Written so that NaN fails the range test; 3.0 becomes 3, while 2.5 and values out of range
    // are refused.
    if (!(Value >= -9223372036854775808.0 && Value < 9223372036854775808.0) || Value != std::trunc(Value))
        return std::nullopt;
    return static_cast<int64_t>(Value);
}

// Counts every byte that is not a UTF-8 continuation byte, so width padding counts characters, not
// bytes.
size_t CodePoints(std::string_view Text) {
    size_t Count = 0;
    for (char c : Text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++Count;
    return Count;
}

// The first Count code points of Text.
std::string_view LeadingCodePoints(std::string_view Text, size_t Count) {
    size_t Seen = 0;
    for (size_t i = 0; i < Text.size(); ++i) {
        if ((static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80) {
            // Stops at the start of the character after the last one kept, so a multibyte
            // character is never cut.
            if (Seen == Count) return Text.substr(0, i);
            ++Seen;
        }
    }
    return Text;
}

// The integer types take a whole floating value as an integer and show anything else in its plain
// form; the floating types take integers too. An unknown type answers nothing, so the placeholder
// is copied as written.
std::optional<std::string> Convert(const TFormatSettings& Settings, char Type, const FormatArg& Arg,
                                   int Precision) {
    const FormatArg::Kind Kind = Arg.kind();
    std::optional<int64_t> Integer;
    if (Kind == FormatArg::Kind::Integer) Integer = Arg.integer();
    if (Kind == FormatArg::Kind::Float) Integer = WholeValue(Arg.floating());
    switch (Type) {
        case 'd':
            return Integer ? IntegerText(*Integer, Precision) : PlainText(Settings, Arg);
        case 'u':
            return Integer ? UnsignedText(AsUnsigned(*Integer), 10, Precision) : PlainText(Settings, Arg);
        case 'x':
            return Integer ? UnsignedText(AsUnsigned(*Integer), 16, Precision) : PlainText(Settings, Arg);
        case 'e':
        case 'f':
        case 'g':
        case 'n': {
            if (Kind == FormatArg::Kind::Text) return PlainText(Settings, Arg);
            const double Value =
                Kind == FormatArg::Kind::Float ? Arg.floating() : static_cast<double>(Arg.integer());
            const TFloatKind FloatKind = Type == 'e'   ? TFloatKind::Scientific
                                         : Type == 'f' ? TFloatKind::Fixed
                                         : Type == 'n' ? TFloatKind::Number
                                                       : TFloatKind::General;
            return FloatText(Settings, Value, FloatKind, Precision);
        }
        case 's': {
            std::string Text = PlainText(Settings, Arg);
            if (Precision >= 0) Text = std::string(LeadingCodePoints(Text, static_cast<size_t>(Precision)));
            return Text;
        }
        default:
            return std::nullopt;
    }
}

// Reads digits or '*' at Pos; '*' takes the next argument, which must be an integer.
bool ReadNumber(std::string_view Template, size_t& Pos, std::span<const FormatArg> Args, size_t& ArgIndex,
                std::optional<int>& Number) {
    if (Pos < Template.size() && Template[Pos] == '*') {
        ++Pos;
        if (ArgIndex >= Args.size() || Args[ArgIndex].kind() != FormatArg::Kind::Integer) return false;
        // A '*' value is clamped to 0..65536, so a negative width becomes no padding.
        Number = static_cast<int>(std::clamp<int64_t>(Args[ArgIndex++].integer(), 0, 1 << 16));
        return true;
    }
    int Value = 0;
    bool Any = false;
    while (Pos < Template.size() && Template[Pos] >= '0' && Template[Pos] <= '9') {
        // Digits saturate at 65536, so a long run of them cannot overflow.
        Value = std::min(Value * 10 + (Template[Pos] - '0'), 1 << 16);
        Any = true;
        ++Pos;
    }
    if (Any) Number = Value;
    return true;
}

// Fills the placeholder that starts at Template[Pos] == '%'; on success appends its text, moves Pos
// past it and answers true. Otherwise Pos and the argument index are left for the caller to copy
// the placeholder as written.
bool FillPlaceholder(const TFormatSettings& Settings, std::string_view Template, size_t& Pos,
                     std::span<const FormatArg> Args, size_t& ArgIndex, std::string& Out) {
    // Works on copies, so a failure leaves Pos and ArgIndex as they were.
    size_t At = Pos + 1;
    size_t Index = ArgIndex;
    std::optional<int> First;
    if (!ReadNumber(Template, At, Args, Index, First)) return false;
    bool LeftAlign = false;
    std::optional<int> Width;
    if (At < Template.size() && Template[At] == ':') {
        // "%2:d" takes argument 2; a ':' without a number before it is no placeholder.
        if (!First) return false;
        Index = static_cast<size_t>(*First);
        ++At;
    } else {
        Width = First;
    }
    // "%5d" has already read its width; "%-5d" and "%2:-5d" read the '-' and the width here.
    if (!Width) {
        if (At < Template.size() && Template[At] == '-') {
            LeftAlign = true;
            ++At;
        }
        if (!ReadNumber(Template, At, Args, Index, Width)) return false;
    }
    std::optional<int> Precision;
    if (At < Template.size() && Template[At] == '.') {
        ++At;
        if (!ReadNumber(Template, At, Args, Index, Precision)) return false;
        // "%.f" means precision 0.
        if (!Precision) Precision = 0;
    }
    // The index is tested only now, after any '*' has used up arguments.
    if (At >= Template.size() || Index >= Args.size()) return false;
    char Type = Template[At];
    if (Type >= 'A' && Type <= 'Z') Type = static_cast<char>(Type - 'A' + 'a');
    const std::optional<std::string> Text = Convert(Settings, Type, Args[Index], Precision.value_or(-1));
    if (!Text) return false;
    // Padding counts the characters of the converted text.
    const size_t Length = CodePoints(*Text);
    const size_t Pad =
        Width && static_cast<size_t>(*Width) > Length ? static_cast<size_t>(*Width) - Length : 0;
    if (!LeftAlign) Out.append(Pad, ' ');
    Out += *Text;
    if (LeftAlign) Out.append(Pad, ' ');
    Pos = At + 1;
    ArgIndex = Index + 1;
    return true;
}

// A separator must be one printable character that cannot be read as part of a number itself.
bool PlainSeparator(std::string_view Text) {
    if (Text.size() != 1) return false;
    const char c = Text[0];
    return c > ' ' && c < 0x7F && (c < '0' || c > '9') && c != '-' && c != '+';
}

}  // namespace

TFormatSettings& FormatSettings() {
    static TFormatSettings Settings;
    return Settings;
}

TFormatSettings SystemFormatSettings() {
    TFormatSettings Settings;
    // A separate locale object reads the environment's numeric locale without changing the process
    // locale.
    const locale_t Locale = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (Locale == locale_t{}) return Settings;
    const std::string Decimal = nl_langinfo_l(RADIXCHAR, Locale);
    const std::string Thousands = nl_langinfo_l(THOUSEP, Locale);
    freelocale(Locale);
    // A separator that is refused keeps its default; the thousand separator must also differ from
    // the decimal one, otherwise it becomes '.' for a decimal comma and ',' for anything else.
    if (PlainSeparator(Decimal)) Settings.DecimalSeparator = Decimal[0];
    if (PlainSeparator(Thousands) && Thousands[0] != Settings.DecimalSeparator)
        Settings.ThousandSeparator = Thousands[0];
    else
        Settings.ThousandSeparator = Settings.DecimalSeparator == ',' ? '.' : ',';
    return Settings;
}

void UseSystemFormatSettings() {
    FormatSettings() = SystemFormatSettings();
    // The Qt application object sets the whole process locale from the environment.
    std::setlocale(LC_NUMERIC, "C");
}

std::string Format(const TFormatSettings& Settings, std::string_view Template, std::span<const FormatArg> Args) {
    std::string Out;
    Out.reserve(Template.size());
    size_t ArgIndex = 0;
    size_t Pos = 0;
    while (Pos < Template.size()) {
        const size_t Percent = Template.find('%', Pos);
        if (Percent == std::string_view::npos) {
            Out += Template.substr(Pos);
            break;
        }
        Out += Template.substr(Pos, Percent - Pos);
        Pos = Percent;
        // "%%" gives one '%'. Any placeholder that cannot be filled gives a literal '%', and
        // scanning goes on after it, so "%5z" comes out as "%5z", as does a lone '%' at the end.
        if (Pos + 1 < Template.size() && Template[Pos + 1] == '%') {
            Out += '%';
            Pos += 2;
        } else if (!FillPlaceholder(Settings, Template, Pos, Args, ArgIndex, Out)) {
            Out += '%';
            ++Pos;
        }
    }
    return Out;
}

std::string Format(std::string_view Template, std::span<const FormatArg> Args) {
    return Format(FormatSettings(), Template, Args);
}

std::string FloatToStr(double Value) {
    // 0.1 gives "0.1": its 18-digit form "100000000000000006" rounds to 15 digits and then loses
    // its trailing zeros.
    return FloatText(FormatSettings(), Value, TFloatKind::General, 15);
}

}  // namespace zeth

#include "platform/CommaText.h"

namespace zeth {

namespace {

constexpr char Quote = '"';
constexpr char Delimiter = ',';

// Blanks and control characters; NUL is not among them, it ends the text.
bool IsSpace(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

bool NeedsQuotes(const std::string& Item) {
    for (char c : Item) {
        if (c == '\0') return false;
        if (IsSpace(c) || c == Quote || c == Delimiter) return true;
    }
    return false;
}

std::string Quoted(const std::string& Item) {
    std::string Result(1, Quote);
    for (char c : Item) {
        if (c == Quote) Result += Quote;
        Result += c;
    }
    Result += Quote;
    return Result;
}

// Reads a quoted item starting at the opening quote at Text[Pos]; leaves Pos after the closing
// quote, or at the end of the text when the quote is never closed.
std::string ReadQuoted(std::string_view Text, size_t& Pos) {
    std::string Item;
    ++Pos;
    while (Pos < Text.size()) {
        const char c = Text[Pos++];
        if (c != Quote) {
            Item += c;
        } else if (Pos < Text.size() && Text[Pos] == Quote) {
            Item += Quote;
            ++Pos;
        } else {
            break;
        }
    }
    return Item;
}

}  // namespace

std::string JoinCommaText(const std::vector<std::string>& Items) {
    if (Items.size() == 1 && Items.front().empty()) return std::string(2, Quote);
    std::string Result;
    for (size_t i = 0; i < Items.size(); ++i) {
        if (i > 0) Result += Delimiter;
        Result += NeedsQuotes(Items[i]) ? Quoted(Items[i]) : Items[i];
    }
    return Result;
}

std::vector<std::string> SplitCommaText(std::string_view Text) {
    // A string list's text ends at its first NUL character.
    Text = Text.substr(0, Text.find('\0'));
    std::vector<std::string> Items;
    size_t Pos = 0;
    auto SkipSpaces = [&] {
        while (Pos < Text.size() && IsSpace(Text[Pos])) ++Pos;
    };
    SkipSpaces();
    while (Pos < Text.size()) {
        if (Text[Pos] == Quote) {
            Items.push_back(ReadQuoted(Text, Pos));
        } else {
            const size_t Start = Pos;
            while (Pos < Text.size() && !IsSpace(Text[Pos]) && Text[Pos] != Delimiter) ++Pos;
            Items.emplace_back(Text.substr(Start, Pos - Start));
        }
        SkipSpaces();
        if (Pos < Text.size() && Text[Pos] == Delimiter) {
            if (Pos + 1 == Text.size()) Items.emplace_back();
            ++Pos;
            SkipSpaces();
        }
    }
    return Items;
}

}  // namespace zeth

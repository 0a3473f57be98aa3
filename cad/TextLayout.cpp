/*
 * Holds the description of a text run (font name, style bits, height, vertical adjustment, colour)
 * and turns formatted text into a two-level tree of lines of runs, then measures that tree. Parse
 * feeds a TParseRun that builds a temporary TGLTextLines, which is then copied into the caller's
 * lines in one step. Each run fetches its outline font lazily from the font manager and is
 * measured in glyph units scaled by its height. Change notifications bubble from description to
 * run, line and line collection through the OnChange hooks set when each child is created or
 * copied. MeasureLines stacks the measured lines into a four-corner box that is aligned, stretched
 * by the width factor and rotated, and MeasureText grows a min/max range with those corners.
 */
#include "cad/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "cad/Colors.h"
#include "cad/Geometry.h"
#include "objectstore/Stream.h"
#include "objectstore/TextCodec.h"
#include "platform/Format.h"

namespace zeth::cad {

// ---- description -------------------------------------------------------------------------------

namespace {
// Assigns only when the value differs and reports whether it did; the setters use it so that
// storing an equal value raises no notification.
template <class T>
bool Store(T& Field, const T& Value) {
    if (Field == Value) return false;
    Field = Value;
    return true;
}

// Written first by WriteData; ReadData returns true for any other version and leaves the
// description and the rest of the record untouched.
constexpr uint32_t kDescriptionVersion = 1;

// Byte i takes bits 8i..8i+7, so the order is fixed whatever the host is: a uint32_t 0x01020304 is
// written as 04 03 02 01.
template <class T>
void WriteLE(TStream& Stream, T Value) {
    uint8_t Bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) Bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(Value) >> (8 * i));
    Stream.WriteBuffer(Bytes, sizeof(T));
}

// Fails when fewer than sizeof(T) bytes are left; the bytes are reassembled in the order WriteLE
// wrote them.
template <class T>
bool ReadLE(TStream& Stream, T& Value) {
    uint8_t Bytes[sizeof(T)];
    if (Stream.Read(Bytes, sizeof(T)) != sizeof(T)) return false;
    uint64_t V = 0;
    for (size_t i = 0; i < sizeof(T); ++i) V |= static_cast<uint64_t>(Bytes[i]) << (8 * i);
    Value = static_cast<T>(V);
    return true;
}
}  // namespace

// Copies the values without notifying; Assign adds the single notification.
void TGLTextDescription::CopyValues(const TGLTextDescription& Source) {
    FFontname = Source.FFontname;
    FTextStyle = Source.FTextStyle;
    FTextHeight = Source.FTextHeight;
    FVertAdjust = Source.FVertAdjust;
    FFontColor = Source.FFontColor;
}

void TGLTextDescription::SetFontname(const std::string& Value) {
    if (Store(FFontname, Value)) Notify();
}
void TGLTextDescription::SetTextStyle(uint8_t Value) {
    if (Store(FTextStyle, Value)) Notify();
}
void TGLTextDescription::SetTextHeight(double Value) {
    if (Store(FTextHeight, Value)) Notify();
}
void TGLTextDescription::SetVertAdjust(TGLTextVertAdjust Value) {
    if (Store(FVertAdjust, Value)) Notify();
}
void TGLTextDescription::SetFontColor(TColor Value) {
    if (Store(FFontColor, Value)) Notify();
}

// Notifies even when every value is already equal, unlike the setters.
void TGLTextDescription::Assign(const TGLTextDescription& Source) {
    CopyValues(Source);
    Notify();
}

// Record layout: version (u32), style (u8), name length in bytes (u32, two per UTF-16 unit, so
// "Arial" gives 10), the units, the height as raw 64-bit IEEE bits, vertical adjustment (u8) and
// colour (u32), all little-endian.
void TGLTextDescription::WriteData(TStream& Stream) const {
    const std::u16string Name = Utf8ToUtf16(FFontname);
    WriteLE<uint32_t>(Stream, kDescriptionVersion);
    WriteLE<uint8_t>(Stream, FTextStyle);
    WriteLE<uint32_t>(Stream, static_cast<uint32_t>(Name.size() * 2));
    for (const char16_t C : Name) WriteLE<uint16_t>(Stream, C);
    uint64_t HeightBits;
    static_assert(sizeof(HeightBits) == sizeof(FTextHeight));
    std::memcpy(&HeightBits, &FTextHeight, sizeof(HeightBits));
    WriteLE<uint64_t>(Stream, HeightBits);
    WriteLE<uint8_t>(Stream, static_cast<uint8_t>(FVertAdjust));
    WriteLE<uint32_t>(Stream, FFontColor);
}

// Every field is read into locals first, so a short or damaged record returns false before
// anything changes; only a complete record is stored and notified.
bool TGLTextDescription::ReadData(TStream& Stream) {
    uint32_t Version = 0;
    if (!ReadLE(Stream, Version)) return false;
    if (Version != kDescriptionVersion) return true;
    uint8_t Style = 0;
    uint32_t Length = 0;
    if (!ReadLE(Stream, Style) || !ReadLE(Stream, Length)) return false;
    // A length beyond the rest of the stream is damage, not a name.
    if (Length > static_cast<uint64_t>(Stream.GetSize() - Stream.Seek(0, TSeekOrigin::soCurrent))) return false;
    // Length counts bytes, so it holds Length / 2 units; an odd length leaves one byte that is
    // skipped below.
    std::u16string Name(Length / 2, u'\0');
    for (char16_t& C : Name) {
        uint16_t Unit = 0;
        if (!ReadLE(Stream, Unit)) return false;
        C = Unit;
    }
    if (Length % 2 != 0) Stream.Seek(1, TSeekOrigin::soCurrent);
    uint64_t HeightBits = 0;
    uint8_t Adjust = 0;
    uint32_t Color = 0;
    if (!ReadLE(Stream, HeightBits) || !ReadLE(Stream, Adjust) || !ReadLE(Stream, Color)) return false;
    FTextStyle = Style;
    FFontname = Utf16ToUtf8(Name);
    std::memcpy(&FTextHeight, &HeightBits, sizeof(HeightBits));
    // Values above 3 fall back to the baseline adjustment.
    FVertAdjust = Adjust <= 3 ? static_cast<TGLTextVertAdjust>(Adjust) : TGLTextVertAdjust::vaBaseLine;
    FFontColor = Color;
    Notify();
    return true;
}

// ---- runs --------------------------------------------------------------------------------------

TTextMetrics MeasureGlyphs(const TFontEntry& Font, const std::u16string& Text) {
    // Characters outside the font's range add nothing. The advance sums the cell increments, while
    // the ascent and descent keep the extremes: a glyph with OriginY 0.7 and BlackBoxY 0.9 reaches
    // down to -0.2.
    TTextMetrics M;
    for (const char16_t C : Text) {
        if (C < Font.FirstChar() || C > Font.LastChar()) continue;
        const TGlyphMetrics G = Font.Metrics(C);
        M.Advance += G.CellIncX;
        M.Ascent = std::max(M.Ascent, static_cast<double>(G.OriginY));
        M.Descent = std::min(M.Descent, static_cast<double>(G.OriginY) - G.BlackBoxY);
    }
    return M;
}

// Any change to the description drops the font, so the next BuildFont fetches one with the new
// name and style.
TGLTextItem::TGLTextItem(TFontManager* FontManager, TGLTextItemList* List) : FFontManager(FontManager), FList(List) {
    FDescription.OnChanged = [this] {
        FFontEntry.reset();
        Notify();
    };
}

// A changed text drops the font because the font covers only the range of characters of the old
// text.
void TGLTextItem::SetText(const std::u16string& Value) {
    if (!Store(FText, Value)) return;
    FFontEntry.reset();
    Notify();
}

// The extrusion is part of the font request, so a change drops the font.
void TGLTextItem::SetExtrusion(float Value) {
    if (!Store(FExtrusion, Value)) return;
    FFontEntry.reset();
    Notify();
}

void TGLTextItem::SetTextDescription(const TGLTextDescription& Value) { FDescription.Assign(Value); }

// The font is not reset here directly; Assign on the description always notifies, and its
// OnChanged hook drops the font.
void TGLTextItem::Assign(const TGLTextItem& Source) {
    FText = Source.FText;
    FExtrusion = Source.FExtrusion;
    FDescription.Assign(Source.FDescription);
}

// Asks only for the glyphs from the lowest to the highest character in the text, e.g. "AB" plus
// U+00B0 requests 'A'..U+00B0. Only the bold and italic bits select the font, so underline or
// strike-out need no other font. Then it links to the manager to hear FontsFreed.
void TGLTextItem::BuildFont() {
    if (FFontEntry || FText.empty() || !FFontManager) return;
    const auto [Lo, Hi] = std::minmax_element(FText.begin(), FText.end());
    FFontEntry = FFontManager->GetFont(FDescription.Fontname(), FDescription.TextStyle() & (fsBold | fsItalic),
                                       FExtrusion, 0.0f, *Lo, *Hi);
    LinkFontManager(FFontManager);
}

// A destroyed manager is forgotten, so BuildFont stops asking it for fonts.
void TGLTextItem::FontsFreed(TFontManager& /*Sender*/, bool ManagerDestroyed) {
    FFontEntry.reset();
    if (ManagerDestroyed) FFontManager = nullptr;
    Notify();
}

// The result is in glyph units; without a font it is the default-constructed metrics.
TTextMetrics TGLTextItem::Metrics() const { return FFontEntry ? MeasureGlyphs(*FFontEntry, FText) : TTextMetrics{}; }

// Does not build the font, so BuildFont or BuildFonts must run first or nothing is drawn.
void TGLTextItem::Render(TRenderContext& RC) const {
    if (FText.empty() || !FFontEntry) return;
    RC.CallGlyphLists(*FFontEntry, FText);
}

// ---- lines -------------------------------------------------------------------------------------

TGLTextItemList::TGLTextItemList(TFontManager* FontManager) : FFontManager(FontManager) {}

// An index outside 0..Count()-1 gives null.
TGLTextItem* TGLTextItemList::Items(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

// A change to the new item is forwarded as a change of the line; adding it notifies as well.
TGLTextItem* TGLTextItemList::AddItem() {
    FItems.push_back(std::make_unique<TGLTextItem>(FFontManager, this));
    TGLTextItem* Item = FItems.back().get();
    Item->OnChange = [this] { Notify(); };
    Notify();
    return Item;
}

// Clearing an already empty line does not notify.
void TGLTextItemList::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Notify();
}

// The copies use this list's font manager, not the source's. Each OnChange hook is set only after
// the copy, so the copying raises no per-item notices; one notification follows at the end.
void TGLTextItemList::Assign(const TGLTextItemList& Source) {
    FItems.clear();
    for (const auto& Item : Source.FItems) {
        FItems.push_back(std::make_unique<TGLTextItem>(FFontManager, this));
        FItems.back()->Assign(*Item);
        FItems.back()->OnChange = [this] { Notify(); };
    }
    Notify();
}

void TGLTextItemList::BuildFonts() {
    for (const auto& Item : FItems) Item->BuildFont();
}

void TGLTextItemList::ReleaseFonts() {
    for (const auto& Item : FItems) Item->ReleaseFont();
}

// Fonts are built on demand, and runs that still get no font are skipped. Scaling by each run's
// height, runs of advance 2.0 at height 2.5 and 1.0 at height 5 give a width of 10, while height
// and descent keep the extremes.
TLineMetrics TGLTextItemList::Measure() {
    TLineMetrics L;
    for (const auto& Item : FItems) {
        Item->BuildFont();
        if (!Item->FontEntry()) continue;
        const double H = Item->TextDescription().TextHeight();
        const TTextMetrics M = Item->Metrics();
        L.Width += M.Advance * H;
        L.Height = std::max(L.Height, M.Ascent * H);
        L.Descent = std::min(L.Descent, M.Descent * H);
        L.Depth = std::max(L.Depth, static_cast<double>(Item->Extrusion()));
    }
    return L;
}

TGLTextLines::TGLTextLines(TFontManager* FontManager) : FFontManager(FontManager) {}

// An index outside 0..Count()-1 gives null.
TGLTextItemList* TGLTextLines::Lines(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FLines[static_cast<size_t>(Index)].get() : nullptr;
}

// Each line's changes are forwarded as changes of the whole collection.
TGLTextItemList* TGLTextLines::AddLine() {
    FLines.push_back(std::make_unique<TGLTextItemList>(FFontManager));
    TGLTextItemList* Line = FLines.back().get();
    Line->OnChange = [this] { Notify(); };
    Notify();
    return Line;
}

void TGLTextLines::Clear() {
    if (FLines.empty()) return;
    FLines.clear();
    Notify();
}

// As for a line: copies bind to this collection's manager and are hooked after copying, followed
// by one notification.
void TGLTextLines::Assign(const TGLTextLines& Source) {
    FLines.clear();
    for (const auto& Line : Source.FLines) {
        FLines.push_back(std::make_unique<TGLTextItemList>(FFontManager));
        FLines.back()->Assign(*Line);
        FLines.back()->OnChange = [this] { Notify(); };
    }
    Notify();
}

void TGLTextLines::BuildFonts() {
    for (const auto& Line : FLines) Line->BuildFonts();
}

void TGLTextLines::ReleaseFonts() {
    for (const auto& Line : FLines) Line->ReleaseFonts();
}

// ---- adjustment and spacing --------------------------------------------------------------------

void TGLTextAdjust::SetHorz(TGLTextHorzAdjust Value) {
    if (Store(FHorz, Value)) Notify();
}
void TGLTextAdjust::SetVert(TGLTextVertAdjust Value) {
    if (Store(FVert, Value)) Notify();
}
void TGLTextAdjust::Assign(const TGLTextAdjust& Source) {
    FHorz = Source.FHorz;
    FVert = Source.FVert;
    Notify();
}

// Kinds 0, 1 and 2 also set the factor to 1.0, 1.5 and 2.0; any other kind keeps the factor.
// Either change causes one notification.
void TGLTextLineSpace::SetKind(uint8_t Value) {
    bool Changed = Store(FKind, Value);
    if (Value <= 2) Changed |= Store(FFactor, 1.0 + 0.5 * Value);
    if (Changed) Notify();
}

// The kind follows only from an exact factor, so 1.25 gives kind 3.
void TGLTextLineSpace::SetFactor(double Value) {
    bool Changed = Store(FFactor, Value);
    const uint8_t Kind = Value == 1.0 ? 0 : Value == 1.5 ? 1 : Value == 2.0 ? 2 : 3;
    Changed |= Store(FKind, Kind);
    if (Changed) Notify();
}

void TGLTextLineSpace::SetFlag(uint8_t Value) {
    if (Store(FFlag, Value)) Notify();
}

// Copies the factor and kind but not the flag.
void TGLTextLineSpace::Assign(const TGLTextLineSpace& Source) {
    FFactor = Source.FFactor;
    FKind = Source.FKind;
    Notify();
}

// ---- parser ------------------------------------------------------------------------------------

namespace {

// A number as the user's locale writes it; a value without the locale's decimal separator has
// every character that is not a digit read as that separator first.
bool ReadLocaleNumber(std::u16string Value, double& Result) {
    // With ',' as the separator, "2.5" has no comma, so its '.' becomes ',' and is then written
    // back as '.', giving 2.5; "2,5" gives the same. Any non-ASCII character fails, a leading '+'
    // is skipped for from_chars, and the whole string must be used and finite.
    const char16_t Separator = static_cast<char16_t>(FormatSettings().DecimalSeparator);
    if (Value.find(Separator) == std::u16string::npos)
        for (char16_t& C : Value)
            if (C < u'0' || C > u'9') C = Separator;
    std::string Ascii;
    for (const char16_t C : Value) {
        if (C == Separator) Ascii += '.';
        else if (C < 0x80) Ascii += static_cast<char>(C);
        else return false;
    }
    while (!Ascii.empty() && Ascii.front() == ' ') Ascii.erase(Ascii.begin());
    while (!Ascii.empty() && Ascii.back() == ' ') Ascii.pop_back();
    if (Ascii.empty()) return false;
    const char* First = Ascii.data();
    if (*First == '+') ++First;
    const auto [End, Error] = std::from_chars(First, Ascii.data() + Ascii.size(), Result);
    return Error == std::errc() && End == Ascii.data() + Ascii.size() && std::isfinite(Result);
}

// The whole value, trimmed of spaces and an optional leading '+', must be a decimal integer;
// non-ASCII fails.
bool ReadInteger(const std::u16string& Value, int64_t& Result) {
    std::string Ascii;
    for (const char16_t C : Value) {
        if (C >= 0x80) return false;
        Ascii += static_cast<char>(C);
    }
    while (!Ascii.empty() && Ascii.front() == ' ') Ascii.erase(Ascii.begin());
    while (!Ascii.empty() && Ascii.back() == ' ') Ascii.pop_back();
    const char* First = Ascii.data();
    if (!Ascii.empty() && *First == '+') ++First;
    const auto [End, Error] = std::from_chars(First, Ascii.data() + Ascii.size(), Result);
    return !Ascii.empty() && Error == std::errc() && End == Ascii.data() + Ascii.size();
}

// One pass over the text. FRun gathers the characters of the current run and Flush turns it into
// an item with a copy of FCurrent. FSaved is the stack of descriptions opened by '{'.
class TParseRun {
  public:
    // A zero default height becomes 8. The first line is created here, so text before any \P has a
    // line to go to.
    TParseRun(const std::u16string& Text, TGLTextLines& Lines, double DefaultHeight) : FText(Text), FLines(Lines) {
        FCurrent.SetTextHeight(DefaultHeight != 0.0 ? DefaultHeight : 8.0);
        FLine = FLines.AddLine();
    }

    void Run() {
        while (FPos < FText.size()) {
            const char16_t C = FText[FPos++];
            switch (C) {
            // Saves the current format for the matching '}'; pending characters keep it, since
            // nothing has changed yet.
            case u'{':
                FSaved.push_back(std::make_unique<TGLTextDescription>(FCurrent));
                Flush();
                break;
            // Flushes before restoring so pending characters keep the inner format; an unmatched
            // '}' keeps the current one.
            case u'}':
                Flush();
                if (!FSaved.empty()) {
                    FCurrent.Assign(*FSaved.back());
                    FSaved.pop_back();
                }
                break;
            // Every space ends a run, so "ab cd" becomes the runs "ab " and "cd".
            case u' ':
                FRun += C;
                Flush();
                break;
            case u'\\':
                Backslash();
                break;
            // Only "%%" starts a code; a single '%' is literal.
            case u'%':
                if (FPos < FText.size() && FText[FPos] == u'%') {
                    ++FPos;
                    Flush();
                    PercentCode();
                } else {
                    FRun += C;
                }
                break;
            default:
                FRun += C;
            }
        }
        Flush();
    }

  private:
    // An empty run makes no item.
    void Flush() {
        if (FRun.empty()) return;
        TGLTextItem* Item = FLine->AddItem();
        Item->SetTextDescription(FCurrent);
        Item->SetText(FRun);
        FRun.clear();
    }

    void AddRun(const std::u16string& Text) {
        FRun = Text;
        Flush();
    }

    // The value of a code up to ";" (not included); a value without ";" ends with the text.
    std::u16string Argument() {
        const size_t End = FText.find(u';', FPos);
        const size_t Stop = End == std::u16string::npos ? FText.size() : End;
        std::u16string Value = FText.substr(FPos, Stop - FPos);
        // Resumes after the ';', or at the end when there is none.
        FPos = End == std::u16string::npos ? FText.size() : End + 1;
        return Value;
    }

    void ToggleStyle(uint8_t Bit, bool On) {
        FCurrent.SetTextStyle(On ? (FCurrent.TextStyle() | Bit) : (FCurrent.TextStyle() & ~Bit));
    }

    // A trailing backslash is ignored. \\, \{ and \} become one-character runs of their own. Every
    // other code flushes first so it only affects later characters. An unknown code skips through
    // the next ';' or to the end of the text: "\Q15;abc" keeps only "abc".
    void Backslash() {
        if (FPos >= FText.size()) return;
        const char16_t Code = FText[FPos++];
        if (Code == u'\\' || Code == u'{' || Code == u'}') {
            FRun += Code;
            Flush();
            return;
        }
        Flush();
        switch (Code) {
        case u'P':
            FLine = FLines.AddLine();
            break;
        case u'f':
        case u'F':
            Font(Argument());
            break;
        case u'H':
            Height(Argument());
            break;
        case u'C':
            Colour(Argument());
            break;
        case u'L':
        case u'l':
            ToggleStyle(fsUnderline, Code == u'L');
            break;
        case u'O':
        case u'o':
            ToggleStyle(fsStrikeOut, Code == u'O');
            break;
        case u'~':
            AddRun(u"\u00A0");
            break;
        default:
            Argument();
        }
    }

    // %%c, %%d and %%p insert Ø, ° and ±, %%o and %%u flip strike-out and underline, and %%% is a
    // literal '%'; other letters are dropped.
    void PercentCode() {
        if (FPos >= FText.size()) return;
        switch (FText[FPos++]) {
        case u'c':
            AddRun(u"\u00D8");
            break;
        case u'd':
            AddRun(u"\u00B0");
            break;
        case u'p':
            AddRun(u"\u00B1");
            break;
        case u'o':
            ToggleStyle(fsStrikeOut, (FCurrent.TextStyle() & fsStrikeOut) == 0);
            break;
        case u'u':
            ToggleStyle(fsUnderline, (FCurrent.TextStyle() & fsUnderline) == 0);
            break;
        case u'%':
            AddRun(u"%");
            break;
        default:
            break;
        }
    }

    // The name is the part before the first '|', and an empty name keeps the current font. A key
    // is on only when '1' follows it: "Arial|b1|i0" sets Arial, bold on and italic off. An absent
    // key leaves that style as it is.
    void Font(const std::u16string& Value) {
        const std::u16string Name = Value.substr(0, Value.find(u'|'));
        if (!Name.empty()) FCurrent.SetFontname(Utf16ToUtf8(Name));
        const auto Switch = [&](const char16_t* Key, uint8_t Bit) {
            const size_t At = Value.find(Key);
            if (At == std::u16string::npos) return;
            const bool On = At + 2 < Value.size() && Value[At + 2] == u'1';
            ToggleStyle(Bit, On);
        };
        Switch(u"|b", fsBold);
        Switch(u"|i", fsItalic);
    }

    // A trailing 'x' scales the current height: "2x" at 2.5 gives 5. An unreadable relative value
    // keeps the height, and an unreadable absolute one sets 8.
    void Height(std::u16string Value) {
        const bool Relative = !Value.empty() && (Value.back() == u'x' || Value.back() == u'X');
        if (Relative) Value.pop_back();
        double V = 0.0;
        const bool Valid = ReadLocaleNumber(Value, V);
        if (Relative) FCurrent.SetTextHeight(FCurrent.TextHeight() * (Valid ? V : 1.0));
        else FCurrent.SetTextHeight(Valid ? V : 8.0);
    }

    void Colour(const std::u16string& Value) {
        int64_t N = 0;
        // The palette has entries 0..255; anything else takes the last one.
        if (!ReadInteger(Value, N) || N < 0 || N > 255) N = 255;
        FCurrent.SetFontColor(PaletteColor(static_cast<int32_t>(N)));
    }

    const std::u16string& FText;
    TGLTextLines& FLines;
    TGLTextItemList* FLine = nullptr;
    size_t FPos = 0;
    std::u16string FRun;
    TGLTextDescription FCurrent;
    std::vector<std::unique_ptr<TGLTextDescription>> FSaved;
};

}  // namespace

// Parses into a temporary collection, so Lines changes through a single Assign that replaces its
// old content. The result always has at least one line, even for empty text.
void TGLTextACTextParser::Parse(const std::u16string& Text, TGLTextLines& Lines, double DefaultHeight) {
    TGLTextLines Parsed(FFontManager);
    TParseRun(Text, Parsed, DefaultHeight).Run();
    Lines.Assign(Parsed);
}

// Converts UTF-8 to UTF-16 first.
void TGLTextACTextParser::ParseText(const std::string& Text, TGLTextLines& Lines, double DefaultHeight) {
    Parse(Utf8ToUtf16(Text), Lines, DefaultHeight);
}

// ---- measuring ---------------------------------------------------------------------------------

bool MeasureLines(TGLTextLines& Lines, TGLTextHorzAdjust Horz, TGLTextVertAdjust Vert, double WidthFactor,
                  TRadians Angle, TTextBlockBox& Box) {
    // Without lines there is no box. The width is the widest line, the ascent comes from the first
    // line and the descent from the last.
    if (Lines.Count() == 0) return false;
    double W = 0.0, A = 0.0, D = 0.0;
    for (int32_t i = 0; i < Lines.Count(); ++i) {
        const TLineMetrics L = Lines.Lines(i)->Measure();
        W = std::max(W, L.Width);
        if (i == 0) A = L.Height;
        if (i == Lines.Count() - 1) D = L.Descent;
    }
    // Later lines each add 5/3 of the first line's ascent: 3 lines with ascent 3 and descent -1
    // give 3 + 10 + 1 = 14.
    const double H = A + (Lines.Count() - 1) * A * 5.0 / 3.0 - D;
    double DX = 0.0, DY = 0.0;
    // Corners start at the origin and run up and to the right; centre and top shift the box down,
    // and right and centre shift it left. Baseline and bottom keep it in place.
    if (Vert == TGLTextVertAdjust::vaCenter) DY = -H / 2.0;
    else if (Vert == TGLTextVertAdjust::vaTop) DY = -H;
    if (Horz == TGLTextHorzAdjust::haRight) DX = -W;
    else if (Horz == TGLTextHorzAdjust::haCenter) DX = -W / 2.0;
    const double C = std::cos(Angle.Value), S = std::sin(Angle.Value);
    const double Xs[4] = {0.0, W, W, 0.0}, Ys[4] = {0.0, 0.0, H, H};
    for (int i = 0; i < 4; ++i) {
        // The width factor stretches only x, and the rotation is applied after alignment.
        const double X = (Xs[i] + DX) * WidthFactor, Y = Ys[i] + DY;
        Box.Corners[i] = {X * C - Y * S, X * S + Y * C, 0.0};
    }
    Box.Width = W;
    Box.Height = H;
    return true;
}

void MeasureText(TPoint3D& MaxPoint, TPoint3D& MinPoint, const TGLTextAdjust* Adjust, TFontManager* FontManager,
                 const std::u16string& Text, double LineSpacing, double WidthFactor, TRadians Angle,
                 double DefaultHeight) {
    (void)LineSpacing;  // the block height uses the fixed distance of 5/3 first-line heights
    // With no adjustment, no manager or no lines, the points stay unchanged, so the caller sets
    // their starting values. The text is parsed afresh into lines of its own.
    if (!Adjust || !FontManager) return;
    TGLTextLines Lines(FontManager);
    TGLTextACTextParser(FontManager).Parse(Text, Lines, DefaultHeight);
    TTextBlockBox Box;
    if (!MeasureLines(Lines, Adjust->Horz(), Adjust->Vert(), WidthFactor, Angle, Box)) return;
    for (const TPoint3D& P : Box.Corners) {
        cad::MaxPoint(MaxPoint, P);
        cad::MinPoint(MinPoint, P);
    }
}

}  // namespace zeth::cad

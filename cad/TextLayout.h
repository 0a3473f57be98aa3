// Formatted drawing texts: the MTEXT-style control codes (font, height, colour, underline,
// strike-out, new line and the percent codes) parsed into lines of runs, each run with its own
// description and outline font, the line-spacing and adjustment settings, the metrics of a line
// and the measured box of a whole text. Fonts come through the TFontManager interface, so layout
// and measuring work the same with the OpenGL fonts and with the fixed-metrics font of headless
// use. Glyph metrics are in em units (the font's em square is 1), so a run scaled by its text
// height draws and measures in drawing units.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/RenderContext.h"
#include "cad/SceneObject.h"

namespace zeth {
class TStream;
}

namespace zeth::cad {

enum class TGLTextVertAdjust : uint8_t { vaTop = 0, vaCenter = 1, vaBottom = 2, vaBaseLine = 3 };
enum class TGLTextHorzAdjust : uint8_t { haLeft = 0, haCenter = 1, haRight = 2, haAligned = 3, haCentrically = 4, haFitIn = 5 };

// Font style bits of a text description.
enum TFontStyleBits : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Font, style, height, vertical adjustment and colour of one run.
class TGLTextDescription {
  public:
    TGLTextDescription() = default;
    TGLTextDescription(const TGLTextDescription& Source) { CopyValues(Source); }
    TGLTextDescription& operator=(const TGLTextDescription&) = delete;

    const std::string& Fontname() const { return FFontname; }
    uint8_t TextStyle() const { return FTextStyle; }
    double TextHeight() const { return FTextHeight; }
    TGLTextVertAdjust VertAdjust() const { return FVertAdjust; }
    TColor FontColor() const { return FFontColor; }
    // Each setter stores and notifies only a changed value.
    void SetFontname(const std::string& Value);
    void SetTextStyle(uint8_t Value);
    void SetTextHeight(double Value);
    void SetVertAdjust(TGLTextVertAdjust Value);
    void SetFontColor(TColor Value);
    // Copies every value and notifies once.
    void Assign(const TGLTextDescription& Source);

    // The stored form: u32 version 1, style byte, u32 byte length of the UTF-16 name, the name,
    // height (8-byte double), adjustment byte, u32 colour, little-endian.
    void WriteData(TStream& Stream) const;
    // Reads the stored form; a version other than 1 leaves the values and skips nothing further.
    // False when the stream ends early (the values are then left as they were).
    bool ReadData(TStream& Stream);

    std::function<void()> OnChanged;

  private:
    void CopyValues(const TGLTextDescription& Source);
    void Notify() {
        if (OnChanged) OnChanged();
    }
    std::string FFontname = "Arial";
    uint8_t FTextStyle = 0;
    double FTextHeight = 8.0;
    TGLTextVertAdjust FVertAdjust = TGLTextVertAdjust::vaBaseLine;
    TColor FFontColor = 0;
};

class TGLTextItemList;

// The metrics of a piece of text in em units (multiply by the text height for drawing units).
struct TTextMetrics {
    double Advance = 0.0;  // sum of the cell advances
    double Ascent = 0.0;   // highest glyph top above the baseline, at least 0
    double Descent = 0.0;  // lowest glyph bottom, at most 0
};

// Metrics of Text in Font; characters outside the font's range count as nothing.
TTextMetrics MeasureGlyphs(const TFontEntry& Font, const std::u16string& Text);

// One run: a piece of text with its description and the outline font of its characters. It lets go
// of its font when the manager frees its fonts, and of the manager when that is destroyed.
class TGLTextItem final : private TFontClient {
  public:
    TGLTextItem(TFontManager* FontManager, TGLTextItemList* List);
    TGLTextItem(const TGLTextItem&) = delete;
    TGLTextItem& operator=(const TGLTextItem&) = delete;

    const std::u16string& Text() const { return FText; }
    float Extrusion() const { return FExtrusion; }
    const TGLTextDescription& TextDescription() const { return FDescription; }
    TGLTextItemList* List() const { return FList; }
    const std::shared_ptr<TFontEntry>& FontEntry() const { return FFontEntry; }
    TFontManager* FontManager() const { return FFontManager; }

    void SetText(const std::u16string& Value);
    void SetExtrusion(float Value);
    // Copies the values of Value.
    void SetTextDescription(const TGLTextDescription& Value);
    // Description and text of Source; the font is fetched again.
    void Assign(const TGLTextItem& Source);

    // Fetches the font of the run's characters when the run has text and no font yet.
    void BuildFont();
    // Lets go of the font (the manager dropped its fonts, or the description changed).
    void ReleaseFont() { FFontEntry.reset(); }
    // The run's metrics in em units; zeros without a font.
    TTextMetrics Metrics() const;
    // Draws the characters with the font's glyph lists at the current origin.
    void Render(TRenderContext& RC) const;

    std::function<void()> OnChange;

  private:
    void FontsFreed(TFontManager& Sender, bool ManagerDestroyed) override;
    void Notify() {
        if (OnChange) OnChange();
    }
    std::u16string FText;
    float FExtrusion = 0.0f;
    TGLTextDescription FDescription;
    std::shared_ptr<TFontEntry> FFontEntry;
    TFontManager* FFontManager;
    TGLTextItemList* FList;
};

// What one line measures in drawing units (each run's metrics times its height).
struct TLineMetrics {
    double Width = 0.0;    // sum of the runs' advances
    double Height = 0.0;   // highest glyph top
    double Descent = 0.0;  // lowest glyph bottom, at most 0
    double Depth = 0.0;    // largest extrusion
};

// One line: an owning list of runs.
class TGLTextItemList {
  public:
    explicit TGLTextItemList(TFontManager* FontManager);
    TGLTextItemList(const TGLTextItemList&) = delete;
    TGLTextItemList& operator=(const TGLTextItemList&) = delete;

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Null outside 0..Count-1.
    TGLTextItem* Items(int32_t Index) const;
    TGLTextItem* AddItem();
    void Clear();
    void Assign(const TGLTextItemList& Source);
    void BuildFonts();
    void ReleaseFonts();
    // Fetches missing fonts, then measures; runs without a font are left out.
    TLineMetrics Measure();
    TFontManager* FontManager() const { return FFontManager; }

    std::function<void()> OnChange;

  private:
    void Notify() {
        if (OnChange) OnChange();
    }
    TFontManager* FFontManager;
    std::vector<std::unique_ptr<TGLTextItem>> FItems;
};

// The lines of a parsed text.
class TGLTextLines {
  public:
    explicit TGLTextLines(TFontManager* FontManager);
    TGLTextLines(const TGLTextLines&) = delete;
    TGLTextLines& operator=(const TGLTextLines&) = delete;

    int32_t Count() const { return static_cast<int32_t>(FLines.size()); }
    // Null outside 0..Count-1.
    TGLTextItemList* Lines(int32_t Index) const;
    TGLTextItemList* AddLine();
    void Clear();
    void Assign(const TGLTextLines& Source);
    void BuildFonts();
    void ReleaseFonts();
    TFontManager* FontManager() const { return FFontManager; }

    // Called whenever a line or run is added, removed or changed.
    std::function<void()> OnChange;

  private:
    void Notify() {
        if (OnChange) OnChange();
    }
    TFontManager* FFontManager;
    std::vector<std::unique_ptr<TGLTextItemList>> FLines;
};

// Horizontal and vertical adjustment of a text block.
class TGLTextAdjust {
  public:
    TGLTextHorzAdjust Horz() const { return FHorz; }
    TGLTextVertAdjust Vert() const { return FVert; }
    void SetHorz(TGLTextHorzAdjust Value);
    void SetVert(TGLTextVertAdjust Value);
    void Assign(const TGLTextAdjust& Source);
    std::function<void()> OnChange;

  private:
    void Notify() {
        if (OnChange) OnChange();
    }
    TGLTextHorzAdjust FHorz = TGLTextHorzAdjust::haLeft;
    TGLTextVertAdjust FVert = TGLTextVertAdjust::vaBaseLine;
};

// Line spacing: kind 0 single, 1 one and a half, 2 double, 3 any other factor, and the
// "at least" (1) or "exactly" (0) flag.
class TGLTextLineSpace {
  public:
    double Factor() const { return FFactor; }
    uint8_t Kind() const { return FKind; }
    uint8_t Flag() const { return FFlag; }
    // Kinds 0, 1 and 2 set their factor; 3 keeps the factor.
    void SetKind(uint8_t Value);
    // Classifies the kind again: 1, 1.5 and 2 give kinds 0, 1 and 2, anything else 3.
    void SetFactor(double Value);
    void SetFlag(uint8_t Value);
    void Assign(const TGLTextLineSpace& Source);
    std::function<void()> OnChange;

  private:
    void Notify() {
        if (OnChange) OnChange();
    }
    double FFactor = 1.0;
    uint8_t FKind = 0;
    uint8_t FFlag = 0;
};

// Parses formatted texts into lines of runs.
//
// Codes after a backslash: \P new line; \f or \F font "name|b1|i0" up to ";"; \H height up to ";"
// (absolute, or a factor when it ends in "x"); \C palette colour up to ";"; \L \l underline on and
// off; \O \o strike-out on and off; \~ a non-breaking space; \\ \{ \} the character itself; every
// other letter (\A, \T, \W ...) skips its value up to ";". "{" and "}" save and restore the
// description. "%%c", "%%d" and "%%p" give the diameter, degree and plus-minus signs, "%%o" and
// "%%u" toggle strike-out and underline, "%%%" is a percent sign; a single "%" is text. A run ends
// at every code, brace and blank (the blank stays with its run). A value that reaches the end of the
// text without ";" ends there.
class TGLTextACTextParser {
  public:
    explicit TGLTextACTextParser(TFontManager* FontManager) : FFontManager(FontManager) {}

    // Parses Text with the start height DefaultHeight (8 when 0) into Lines (replacing its lines).
    void Parse(const std::u16string& Text, TGLTextLines& Lines, double DefaultHeight);
    // The same for a UTF-8 text.
    void ParseText(const std::string& Text, TGLTextLines& Lines, double DefaultHeight);

  private:
    TFontManager* FFontManager;
};

// The box of the laid-out lines: W the widest line, H = first ascent + (n - 1) x first ascent x 5/3
// - last descent (line spacing does not enter). Corners (0, 0) .. (W, H), moved by the adjustment
// (centre -H/2, top -H; centre -W/2, right -W), scaled in X by WidthFactor and turned by Angle
// about Z. False for a text without lines.
struct TTextBlockBox {
    TPoint3D Corners[4];  // (0, 0), (W, 0), (W, H), (0, H) after placing, in order around
    double Width = 0.0;
    double Height = 0.0;
};
bool MeasureLines(TGLTextLines& Lines, TGLTextHorzAdjust Horz, TGLTextVertAdjust Vert, double WidthFactor,
                  TRadians Angle, TTextBlockBox& Box);

// Parses Text with DefaultHeight and widens MaxPoint and MinPoint by its placed box; nothing
// without an adjustment or a font manager.
void MeasureText(TPoint3D& MaxPoint, TPoint3D& MinPoint, const TGLTextAdjust* Adjust, TFontManager* FontManager,
                 const std::u16string& Text, double LineSpacing, double WidthFactor, TRadians Angle,
                 double DefaultHeight);

}  // namespace zeth::cad

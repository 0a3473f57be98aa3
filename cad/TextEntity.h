// Texts drawn as outline glyphs. TText_ is one line at its base point, turned by its rotation,
// scaled to its height and aligned; it holds one outline font of characters 0..255, fetched from
// the drawing's font manager when first drawn. TMText_ is the formatted multi-line text every
// drawing label is made of: its text is parsed into lines of runs (each with its own font, height
// and colour), stacked downward from the base point by the attachment point, and measured into a
// four-corner outline that picking, window tests and extents use.
#pragma once

#include <memory>
#include <string>

#include "cad/LineTypes.h"
#include "cad/PointEntity.h"
#include "cad/TextLayout.h"

namespace zeth::cad {

class TText_ : public TPoint_, protected TFontClient {
  public:
    // AlignPoint (0, 0, 0) stands for the base point.
    TText_(const TEntitySettings& Settings, const TPoint3D& Position, TDegrees Rotation, const std::string& Text,
           const TPoint3D& AlignPoint, double Height, double WidthFactor, uint8_t Attachment, uint8_t HorzAlign,
           uint8_t VertAlign);

    const std::string& Text() const { return FText; }
    const TPoint3D& AlignPoint() const { return FAlignPoint; }
    double Height() const { return FHeight; }
    double WidthFactor() const { return FWidthFactor; }
    uint8_t Attachment() const { return FAttachment; }
    uint8_t HorzAlign() const { return FHorzAlign; }
    uint8_t VertAlign() const { return FVertAlign; }
    const std::string& FontName() const { return FFontName; }
    double GlyphDepth() const { return FGlyphDepth; }
    const std::shared_ptr<TFontEntry>& FontEntry() const { return FFontEntry; }
    // The measured box (world coordinates); multi-line texts only.
    const TPointList& Outline() const { return FOutline; }

    // Each stores a changed value, then notifies.
    virtual void SetHeight(double Value);
    virtual void SetText(const std::string& Value);
    void SetAlignPoint(const TPoint3D& Value);
    void SetAttachment(uint8_t Value);
    void SetVertAlign(uint8_t Value);
    // Drops the font (the manager freed its fonts).
    void ClearFontEntry() { FFontEntry.reset(); }

    // Width (sum of advances), ascent and descent of Text in glyph units; zeros without a font.
    TTextMetrics MeasureText(const std::u16string& Text) const;

    void Render(TRenderContext& RC, bool RenderSelf, bool Selected) override;
    void Changed(const void* Sender) override;
    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;

  protected:
    // Drops the font; it is fetched again when the text is drawn next.
    void FontsFreed(TFontManager& Sender, bool ManagerDestroyed) override;
    // The outline in pixels; false when it is empty or a corner has no pixel.
    bool ProjectOutline(const TEntityProjection& Projection, std::vector<TPoint>& Pixels);
    // The drawing's font manager; null without a drawing or manager.
    TFontManager* FontManager() const;

    std::string FText;
    TPoint3D FAlignPoint;
    double FHeight;
    double FWidthFactor;
    uint8_t FAttachment;
    uint8_t FHorzAlign;
    uint8_t FVertAlign;
    std::string FFontName = "Arial";
    uint8_t FFontStyle = 0;
    double FGlyphDepth = 0.0;
    std::shared_ptr<TFontEntry> FFontEntry;
    TPointList FOutline;
};

// A block attribute: a single-line text that a block reference draws with its block, named by its
// tag. Bit 0 of its flags hides it from the reference's picking.
class TAttrib_ : public TText_ {
  public:
    static constexpr uint8_t kInvisible = 1;

    // Rotation comes in radians, as block attributes are stored.
    TAttrib_(const TEntitySettings& Settings, const TPoint3D& Position, TRadians Rotation, const std::string& Text,
             const TPoint3D& AlignPoint, double Height, double WidthFactor, uint8_t HorzAlign, uint8_t VertAlign,
             const std::string& Tag, uint8_t AttFlags, uint8_t AttVertAlign);

    const std::string& Tag() const { return FTag; }
    uint8_t AttFlags() const { return FAttFlags; }
    bool Invisible() const { return (FAttFlags & kInvisible) != 0; }
    uint8_t AttVertAlign() const { return FAttVertAlign; }
    // The rotation of the block reference that drew it last (kept only).
    TDegrees InsertRotation() const { return FInsertRotation; }
    void SetInsertRotation(TDegrees Value);

    void AssignEntity(const TCAD_Entity& Source) override;

  protected:
    // The attribute definition's constructor: the same values under its own type code.
    TAttrib_(uint8_t TypeCode, TEntitySettings Settings, const TPoint3D& Position, TRadians Rotation,
             const std::string& Text, const TPoint3D& AlignPoint, double Height, double WidthFactor,
             uint8_t HorzAlign, uint8_t VertAlign, const std::string& Tag, uint8_t AttFlags, uint8_t AttVertAlign);

  private:
    std::string FTag;
    uint8_t FAttFlags;
    uint8_t FAttVertAlign;
    TDegrees FInsertRotation{0};
};

// The definition of a block attribute inside a block: an attribute with the prompt that asks for its
// value. Block references draw the definitions of their block no more.
class TAttdef_ : public TAttrib_ {
  public:
    TAttdef_(const TEntitySettings& Settings, const TPoint3D& Position, TRadians Rotation, const std::string& Text,
             const TPoint3D& AlignPoint, double Height, double WidthFactor, uint8_t HorzAlign, uint8_t VertAlign,
             const std::string& Tag, uint8_t AttFlags, uint8_t AttVertAlign, const std::string& Prompt);

    const std::string& Prompt() const { return FPrompt; }
    void SetPrompt(const std::string& Value);

    void AssignEntity(const TCAD_Entity& Source) override;

  private:
    std::string FPrompt;
};

class TMText_ : public TText_ {
  public:
    TMText_(const TEntitySettings& Settings, const TPoint3D& Position, const TPoint3D& AlignPoint,
            TDegrees Rotation, const std::string& Text, double Height, double WidthFactor,
            double LineSpacingFactor, uint8_t Attachment, uint8_t HorzAlign, uint8_t VertAlign);

    double LineSpacingFactor() const { return FLineSpacingFactor; }
    // The parsed lines (parsed again when the drawing's font manager was replaced).
    TGLTextLines& Lines();
    // Width, height and depth of the block as last measured.
    const TPoint3D& BlockSize() const { return FBlockSize; }
    bool NeedsMeasure() const { return FNeedsMeasure; }
    // How many times the text was parsed (a text set again unchanged is not).
    int32_t ParseCount() const { return FParseCount; }

    // A different text is parsed into new lines with the current height; an equal one does nothing.
    void SetText(const std::string& Value) override;
    // Measures the block now.
    void MeasureBlock();

    void Render(TRenderContext& RC, bool RenderSelf, bool Selected) override;
    void Changed(const void* Sender) override;
    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;

  protected:
    // Also measures again; a destroyed manager takes the parsed lines with it.
    void FontsFreed(TFontManager& Sender, bool ManagerDestroyed) override;

  private:
    void Parse();
    // Horizontal and vertical adjustment of the attachment point (top left for a value outside 1..9).
    void Adjustment(TGLTextHorzAdjust& Horz, TGLTextVertAdjust& Vert) const;
    // The measured outline brought up to date before a hit test.
    void RefreshOutline();

    double FLineSpacingFactor;
    std::unique_ptr<TGLTextLines> FLines;
    TPoint3D FBlockSize{0, 0, 0};
    double FFirstLineHeight = 0.0;
    bool FNeedsMeasure = true;
    int32_t FParseCount = 0;
};

// A single-line text with the drawing's current colour, layer and line type; none (null) for an
// empty text.
TText_* AddText(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, const TPoint3D& Position,
                const TPoint3D& AlignPoint, TDegrees Rotation, const std::string& Text, double Height,
                double WidthFactor, uint8_t HorzAlign, uint8_t VertAlign, const TPoint3D& Extrusion);
// A formatted text with the drawing's current colour, layer and line type; both points in the object
// system of the extrusion. None (null) for an empty text.
TMText_* AddMText(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale,
                  const TPoint3D& Extrusion, double Thickness, TDegrees Rotation, const TPoint3D& Position,
                  const TPoint3D& AlignPoint, const std::string& Text, double Height, double WidthFactor,
                  double LineSpacingFactor, uint8_t Attachment, uint8_t HorzAlign, uint8_t VertAlign);

// Makes complex line types place the texts of their elements as single-line texts in the line-type
// cache (done when the program starts).
void InstallComplexTextPlacer();
inline const bool kComplexTextPlacerInstalled = (InstallComplexTextPlacer(), true);

inline const bool kTextRegistered = TEntityFactory::Register(etText, [](const TEntitySettings& S) {
    return std::make_unique<TText_>(S, kOrigin, TDegrees(0), std::string(), kOrigin, 0.0, 0.0, 0, 0, 0);
});
inline const bool kAttribRegistered = TEntityFactory::Register(etAttrib, [](const TEntitySettings& S) {
    return std::make_unique<TAttrib_>(S, kOrigin, TRadians(0), std::string(), kOrigin, 0.0, 0.0, 0, 0, std::string(), 0, 0);
});
inline const bool kAttdefRegistered = TEntityFactory::Register(etAttdef, [](const TEntitySettings& S) {
    return std::make_unique<TAttdef_>(S, kOrigin, TRadians(0), std::string(), kOrigin, 0.0, 0.0, 0, 0, std::string(), 0, 0,
                                      std::string());
});
inline const bool kMTextRegistered = TEntityFactory::Register(etMText, [](const TEntitySettings& S) {
    return std::make_unique<TMText_>(S, kOrigin, kOrigin, TDegrees(0), std::string(), 0.0, 0.0, 1.0, 0, 0, 0);
});

}  // namespace zeth::cad

/*
 * Text entities. Single-line text fetches its font entry from the drawing's font manager on first
 * render and draws glyphs scaled to its height and shifted by its alignment. Block attributes and
 * attribute definitions add a tag, flags and prompt on top of it. Multi-line text parses its
 * string into text lines tied to the current font manager, measures the block lazily, and draws it
 * line by line according to its attachment. Its pick and window tests use an outline built from
 * the measured box by CalcExtents, which RefreshOutline recomputes while the extents are marked
 * invalid. The Add functions create no entity for empty text.
 */
#include "cad/TextEntity.h"

#include <algorithm>
#include <cmath>

#include "cad/Drawing.h"
#include "cad/Geometry.h"
#include "cad/LineTypeExpansion.h"
#include "cad/RenderContext.h"
#include "cad/ScreenTests.h"
#include "objectstore/TextCodec.h"

namespace zeth::cad {

// ---- single-line text ----------------------------------------------------------------------------------------------

TText_::TText_(const TEntitySettings& Settings, const TPoint3D& Position, TDegrees Rotation, const std::string& Text,
               const TPoint3D& AlignPoint, double Height, double WidthFactor, uint8_t Attachment, uint8_t HorzAlign,
               uint8_t VertAlign)
    : TPoint_(Settings, Rotation, Position),
      FText(Text),
      FAlignPoint(PointDistance(AlignPoint, kOrigin) <= 1e-10 ? Position : AlignPoint),
      FHeight(Height),
      FWidthFactor(WidthFactor),
      FAttachment(Attachment),
      FHorzAlign(HorzAlign),
      FVertAlign(VertAlign) {}

void TText_::SetHeight(double Value) { ChangeField(FHeight, Value); }
void TText_::SetText(const std::string& Value) { ChangeField(FText, Value); }
void TText_::SetAttachment(uint8_t Value) { ChangeField(FAttachment, Value); }
void TText_::SetVertAlign(uint8_t Value) { ChangeField(FVertAlign, Value); }

void TText_::SetAlignPoint(const TPoint3D& Value) {
    // Moves within 1e-10 count as no change and fire nothing.
    if (PointsEqual(Value, FAlignPoint, 1e-10)) return;
    FAlignPoint = Value;
    Changed(this);
}

TFontManager* TText_::FontManager() const {
    const TCAD_Drawing* Doc = Document();
    // Without a document there is no manager and so no font.
    return Doc ? Doc->FontManager() : nullptr;
}

TTextMetrics TText_::MeasureText(const std::u16string& Text) const {
    // Without a font entry the metrics are default-constructed, so no glyph measurement is done.
    return FFontEntry ? MeasureGlyphs(*FFontEntry, Text) : TTextMetrics{};
}

void TText_::Render(TRenderContext& RC, bool RenderSelf, bool Selected) {
    // Multi-line text draws through its own lines, so only other text fetches a single font here,
    // and only while none is held.
    if (TypeCode() != etMText && !FText.empty() && !FFontEntry) {
        if (TFontManager* FM = FontManager()) {
            FFontEntry = FM->GetFont(FFontName, FFontStyle, static_cast<float>(FGlyphDepth), 0.0f, 0, 255);
            // The entity is linked to the manager whose font it now holds.
            LinkFontManager(FM);
        }
    }
    TPoint_::Render(RC, RenderSelf, Selected);
}

void TText_::Changed(const void* Sender) {
    // A notice from the font manager only drops the font, without passing the change on; the next
    // Render fetches it again.
    if (Sender && Sender == FontManager()) {
        FFontEntry.reset();
        return;
    }
    TPoint_::Changed(Sender);
}

void TText_::FontsFreed(TFontManager& /*Sender*/, bool /*ManagerDestroyed*/) { ClearFontEntry(); }

void TText_::CalcExtents() {
    // Only the insertion point, mapped through the object matrix, enters the extents; the glyphs
    // add nothing.
    ExtendExtents(TransformPoint(kOrigin, GetObjectCoords()));
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TText_::BuildList(TRenderContext& RC, bool /*Selected*/) {
    if (!FFontEntry || FText.empty()) return;
    // Glyph lists are keyed by UTF-16 text.
    const std::u16string Text = Utf8ToUtf16(FText);
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    // A width factor of 0 means no horizontal scaling.
    if (FWidthFactor != 0.0) RC.Scale(FWidthFactor, 1.0, 1.0);
    if (Rotation().Value != 0.0) RC.Rotate(Rotation(), 0.0, 0.0, 1.0);
    TTextMetrics M;
    // Metrics are measured only when alignment or a fixed height needs them.
    if (FHorzAlign != 0 || FVertAlign != 0 || FHeight != 0.0) M = MeasureText(Text);
    // Without a glyph above the baseline there is no height to scale to: drawn unscaled.
    if (FHeight != 0.0 && M.Ascent > 0.0) RC.Scale(FHeight / M.Ascent, FHeight / M.Ascent, 1.0);
    double DX = 0.0, DY = 0.0;
    // The translation follows the scales, so offsets are in glyph units; e.g. advance 10 gives -5
    // centred or -10 right-aligned, any other value stays left.
    if (FHorzAlign == 1) DX = -M.Advance / 2.0;
    else if (FHorzAlign == 2) DX = -M.Advance;
    // E.g. ascent 0.8 and descent -0.2: value 3 gives -0.8, value 2 gives 0.1-0.4=-0.3, value 1
    // gives 0.2; other values keep the baseline.
    if (FVertAlign == 3) DY = -M.Ascent;
    else if (FVertAlign == 2) DY = std::fabs(M.Descent) / 2.0 - M.Ascent / 2.0;
    else if (FVertAlign == 1) DY = std::fabs(M.Descent);
    if (DX != 0.0 || DY != 0.0) RC.Translate(DX, DY, 0.0);
    RC.PushAttrib(abPolygon);
    RC.CallGlyphLists(*FFontEntry, Text);
    RC.PopAttrib();
    RC.PopMatrix();
}

void TText_::AssignEntity(const TCAD_Entity& Source) {
    TPoint_::AssignEntity(Source);
    if (const auto* T = dynamic_cast<const TText_*>(&Source)) {
        FHeight = T->FHeight;
        FText = T->FText;
        FAlignPoint = T->FAlignPoint;
        FAttachment = T->FAttachment;
        FHorzAlign = T->FHorzAlign;
        FVertAlign = T->FVertAlign;
        FWidthFactor = T->FWidthFactor;
        // The font entry is not copied; Changed runs once after all fields are set.
        Changed(this);
    }
}

void TText_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    // Both points are relative to the position, the second being the alignment point's offset from
    // it.
    SnapPoints(CursorPixel, Projection, Result,
               {{kOrigin, osInsertion}, {VectorSub(FAlignPoint, FPosition), osInsertion}});
}

bool TText_::ProjectOutline(const TEntityProjection& Projection, std::vector<TPoint>& Pixels) {
    Pixels.clear();
    // Fails with no outline or no projection function, and at the first outline point that has no
    // pixel.
    if (FOutline.empty() || !Projection.Project) return false;
    for (const TPoint3D& P : FOutline) {
        TPoint Pixel;
        if (!Projection.Project(P, Projection.Matrix, Pixel)) return false;
        Pixels.push_back(Pixel);
    }
    return true;
}

bool TText_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    TPixelList Pixels;
    return ProjectOutline(Projection, Pixels) && PixelInPolygon(CursorPixel, Pixels);
}

bool TText_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    TPixelList Pixels;
    if (!ProjectOutline(Projection, Pixels)) return false;
    // Repeating the first pixel closes the ring for the polyline test; the list is not empty
    // because the outline was not.
    Pixels.push_back(Pixels.front());
    return PolylineTouchesRect(Pixels, Corner1, Corner2);
}

bool TText_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    TPoint3D Max{-2147483647.0, -2147483647.0, -2147483647.0}, Min{2147483647.0, 2147483647.0, 2147483647.0};
    if (!GetExtents(Max, Min) || !Projection.Project) return false;
    const int32_t L = std::min(Corner1.X, Corner2.X), R = std::max(Corner1.X, Corner2.X);
    const int32_t T = std::min(Corner1.Y, Corner2.Y), B = std::max(Corner1.Y, Corner2.Y);
    // The bits of i choose Max or Min per axis, e.g. i=5 gives (Max.X, Min.Y, Max.Z).
    for (int i = 0; i < 8; ++i) {
        const TPoint3D C{(i & 1) ? Max.X : Min.X, (i & 2) ? Max.Y : Min.Y, (i & 4) ? Max.Z : Min.Z};
        TPoint P;
        // Strict comparisons: a corner on the window's edge counts as outside.
        if (!Projection.Project(C, Projection.Matrix, P) || P.X <= L || P.X >= R || P.Y <= T || P.Y >= B) return false;
    }
    return true;
}

void TText_::Move(const TPoint3D& Offset) {
    // Both go through setters, so each fires Changed only if it really moved.
    SetPosition(VectorAdd(FPosition, Offset));
    SetAlignPoint(VectorAdd(FAlignPoint, Offset));
}

TText_* AddText(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, const TPoint3D& Position,
                const TPoint3D& AlignPoint, TDegrees Rotation, const std::string& Text, double Height,
                double WidthFactor, uint8_t HorzAlign, uint8_t VertAlign, const TPoint3D& Extrusion) {
    if (Text.empty()) return nullptr;
    TEntitySettings S;
    S.LineWeight = LineWeight;
    S.Visible = !Hidden;
    S.Extrusion = Extrusion;
    S.TypeCode = etText;
    // Attachment 0, since single-line text uses the two alignment values instead.
    return List.AddNew<TText_>(S, Position, Rotation, Text, AlignPoint, Height, WidthFactor, uint8_t(0), HorzAlign,
                               VertAlign);
}

void InstallComplexTextPlacer() {
    SetComplexTextPlacer([](TCAD_EntityList& Cache, const TComplexTextPlacement& T) {
        // Placed text is visible with line weight 1, no alignment point, width factor 0 (unscaled)
        // and the Z axis as extrusion.
        AddText(Cache, 1, false, T.Position, kOrigin, T.Rotation, T.Text, T.Height, 0.0, 0, 0, kZAxis);
    });
}

// ---- block attributes ----------------------------------------------------------------------------------------------

namespace {
// Takes a copy so one constructor serves both attribute and definition type codes.
TEntitySettings WithTypeCode(TEntitySettings Settings, uint8_t TypeCode) {
    Settings.TypeCode = TypeCode;
    return Settings;
}
}  // namespace

TAttrib_::TAttrib_(const TEntitySettings& Settings, const TPoint3D& Position, TRadians Rotation, const std::string& Text,
                   const TPoint3D& AlignPoint, double Height, double WidthFactor, uint8_t HorzAlign, uint8_t VertAlign,
                   const std::string& Tag, uint8_t AttFlags, uint8_t AttVertAlign)
    : TAttrib_(etAttrib, Settings, Position, Rotation, Text, AlignPoint, Height, WidthFactor, HorzAlign, VertAlign, Tag,
               AttFlags, AttVertAlign) {}

TAttrib_::TAttrib_(uint8_t TypeCode, TEntitySettings Settings, const TPoint3D& Position, TRadians Rotation,
                   const std::string& Text, const TPoint3D& AlignPoint, double Height, double WidthFactor,
                   uint8_t HorzAlign, uint8_t VertAlign, const std::string& Tag, uint8_t AttFlags, uint8_t AttVertAlign)
    : TText_(WithTypeCode(std::move(Settings), TypeCode), Position, ToDegrees(Rotation), Text, AlignPoint, Height,
             WidthFactor, 0, HorzAlign, VertAlign),
      FTag(Tag),
      FAttFlags(AttFlags),
      FAttVertAlign(AttVertAlign) {}

void TAttrib_::SetInsertRotation(TDegrees Value) {
    // Exact comparison; any different value fires Changed and DoChange.
    if (Value.Value == FInsertRotation.Value) return;
    FInsertRotation = Value;
    Changed(this);
    DoChange();
}

void TAttrib_::AssignEntity(const TCAD_Entity& Source) {
    TText_::AssignEntity(Source);
    if (const auto* A = dynamic_cast<const TAttrib_*>(&Source)) {
        FTag = A->FTag;
        FAttFlags = A->FAttFlags;
        FAttVertAlign = A->FAttVertAlign;
        FInsertRotation = A->FInsertRotation;
    }
}

TAttdef_::TAttdef_(const TEntitySettings& Settings, const TPoint3D& Position, TRadians Rotation, const std::string& Text,
                   const TPoint3D& AlignPoint, double Height, double WidthFactor, uint8_t HorzAlign, uint8_t VertAlign,
                   const std::string& Tag, uint8_t AttFlags, uint8_t AttVertAlign, const std::string& Prompt)
    : TAttrib_(etAttdef, Settings, Position, Rotation, Text, AlignPoint, Height, WidthFactor, HorzAlign, VertAlign, Tag,
               AttFlags, AttVertAlign),
      FPrompt(Prompt) {}

void TAttdef_::SetPrompt(const std::string& Value) { ChangeField(FPrompt, Value); }

void TAttdef_::AssignEntity(const TCAD_Entity& Source) {
    TAttrib_::AssignEntity(Source);
    // Copied through the setter rather than assigned.
    if (const auto* D = dynamic_cast<const TAttdef_*>(&Source)) SetPrompt(D->FPrompt);
}

// ---- multi-line text -----------------------------------------------------------------------------------------------

TMText_::TMText_(const TEntitySettings& Settings, const TPoint3D& Position, const TPoint3D& AlignPoint,
                 TDegrees Rotation, const std::string& Text, double Height, double WidthFactor,
                 double LineSpacingFactor, uint8_t Attachment, uint8_t HorzAlign, uint8_t VertAlign)
    : TText_(Settings, Position, Rotation, std::string(), AlignPoint, Height, WidthFactor, Attachment, HorzAlign,
             VertAlign),
      FLineSpacingFactor(LineSpacingFactor) {
    // A direction point apart from the base point gives the text's X axis.
    if (!PointsEqual(FAlignPoint, FPosition, 1e-10)) FRotation = VectorAngle(FAlignPoint);
    // Parse reads FText, so the text is set before parsing; the base was given an empty string.
    FText = Text;
    Parse();
}

TGLTextLines& TMText_::Lines() {
    // Parsed again on the drawing's current font manager when it was replaced.
    if (!FLines || FLines->FontManager() != FontManager()) Parse();
    return *FLines;
}

void TMText_::Parse() {
    TFontManager* FM = FontManager();
    // A new line store is made only when none exists or the manager changed; its changes mark the
    // block for measuring.
    if (!FLines || FLines->FontManager() != FM) {
        FLines = std::make_unique<TGLTextLines>(FM);
        FLines->OnChange = [this] { FNeedsMeasure = true; };
    }
    LinkFontManager(FM);
    // Lines are always emptied; the parse count grows only when there was text to parse.
    FLines->Clear();
    if (!FText.empty()) {
        TGLTextACTextParser(FM).ParseText(FText, *FLines, FHeight);
        ++FParseCount;
    }
    FNeedsMeasure = true;
    // Marking the extents invalid makes RefreshOutline rebuild the outline before the next hit
    // test.
    FStateFlags |= sfExtentsInvalid;
}

void TMText_::FontsFreed(TFontManager& Sender, bool ManagerDestroyed) {
    TText_::FontsFreed(Sender, ManagerDestroyed);
    FNeedsMeasure = true;
    // Lines built on a destroyed manager are dropped; Lines() parses again on next use.
    if (ManagerDestroyed) FLines.reset();
}

void TMText_::SetText(const std::string& Value) {
    if (Value == FText) return;
    FText = Value;
    // Parsed before the change notice so listeners see the new lines.
    Parse();
    Changed(this);
    DoChange();
}

void TMText_::Adjustment(TGLTextHorzAdjust& Horz, TGLTextVertAdjust& Vert) const {
    Horz = TGLTextHorzAdjust::haLeft;
    Vert = TGLTextVertAdjust::vaTop;
    if (FAttachment < 1 || FAttachment > 9) return;
    // Attachments 1..9 form a 3x3 grid read row by row: 5 gives centre/centre, 9 bottom/right;
    // others stay top/left.
    const int Row = (FAttachment - 1) / 3, Column = (FAttachment - 1) % 3;
    Vert = Row == 0 ? TGLTextVertAdjust::vaTop : Row == 1 ? TGLTextVertAdjust::vaCenter : TGLTextVertAdjust::vaBottom;
    Horz = Column == 0 ? TGLTextHorzAdjust::haLeft : Column == 1 ? TGLTextHorzAdjust::haCenter : TGLTextHorzAdjust::haRight;
}

void TMText_::MeasureBlock() {
    TGLTextLines& L = Lines();
    FNeedsMeasure = false;
    FBlockSize = {0, 0, 0};
    FFirstLineHeight = 0.0;
    TTextBlockBox Box;
    // Measured unrotated at scale 1, anchored bottom-left, to get the plain block size; on failure
    // the size stays zero.
    if (!MeasureLines(L, TGLTextHorzAdjust::haLeft, TGLTextVertAdjust::vaBottom, 1.0, TRadians(0), Box)) return;
    double Depth = 0.0;
    for (int32_t i = 0; i < L.Count(); ++i) {
        const TLineMetrics M = L.Lines(i)->Measure();
        // The first line's height sets the baseline offset and the line step in BuildList.
        if (i == 0) FFirstLineHeight = M.Height;
        Depth = std::max(Depth, M.Depth);
    }
    FBlockSize = {Box.Width, Box.Height, Depth};
}

void TMText_::Render(TRenderContext& RC, bool RenderSelf, bool Selected) {
    TGLTextLines& L = Lines();
    // Empty text is not measured.
    if (L.Count() > 0 && FNeedsMeasure) MeasureBlock();
    L.BuildFonts();
    TText_::Render(RC, RenderSelf, Selected);
}

void TMText_::Changed(const void* Sender) {
    FNeedsMeasure = true;
    if (Sender && Sender == FontManager()) return;
    TText_::Changed(Sender);
}

void TMText_::BuildList(TRenderContext& RC, bool /*Selected*/) {
    TGLTextLines& L = Lines();
    if (L.Count() == 0) return;
    if (FNeedsMeasure) MeasureBlock();
    TGLTextHorzAdjust Horz;
    TGLTextVertAdjust Vert;
    Adjustment(Horz, Vert);
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    RC.Rotate(Rotation(), 0.0, 0.0, 1.0);
    const double X = FBlockSize.X, Y = FBlockSize.Y, h0 = FFirstLineHeight;
    double DX = 0.0, DY = 0.0;
    if (Horz == TGLTextHorzAdjust::haCenter) DX = -X / 2.0;
    else if (Horz == TGLTextHorzAdjust::haRight) DX = -X;
    // Top keeps 0, bottom lifts by the full height, centre by half; subtracting h0 then puts the
    // first baseline one line height below that.
    if (Vert == TGLTextVertAdjust::vaBottom) DY = std::fabs(Y);
    else if (Vert == TGLTextVertAdjust::vaCenter) DY = Y / 2.0;
    RC.Translate(DX, DY - h0, 0.0);
    const double Step = h0 * 5.0 / 3.0 * FLineSpacingFactor;
    for (int32_t i = 0; i < L.Count(); ++i) {
        TGLTextItemList* Line = L.Lines(i);
        const double Free = X - Line->Measure().Width;
        double Shift = 0.0;
        if (Horz == TGLTextHorzAdjust::haCenter) Shift = Free / 2.0;
        else if (Horz == TGLTextHorzAdjust::haRight) Shift = Free;
        // A line wider than the block is not pushed left.
        if (Shift < 0.0) Shift = 0.0;
        RC.PushMatrix();
        RC.Translate(Shift, 0.0, 0.0);
        for (int32_t k = 0; k < Line->Count(); ++k) {
            const TGLTextItem* Item = Line->Items(k);
            // Items without a font draw nothing and take no space.
            if (!Item->FontEntry()) continue;
            const double h = Item->TextDescription().TextHeight();
            RC.PushMatrix();
            // Glyphs are unit-sized; e.g. an advance of 0.6 at height 2.5 moves 1.5.
            RC.Scale(h, h, 1.0);
            RC.PushAttrib(abPolygon);
            Item->Render(RC);
            RC.PopAttrib();
            RC.PopMatrix();
            // The advance sits outside the item's push and pop, so it accumulates along the line
            // until the line's pop resets it.
            RC.Translate(Item->Metrics().Advance * h, 0.0, 0.0);
        }
        RC.PopMatrix();
        // Accumulates outside the line's push and pop, moving each next line down by one step.
        RC.Translate(0.0, -Step, 0.0);
    }
    RC.PopMatrix();
}

void TMText_::CalcExtents() {
    TGLTextLines& L = Lines();
    TGLTextHorzAdjust Horz;
    TGLTextVertAdjust Vert;
    Adjustment(Horz, Vert);
    TTextBlockBox Box;
    // The box is turned the same way as the glyphs.
    if (!MeasureLines(L, Horz, Vert, 1.0, ToRadians(Rotation()), Box)) return;
    if (Box.Width <= 0.0 && Box.Height <= 0.0) {
        // Nothing measurable (no fonts): no box to pick, only the base point.
        FOutline.clear();
        TText_::CalcExtents();
        return;
    }
    double TopZ = 0.0;
    // The outline lies at the deepest line's depth, never below 0.
    for (int32_t i = 0; i < L.Count(); ++i) TopZ = std::max(TopZ, L.Lines(i)->Measure().Depth);
    FOutline.clear();
    for (const TPoint3D& C : Box.Corners) {
        // Box corners are offset by the position, which is in extrusion coordinates, then taken to
        // world coordinates.
        const TPoint3D World = ObjectToWorld(FExtrusion, {C.X + FPosition.X, C.Y + FPosition.Y, TopZ + FPosition.Z});
        FOutline.push_back(World);
        ExtendExtents(World);
    }
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TMText_::RefreshOutline() {
    if (FStateFlags & sfExtentsInvalid) {
        // Resetting first stops the stale box being merged into the new extents.
        ResetExtents();
        CalcExtents();
    }
}

void TMText_::AssignEntity(const TCAD_Entity& Source) {
    // The spacing factor is taken before the base copy runs its Changed.
    if (const auto* M = dynamic_cast<const TMText_*>(&Source)) FLineSpacingFactor = M->FLineSpacingFactor;
    const std::string Old = FText;
    TText_::AssignEntity(Source);
    // Parses again only when the copy changed the text.
    if (FText != Old) Parse();
    Changed(this);
}

bool TMText_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    RefreshOutline();
    TPixelList Pixels;
    if (!ProjectOutline(Projection, Pixels)) return false;  // nothing measured, nothing inside
    const int32_t L = std::min(Corner1.X, Corner2.X), R = std::max(Corner1.X, Corner2.X);
    const int32_t T = std::min(Corner1.Y, Corner2.Y), B = std::max(Corner1.Y, Corner2.Y);
    // Strict comparisons, as in single-line text.
    return std::all_of(Pixels.begin(), Pixels.end(),
                       [&](const TPoint& P) { return P.X > L && P.X < R && P.Y > T && P.Y < B; });
}

bool TMText_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    RefreshOutline();
    return TText_::PointInside(CursorPixel, Projection);
}

bool TMText_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    RefreshOutline();
    return TText_::Crossing(Projection, Corner1, Corner2);
}

void TMText_::Move(const TPoint3D& Offset) {
    // The box, extents and hit tests follow the text to its new place.
    FPosition = WorldToObject(FExtrusion, VectorAdd(ObjectToWorld(FExtrusion, FPosition), Offset));
    Changed(this);
}

TMText_* AddMText(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale,
                  const TPoint3D& Extrusion, double Thickness, TDegrees Rotation, const TPoint3D& Position,
                  const TPoint3D& AlignPoint, const std::string& Text, double Height, double WidthFactor,
                  double LineSpacingFactor, uint8_t Attachment, uint8_t HorzAlign, uint8_t VertAlign) {
    if (Text.empty()) return nullptr;
    // Empty text was already refused above, so every created entity has text to parse.
    const TEntitySettings S = MakeEntitySettings(etMText, LineWeight, Hidden, LineTypeScale, Extrusion, Thickness);
    return List.AddNew<TMText_>(S, Position, AlignPoint, Rotation, Text, Height, WidthFactor, LineSpacingFactor,
                                Attachment, HorzAlign, VertAlign);
}

}  // namespace zeth::cad

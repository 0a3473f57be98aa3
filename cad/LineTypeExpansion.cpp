/*
 * Expands an entity drawn with a dashed line type into solid pieces in a cache list, and renders
 * that cache. RenderLineTyped builds the cache once through ExpandLineType. ExpandLineType asks
 * the entity for its outline, switches the document's current line type and layer for the pieces,
 * and runs TDashRun over the bottom edge and then the top. TDashRun walks the dash pattern segment
 * by segment, adding lines, dots and element texts. Texts go through a placer held in a
 * function-local static, which SetComplexTextPlacer replaces.
 */
#include "cad/LineTypeExpansion.h"

#include <algorithm>
#include <cmath>

#include "cad/Drawing.h"
#include "cad/EntityList.h"
#include "cad/Geometry.h"
#include "cad/Globals.h"
#include "cad/LineTypes.h"
#include "cad/Tables.h"

namespace zeth::cad {

namespace {

TComplexTextPlacer& TextPlacer() {
    static TComplexTextPlacer Placer;
    return Placer;
}

// A pattern never repeats more often than this along one segment; a pattern that would (dashes far
// shorter than its stated length, or one that advances by nothing) is drawn solid instead.
constexpr double kMaxPatternRepeats = 100000.0;

// Walks dash patterns along the segments of one outline, creating the pieces in the cache.
class TDashRun {
  public:
    TDashRun(TCAD_Entity& Entity, const TCAD_LType& LType, TCAD_EntityList& Cache, const TLineTypeOutline& Outline,
             double LTScale)
        : FEntity(Entity), FLType(LType), FCache(Cache), FOutline(Outline) {
        const TLinestyle& Style = LType.Style();
        // Capping at the stored dashes keeps FDash inside Dashes; Elements is read by the same
        // index.
        FDashCount = std::min<int32_t>(Style.DashCount, Style.Dashes.Count());
        // FAdvance, the sum of the absolute scaled dash lengths, is the length of one full
        // pattern: dashes {5,-5} at scale 1 advance 10.
        FScale = Entity.LineTypeScale() * LTScale;
        FPattern = LTScale * Style.PatternLength * Entity.LineTypeScale();
        for (int32_t i = 0; i < FDashCount; ++i) FAdvance += std::fabs(Style.Dashes.GetItem(i)) * FScale;
    }

    void Restart() {
        FDash = 0;
        FRemainder = 0.0;
    }

    // Dashes the polygon; records the ends of pieces and dots when Record is set.
    void Walk(const TPointList& Points, bool Record) {
        for (size_t i = 0; i + 1 < Points.size(); ++i) Segment(Points[i], Points[i + 1], Record);
    }

    const TPointList& Recorded() const { return FRecorded; }

    void Line(const TPoint3D& A, const TPoint3D& B) {
        FCache.AddLine(FEntity.LineWeight(), !FEntity.Visible(), 1.0, kZAxis, 0.0, A, B);
    }

  private:
    // Example: a pattern length of 10 on a 2000-unit segment gives 20 > 10, so the segment is
    // drawn solid; so is any segment of a type with no dashes, or with an advance that is zero or
    // not finite.
    bool Solid(double L) const {
        return FDashCount == 0 || L * 0.01 > FPattern || !(FAdvance > 0.0) || !std::isfinite(FAdvance) ||
               L / FAdvance > kMaxPatternRepeats;
    }

    void Segment(const TPoint3D& A, const TPoint3D& B, bool Record) {
        const double L = PointDistance(A, B);
        if (L == 0.0) return;
        if (Solid(L)) {
            Line(A, B);
            if (Record) FRecorded.insert(FRecorded.end(), {A, B});
            return;
        }
        // Trace: L=12, dashes {5,-5}, scale 1 gives a dash from 0 to 5 and a gap from 5 to 10; the
        // dash from 10 then reaches R=15, is clipped to B and ends the loop.
        const TPoint3D D = VectorScale(VectorSub(B, A), 1.0 / L);
        TPoint3D P = A;
        double R = 0.0;
        do {
            const double d = FLType.Style().Dashes.GetItem(FDash);
            const double Step = FRemainder > 0.0 ? FRemainder : std::fabs(d) * FScale;
            const TPoint3D S = P;
            P = VectorAdd(S, VectorScale(D, Step));
            R += PointDistance(P, S);
            if (R > L) P = B;
            // With several segments the overshoot (3 above) carries on: the dash stays pending,
            // keeps its index, and the next segment starts by finishing it.
            if (FOutline.SeveralSegments) FRemainder = R > L ? R - L : 0.0;
            const bool Pending = FRemainder > 0.0;
            if (std::fabs(d) < 1e-8) {
                FCache.AddPoint(!FEntity.Visible(), kZAxis, 1.0, 0.0, TDegrees(0), S);
                if (Record) FRecorded.push_back(S);
            } else if (d > 0.0 && PointDistance(S, P) > 0.0) {
                // (a dash that starts exactly at the segment's end has no length: nothing to draw)
                Line(S, P);
                if (Record) FRecorded.insert(FRecorded.end(), {S, P});
            } else if (d < 0.0 && !Pending && (FOutline.TextInEveryGap || L - R > std::fabs(d) * FScale)) {
                ElementText(S, P);
            }
            if (!Pending) FDash = (FDash + 1) % FDashCount;
        } while (!(R > L));
    }

    void ElementText(const TPoint3D& S, const TPoint3D& P) {
        const TComplexLineType* E = FLType.Style().Elements.GetElement(FDash);
        if (!E || !(E->Flags & 2) || !TextPlacer()) return;
        const double LTS = FEntity.LineTypeScale();
        // Flags bit 0 takes Rotation as absolute; otherwise Rotation is added to the segment's
        // direction.
        const TDegrees Angle = (E->Flags & 1) ? TDegrees(E->Rotation) : VectorAngle(VectorSub(P, S)) + TDegrees(E->Rotation);
        double Height = LTS;
        TCAD_Drawing* Doc = FCache.Document();
        // Example: LineTypeScale 2, element scale 0.5 and style height 2.5 give a height of 2.5;
        // with no style found the height is 2.
        if (const TCAD_Style* Style = Doc ? Doc->TextStyles().FindByName(E->StyleName) : nullptr)
            Height = Style->TextHeight > 0.0 ? LTS * E->Scale * Style->TextHeight : LTS * E->Scale;
        const TPoint3D Offset = RotatePointAbout(kOrigin, {LTS * E->XOffset, LTS * E->YOffset, 0.0}, Angle);
        TextPlacer()(FCache, {E->Text, Height, VectorAdd(P, Offset), Angle});
    }

    TCAD_Entity& FEntity;
    const TCAD_LType& FLType;
    TCAD_EntityList& FCache;
    const TLineTypeOutline& FOutline;
    int32_t FDashCount = 0;
    double FScale = 1.0, FPattern = 0.0, FAdvance = 0.0;
    int32_t FDash = 0;
    double FRemainder = 0.0;
    TPointList FRecorded;
};

}  // namespace

void SetComplexTextPlacer(TComplexTextPlacer Placer) { TextPlacer() = std::move(Placer); }

void ExpandLineType(TCAD_Entity& Entity, const TCAD_LType& LType, TCAD_EntityList* Cache) {
    if (!Cache) return;
    Cache->SetListKind(lkLineTypeCache);
    Cache->Clear();
    TCAD_Drawing* Doc = Cache->Document();
    TLineTypeOutline Outline;
    // In these cases the cache is left cleared and empty.
    if (!Doc || !Entity.LineTypeOutline(Outline) || Outline.Bottom.size() < 2) return;
    // The pieces take the entity's colour and layer and are solid themselves.
    Doc->CurrentColor = Entity.Color();
    TCAD_LType* SavedLType = Doc->CurrentLType();
    TCAD_Layer* SavedLayer = Doc->CurrentLayer;
    // The destructor restores the saved line type and layer on every return below.
    struct TRestore {
        TCAD_Drawing* Doc;
        TCAD_LType* LType;
        TCAD_Layer* Layer;
        ~TRestore() {
            Doc->SetCurrentLType(LType);
            Doc->CurrentLayer = Layer;
        }
    } Restore{Doc, SavedLType, SavedLayer};
    // Line type 0 is made current for the pieces; the layer is the entity's, looked up by its
    // number.
    Doc->SetCurrentLType(Doc->LTypes().Items(0));
    Doc->CurrentLayer = Doc->Layers().Items(Doc->Layers().IndexOfNumber(Entity.Layer));

    TDashRun Run(Entity, LType, *Cache, Outline, Doc->Globals().LTScale());
    // Only bottom ends are recorded; each one gets a join line up to the top edge.
    Run.Walk(Outline.Bottom, true);
    if (Outline.Top.empty()) return;
    Run.Restart();
    Run.Walk(Outline.Top, false);
    for (const TPoint3D& P : Run.Recorded()) Run.Line(P, VectorAdd(P, Outline.JoinOffset));
}

void RenderLineTyped(TCAD_Entity& Entity, const TCAD_LType& LType, TRenderContext& RC, bool Selected) {
    // The cache is built once, and later draws reuse it.
    if (!Entity.FLineTypeCache) {
        Entity.FLineTypeCache = TEntityListPtr(new TCAD_EntityList(Entity.Document(), lkPlain));
        TCAD_EntityList& Cache = *Entity.FLineTypeCache;
        Cache.BeginUpdate();
        ExpandLineType(Entity, LType, &Cache);
        Cache.EndUpdate();
        const bool Lit = !(Entity.StateFlags() & sfUnlit);
        for (const auto& E : Cache) E->SetLighted(Lit);
    }
    const TCAD_EntityOwner* Owner = Entity.OwnerList();
    // With no owner the highlight state is hsInitial; the pieces show as selected if either flag
    // says so.
    Entity.FLineTypeCache->Render(RC, Owner ? Owner->HighlightState() : hsInitial, Selected || Entity.IsSelected());
}

}  // namespace zeth::cad

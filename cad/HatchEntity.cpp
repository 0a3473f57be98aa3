/*
 * Implements the hatch entity: its boundary loops are edge lists, which AppendEdge flattens into
 * one point polygon per loop, and those polygons drive the solid fill, the pattern generation and
 * the point hit test. Changed is the hub: it rebuilds the polygons, regenerates the pattern
 * entities into the hatch's own list through TPatternWriter, and then passes on to the point base
 * class. The setters, Move and AssignEntity call Changed when they change something. AddLoop does
 * not call it, so a caller who fills a loop must call Changed afterwards.
 */
#include "cad/HatchEntity.h"

#include <algorithm>

#include "cad/CircleEntity.h"
#include "cad/Drawing.h"
#include "cad/Geometry.h"
#include "cad/LWPolylineEntity.h"
#include "cad/LineEntity.h"
#include "cad/ScreenTests.h"
#include "cad/SplineEntity.h"

namespace zeth::cad {

namespace {

// Adds the generated pattern to the hatch's list: line weight 1, visible, colour of the drawing's
// current colour (ByBlock while the pattern is made), layer and line type.
class TPatternWriter : public THatchPatternSink {
  public:
    explicit TPatternWriter(TCAD_EntityList& List) : FList(List) {}
    void AddDash(const TPoint3D& A, const TPoint3D& B) override { FList.AddLine(1, false, 1.0, kZAxis, 0.0, A, B); }
    void AddDot(const TPoint3D& P) override { FList.AddPoint(false, kZAxis, 1.0, 0.0, TDegrees(0), P); }

  private:
    TCAD_EntityList& FList;
};

// The points of one edge of a loop, in the edge's direction.
void AppendEdge(TCAD_Entity& Edge, TPointList& Points) {
    switch (Edge.TypeCode()) {
        case etLine: {
            const auto& Line = static_cast<const TLine_&>(Edge);
            Points.push_back(Line.StartPoint());
            Points.push_back(Line.EndPoint());
            break;
        }
        case etArc:
        case etEllipse: {
            // Clockwise edges run the mirrored angles backwards.
            const auto& Arc = static_cast<const TArc_&>(Edge);
            const bool CounterClockwise = (Edge.Flags() & kEdgeCounterClockwise) != 0;
            double Start = Arc.StartAngle().Value, End = Arc.EndAngle().Value;
            // Example of the mirroring: Start 0.5 and End 1.5 become 2π−1.5 ≈ 4.78 and 2π−0.5 ≈
            // 5.78, and the sampled points are reversed afterwards.
            if (!CounterClockwise) {
                const double S = Start;
                Start = 2.0 * kPi - End;
                End = 2.0 * kPi - S;
            }
            TPointList Curve;
            if (Edge.TypeCode() == etArc) {
                // A null list from ArcPointsAt leaves the edge without points.
                if (auto List = ArcPointsAt(Arc.Position(), Arc.Radius(), TRadians(Start), TRadians(End)))
                    for (int32_t i = 0; i < List->Count(); ++i) Curve.push_back((*List)[i]);
            } else {
                const auto& Ellipse = static_cast<const TEllipse_&>(Edge);
                // A bounded number of turns, so that huge angles cannot keep the loop going.
                for (int32_t Turns = 0; Start > End && Turns < 64; ++Turns) Start -= 2.0 * kPi;
                // Equal angles after the turns mean a full ellipse of one 2π turn. In the example
                // above, Start 5.78 loses one turn to about −0.5 and then lies below End 0.5.
                if (Start == End) End += 2.0 * kPi;
                EllipsePointsAt(Ellipse.Position(), Ellipse.MajorAxis(), Curve, Ellipse.Ratio(), TRadians(Start),
                                TRadians(End));
            }
            if (!CounterClockwise) std::reverse(Curve.begin(), Curve.end());
            Points.insert(Points.end(), Curve.begin(), Curve.end());
            break;
        }
        case etLWPolyline: {
            const TPointList& Vertices = static_cast<const TLWPolyline_&>(Edge).Vertices();
            Points.insert(Points.end(), Vertices.begin(), Vertices.end());
            break;
        }
        case etSpline: {
            const TPointList& Curve = static_cast<TSpline_&>(Edge).GetPoints();
            Points.insert(Points.end(), Curve.begin(), Curve.end());
            break;
        }
        // Edges of any other type add no points.
        default: break;
    }
}

}  // namespace

void HatchBoundaryPoints(const std::vector<TCAD_EntityList*>& Loops, std::vector<TPointList>& Points) {
    // Points only grows, so entries past the loop count, and the entries of null or empty loops,
    // keep their old contents.
    if (Points.size() < Loops.size()) Points.resize(Loops.size());
    for (size_t k = 0; k < Loops.size(); ++k) {
        if (Loops[k] == nullptr || Loops[k]->Count() == 0) continue;
        // A loop with edges is cleared first, so its polygon holds only this pass's points, with
        // the edges joined end to end in list order.
        Points[k].clear();
        for (const auto& Edge : *Loops[k]) AppendEdge(*Edge, Points[k]);
    }
}

// Only FillFlag 1 turns on solid fill. The pattern entities go to a list of kind lkHatchPattern,
// while AddLoop makes lkPlain lists.
THatch_::THatch_(const TEntitySettings& Settings, const std::string& APatternName, TDegrees Rotation,
                 const TPoint3D& Position, uint8_t FillFlag)
    : TPoint_(FlatSettings(Settings), Rotation, Position),
      PatternName(APatternName),
      FSolidFill(FillFlag == 1),
      FPatternEntities(std::make_unique<TCAD_EntityList>(Document(), lkHatchPattern)) {}

THatch_::~THatch_() = default;

TCAD_EntityList* THatch_::Loop(int32_t Index) const {
    return Index >= 0 && Index < LoopCount() ? FLoops[size_t(Index)].get() : nullptr;
}

TCAD_EntityList& THatch_::AddLoop(int32_t PathFlags) {
    FLoops.push_back(std::make_unique<TCAD_EntityList>(Document(), lkPlain));
    FLoops.back()->PathFlags = PathFlags;
    return *FLoops.back();
}

std::vector<int32_t> THatch_::LoopFlags() const {
    std::vector<int32_t> Flags;
    // There is one flag per loop in loop order, so index i matches FLoopPoints[i] after
    // RebuildLoopPoints.
    for (const auto& L : FLoops) Flags.push_back(L->PathFlags);
    return Flags;
}

void THatch_::SetPatternLines(const std::vector<THatchpatterndata>& Lines) {
    // There is no equality test, so every call regenerates through Changed.
    FPatternLines = Lines;
    Changed(this);
}

void THatch_::SetSolidFill(bool Value) {
    // An unchanged value returns without regenerating anything.
    if (Value == FSolidFill) return;
    FSolidFill = Value;
    Changed(this);
    DoChange();
}

void THatch_::SetHatchStyle(uint8_t Value) {
    if (Value == FHatchStyle) return;
    FHatchStyle = Value;
    Changed(this);
    DoChange();
}

void THatch_::RebuildLoopPoints() {
    std::vector<TCAD_EntityList*> Lists;
    for (const auto& L : FLoops) Lists.push_back(L.get());
    // Every entry is reset to empty first. A loop without edges therefore yields an empty polygon
    // rather than a stale one, because HatchBoundaryPoints leaves such entries alone.
    FLoopPoints.assign(Lists.size(), TPointList());
    HatchBoundaryPoints(Lists, FLoopPoints);
}

void THatch_::BuildPattern() {
    TCAD_Drawing* Doc = Document();
    // The current colour is forced to ByBlock while the writer adds entities, so the dashes are
    // made ByBlock, and it is restored afterwards; without a document nothing is switched.
    const int16_t SavedColor = Doc ? Doc->CurrentColor : clByBlock;
    if (Doc) Doc->CurrentColor = clByBlock;
    FPatternEntities->BeginUpdate();
    FPatternEntities->Clear();
    // The outline depends on the hatch style and is shared by every pattern definition; each
    // definition adds its own lines to the same list.
    const TPointList Outline = HatchOutline(FLoopPoints, LoopFlags(), FHatchStyle);
    TPatternWriter Writer(*FPatternEntities);
    for (const THatchpatterndata& Definition : FPatternLines) BuildHatchPattern(FLoopPoints, Outline, Definition, Writer);
    FPatternEntities->EndUpdate();
    if (Doc) Doc->CurrentColor = SavedColor;
}

void THatch_::Changed(const void* Sender) {
    RebuildLoopPoints();
    // With no loops FLoopPoints is empty and the pattern list stays as it was; otherwise the
    // pattern is rebuilt on every change.
    if (!FLoopPoints.empty()) BuildPattern();
    TPoint_::Changed(Sender);
}

void THatch_::CalcExtents() {
    TPoint3D Max{-double(kMaxInt), -double(kMaxInt), -double(kMaxInt)};
    TPoint3D Min{double(kMaxInt), double(kMaxInt), double(kMaxInt)};
    bool Any = false;
    // The order of the operands calls GetExtents for every loop, even after one has already
    // reported extents; Any ends true if at least one did.
    for (const auto& L : FLoops) Any = L->GetExtents(Max, Min) || Any;
    // If no loop has extents, the invalid flag stays set and the extents are left untouched.
    if (!Any) return;
    ExtendExtents(Max);
    ExtendExtents(Min);
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void THatch_::BuildList(TRenderContext& RC, bool /*Selected*/) {
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    if (FSolidFill) {
        // Both facing directions, so the area shows from either side; nested loops of one polygon
        // stay empty by the odd winding rule.
        const auto Polygons = SolidFillPolygons(FLoopPoints, LoopFlags(), FHatchStyle);
        for (const TPoint3D& Normal : {kZAxis, VectorNegate(kZAxis)})
            for (const auto& Contours : Polygons) RC.TessPolygon(Contours, TWindingRule::Odd, Normal);
    } else {
        // Pattern lines are drawn as two-vertex strips and dots as one-pixel points; other entity
        // types in the list are not drawn.
        for (const auto& E : *FPatternEntities) {
            if (E->TypeCode() == etLine) {
                const auto& Line = static_cast<const TLine_&>(*E);
                RC.Begin(TPrimitive::LineStrip);
                RC.Vertex(Line.StartPoint());
                RC.Vertex(Line.EndPoint());
                RC.End();
            } else if (E->TypeCode() == etPoint) {
                RC.PointSize(1.0f);
                RC.Begin(TPrimitive::Points);
                RC.Vertex(static_cast<const TPoint_&>(*E).Position());
                RC.End();
            }
        }
    }
    RC.PopMatrix();
}

void THatch_::AssignEntity(const TCAD_Entity& Source) {
    TPoint_::AssignEntity(Source);
    const auto* H = dynamic_cast<const THatch_*>(&Source);
    if (H == nullptr) return;
    // The new loop lists take the kind of the source's owner list, or lkPlain when the source has
    // no owner list.
    const uint8_t Kind = H->OwnerList() ? H->OwnerList()->ListKind() : lkPlain;
    FLoops.clear();
    for (const auto& L : H->FLoops) {
        FLoops.push_back(std::make_unique<TCAD_EntityList>(Document(), Kind));
        FLoops.back()->Assign(L.get());
    }
    PatternName = H->PatternName;
    std::copy(std::begin(H->FlagBytes), std::end(H->FlagBytes), FlagBytes);
    SeedPoints = H->SeedPoints;
    Strings = H->Strings;
    // The copied polygons are rebuilt anyway by the Changed call at the end, which also
    // regenerates the pattern.
    FLoopPoints = H->FLoopPoints;
    FPatternLines = H->FPatternLines;
    FSolidFill = H->FSolidFill;
    FHatchStyle = H->FHatchStyle;
    Changed(this);
}

void THatch_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    SnapPoints(CursorPixel, Projection, Result, {});
}

bool THatch_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    // The result is true only when every edge of every loop is inside, so a hatch without edges
    // counts as inside.
    for (const auto& L : FLoops)
        for (const auto& E : *L)
            if (!E->InsideWindow(Projection, Corner1, Corner2)) return false;
    return true;
}

bool THatch_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    // Each loop polygon is tested on its own, so a cursor inside a hole loop still hits. An empty
    // polygon or a failed projection skips that loop.
    for (const TPointList& Polygon : FLoopPoints) {
        std::vector<TPoint> Pixels;
        if (!Polygon.empty() && ProjectPoints(*this, Projection, Polygon, Pixels) && PixelInPolygon(CursorPixel, Pixels))
            return true;
    }
    return false;
}

bool THatch_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    for (const auto& L : FLoops)
        for (const auto& E : *L)
            if (E->Crossing(Projection, Corner1, Corner2)) return true;
    return false;
}

void THatch_::Move(const TPoint3D& Offset) {
    for (const auto& L : FLoops) L->MoveAll(Offset);
    // Pattern base points shift in X and Y only, so the pattern moves with the area, while the
    // edges get the full offset.
    for (THatchpatterndata& D : FPatternLines) {
        D.BaseX += Offset.X;
        D.BaseY += Offset.Y;
    }
    Changed(this);
}

}  // namespace zeth::cad

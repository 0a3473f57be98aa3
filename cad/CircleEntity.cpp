/*
 * Draws, measures and picks circles, arcs and ellipses. Each keeps FRing, a polyline in object
 * coordinates rebuilt by its own BuildRing whenever Changed runs, and most drawing, extents,
 * snapping and window tests work on that ring and on its copy lifted by the thickness. TArc_
 * derives from TCircle_ and TEllipse_ from TArc_, reusing the ring tests and snapping; an ellipse
 * keeps its minor-to-major ratio in FRadius. Circles with thickness, fill or a tube flag are drawn
 * as quadric cylinders and disks, or as textured wall strips when a material is named.
 */
#include "cad/CircleEntity.h"

#include <cmath>

#include "cad/Drawing.h"
#include "cad/Geometry.h"
#include "cad/LineTypeExpansion.h"
#include "cad/LineTypes.h"
#include "cad/ScreenTests.h"

namespace zeth::cad {

// ---- circle --------------------------------------------------------------------------------------------------------

TCircle_::TCircle_(const TEntitySettings& Settings, double InnerRadius, const TPoint3D& Centre, double Radius)
    : TQuadricPoint_(Settings, TDegrees(0), Centre), FRadius(Radius), FTopRadius(Radius), FInnerRadius(InnerRadius) {
    // The qualified call builds the circle ring; the arc and ellipse constructors then build their
    // own, and the last one built is kept.
    TCircle_::BuildRing();
}

void TCircle_::SetRadius(double Value) { ChangeField(FRadius, Value); }
void TCircle_::SetTopRadius(double Value) { ChangeField(FTopRadius, Value); }
void TCircle_::SetInnerRadius(double Value) { ChangeField(FInnerRadius, Value); }
void TCircle_::SetSlices(uint8_t Value) { ChangeField(FSlices, Value); }

void TCircle_::BuildRing() { CirclePoints(FSlices, FRing, FRadius); }

void TCircle_::Changed(const void* Sender) {
    // The ring is rebuilt before the base handling, so everything the base triggers sees a ring
    // matching the new radius, slices or angles.
    BuildRing();
    TQuadricPoint_::Changed(Sender);
}

int32_t TCircle_::StackCount() const {
    // One stack per circumference, in single precision as the quadrics take it; a radius of 0 or a
    // huge height would ask for endless stacks.
    const float n = std::ceil(static_cast<float>(std::fabs(Thickness()) / (kTwoPi * FRadius)));
    if (!(n >= 1.0f)) return std::isinf(n) ? kMaxStacks : 1;
    return n > static_cast<float>(kMaxStacks) ? kMaxStacks : static_cast<int32_t>(n);
}

TPolygonMode TCircle_::GetPolygonMode() const {
    return (Flags() & efFilled) ? TQuadricPoint_::GetPolygonMode() : TPolygonMode::Line;
}

void TCircle_::CalcExtents() {
    const TMatrix4D& M = GetObjectCoords();
    const double R = FRadius;
    // The four corners of the square around the circle, at the base and again at the top; a
    // thickness of 0 stops after the base so the same corners are not added twice.
    for (const double Z : {0.0, Thickness()}) {
        for (const TPoint3D& C : {TPoint3D{R, R, Z}, {-R, R, Z}, {-R, -R, Z}, {R, -R, Z}}) ExtendExtents(TransformPoint(C, M));
        if (Thickness() == 0.0) break;
    }
    // Clearing the invalid flag tells the extents code that the box is current.
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TCircle_::BuildList(TRenderContext& RC, bool Selected) {
    RC.PushMatrix();
    // A dashed line type draws through RenderLineTyped, which places the entity itself; only the
    // solid path multiplies in the object matrix here. The push and pop keep either path from
    // leaving a changed matrix for the next entity.
    if (const TCAD_LType* LType = DashedLineType()) {
        RenderLineTyped(*this, *LType, RC, Selected);
    } else {
        RC.MultMatrix(GetObjectCoords());
        DrawSolid(RC);
    }
    RC.PopMatrix();
}

void TCircle_::DrawSolid(TRenderContext& RC) {
    const double T = Thickness();
    const bool Textured = !MaterialName().empty();
    const bool Tube = (Flags() & efThicknessWalls) != 0;
    const bool Filled = (Flags() & efFilled) != 0;
    const int32_t Slices = FSlices;
    if (T != 0.0) {
        // With no slices CirclePoints gives an empty ring and the quadrics get zero slices, so
        // nothing is drawn.
        if (Slices == 0) return;  // no ring, no surface
        // An unlit solid (a dimension line's cylinder) shows its colour alone, the same at every
        // height and radius: one stack and one loop draw the same picture as the many a long thin
        // cylinder would get, which cost most of a facade frame.
        const int32_t Stacks = (FStateFlags & sfUnlit) ? 1 : StackCount();
        TQuadricStyle Q = SetupQuadric(false);
        // The wall between two radii; a negative thickness draws the same wall from Z = T up.
        auto Wall = [&](double R0, double R1, bool Inverted) {
            Inverted ? SetInvertedOrientation(Q) : SetNormalOrientation(Q);
            RC.PushMatrix();
            // Example: T = −5 moves to Z = −5 and draws a cylinder of height 5 from the top radius
            // there up to the bottom radius at Z = 0, the same wall a positive thickness would
            // draw.
            if (T < 0.0) {
                RC.Translate(0, 0, T);
                RC.Cylinder(R1, R0, -T, Slices, Stacks, Q);
            } else {
                RC.Cylinder(R0, R1, T, Slices, Stacks, Q);
            }
            RC.PopMatrix();
        };
        // A disk at height Z facing down (bottom of a positive thickness) or up.
        auto Cap = [&](double Z, double Inner, double Outer, bool FacingDown) {
            // The bottom disk faces down for a positive thickness; for a negative one the disk at
            // Z = T is the lower one and faces down instead.
            FacingDown ? SetInvertedOrientation(Q) : SetNormalOrientation(Q);
            RC.PushMatrix();
            if (Z != 0.0) RC.Translate(0, 0, Z);
            RC.Disk(Inner, Outer, Slices, Stacks, Q);
            RC.PopMatrix();
        };
        // A tube is an annulus: an outer wall, rings between the inner and outer radii at both
        // ends, and an inner wall with inverted orientation so its lit side faces the hole.
        if (Tube) {
            RC.PushMatrix();
            if (Textured) DrawTexturedWalls(RC, FRadius, FTopRadius);
            else Wall(FRadius, FTopRadius, false);
            Cap(0.0, FInnerRadius, FRadius, T > 0.0);
            // A top radius of 0 means a cone tip, so no top ring is drawn.
            if (FTopRadius > 0.0) Cap(T, FInnerRadius, FTopRadius, T < 0.0);
            if (Textured) DrawTexturedWalls(RC, FInnerRadius, FInnerRadius);
            else Wall(FInnerRadius, FInnerRadius, true);
            RC.PopMatrix();
        } else if (Textured) {
            DrawTexturedWalls(RC, FRadius, FTopRadius);
            RC.PushMatrix();
            // The textured caps are drawn inside a −90 degree turn about Z; the walls drawn before
            // it are not turned.
            RC.Rotate(TDegrees(-90), 0, 0, 1);
            Cap(0.0, 0.0, FRadius, T > 0.0);
            Cap(T, 0.0, FTopRadius, T < 0.0);
            RC.PopMatrix();
        } else {
            Wall(FRadius, FTopRadius, false);
            // Unfilled solids show only the wall, open at both ends.
            if (Filled) {
                Cap(0.0, 0.0, FRadius, T > 0.0);
                if (FTopRadius > 0.0) Cap(T, 0.0, FTopRadius, T < 0.0);
            }
        }
        return;
    }
    if (Filled) {
        if (Slices == 0) return;
        TQuadricStyle Q = SetupQuadric(Textured);
        const double Inner = Tube ? FInnerRadius : 0.0;
        SetNormalOrientation(Q);
        // The flat disk is drawn twice, once per orientation, so both faces get a correct normal;
        // the slice count also serves as the loop count.
        RC.Disk(Inner, FRadius, Slices, Slices, Q);
        SetInvertedOrientation(Q);
        RC.Disk(Inner, FRadius, Slices, Slices, Q);
        return;
    }
    // The outline: 32 segments whatever the slices.
    auto Outline = [&RC](double R) {
        RC.Begin(TPrimitive::LineStrip);
        for (int i = 0; i < 32; ++i) RC.Vertex(PolarPointRad(kOrigin, R, TRadians(i * kPi / 16.0)));
        // The strip closes on the exact starting point at angle 0 instead of one computed from 2π,
        // so the last segment meets the first.
        RC.Vertex({R, 0.0, 0.0});
        RC.End();
    };
    Outline(FRadius);
    if (Tube) Outline(FInnerRadius);
}

// Each segment of the wall between a ring of the bottom radius and one of the top radius lifted by
// the thickness, from outside and inside, with texture coordinates around (u) and up (v).
void TCircle_::DrawTexturedWalls(TRenderContext& RC, double BottomRadius, double TopRadius) {
    TPointList Bottom, Top;
    CirclePoints(FSlices, Bottom, BottomRadius);
    CirclePoints(FSlices, Top, TopRadius);
    // Top gets the ring lifted by Lift(), the thickness offset.
    Top = Lifted(Top, Lift());
    // With a negative thickness the lifted ring lies below, so the swap keeps Bottom as the lower
    // ring.
    if (Thickness() < 0.0) std::swap(Bottom, Top);
    // V repeats the texture once per circumference of height, as StackCount counts stacks:
    // thickness 31.4 with radius 5 gives V ≈ 1.
    const double V = std::fabs(Thickness()) / (kTwoPi * FRadius);
    const double n = FSlices;
    DrawCullingBackFaces(RC, [&] {
        // Each pair of neighbouring ring points makes one quad; u runs i / FSlices, reaching 1 at
        // the end when the ring holds FSlices + 1 points.
        for (size_t i = 0; i + 1 < Bottom.size(); ++i) {
            const TPoint3D& B0 = Bottom[i];
            const TPoint3D& B1 = Bottom[i + 1];
            const TPoint3D& T0 = Top[i];
            const TPoint3D& T1 = Top[i + 1];
            // The face normal comes from the bottom edge and the rising edge, so it follows the
            // slope when the two radii differ.
            const TPoint3D N = VectorNormalize(VectorCross(VectorSub(B1, B0), VectorSub(T0, B0)));
            const double U0 = static_cast<double>(i) / n, U1 = static_cast<double>(i + 1) / n;
            RC.Begin(TPrimitive::TriangleStrip);
            RC.Normal(N);
            RC.TexCoord(U0, 0), RC.Vertex(B0);
            RC.TexCoord(U1, 0), RC.Vertex(B1);
            RC.TexCoord(U0, V), RC.Vertex(T0);
            RC.TexCoord(U1, V), RC.Vertex(T1);
            RC.End();
            // The same quad again with reversed winding and a negated normal, so the inside of the
            // wall is drawn and lit as well as the outside.
            RC.Begin(TPrimitive::TriangleStrip);
            RC.Normal(VectorNegate(N));
            RC.TexCoord(U1, 0), RC.Vertex(B1);
            RC.TexCoord(U0, 0), RC.Vertex(B0);
            RC.TexCoord(U1, V), RC.Vertex(T1);
            RC.TexCoord(U0, V), RC.Vertex(T0);
            RC.End();
        }
    });
}

void TCircle_::AssignEntity(const TCAD_Entity& Source) {
    if (const auto* C = dynamic_cast<const TCircle_*>(&Source)) {
        // The radius goes through SetRadius while the inner radius is written directly; the
        // Changed call at the end rebuilds the ring for both.
        SetRadius(C->FRadius);
        FInnerRadius = C->FInnerRadius;
    }
    TQuadricPoint_::AssignEntity(Source);
    Changed(this);
}

void TCircle_::OfferWithTops(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result,
                             std::vector<TSnapPoint> Points) {
    // Below 1e-8 the thickness counts as none, so no lifted copies are offered.
    if (std::fabs(Thickness()) > 1e-8) {
        // The count is read before the loop, so only the original points are lifted and the new
        // copies are not lifted again.
        const size_t n = Points.size();
        for (size_t i = 0; i < n; ++i) Points.push_back({VectorAdd(Points[i].Point, Lift()), Points[i].Kind});
    }
    SnapPoints(CursorPixel, Projection, Result, Points);
}

bool TCircle_::PerpendicularPoint(TPoint3D& Point, double& AngleRad) {
    TCAD_Drawing* Doc = Document();
    // Without a document or a snap reference point there is no perpendicular foot.
    if (!Doc || !Doc->SnapRefPoint()) return false;
    const TPoint3D Centre = TransformPoint(kOrigin, GetObjectCoords());
    // The angle runs from the circle's world centre toward the reference point; the foot lies on
    // the circle at that angle, in object coordinates like the other snap points.
    const TDegrees Angle = VectorAngle(VectorSub(*Doc->SnapRefPoint(), Centre));
    Point = PolarPoint(kOrigin, FRadius, Angle);
    AngleRad = ToRadians(Angle).Value;
    return true;
}

void TCircle_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    TPoint C1, C2;
    PickSquare(CursorPixel, C1, C2);
    // The entity becomes a snap candidate only when the pick square around the cursor touches its
    // ring or the cursor lies inside it.
    if (!Crossing(Projection, C1, C2) && !PointInside(CursorPixel, Projection)) return;
    Result.Candidates.push_back(this);
    const double R = FRadius;
    std::vector<TSnapPoint> Points{{kOrigin, osCenter}};
    // The four quadrant points lie at angles 0, 90, 180 and 270 degrees, in object coordinates.
    for (const TPoint3D& Q : {TPoint3D{R, 0, 0}, {0, R, 0}, {-R, 0, 0}, {0, -R, 0}}) Points.push_back({Q, osQuadrant});
    TPoint3D Foot;
    double Angle;
    if ((SnapMode() & osPerpendicular) && PerpendicularPoint(Foot, Angle)) Points.push_back({Foot, osPerpendicular});
    OfferWithTops(CursorPixel, Projection, Result, std::move(Points));
}

bool TCircle_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    const TMatrix4D Screen = ScreenMatrix(Projection);
    TPixelList Bottom, Top;
    // A ring that cannot be projected counts as not hit.
    if (!ProjectPoints(*this, Projection, Screen, FRing, Bottom)) return false;
    if (PixelInPolygon(CursorPixel, Bottom)) return true;
    if (Thickness() == 0.0 || !ProjectLifted(*this, Projection, Screen, FRing, Lift(), Top)) return false;
    // A thick circle is also hit through its top disk or anywhere on its projected walls between
    // the two rings.
    return PixelInPolygon(CursorPixel, Top) || PixelInWalls(CursorPixel, Bottom, Top);
}

bool TCircle_::RingCrossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    const TMatrix4D Screen = ScreenMatrix(Projection);
    TPixelList Pixels;
    // The bottom ring is tried first; the lifted ring only when HasTop() reports a top.
    if (ProjectPoints(*this, Projection, Screen, FRing, Pixels) && PolylineTouchesRect(Pixels, Corner1, Corner2))
        return true;
    return HasTop() && ProjectLifted(*this, Projection, Screen, FRing, Lift(), Pixels) &&
           PolylineTouchesRect(Pixels, Corner1, Corner2);
}

bool TCircle_::RingInsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    const TMatrix4D Screen = ScreenMatrix(Projection);
    TPixelList Pixels;
    if (!ProjectPoints(*this, Projection, Screen, FRing, Pixels) || !AllPixelsInRect(Pixels, Corner1, Corner2))
        return false;
    // The window must hold every pixel of the bottom ring and, for an entity with a top, every
    // pixel of the lifted ring too.
    return !HasTop() || (ProjectLifted(*this, Projection, Screen, FRing, Lift(), Pixels) &&
                         AllPixelsInRect(Pixels, Corner1, Corner2));
}

bool TCircle_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    return RingCrossing(Projection, Corner1, Corner2);
}

bool TCircle_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    return RingInsideWindow(Projection, Corner1, Corner2);
}

void TCircle_::Move(const TPoint3D& Offset) {
    // The offset is in world coordinates, while FPosition is kept in the extrusion's object
    // coordinates, so the position is converted out, moved, and converted back.
    FPosition = WorldToObject(FExtrusion, VectorAdd(ObjectToWorld(FExtrusion, FPosition), Offset));
    Changed(this);
}

void TCircle_::ExtendByRing() {
    const TMatrix4D& M = GetObjectCoords();
    for (const TPoint3D& P : FRing) {
        ExtendExtents(TransformPoint(P, M));
        // Each ring point counts at the base and, when there is a top, lifted by the thickness
        // too, so arcs and ellipses get tight extents from their actual points.
        if (HasTop()) ExtendExtents(TransformPoint(VectorAdd(P, Lift()), M));
    }
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

bool TCircle_::LineTypeOutline(TLineTypeOutline& Outline) {
    const TMatrix4D& M = GetObjectCoords();
    for (const TPoint3D& P : FRing) Outline.Bottom.push_back(TransformPoint(P, M));
    // Only a positive thickness adds a top ring and a join offset for the line-type renderer.
    if (Thickness() > 0.0) {
        for (const TPoint3D& P : FRing) Outline.Top.push_back(TransformPoint(VectorAdd(P, Lift()), M));
        Outline.JoinOffset = Lift();
    }
    Outline.SeveralSegments = true;
    Outline.TextInEveryGap = true;
    return true;
}

TCircle_* AddCircle(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale,
                    const TPoint3D& Extrusion, double Thickness, double InnerRadius, const TPoint3D& Centre,
                    double Radius) {
    // The type code etCircle goes into the settings; arcs and ellipses are made through their own
    // constructors.
    const TEntitySettings S = MakeEntitySettings(etCircle, LineWeight, Hidden, LineTypeScale, Extrusion, Thickness);
    return List.AddNew<TCircle_>(S, InnerRadius, Centre, Radius);
}

// ---- arc -----------------------------------------------------------------------------------------------------------

TArc_::TArc_(const TEntitySettings& Settings, TRadians StartAngle, TRadians EndAngle, const TPoint3D& Centre,
             double Radius)
    : TCircle_(Settings, 0.0, Centre, Radius), FStartAngle(StartAngle), FEndAngle(EndAngle) {
    // Replaces the full ring the circle constructor built with the arc's points; the inner radius
    // is always 0 for arcs.
    TArc_::BuildRing();
}

void TArc_::SetStartAngle(TRadians Value) { ChangeField(FStartAngle, Value); }
void TArc_::SetEndAngle(TRadians Value) { ChangeField(FEndAngle, Value); }

void TArc_::BuildRing() { FRing = ArcPoints(FRadius, FStartAngle, FEndAngle)->ToPointList(); }

void TArc_::NormalisedRange(double& Start, double& End) const {
    // Both angles are wrapped into [0, 2π), then the end is raised by 2π unless it already lies
    // past the start, so End − Start is the sweep. Example: start 3π/2 and end π/2 give End =
    // 5π/2, a sweep of π through 0. Equal angles give a full 2π.
    Start = std::fmod(FStartAngle.Value, kTwoPi);
    if (Start < 0.0) Start += kTwoPi;
    End = std::fmod(FEndAngle.Value, kTwoPi);
    if (End < 0.0) End += kTwoPi;
    if (!(End > Start)) End += kTwoPi;
}

void TArc_::CalcExtents() { ExtendByRing(); }

void TArc_::BuildList(TRenderContext& RC, bool Selected) {
    RC.PushMatrix();
    if (const TCAD_LType* LType = DashedLineType()) {
        RenderLineTyped(*this, *LType, RC, Selected);
    } else {
        RC.MultMatrix(GetObjectCoords());
        RC.Begin(TPrimitive::LineStrip);
        for (const TPoint3D& P : FRing) RC.Vertex(P);
        RC.End();
        // A thick arc gets one wall per ring segment; it has no caps.
        if (Thickness() != 0.0)
            for (size_t i = 0; i + 1 < FRing.size(); ++i) DrawThickness(RC, FRing[i], FRing[i + 1], true);
    }
    RC.PopMatrix();
}

void TArc_::AssignEntity(const TCAD_Entity& Source) {
    if (const auto* A = dynamic_cast<const TArc_*>(&Source)) {
        // The end angle goes through SetEndAngle and the start is written directly; the base's
        // Changed call rebuilds the ring from both.
        SetEndAngle(A->FEndAngle);
        FStartAngle = A->FStartAngle;
    }
    TCircle_::AssignEntity(Source);
    Changed(this);
}

void TArc_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    // Equal start and end angles offer no snap points.
    if (FStartAngle == FEndAngle) return;
    TPoint C1, C2;
    PickSquare(CursorPixel, C1, C2);
    if (!Crossing(Projection, C1, C2) && !PointInside(CursorPixel, Projection)) return;
    Result.Candidates.push_back(this);
    std::vector<TSnapPoint> Points;
    if (FRing.size() > 1) {
        // The ring's first and last points are the arc's ends, in object coordinates.
        Points.push_back({FRing.front(), osEndPoint});
        Points.push_back({FRing.back(), osEndPoint});
    }
    Points.push_back({kOrigin, osCenter});
    // The circular midpoint, quadrants and perpendicular apply only to the etArc type code; other
    // codes get only ends and centre here.
    if (TypeCode() == etArc) {
        double Start, End;
        NormalisedRange(Start, End);
        // Half the sweep is added to the raw start angle. Example: start −π/2, end π/2: Start =
        // 3π/2, End = 5π/2, so Mid = −π/2 + π/2 = 0.
        const double Mid = FStartAngle.Value + (End - Start) / 2.0;
        Points.push_back({PolarPointRad(kOrigin, FRadius, TRadians(Mid)), osMidPoint});
        // k up to 7 covers angles to 3.5π, so quadrants past 2π are found for sweeps that wrap
        // through 0: start 3π/2 and end 5π/2 offer 3π/2 and 2π, and the end itself is excluded.
        for (int k = 0; k < 8; ++k) {
            const double A = k * kPi / 2.0;
            if (A >= Start && A < End) Points.push_back({PolarPointRad(kOrigin, FRadius, TRadians(A)), osQuadrant});
        }
        TPoint3D Foot;
        double Angle;
        // The foot's angle is tried as is and one turn higher, matching the raised end from
        // NormalisedRange.
        if ((SnapMode() & osPerpendicular) && PerpendicularPoint(Foot, Angle) &&
            ((Angle >= Start && Angle < End) || (Angle + kTwoPi >= Start && Angle + kTwoPi < End)))
            Points.push_back({Foot, osPerpendicular});
    }
    OfferWithTops(CursorPixel, Projection, Result, std::move(Points));
}

bool TArc_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    return RingCrossing(Projection, Corner1, Corner2);
}

bool TArc_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    return RingInsideWindow(Projection, Corner1, Corner2);
}

// ---- ellipse -------------------------------------------------------------------------------------------------------

TEllipse_::TEllipse_(const TEntitySettings& Settings, TRadians StartParam, TRadians EndParam, const TPoint3D& Centre,
                     const TPoint3D& MajorAxis, double Ratio)
    : TArc_(Settings, StartParam, EndParam, Centre, Ratio), FMajorAxis(MajorAxis) {
    TEllipse_::BuildRing();
}

void TEllipse_::SetMajorAxis(const TPoint3D& Value) {
    if (PointsEqual(Value, FMajorAxis, kPointEpsilon)) return;
    FMajorAxis = Value;
    // Changed rebuilds the ring before DoChange runs.
    Changed(this);
    DoChange();
}

void TEllipse_::BuildRing() {
    EllipsePoints(WorldToObject(FExtrusion, FMajorAxis), FRing, FRadius, FStartAngle, FEndAngle);
}

TPoint3D TEllipse_::PointAt(double T) const {
    const TPoint3D A = WorldToObject(FExtrusion, FMajorAxis);
    // The minor axis is the major axis turned 90 degrees in the object's XY plane and scaled by
    // the ratio. Example: major (10, 0, 0), ratio 0.5 and T = π/2 give (0, 5, 0).
    const TPoint3D Minor = VectorScale({-A.Y, A.X, 0.0}, FRadius);
    return VectorAdd(VectorScale(A, std::cos(T)), VectorScale(Minor, std::sin(T)));
}

void TEllipse_::CalcExtents() { ExtendByRing(); }

void TEllipse_::BuildList(TRenderContext& RC, bool Selected) {
    RC.PushMatrix();
    if (const TCAD_LType* LType = DashedLineType()) {
        RenderLineTyped(*this, *LType, RC, Selected);
    } else {
        RC.MultMatrix(GetObjectCoords());
        RC.Begin(TPrimitive::LineStrip);
        for (const TPoint3D& P : FRing) RC.Vertex(P);
        RC.End();
    }
    RC.PopMatrix();
}

void TEllipse_::AssignEntity(const TCAD_Entity& Source) {
    if (const auto* E = dynamic_cast<const TEllipse_*>(&Source)) SetMajorAxis(E->FMajorAxis);
    TArc_::AssignEntity(Source);
    Changed(this);
}

void TEllipse_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    if (FStartAngle == FEndAngle) return;
    // The arc pass offers the end points and the centre, since the ellipse's type code is not
    // etArc.
    TArc_::SnapAt(CursorPixel, Projection, Result);
    TPoint C1, C2;
    PickSquare(CursorPixel, C1, C2);
    // The ellipse's own points need the pick square to touch its ring; a cursor only inside the
    // ellipse is not enough here.
    if (!Crossing(Projection, C1, C2)) return;
    Result.Candidates.push_back(this);
    double Start, End;
    NormalisedRange(Start, End);
    // The midpoint and quadrants are taken by parameter through PointAt, not by angle on the
    // circle, as in the arc's NormalisedRange example.
    std::vector<TSnapPoint> Points{{PointAt(FStartAngle.Value + (End - Start) / 2.0), osMidPoint}};
    for (int k = 0; k < 8; ++k) {
        const double T = k * kPi / 2.0;
        if (T >= Start && T < End) Points.push_back({PointAt(T), osQuadrant});
    }
    OfferWithTops(CursorPixel, Projection, Result, std::move(Points));
}

bool TEllipse_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    // Only a closed ring, whose first and last points coincide, has an inside.
    if (FRing.size() < 2 || !PointsEqual(FRing.front(), FRing.back(), kPointEpsilon)) return false;
    const TMatrix4D Screen = ScreenMatrix(Projection);
    TPixelList Pixels;
    if (ProjectPoints(*this, Projection, Screen, FRing, Pixels) && PixelInPolygon(CursorPixel, Pixels)) return true;
    // The lifted ring is tried as well; with no thickness it lies on the bottom ring.
    return ProjectLifted(*this, Projection, Screen, FRing, Lift(), Pixels) && PixelInPolygon(CursorPixel, Pixels);
}

}  // namespace zeth::cad

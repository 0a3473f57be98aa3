/*
 * Two solid arrow entities for the 3D view. The straight arrow stands on its object origin along
 * +z as a shaft cylinder with a cone head. The round arrow bends a tube along an arc in the z = 0
 * plane from the start to the stop angle and ends in a cone; it draws from a node list that
 * BuildNodes refills on Changed and on assignment. For each, the extents come from an object box
 * turned by its object coordinates, BuildList draws in those coordinates, and picking tests the
 * shapes against the projected window. Snapping only offers the entity as a candidate.
 */
#include "cad/ArrowEntity.h"

#include <cmath>

#include "cad/BlockList.h"
#include "cad/Geometry.h"
#include "cad/Matrices.h"
#include "cad/ScreenTests.h"

namespace zeth::cad {

namespace {

// Extends by the eight corners of the object box Min..Max.
template <class TExtend>
void ExtendByBox(const TPoint3D& Min, const TPoint3D& Max, const TMatrix4D& M, TExtend Extend) {
    // Each bit of i picks Min or Max for one axis: i = 5 (binary 101) gives (Max.X, Min.Y, Max.Z).
    for (int i = 0; i < 8; ++i)
        Extend(TransformPoint({(i & 1) ? Max.X : Min.X, (i & 2) ? Max.Y : Min.Y, (i & 4) ? Max.Z : Min.Z}, M));
}

// The pick square around the cursor makes the entity a candidate; arrows offer no points.
void OfferAsCandidate(TCAD_Entity& E, const TPoint& CursorPixel, const TEntityProjection& Projection,
                      TSnapResult& Result) {
    TPoint C1, C2;
    PickSquare(CursorPixel, C1, C2);
    // Crossing is virtual, so each arrow's own shape test decides.
    if (E.Crossing(Projection, C1, C2)) Result.Candidates.push_back(&E);
}

// Every corner of the world extents strictly inside the window.
bool ExtentsInsideWindow(TCAD_Entity& E, const TEntityProjection& Projection, const TPoint& Corner1,
                         const TPoint& Corner2) {
    TPoint3D Max{-2147483647.0, -2147483647.0, -2147483647.0}, Min{2147483647.0, 2147483647.0, 2147483647.0};
    // Without a projection function or extents the entity never counts as inside.
    if (!Projection.Project || !E.GetExtents(Max, Min)) return false;
    const int32_t L = std::min(Corner1.X, Corner2.X), R = std::max(Corner1.X, Corner2.X);
    const int32_t T = std::min(Corner1.Y, Corner2.Y), B = std::max(Corner1.Y, Corner2.Y);
    bool Inside = true;
    ExtendByBox(Min, Max, kIdentityMatrix, [&](const TPoint3D& P) {
        TPoint Pixel;
        if (!Inside) return;
        // Strict comparisons, so a corner on the window's border counts as outside; once a corner
        // fails, the rest are skipped. The identity matrix is used because the extents are already
        // in world coordinates.
        Inside = Projection.Project(P, Projection.Matrix, Pixel) && Pixel.X > L && Pixel.X < R && Pixel.Y > T &&
                 Pixel.Y < B;
    });
    return Inside;
}

}  // namespace

// ---- straight arrow ------------------------------------------------------------------------------------------------

TArrow_::TArrow_(const TEntitySettings& Settings, int32_t Slices, double ShaftLength, double ShaftRadius,
                 double HeadRadius, double HeadLength, const TPoint3D& Position)
    : TQuadricPoint_(Settings, TDegrees(0), Position),
      FShaftLength(ShaftLength),
      FHeadLength(HeadLength),
      FShaftRadius(ShaftRadius),
      FHeadRadius(HeadRadius),
      FSlices(Slices) {
    SetThickness(1.0);
}

void TArrow_::CalcExtents() {
    // Shaft then head along +z from the origin: the box is HeadRadius wide each way and
    // ShaftLength + HeadLength long.
    ExtendByBox({-FHeadRadius, -FHeadRadius, 0.0}, {FHeadRadius, FHeadRadius, FShaftLength + FHeadLength},
                GetObjectCoords(), [this](const TPoint3D& P) { ExtendExtents(P); });
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TArrow_::BuildList(TRenderContext& RC, bool /*Selected*/) {
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    TQuadricStyle Q = SetupQuadric(!MaterialName().empty());
    RC.PushMatrix();
    // The head cone starts at the shaft's end and narrows from HeadRadius to a point over
    // HeadLength; the disk under it fills the ring between shaft and head, drawn inverted to face
    // back along −z.
    RC.Translate(0.0, 0.0, FShaftLength);
    RC.Cylinder(FHeadRadius, 0.0, FHeadLength, FSlices, FSlices, Q);
    SetInvertedOrientation(Q);
    RC.Disk(FShaftRadius, FHeadRadius, FSlices, FSlices, Q);
    RC.PopMatrix();
    RC.PushMatrix();
    SetNormalOrientation(Q);
    // The shaft from the origin, then its end disk at z = 0, again inverted to face −z.
    RC.Cylinder(FShaftRadius, FShaftRadius, FShaftLength, FSlices, FSlices, Q);
    SetInvertedOrientation(Q);
    RC.Disk(0.0, FShaftRadius, FSlices, FSlices, Q);
    RC.PopMatrix();
    RC.PopMatrix();
}

void TArrow_::AssignEntity(const TCAD_Entity& Source) {
    // Only another straight arrow gives its dimensions; any source still passes through the base
    // assignment.
    if (const auto* A = dynamic_cast<const TArrow_*>(&Source)) {
        FShaftLength = A->FShaftLength;
        FHeadLength = A->FHeadLength;
        FShaftRadius = A->FShaftRadius;
        FHeadRadius = A->FHeadRadius;
        FSlices = A->FSlices;
    }
    TQuadricPoint_::AssignEntity(Source);
}

void TArrow_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    OfferAsCandidate(*this, CursorPixel, Projection, Result);
}

bool TArrow_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    const TMatrix4D M = ScreenMatrix(Projection);
    // The shaft translation followed by the screen matrix, so the head parts are tested where
    // BuildList draws them.
    const TMatrix4D Head = MatrixMultiply(TranslationMatrix({0.0, 0.0, FShaftLength}), M);
    const auto& P = Projection.Project;
    // The same four parts as BuildList; the first one hit ends the test, while InsideWindow below
    // needs every part inside.
    return CylinderCrossing(FSlices, FSlices, Corner1, FShaftRadius, FShaftRadius, FShaftLength, Corner2, P, M) ||
           DiskCrossing(FSlices, FSlices, Corner1, 0.0, FShaftRadius, TDegrees(0), TDegrees(360), Corner2, P, M) ||
           CylinderCrossing(FSlices, FSlices, Corner1, FHeadRadius, 0.0, FHeadLength, Corner2, P, Head) ||
           DiskCrossing(FSlices, FSlices, Corner1, FShaftRadius, FHeadRadius, TDegrees(0), TDegrees(360), Corner2, P,
                        Head);
}

bool TArrow_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    const TMatrix4D M = ScreenMatrix(Projection);
    const TMatrix4D Head = MatrixMultiply(TranslationMatrix({0.0, 0.0, FShaftLength}), M);
    const auto& P = Projection.Project;
    return CylinderInsideWindow(FSlices, FSlices, Corner1, FShaftRadius, FShaftRadius, FShaftLength, Corner2, P, M) &&
           DiskInsideWindow(FSlices, FSlices, Corner1, 0.0, FShaftRadius, TDegrees(0), TDegrees(360), Corner2, P, M) &&
           CylinderInsideWindow(FSlices, FSlices, Corner1, FHeadRadius, 0.0, FHeadLength, Corner2, P, Head) &&
           DiskInsideWindow(FSlices, FSlices, Corner1, FShaftRadius, FHeadRadius, TDegrees(0), TDegrees(360), Corner2,
                            P, Head);
}

void TArrow_::Move(const TPoint3D& Offset) {
    // FPosition is kept in the extrusion's object coordinates: it is taken to world, offset there
    // and taken back.
    SetPosition(WorldToObject(FExtrusion, VectorAdd(ObjectToWorld(FExtrusion, FPosition), Offset)));
}

TArrow_* AddArrow(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale,
                  const TPoint3D& Extrusion, int32_t Slices, double ShaftRadius, double HeadRadius, double HeadLength,
                  double ShaftLength, const TPoint3D& Position) {
    const TEntitySettings S = MakeEntitySettings(etArrow, LineWeight, Hidden, LineTypeScale, Extrusion);
    // AddArrow takes ShaftRadius, HeadRadius, HeadLength, ShaftLength but the constructor wants
    // ShaftLength first, hence the reordering.
    return List.AddNew<TArrow_>(S, Slices, ShaftLength, ShaftRadius, HeadRadius, HeadLength, Position);
}

// ---- round arrow ---------------------------------------------------------------------------------------------------

TRoundArrow_::TRoundArrow_(const TEntitySettings& Settings, int32_t Slices, TDegrees StartAngle, TDegrees StopAngle,
                           double ArcRadius, double TubeRadius, double HeadRadius, double HeadLength,
                           const TPoint3D& Position)
    : TPoint_(Settings, TDegrees(0), Position),
      FStartAngle(StartAngle),
      FStopAngle(StopAngle),
      FArcRadius(ArcRadius),
      FTubeRadius(TubeRadius),
      FHeadRadius(HeadRadius),
      FHeadLength(HeadLength),
      FSlices(Slices) {
    // Nodes are built at once so the arrow can be drawn and tested before any change.
    BuildNodes();
}

void TRoundArrow_::SetAngles(TDegrees Start, TDegrees Stop) {
    FStartAngle = Start;
    FStopAngle = Stop;
    Changed(this);
    DoChange();
}

void TRoundArrow_::SetSlices(int32_t Value) { ChangeField(FSlices, Value); }

double TRoundArrow_::Sweep() const {
    const double D = ToRadians(TDegrees(FStopAngle.Value - FStartAngle.Value)).Value;
    // A stop below the start wraps once round: start 350°, stop 10° gives −340° + 360° = 20°,
    // about 0.349 rad; equal angles give no sweep.
    return FStopAngle.Value >= FStartAngle.Value ? D : D + kTwoPi;
}

void TRoundArrow_::BuildNodes() {
    FNodes.clear();
    const double A = ToRadians(FStartAngle).Value, Sweep = this->Sweep();
    // One node per slice of the full circle, rounded: a 90° sweep with 16 slices gives 4 nodes.
    const float Count = std::nearbyint(static_cast<float>(Sweep / kTwoPi * FSlices));
    // Fewer than one node, or a NaN count, leaves the list empty; the count is capped at a
    // million.
    if (!(Count >= 1.0f)) return;
    const int32_t n = Count > 1e6f ? 1000000 : static_cast<int32_t>(Count);
    // A single node lies at the start; there is no step to divide.
    const double Step = n > 1 ? Sweep / (n - 1) : 0.0;
    // The first node lies at the start angle and the last at the stop: the 4 nodes above sit at
    // 0°, 30°, 60° and 90° past the start, on the arc radius.
    for (int32_t e = 0; e < n; ++e)
        FNodes.push_back({std::cos(A + e * Step) * FArcRadius, std::sin(A + e * Step) * FArcRadius, 0.0});
}

void TRoundArrow_::Changed(const void* Sender) {
    TPoint_::Changed(Sender);
    BuildNodes();
}

void TRoundArrow_::CalcExtents() {
    // The box covers the whole circle of the arc, widened by the thicker of tube and head,
    // whatever the sweep.
    const double m = std::max(FHeadRadius, FTubeRadius), r = m + FArcRadius;
    ExtendByBox({-r, -r, -m}, {r, r, m}, GetObjectCoords(), [this](const TPoint3D& P) { ExtendExtents(P); });
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TRoundArrow_::BuildList(TRenderContext& RC, bool /*Selected*/) {
    if (FNodes.empty() || FSlices <= 0) return;
    const int32_t Slices = FSlices;
    // Slices + 1 entries, so the last ring point repeats the first and each ring closes.
    std::vector<double> Cos(static_cast<size_t>(Slices) + 1), Sin(Cos.size());
    for (int32_t k = 0; k <= Slices; ++k) {
        Cos[size_t(k)] = std::cos(k * kTwoPi / Slices);
        Sin[size_t(k)] = std::sin(k * kTwoPi / Slices);
    }
    // The ring of Radius about Node across the direction T.
    auto Ring = [&](const TPoint3D& Node, double Radius, const TPoint3D& T) {
        TPoint3D U, V;
        // A vanishing direction gets a ring in the xz plane; a direction along z, where z × T
        // vanishes, takes x × T instead.
        if (VectorLength(T) < 1e-7) {
            U = kXAxis, V = kZAxis;
        } else {
            U = VectorCross(kZAxis, T);
            if (VectorLength(U) < 1e-7) U = VectorCross(kXAxis, T);
            U = VectorNormalize(U);
            V = VectorNormalize(VectorCross(T, U));
        }
        TPointList Points;
        for (int32_t k = 0; k <= Slices; ++k)
            Points.push_back(VectorAdd(Node, VectorScale(VectorAdd(VectorScale(U, Cos[size_t(k)]), VectorScale(V, Sin[size_t(k)])), Radius)));
        return Points;
    };
    auto Fan = [&](const TPoint3D& Centre, const TPoint3D& Normal, const TPointList& Points, bool Reverse) {
        RC.Begin(TPrimitive::TriangleFan);
        RC.Normal(Normal);
        RC.Vertex(Centre);
        if (Reverse)
            for (auto It = Points.rbegin(); It != Points.rend(); ++It) RC.Vertex(*It);
        else
            for (const TPoint3D& P : Points) RC.Vertex(P);
        RC.End();
    };
    auto Tangent = [](TDegrees Angle) {
        // The circle's counterclockwise tangent at Angle, 90° further on.
        const double R = ToRadians(TDegrees(Angle.Value + 90.0)).Value;
        return TPoint3D{std::cos(R), std::sin(R), 0.0};
    };
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    const size_t n = FNodes.size();
    const TPoint3D StartDir = Tangent(FStartAngle), EndDir = Tangent(FStopAngle);
    TPointList Previous = Ring(FNodes[0], FTubeRadius, StartDir);
    Fan(FNodes[0], VectorNegate(StartDir), Previous, true);
    if (n >= 2) {
        // W is how often the texture repeats along the tube, arc length over tube circumference:
        // arc radius 100, 90° and tube radius 5 give 157.08 / 31.42 = 5.
        const double W = (FArcRadius * kTwoPi * (FStopAngle.Value - FStartAngle.Value) / 360.0) / (FTubeRadius * kTwoPi);
        for (size_t i = 1; i < n; ++i) {
            // Inner nodes face along the line between their neighbours; the last takes the stop
            // tangent so its ring meets the end cap and head.
            const TPoint3D Dir = i == n - 1 ? EndDir : VectorNormalize(VectorSub(FNodes[i + 1], FNodes[i - 1]));
            const TPointList Current = Ring(FNodes[i], FTubeRadius, Dir);
            const double T0 = static_cast<double>(i - 1) / static_cast<double>(n) * W, T1 = T0 + W / static_cast<double>(n);
            for (int32_t k = 0; k < Slices; ++k) {
                const size_t a = size_t(k), b = size_t(k) + 1;
                const double S0 = double(k) / Slices, S1 = double(k + 1) / Slices;
                // Normal from the ring edge and the step back to the previous ring.
                const TPoint3D N = VectorNormalize(VectorCross(VectorSub(Current[b], Current[a]), VectorSub(Previous[a], Current[a])));
                // Outside, then the same quad from inside.
                RC.Begin(TPrimitive::TriangleStrip);
                RC.Normal(N);
                RC.TexCoord(S0, T1), RC.Vertex(Current[a]);
                RC.TexCoord(S1, T1), RC.Vertex(Current[b]);
                RC.TexCoord(S0, T0), RC.Vertex(Previous[a]);
                RC.TexCoord(S1, T0), RC.Vertex(Previous[b]);
                RC.End();
                RC.Begin(TPrimitive::TriangleStrip);
                RC.Normal(VectorNegate(N));
                RC.TexCoord(S0, T0), RC.Vertex(Previous[a]);
                RC.TexCoord(S1, T0), RC.Vertex(Previous[b]);
                RC.TexCoord(S0, T1), RC.Vertex(Current[a]);
                RC.TexCoord(S1, T1), RC.Vertex(Current[b]);
                RC.End();
            }
            Previous = Current;
        }
    }
    const TPoint3D& Last = FNodes.back();
    Fan(Last, EndDir, Ring(Last, FTubeRadius, EndDir), false);
    const TPointList HeadRing = Ring(Last, FHeadRadius, EndDir);
    // The head's base from both sides, each copy lit for the side it faces.
    DrawCullingBackFaces(RC, [&] {
        Fan(Last, EndDir, HeadRing, false);
        Fan(Last, VectorNegate(EndDir), HeadRing, true);
    });
    // The cone: a fan from the tip, HeadLength along the stop tangent, down to the head ring.
    Fan(VectorAdd(Last, VectorScale(EndDir, FHeadLength)), EndDir, HeadRing, false);
    RC.PopMatrix();
}

void TRoundArrow_::AssignEntity(const TCAD_Entity& Source) {
    if (const auto* A = dynamic_cast<const TRoundArrow_*>(&Source)) {
        FStartAngle = A->FStartAngle;
        FStopAngle = A->FStopAngle;
        FArcRadius = A->FArcRadius;
        FTubeRadius = A->FTubeRadius;
        FHeadRadius = A->FHeadRadius;
        FHeadLength = A->FHeadLength;
        FSlices = A->FSlices;
        SetPosition(A->Position());
    }
    TPoint_::AssignEntity(Source);
    // Nodes are rebuilt after the base assignment so they match the copied angles, radius and
    // slices.
    BuildNodes();
}

void TRoundArrow_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    OfferAsCandidate(*this, CursorPixel, Projection, Result);
}

bool TRoundArrow_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    const TMatrix4D M = ScreenMatrix(Projection);
    const auto& P = Projection.Project;
    // The tube as a torus part between the two angles; a hit there ends the test.
    if (TorusCrossing(FSlices, FSlices, Corner1, FArcRadius, FTubeRadius, FStartAngle, FStopAngle, Corner2, P, M))
        return true;
    // The head cone's axis along the end tangent, its base at the end of the arc.
    const double Stop = ToRadians(FStopAngle).Value;
    // Along is the stop tangent, the same direction Tangent gives in BuildList.
    const TPoint3D Along{-std::sin(Stop), std::cos(Stop), 0.0};
    TMatrix4D Head = AxesMatrix(kZAxis, VectorCross(Along, kZAxis), Along);
    // The cone's base moves to the arc's end: stop 90° with arc radius 100 puts it at (0, 100, 0)
    // with Along = (−1, 0, 0).
    Head = MatrixMultiply(Head, TranslationMatrix({std::cos(Stop) * FArcRadius, std::sin(Stop) * FArcRadius, 0.0}));
    return CylinderCrossing(FSlices, FSlices, Corner1, FHeadRadius, 0.0, FHeadLength, Corner2, P, MatrixMultiply(Head, M));
}

bool TRoundArrow_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    // Only the extents box is tested, and it spans the whole circle, so the window must hold that
    // box.
    return ExtentsInsideWindow(*this, Projection, Corner1, Corner2);
}

}  // namespace zeth::cad

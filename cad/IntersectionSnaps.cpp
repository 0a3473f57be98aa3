/*
 * Finds where two entities meet for the intersection object snap and offers those points to the
 * snap result. KindOf sorts an entity into a TMeetKind, Meets decides from the snapping entity's
 * kind which candidates it considers, and MeetPair puts the pair in kind order and hands operands
 * to the geometry routines. Most operand builders apply the owner list's matrix when that list is
 * a block-insert list, which is how entities lent by TInsert_::WithPlacedBlock are met where a
 * reference places them. SnapIntersections walks the candidates from StartIndex, descends into
 * block references for lines, and OfferIntersections projects each point and offers it.
 */
#include "cad/IntersectionSnaps.h"

#include <algorithm>

#include "cad/CircleEntity.h"
#include "cad/FaceEntity.h"
#include "cad/InsertEntity.h"
#include "cad/LWPolylineEntity.h"
#include "cad/LineEntity.h"
#include "cad/PolylineEntity.h"

namespace zeth::cad {

namespace {

// The kinds that take part in intersections; derived kinds are told apart before their bases.
enum class TMeetKind { None, Line, Circle, Arc, Ellipse, LWPolyline, Polyline, Face, Insert };

TMeetKind KindOf(const TCAD_Entity& E) {
    // The order matters: testing a base kind first would catch its derived kinds, so an ellipse
    // would count as an arc or a circle.
    if (dynamic_cast<const TEllipse_*>(&E)) return TMeetKind::Ellipse;
    if (dynamic_cast<const TArc_*>(&E)) return TMeetKind::Arc;
    if (dynamic_cast<const TCircle_*>(&E)) return TMeetKind::Circle;
    if (dynamic_cast<const TLine_*>(&E)) return TMeetKind::Line;
    if (dynamic_cast<const TLWPolyline_*>(&E)) return TMeetKind::LWPolyline;
    if (dynamic_cast<const TPolyline_*>(&E)) return TMeetKind::Polyline;
    if (dynamic_cast<const T3DFace_*>(&E)) return TMeetKind::Face;
    if (dynamic_cast<const TInsert_*>(&E)) return TMeetKind::Insert;
    return TMeetKind::None;
}

// A path operand of the kinds that have one (polylines of both kinds and faces).
TPath PathOf(const TCAD_Entity& E, TMeetKind Kind) {
    // Non-path kinds give an empty path; every caller checks IsPath first.
    switch (Kind) {
        case TMeetKind::LWPolyline: return PathOperandOf(static_cast<const TLWPolyline_&>(E));
        case TMeetKind::Polyline: return PathOperandOf(static_cast<const TPolyline_&>(E));
        case TMeetKind::Face: return PathOperandOf(static_cast<const T3DFace_&>(E));
        default: return {};
    }
}

bool IsPath(TMeetKind Kind) {
    return Kind == TMeetKind::LWPolyline || Kind == TMeetKind::Polyline || Kind == TMeetKind::Face;
}

// The vertices of a heavy polyline or the corners of a face as stored, for the ellipse's
// straight-piece test, and whether they close.
TPointList StoredVertices(const TCAD_Entity& E, TMeetKind Kind, bool& Closed) {
    // Kind must be Polyline or Face, since the casts rely on it; faces always count as closed. The
    // points carry no block matrix and no bulges.
    Closed = true;
    if (Kind == TMeetKind::Face) {
        const auto& C = static_cast<const T3DFace_&>(E).Corners();
        return TPointList(C.begin(), C.end());
    }
    const auto& P = static_cast<const TPolyline_&>(E);
    Closed = P.IsClosed();
    return P.VertexPositions();
}

// Which candidate kinds each kind meets in its intersection snap.
bool Meets(TMeetKind Self, TMeetKind Other) {
    using K = TMeetKind;
    switch (Self) {
        // The table is not symmetric: an arc's snap ignores light-weight polylines and ellipses,
        // while a light-weight polyline's snap meets arcs; no kind lists Insert, which
        // SnapIntersections handles for lines only.
        case K::Line: return Other != K::None && Other != K::Insert;
        case K::Circle: return Other != K::Ellipse && Other != K::None && Other != K::Insert;
        case K::Arc: return Other == K::Line || Other == K::Arc || Other == K::Circle || Other == K::Face || Other == K::Polyline;
        case K::Ellipse: return Other == K::Face || Other == K::Line || Other == K::Polyline;
        case K::LWPolyline:
            return Other == K::Line || Other == K::Circle || Other == K::Arc || Other == K::Face || Other == K::LWPolyline;
        case K::Polyline:
            return Other == K::Ellipse || Other == K::Line || Other == K::Arc || Other == K::Circle || Other == K::Face ||
                   Other == K::Polyline;
        case K::Face: return Other != K::None && Other != K::Insert;
        // Insert and None meet nothing as snapping kinds.
        default: return false;
    }
}

// The pair's routine, with A of kind Ka and B of kind Kb (any order of the table's pairs).
bool MeetPair(const TCAD_Entity& A, TMeetKind Ka, const TCAD_Entity& B, TMeetKind Kb, bool ArcAsCircle,
              TPoint3DList& List) {
    using K = TMeetKind;
    // Each pair once: order the two by kind.
    if (Ka > Kb) return MeetPair(B, Kb, A, Ka, ArcAsCircle, List);
    // An arc in B turns into a circle only when A is not an arc as well.
    if (ArcAsCircle && Kb == K::Arc && Ka != K::Arc) Kb = K::Circle;
    // Arc with LWPolyline: after ordering Ka = Arc and Kb = LWPolyline, so Ka becomes Circle and
    // the pair reaches IntersectCirclePath with the arc's full circle.
    if (ArcAsCircle && Ka == K::Arc) Ka = K::Circle;
    // The circle cast also serves arcs turned into circles, reading only centre, radius and
    // extrusion.
    auto Circle = [](const TCAD_Entity& E) { return CircleOperandOf(static_cast<const TCircle_&>(E)); };
    auto Arc = [](const TCAD_Entity& E) { return ArcOperandOf(static_cast<const TArc_&>(E)); };
    switch (Ka) {
        case K::Line: {
            const TLineSeg L = LineOperandOf(static_cast<const TLine_&>(A));
            if (Kb == K::Line) return IntersectLineLine(L, LineOperandOf(static_cast<const TLine_&>(B)), List, true);
            if (Kb == K::Circle) return IntersectLineCircle(L, Circle(B), List, true);
            if (Kb == K::Arc) return IntersectLineArc(L, Arc(B), List, true);
            // The ellipse takes the line as stored.
            if (Kb == K::Ellipse)
                return IntersectLineEllipse(LineOperand(static_cast<const TLine_&>(A).StartPoint(),
                                                        static_cast<const TLine_&>(A).DrawnEnd(), nullptr),
                                            EllipseOperandOf(static_cast<const TEllipse_&>(B)), List, true);
            // Paths of every kind, faces included, go through the one line-path routine.
            if (IsPath(Kb)) return IntersectLinePath(L, PathOf(B, Kb), List, true);
            return false;
        }
        case K::Circle:
            // Circle with Ellipse falls through to false.
            if (Kb == K::Circle) return CircleCirclePoints(Circle(A), Circle(B), List);
            if (Kb == K::Arc) return CircleArcPoints(Circle(A), Arc(B), List);
            if (IsPath(Kb)) return IntersectCirclePath(Circle(A), PathOf(B, Kb), List);
            return false;
        case K::Arc:
            if (Kb == K::Arc) return ArcArcPoints(Arc(A), Arc(B), List);
            if (IsPath(Kb)) return IntersectArcPath(Arc(A), PathOf(B, Kb), List);
            return false;
        case K::Ellipse:
            // Only heavy polylines and faces meet an ellipse here, through their stored vertices;
            // a light-weight polyline with an ellipse gives false.
            if (Kb == K::Polyline || Kb == K::Face) {
                bool Closed = true;
                const TPointList Vertices = StoredVertices(B, Kb, Closed);
                return IntersectEllipseVertices(EllipseOperandOf(static_cast<const TEllipse_&>(A)), Vertices, Closed, List);
            }
            return false;
        case K::LWPolyline:
        case K::Polyline:
        case K::Face:
            // Any two path kinds, light-weight, heavy or face, meet through IntersectPaths.
            if (IsPath(Kb)) return IntersectPaths(PathOf(A, Ka), PathOf(B, Kb), List);
            return false;
        default: return false;
    }
}

}  // namespace

const TMatrix4D* BlockMatrixOf(const TCAD_Entity& E) {
    const TCAD_EntityOwner* L = E.OwnerList();
    // The matrix is returned only while the owner is a block-insert list, as WithPlacedBlock makes
    // it; otherwise operands stay in the entity's own coordinates. The pointer refers into the
    // list, whose matrix WithPlacedBlock resets to identity afterwards.
    return L && L->ListKind() == lkBlockInsert ? &L->Matrix : nullptr;
}

TLineSeg LineOperandOf(const TLine_& Line) {
    return LineOperand(Line.StartPoint(), Line.DrawnEnd(), BlockMatrixOf(Line));
}

TPath PathOperandOf(const TPolyline_& Polyline) {
    return PathOperand(Polyline.VertexPositions(), Polyline.VertexBulges(), Polyline.IsClosed(), Polyline.Extrusion(),
                       BlockMatrixOf(Polyline));
}

TPath PathOperandOf(const TLWPolyline_& Polyline) {
    // The vertices lie at the polyline's elevation along its extrusion.
    TPointList Vertices = Polyline.Vertices();
    // Elevation lifts each vertex along Z, with the extrusion handed over separately: (1, 2, 0) at
    // elevation 5 becomes (1, 2, 5).
    for (TPoint3D& V : Vertices) V.Z += Polyline.Elevation();
    return PathOperand(Vertices, Polyline.Bulges(), Polyline.Closed(), Polyline.Extrusion(), BlockMatrixOf(Polyline));
}

TPath PathOperandOf(const T3DFace_& Face) {
    const auto& C = Face.Corners();
    // The four stored corners are copied into the fixed array FaceOperand takes.
    const TPoint3D Corners[4] = {C[0], C[1], C[2], C[3]};
    return FaceOperand(Corners, Face.Extrusion(), BlockMatrixOf(Face));
}

TCircleData CircleOperandOf(const TCircle_& Circle) {
    return CircleOperand(Circle.Position(), Circle.Radius(), Circle.Extrusion(), BlockMatrixOf(Circle));
}

TArcData ArcOperandOf(const TArc_& Arc) {
    return ArcOperand(Arc.Position(), Arc.Radius(), Arc.Extrusion(), Arc.StartAngle(), Arc.EndAngle(), BlockMatrixOf(Arc));
}

TEllipseData EllipseOperandOf(const TEllipse_& Ellipse) {
    // The ellipse operand takes no block matrix, unlike the other builders.
    return {Ellipse.Position(), Ellipse.MajorAxis(), Ellipse.Ratio(), Ellipse.Extrusion()};
}

bool IntersectLineLine(const TLine_& A, const TLine_& B, TPoint3DList& List, bool Bounded) {
    return IntersectLineLine(LineOperandOf(A), LineOperandOf(B), List, Bounded);
}

bool IntersectLinePolyline(const TLine_& Line, const TPolyline_& Polyline, TPoint3DList& List, bool Bounded) {
    return IntersectLinePath(LineOperandOf(Line), PathOperandOf(Polyline), List, Bounded);
}

bool IntersectPolylines(const TPolyline_& A, const TPolyline_& B, TPoint3DList& List) {
    return IntersectPaths(PathOperandOf(A), PathOperandOf(B), List);
}

bool IntersectEntities(const TCAD_Entity& Self, const TCAD_Entity& Other, TPoint3DList& List) {
    const TMeetKind Ks = KindOf(Self), Ko = KindOf(Other);
    // Meets is asked with Self first, so whether a pair meets depends on which of the two is
    // snapping.
    if (!Meets(Ks, Ko)) return false;
    // A light-weight polyline meets arcs as their whole circles.
    const bool ArcAsCircle = Ks == TMeetKind::LWPolyline || Ko == TMeetKind::LWPolyline;
    return MeetPair(Self, Ks, Other, Ko, ArcAsCircle, List);
}

int32_t OfferIntersections(TCAD_Entity& Self, const TPoint3DList& Points, const TPoint& CursorPixel,
                           const TEntityProjection& Projection, TSnapResult& Result) {
    int32_t Taken = 0;
    for (int32_t i = 0; i < Points.Count(); ++i) {
        TPoint Pixel;
        // Points with no projector, or that fail to project, are skipped.
        if (!Projection.Project || !Projection.Project(Points[i], Projection.Matrix, Pixel)) continue;
        if (Self.OfferSnapPoint(Pixel, CursorPixel, Points[i], osIntersection, Result)) {
            // The snapping entity, not the one it met, is recorded; Taken stays 1 once any point
            // is accepted.
            Result.Entity = &Self;
            Taken = 1;
        }
    }
    return Taken;
}

int32_t SnapIntersections(TCAD_Entity& Self, const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                          const TEntityProjection& Projection) {
    // Entities without the intersection mode in their SnapMode find nothing.
    if (!(Self.SnapMode() & osIntersection)) return 0;
    const TMeetKind Kind = KindOf(Self);
    int32_t Taken = 0;
    // A copy, so the candidates stay fixed while Result is written.
    const std::vector<TCAD_Entity*> Candidates = Result.Candidates;
    // Candidates before StartIndex are skipped; a negative StartIndex counts as 0.
    for (size_t i = size_t(std::max(StartIndex, 0)); i < Candidates.size(); ++i) {
        if (Candidates[i] == &Self) continue;
        auto* Insert = dynamic_cast<TInsert_*>(Candidates[i]);
        // Only lines descend into references; for every other kind Meets rejects an insert, so it
        // yields no points.
        if (Insert != nullptr && Kind == TMeetKind::Line) {
            // A line meets the block's entities where the reference places them.
            Insert->WithPlacedBlock([&](TCAD_EntityList& Entities) {
                // Work starts from the best snap so far with the block's entities as its only
                // candidates, from index 0; its outcome is copied back, so later candidates
                // compete with what was found inside the block.
                TSnapResult Work = Result;
                Work.Candidates.clear();
                for (const auto& E : Entities) Work.Candidates.push_back(E.get());
                Taken |= SnapIntersections(Self, CursorPixel, 0, Work, Projection);
                Result.Point = Work.Point;
                Result.Kind = Work.Kind;
                Result.Distance = Work.Distance;
                Result.Entity = Work.Entity;
            }, true);
            continue;
        }
        TPoint3DList Points;
        // The return value is not needed: an empty Points offers nothing.
        IntersectEntities(Self, *Candidates[i], Points);
        Taken |= OfferIntersections(Self, Points, CursorPixel, Projection, Result);
    }
    return Taken;
}

// ---- the kinds' intersection snaps ------------------------------------------------------------------

int32_t TLine_::IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                                 const TEntityProjection& Projection) {
    // Each kind's snap goes through the shared routine; what it meets follows from its own
    // TMeetKind in Meets.
    return SnapIntersections(*this, CursorPixel, StartIndex, Result, Projection);
}

int32_t TPolyline_::IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                                     const TEntityProjection& Projection) {
    return SnapIntersections(*this, CursorPixel, StartIndex, Result, Projection);
}

int32_t TCircle_::IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                                   const TEntityProjection& Projection) {
    return SnapIntersections(*this, CursorPixel, StartIndex, Result, Projection);
}

int32_t TLWPolyline_::IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                                       const TEntityProjection& Projection) {
    return SnapIntersections(*this, CursorPixel, StartIndex, Result, Projection);
}

int32_t T3DFace_::IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                                   const TEntityProjection& Projection) {
    return SnapIntersections(*this, CursorPixel, StartIndex, Result, Projection);
}

}  // namespace zeth::cad

#include "cad/IntersectionSnaps.h"

#include "cad/InsertEntity.h"
#include "cad/LineEntity.h"
#include "cad/PolylineEntity.h"

namespace zeth::cad {

namespace {

// Runs Meet for every candidate from StartIndex on but Self, collecting the points it finds, and
// offers them; 1 when an offer was taken (Meet answers 1 when it took an offer itself).
template <class TMeet>
int32_t SnapCandidates(TCAD_Entity& Self, const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                       const TEntityProjection& Projection, TMeet&& Meet) {
    if (!(Self.SnapMode() & osIntersection)) return 0;
    int32_t Taken = 0;
    const std::vector<TCAD_Entity*> Candidates = Result.Candidates;
    for (size_t i = size_t(std::max(StartIndex, 0)); i < Candidates.size(); ++i) {
        if (Candidates[i] == &Self) continue;
        TPoint3DList Points;
        Taken |= Meet(*Candidates[i], Points);
        Taken |= OfferIntersections(Self, Points, CursorPixel, Projection, Result);
    }
    return Taken;
}

}  // namespace

const TMatrix4D* BlockMatrixOf(const TCAD_Entity& E) {
    const TCAD_EntityList* L = E.OwnerList();
    return L && L->ListKind() == lkBlockInsert ? &L->Matrix : nullptr;
}

TLineSeg LineOperandOf(const TLine_& Line) {
    return LineOperand(Line.StartPoint(), Line.DrawnEnd(), BlockMatrixOf(Line));
}

TPath PathOperandOf(const TPolyline_& Polyline) {
    return PathOperand(Polyline.VertexPositions(), Polyline.VertexBulges(), Polyline.IsClosed(), Polyline.Extrusion(),
                       BlockMatrixOf(Polyline));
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

int32_t OfferIntersections(TCAD_Entity& Self, const TPoint3DList& Points, const TPoint& CursorPixel,
                           const TEntityProjection& Projection, TSnapResult& Result) {
    int32_t Taken = 0;
    for (int32_t i = 0; i < Points.Count(); ++i) {
        TPoint Pixel;
        if (!Projection.Project || !Projection.Project(Points[i], Projection.Matrix, Pixel)) continue;
        if (Self.OfferSnapPoint(Pixel, CursorPixel, Points[i], osIntersection, Result)) {
            Result.Entity = &Self;
            Taken = 1;
        }
    }
    return Taken;
}

// ---- the kinds' intersection snaps ------------------------------------------------------------------

int32_t TLine_::IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                                 const TEntityProjection& Projection) {
    return SnapCandidates(*this, CursorPixel, StartIndex, Result, Projection, [&](TCAD_Entity& C, TPoint3DList& Points) {
        int32_t Taken = 0;
        if (auto* L = dynamic_cast<TLine_*>(&C)) {
            IntersectLineLine(*this, *L, Points, true);
        } else if (auto* P = dynamic_cast<TPolyline_*>(&C)) {
            IntersectLinePolyline(*this, *P, Points, true);
        } else if (auto* I = dynamic_cast<TInsert_*>(&C)) {
            // The block's entities as candidates of their own, placed by the reference.
            I->WithPlacedBlock([&](TCAD_EntityList& Entities) {
                TSnapResult Work = Result;
                Work.Candidates.clear();
                for (const auto& E : Entities) Work.Candidates.push_back(E.get());
                Taken = IntersectionSnap(CursorPixel, 0, Work, Projection);
                Result.Point = Work.Point;
                Result.Kind = Work.Kind;
                Result.Distance = Work.Distance;
                Result.Entity = Work.Entity;
            }, true);
        }
        return Taken;
    });
}

int32_t TPolyline_::IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                                     const TEntityProjection& Projection) {
    return SnapCandidates(*this, CursorPixel, StartIndex, Result, Projection, [&](TCAD_Entity& C, TPoint3DList& Points) {
        if (auto* L = dynamic_cast<TLine_*>(&C))
            IntersectLinePolyline(*L, *this, Points, true);
        else if (auto* P = dynamic_cast<TPolyline_*>(&C))
            IntersectPolylines(*this, *P, Points);
        return 0;
    });
}

}  // namespace zeth::cad

// Intersections between entities, and the intersection snaps the kinds offer with them. The pair
// routines read an entity's points as the intersection routines take them (through the matrix
// of a block-insert list that holds the entity) and append world points. An entity's
// IntersectionSnap meets every later candidate of a snap pass (never itself) by the table of its
// kind and offers each point found, when the drawing's OSMODE asks for intersections.
#pragma once

#include "cad/Intersections.h"

namespace zeth::cad {

class TCAD_Entity;
class TLine_;
class TPolyline_;
class TCircle_;
class TArc_;
class TEllipse_;
class TLWPolyline_;
class T3DFace_;
struct TEntityProjection;
struct TSnapResult;

// ---- operands of entities ------------------------------------------------------------------------
// The matrix of the block-insert list that holds the entity; null elsewhere.
const TMatrix4D* BlockMatrixOf(const TCAD_Entity& E);
TLineSeg LineOperandOf(const TLine_& Line);
TPath PathOperandOf(const TPolyline_& Polyline);
TPath PathOperandOf(const TLWPolyline_& Polyline);
TPath PathOperandOf(const T3DFace_& Face);
TCircleData CircleOperandOf(const TCircle_& Circle);
TArcData ArcOperandOf(const TArc_& Arc);
TEllipseData EllipseOperandOf(const TEllipse_& Ellipse);

// ---- pair routines -------------------------------------------------------------------------------
bool IntersectLineLine(const TLine_& A, const TLine_& B, TPoint3DList& List, bool Bounded);
bool IntersectLinePolyline(const TLine_& Line, const TPolyline_& Polyline, TPoint3DList& List, bool Bounded);
bool IntersectPolylines(const TPolyline_& A, const TPolyline_& B, TPoint3DList& List);
// Where two entities meet, as the kind of Self meets the kind of Other in a snap pass; nothing for
// pairs its table leaves out.
bool IntersectEntities(const TCAD_Entity& Self, const TCAD_Entity& Other, TPoint3DList& List);

// ---- offering --------------------------------------------------------------------------------------
// Offers every point of Points (world) as an intersection snap of Self; 1 when one was taken.
int32_t OfferIntersections(TCAD_Entity& Self, const TPoint3DList& Points, const TPoint& CursorPixel,
                           const TEntityProjection& Projection, TSnapResult& Result);
// The intersection snap of every kind that has one: Self against the candidates from StartIndex on.
int32_t SnapIntersections(TCAD_Entity& Self, const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                          const TEntityProjection& Projection);

}  // namespace zeth::cad

// Rational B-spline curves turned into polylines, and the cubic spline through given fit points.
// A curve with fit points is flattened piece by piece as cubic Bezier segments between its fit
// points (Boehm's conversion, de Casteljau halving); a curve without them by evaluating the
// rational basis and halving the parameter range. Both halvings stop at a fixed depth and at
// non-finite points, so a tolerance of 0 or a damaged curve ends with a bounded point list.
#pragma once

#include <vector>

#include "cad/CADKit.h"
#include "cad/Geometry.h"

namespace zeth::cad {

// The weighted control points of a curve.
class TNurbsControlList {
  public:
    void SetPoints(const TPointList4D& Points) { FItems = Points; }
    // Leaves P untouched for an index outside the list.
    void GetPoint(int32_t Index, TPoint4D& P) const;
    void Clear() { FItems.clear(); }
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

  private:
    TPointList4D FItems;
};

// The knot vector of a curve, non-decreasing.
class TNurbsKnotList {
  public:
    void SetKnots(const TDoubleArray& Knots);
    // 0 for an index outside the list.
    double GetKnot(int32_t Index) const;
    const TDoubleArray& Items() const { return FItems; }
    // The knots do not decrease anywhere (a damaged vector may).
    bool Ascending() const { return FAscending; }
    void Clear() { FItems.clear(); }
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

  private:
    TDoubleArray FItems;
    bool FAscending = true;
};

// A curve while it is flattened.
class TNurbs {
  public:
    int32_t Order = 4;  // degree + 1
    TNurbsControlList ControlList;
    TNurbsKnotList KnotList;

    void SetOrder(int32_t AOrder) { Order = AOrder; }
    // The basis value of control point I for degree P at X. Both factors of a level use the span
    // u(I)..u(I+P+1), so the values need not sum to 1; Evaluate divides by their weighted sum.
    double Basis(int32_t I, int32_t P, double X) const;
    // The rational curve point at X; the zero point where every basis vanishes (the last knot).
    TPoint3D Evaluate(double X) const;
    // Samples from the first knot to the last knot minus Tolerance, halving the parameter range
    // while a midpoint lies farther than Tolerance from its chord.
    void SamplePoints(TPointList& Points, double Tolerance) const;
    // Appends the polyline of the whole curve: through the fit points when there are two or more,
    // else sampled with tolerance 0.001.
    void CurvePoints(const TPointList& FitPoints, TPoint3DList& Out, double Tolerance) const;

  private:
    // Knot interval i of the cubic pieces; 0 outside 0..Last.
    double Delta(int32_t i, int32_t Last) const;
    void Bisect(const TPoint3D& A, const TPoint3D& B, double ta, double tb, double Tolerance, int32_t Depth,
                TPointList& Points) const;
};

// De Casteljau halving of the cubic Bezier P0..P3: appends the inner points, not P0 or P3.
void SubdivideBezier(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                     double Tolerance, TPoint3DList& Out);

// Flattens a curve of the given degree into Out (the spline entity passes its own degree, the
// leader 3, both with tolerance 0.001).
void NurbsCurvePoints(const TPointList& FitPoints, const TPointList4D& ControlPoints, const TDoubleArray& Knots,
                      TPoint3DList& Out, double Tolerance, int32_t Degree);

// The control points of the cubic spline through the fit points x(0)..x(L) over the knots, with
// the given end tangents: d(0)..d(L) are written to indices 1..L+1 of ControlPoints (grown to L+3
// entries when shorter; weights and the outer entries stay as the caller set them), and Result is
// a copy. Raises EMathError when the system has no unique solution; ControlPoints is then
// unchanged.
void SplineInterpolate(TPointList4D& ControlPoints, const TPointList& FitPoints, const TDoubleArray& Knots,
                       const TPoint3D& StartTangent, const TPoint3D& EndTangent, TPointList4D& Result);

}  // namespace zeth::cad

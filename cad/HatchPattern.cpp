#include "cad/HatchPattern.h"

#include <algorithm>
#include <cmath>

#include "cad/Intersections.h"

namespace zeth::cad {

namespace {

// The dash items one span draws at most.
constexpr int32_t kMaxDashItems = 1000;
// Length of the piece that gives a pattern line its direction (the line itself is infinite).
constexpr double kDirectionLength = 100.0;

// The last loop whose flags have Bit; loop 0 when none has.
size_t LastLoopWith(const std::vector<int32_t>& PathFlags, int32_t Bit) {
    for (size_t i = PathFlags.size(); i-- > 0;)
        if ((PathFlags[i] & Bit) != 0) return i;
    return 0;
}

int32_t FlagsOf(const std::vector<int32_t>& PathFlags, size_t i) { return i < PathFlags.size() ? PathFlags[i] : 0; }

bool TakesPart(uint8_t Style, int32_t Flags) {
    switch (Style) {
        case kHatchStyleOuter: return (Flags & (bpExternal | bpOutermost)) != 0;
        case kHatchStyleIgnore: return (Flags & bpExternal) != 0;
        default: return true;
    }
}

// One pattern line: its grid point S, its direction, the outline and the dash items.
struct TPatternLine {
    TPoint3D S;
    TPoint3D Dir;
    const TPointList& Outline;
    const std::vector<double>& Dashes;
    double Period;
    THatchPatternSink& Sink;

    TPoint3D At(double t) const { return VectorAdd(S, VectorScale(Dir, t)); }

    // The periodic dash items from S on, clipped to the span A-B.
    void Dashed(const TPoint3D& A, const TPoint3D& B) const {
        double t0 = VectorDot(VectorSub(A, S), Dir);
        double t1 = VectorDot(VectorSub(B, S), Dir);
        if (t0 > t1) std::swap(t0, t1);
        double Pos = std::floor(t0 / Period) * Period;
        const size_t n = Dashes.size();
        int32_t Drawn = 0;
        for (size_t i = 0; Pos < t1 && Drawn < kMaxDashItems; ++i) {
            const double Item = Dashes[i % n];
            const double End = Pos + std::fabs(Item);
            if (Item > 0.0) {
                const double a = std::max(Pos, t0), b = std::min(End, t1);
                if (b > a) Sink.AddDash(At(a), At(b));
            } else if (Item == 0.0 && Pos >= t0) {
                Sink.AddDot(At(Pos));
            }
            if (End > t0) ++Drawn;
            Pos = End;
        }
    }

    void Span(const TPoint3D& A, const TPoint3D& B) const {
        if (Dashes.empty())
            Sink.AddDash(B, A);
        else
            Dashed(A, B);
    }

    // The crossings of the line with the loops, ordered along it, drawn span by span.
    void Draw(TPointList Points) const {
        std::stable_sort(Points.begin(), Points.end(), [](const TPoint3D& a, const TPoint3D& b) {
            return a.X != b.X ? a.X > b.X : a.Y > b.Y;
        });
        Points.erase(std::unique(Points.begin(), Points.end(),
                                 [](const TPoint3D& a, const TPoint3D& b) { return PointsEqual(a, b, kPointEpsilon); }),
                     Points.end());
        if (Points.size() == 1) {
            Sink.AddDash(Points[0], Points[0]);
        } else if (Points.size() == 2) {
            Span(Points[0], Points[1]);
        } else {
            for (size_t i = 0; i + 1 < Points.size(); ++i)
                if (PointInPolygon(MidPoint(Points[i], Points[i + 1]), Outline)) Span(Points[i], Points[i + 1]);
        }
    }
};

}  // namespace

TPointList HatchOutline(const std::vector<TPointList>& Loops, const std::vector<int32_t>& PathFlags, uint8_t Style) {
    TPointList Outline;
    if (Loops.empty()) return Outline;
    const auto Append = [&](size_t i) { Outline.insert(Outline.end(), Loops[i].begin(), Loops[i].end()); };
    if (Style == kHatchStyleOuter || Style == kHatchStyleIgnore) {
        const size_t External = std::min(LastLoopWith(PathFlags, bpExternal), Loops.size() - 1);
        Append(External);
        if (Style == kHatchStyleOuter) {
            const size_t Outermost = std::min(LastLoopWith(PathFlags, bpOutermost), Loops.size() - 1);
            if (Outermost != External) Append(Outermost);
        }
        return Outline;
    }
    for (size_t i = 0; i < Loops.size(); ++i) Append(i);
    // Back through the loops, so the outline returns to where it started.
    for (size_t i = Loops.size() - 1; Loops.size() > 1 && i-- > 0;)
        if (!Loops[i].empty()) Outline.push_back(Loops[i].back());
    return Outline;
}

std::vector<std::vector<TPointList>> SolidFillPolygons(const std::vector<TPointList>& Loops,
                                                       const std::vector<int32_t>& PathFlags, uint8_t Style) {
    std::vector<std::vector<TPointList>> Polygons;
    for (size_t i = 0; i < Loops.size(); ++i) {
        const int32_t Flags = FlagsOf(PathFlags, i);
        if (!TakesPart(Style, Flags) || Loops[i].empty()) continue;
        if (Polygons.empty() || (Flags & bpExternal) != 0 || Flags == bpPolyline) Polygons.emplace_back();
        Polygons.back().push_back(Loops[i]);
    }
    return Polygons;
}

void BuildHatchPattern(const std::vector<TPointList>& Loops, const TPointList& Outline,
                       const THatchpatterndata& Definition, THatchPatternSink& Sink) {
    if (Outline.empty()) return;
    double Period = 0.0;
    for (const double d : Definition.Dashes) Period += std::fabs(d);
    if (!Definition.Dashes.empty() && !(Period > 0.0 && std::isfinite(Period))) return;
    const TPoint3D Dir{std::cos(Definition.Angle), std::sin(Definition.Angle), 0.0};
    const TPoint3D V{Definition.OffsetX, Definition.OffsetY, 0.0};
    // The distance between neighbouring lines; 0 for an offset of 0 or one along the lines.
    const double Across = Cross2D(Dir, V);
    if (!(std::fabs(Across) > 1e-12) || !std::isfinite(Across)) return;
    // The pattern lies in the plane of the loops.
    const TPoint3D Base{Definition.BaseX, Definition.BaseY, Outline.front().Z};
    // Line k runs through Base + k * V; an outline point lies on line Cross2D(Dir, Q - Base) / Across.
    double kMin = INFINITY, kMax = -INFINITY;
    for (const TPoint3D& Q : Outline) {
        const double k = Cross2D(Dir, VectorSub(Q, Base)) / Across;
        kMin = std::min(kMin, k);
        kMax = std::max(kMax, k);
    }
    if (!std::isfinite(kMin) || !std::isfinite(kMax)) return;
    const double Count = std::floor(kMax - kMin);
    if (Count >= kMaxHatchLines) return;
    const double First = std::floor(kMin);
    TPoint3DList Crossings;
    for (int32_t j = 1; j <= static_cast<int32_t>(Count) + 1; ++j) {
        const TPoint3D S = VectorAdd(Base, VectorScale(V, First + j));
        const TPoint3D Ahead = VectorAdd(S, VectorScale(Dir, kDirectionLength));
        TPointList Points;
        for (const TPointList& Loop : Loops) {
            LinePolygonPoints(S, Ahead, Loop, Crossings);
            Points.insert(Points.end(), Crossings.Items().begin(), Crossings.Items().begin() + Crossings.Count());
        }
        TPatternLine{S, Dir, Outline, Definition.Dashes, Period, Sink}.Draw(std::move(Points));
    }
}

}  // namespace zeth::cad

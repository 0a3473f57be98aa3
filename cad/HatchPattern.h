// The geometry of hatches: the outline a hatch style makes of its loop polygons, the loops a solid
// fill tessellates as polygons of their own, and the pattern lines of one pattern-line definition
// clipped to the loops. Pattern lines form a grid: line k runs through Base + k * Offset at the
// definition's angle, and its dashes repeat with the period of the dash items from that grid
// point on, so every line of a definition carries its dashes in the same phase.
#pragma once

#include <cstdint>
#include <vector>

#include "cad/Geometry.h"

namespace zeth::cad {

// One pattern-line definition of a hatch pattern.
struct THatchpatterndata {
    double Angle = 0.0;  // radians
    double BaseX = 0.0;
    double BaseY = 0.0;
    double OffsetX = 0.0;  // from one line to the next
    double OffsetY = 0.0;
    // > 0 a dash of that length, < 0 a gap, 0 a dot; none: solid lines.
    std::vector<double> Dashes;
    friend bool operator==(const THatchpatterndata&, const THatchpatterndata&) = default;
};

// Hatch styles: which loops take part.
constexpr uint8_t kHatchStyleNormal = 0;  // every loop
constexpr uint8_t kHatchStyleOuter = 1;   // external and outermost loops
constexpr uint8_t kHatchStyleIgnore = 2;  // the external loop only

// Boundary-path flags of a loop.
constexpr int32_t bpExternal = 1;
constexpr int32_t bpPolyline = 2;
constexpr int32_t bpOutermost = 16;

// A pattern definition makes no lines when more than this many would cross the outline.
constexpr int32_t kMaxHatchLines = 1000;

// Receives the generated pattern.
class THatchPatternSink {
  public:
    virtual ~THatchPatternSink() = default;
    virtual void AddDash(const TPoint3D& A, const TPoint3D& B) = 0;
    virtual void AddDot(const TPoint3D& P) = 0;
};

// The polygon whose inside the pattern fills: every loop for the normal style, returning through
// the loops' last points; the last external loop and the last outermost loop for the outer style;
// the last external loop for the ignore style (loop 0 where no loop carries the flag).
TPointList HatchOutline(const std::vector<TPointList>& Loops, const std::vector<int32_t>& PathFlags, uint8_t Style);

// The loops a solid fill covers, grouped into polygons: a polygon starts at the first chosen loop
// and at every loop that is external or a plain polyline path; within a polygon the odd winding
// rule leaves nested loops empty.
std::vector<std::vector<TPointList>> SolidFillPolygons(const std::vector<TPointList>& Loops,
                                                       const std::vector<int32_t>& PathFlags, uint8_t Style);

// The dashes and dots of one definition inside the outline. Crossings are taken with every loop,
// and a span between two crossings counts when its midpoint lies inside Outline (even-odd). A
// definition whose offset is 0 or runs along its lines, whose dash items are all 0, or that needs
// kMaxHatchLines lines or more makes nothing; one span draws at most 1000 dash items.
void BuildHatchPattern(const std::vector<TPointList>& Loops, const TPointList& Outline,
                       const THatchpatterndata& Definition, THatchPatternSink& Sink);

}  // namespace zeth::cad

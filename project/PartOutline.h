// The shapes of the parts' cross-sections as closed polygons, and their area and centroid for
// the lever arms. Coordinates in mm; X points away from the wall, Y runs along the section.
#pragma once

#include <cstdint>
#include <vector>

namespace zeth {

struct TOutlinePoint {
    double X = 0.0;
    double Y = 0.0;
};

using TOutline = std::vector<TOutlinePoint>;

// Area (mm²) and x coordinate of the centroid (mm) of a closed polygon.
struct TSectionValues {
    double Area = 0.0;
    double CentroidX = 0.0;
};

// Shoelace sums over the polygon closed from the last point back to the first. A polygon
// without positive area has centroid 0.
TSectionValues SectionValues(const TOutline& Outline);

// The smallest whole millimetre strictly above Limit when V does not lie above it, else V;
// at most the largest integer, and V itself for a limit that is no number.
int32_t EnsureAbove(int32_t V, double Limit);

// V limited to the range of a 32-bit integer (sums and differences of stored dimensions).
int32_t SaturatedInt(int64_t V);

// Wall bracket: L types 1, 2 and U types 3, 4 have an outline; all others none.
TOutline WandhalterOutline(int BracketType, double A, double C, double T);

// Support profile: T, PI, cap and hollow sections (types 1-2, 3-4, 5-6, 7-8); none for 0.
// A hollow section is traced outside anticlockwise, then inside clockwise, so that the area
// the polygon sums give is that of its walls alone.
TOutline UnterkonstruktionOutline(int ProfileType, double A, double B, double C, double E, double T);

// Rail: type 1 is the agraffe profile; type 0 has no outline.
struct TSchieneDimensions {
    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0, T = 0;
};
TOutline SchieneOutline(int RailType, const TSchieneDimensions& d);

}  // namespace zeth

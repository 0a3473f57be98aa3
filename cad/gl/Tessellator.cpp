/*
 * Cuts contours into triangles with GLU's tessellator, collecting what it emits instead of drawing
 * it, and sums the area of the result. TessellateTriangles hands one TTriangles record to GLU as
 * polygon data, so the vertex and combine callbacks both reach it. Input points and crossing
 * points stay in its deque until tessellation ends, and the emitted points go to Out in triangle
 * order. TrianglesArea reads that flat list three points at a time.
 */
#include "cad/gl/Tessellator.h"

#include <GL/glu.h>

#include <array>
#include <cmath>
#include <deque>

#include "cad/Geometry.h"

namespace zeth::cad {

namespace {

struct TTriangles {
    std::deque<std::array<GLdouble, 3>> Vertices;  // stable addresses for the tessellator
    std::vector<TPoint3D> Out;
};

void GLAPIENTRY OnBegin(GLenum) {}
void GLAPIENTRY OnEnd() {}
void GLAPIENTRY OnError(GLenum) {}
// Asking for edge flags makes the tessellator hand out separate triangles only.
void GLAPIENTRY OnEdgeFlag(GLboolean) {}
void GLAPIENTRY OnVertex(void* Vertex, void* Data) {
    const auto* V = static_cast<const GLdouble*>(Vertex);
    static_cast<TTriangles*>(Data)->Out.push_back({V[0], V[1], V[2]});
}
// Each new point where edges cross is copied into the deque, whose elements keep their addresses
// as it grows. GLU gets that address and later passes it back to OnVertex.
void GLAPIENTRY OnCombine(GLdouble Coords[3], void* /*VertexData*/[4], GLfloat /*Weight*/[4], void** Out, void* Data) {
    auto* T = static_cast<TTriangles*>(Data);
    T->Vertices.push_back({Coords[0], Coords[1], Coords[2]});
    *Out = T->Vertices.back().data();
}

// The rule's numeric value indexes this table, so it must lie from 0 to 4 in the listed order.
GLenum WindingOf(TWindingRule Rule) {
    constexpr GLenum Rules[] = {GLU_TESS_WINDING_ODD, GLU_TESS_WINDING_NONZERO, GLU_TESS_WINDING_POSITIVE,
                                GLU_TESS_WINDING_NEGATIVE, GLU_TESS_WINDING_ABS_GEQ_TWO};
    return Rules[static_cast<size_t>(Rule)];
}

using TCallback = void(GLAPIENTRY*)();

}  // namespace

std::vector<TPoint3D> TessellateTriangles(const std::vector<TPointList>& Contours, TWindingRule Rule,
                                          const TPoint3D& Normal) {
    GLUtesselator* Tess = gluNewTess();
    if (Tess == nullptr) return {};
    TTriangles Data;
    gluTessCallback(Tess, GLU_TESS_BEGIN, reinterpret_cast<TCallback>(&OnBegin));
    gluTessCallback(Tess, GLU_TESS_END, reinterpret_cast<TCallback>(&OnEnd));
    gluTessCallback(Tess, GLU_TESS_ERROR, reinterpret_cast<TCallback>(&OnError));
    gluTessCallback(Tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<TCallback>(&OnEdgeFlag));
    gluTessCallback(Tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TCallback>(&OnVertex));
    gluTessCallback(Tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TCallback>(&OnCombine));
    gluTessProperty(Tess, GLU_TESS_WINDING_RULE, WindingOf(Rule));
    gluTessNormal(Tess, Normal.X, Normal.Y, Normal.Z);
    gluTessBeginPolygon(Tess, &Data);
    for (const TPointList& Contour : Contours) {
        gluTessBeginContour(Tess);
        for (const TPoint3D& P : Contour) {
            Data.Vertices.push_back({P.X, P.Y, P.Z});
            GLdouble* V = Data.Vertices.back().data();
            // The same address is given as location and as vertex data, so OnVertex reads the
            // coordinates straight from it.
            gluTessVertex(Tess, V, V);
        }
        gluTessEndContour(Tess);
    }
    gluTessEndPolygon(Tess);
    gluDeleteTess(Tess);
    // Drops a partial trailing triangle: seven points become six.
    Data.Out.resize(Data.Out.size() / 3 * 3);
    return std::move(Data.Out);
}

double TrianglesArea(const std::vector<TPoint3D>& Triangles, const TPoint3D& Normal) {
    const TPoint3D N = VectorNormalize(Normal);
    double Area = 0.0;
    for (size_t i = 0; i + 2 < Triangles.size(); i += 3) {
        const TPoint3D C =
            VectorCross(VectorSub(Triangles[i + 1], Triangles[i]), VectorSub(Triangles[i + 2], Triangles[i]));
        // Half the cross product's length along the unit normal is the projected area, and fabs
        // ignores winding. Example: (0,0,0), (2,0,0), (0,2,0) with normal (0,0,5) give cross
        // (0,0,4) and area 2.
        Area += std::fabs(VectorDot(C, N)) / 2.0;
    }
    return Area;
}

}  // namespace zeth::cad

/*
 * Tests heavy polylines, polygon meshes and polyface meshes built from TVertexList data. The
 * checks cover which points a polyline keeps under its spline-fit and curve-fit flags, where it
 * offers midpoint snaps, and how a thick outline becomes walls and caps. They also cover how a
 * mesh grid turns into row and column strips, and how polyface face records become triangles. Fill
 * builds the vertex lists, and Make creates entities through the list's type-code factory.
 * Entities added to List() are seen by Doc.Objects() snapping, while directly constructed ones are
 * only drawn or queried on their own.
 */
#include <gtest/gtest.h>

#include "cad/MeshEntities.h"
#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

// Vertices at the given places with the given vertex flags and bulges.
void Fill(TVertexList& List, const TPointList& Places, const std::vector<int32_t>& Flags = {},
          const std::vector<double>& Bulges = {}) {
    // Flags and Bulges may be shorter than Places or empty; vertices past their end keep their
    // default flags and bulge.
    for (size_t i = 0; i < Places.size(); ++i) {
        TTKVertex* V = List.AddNew();
        V->Position = Places[i];
        if (i < Flags.size()) V->Flags() = Flags[i];
        if (i < Bulges.size()) V->Bulge() = Bulges[i];
    }
}

template <class T>
T* Make(TCAD_EntityList& List, uint8_t Code) {
    // The cast gives nullptr when the code yields an entity of another class, so callers get no
    // object of the wrong type.
    return dynamic_cast<T*>(List.CreateByCode(Code));
}

// The first and last vertices carry vfFrameControl. With a fit flag set, those two make up
// FramePoints. The open spline and curve fits keep all four places in Points, the closed spline
// fit keeps only the two unflagged ones, and flag 0 keeps all four with no frame.
TEST_F(DrawingTest, HeavyPolylineDrawsItsFitVerticesAndKeepsTheFrame) {
    TVertexList V;
    Fill(V, {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}, {vfFrameControl, 0, 0, vfFrameControl});
    struct Case {
        uint8_t Flag;
        TPointList Points;
        size_t Frame;
    } Cases[] = {
        {pfSplineFit, {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}, 2},
        {pfSplineFit | pfClosed, {{1, 1, 0}, {2, 1, 0}}, 2},
        {pfCurveFit, {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}, 2},
        {0, {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}, 0},
    };
    for (const Case& c : Cases) {
        // Every case builds a new polyline from the same unchanged vertex list.
        TPolyline_ P(TEntitySettings{}, kOrigin, V, 0, 0, c.Flag);
        EXPECT_EQ(P.Points(), c.Points) << int(c.Flag);
        EXPECT_EQ(P.FramePoints().size(), c.Frame) << int(c.Flag);
    }
}

TEST_F(DrawingTest, HeavyPolylineSnapsAtVerticesAndStraightMidpointsOnly) {
    auto* P = Make<TPolyline_>(List(), etPolyline);
    TVertexList V;
    // The bulge of 0.5 sits on the middle vertex, so it shapes the segment from (0, 0) to (0, 40).
    Fill(V, {{-40, 0, 0}, {0, 0, 0}, {0, 40, 0}}, {}, {0.0, 0.5, 0.0});
    P->SetVertices(V);
    Doc.Globals().SetOSMode(osMidPoint);
    TSnapResult R;
    Doc.Objects().SnapObjects(Px(-20, 1), Projection(), false, R);
    // The straight first segment from (-40, 0) to (0, 0) offers its midpoint (-20, 0).
    EXPECT_EQ(R.Point, (TPoint3D{-20, 0, 0}));
    // The bulged segment is drawn straight but offers no midpoint.
    R = TSnapResult();
    Doc.Objects().SnapObjects(Px(1, 20), Projection(), false, R);
    EXPECT_NE(R.Point, (TPoint3D{0, 20, 0}));
    TRecordingRenderContext RC;
    P->BuildList(RC, false);
    ASSERT_EQ(RC.Primitives.size(), 1u);
    // The bulge is not expanded into an arc when drawn: one strip through the three stored
    // vertices.
    EXPECT_EQ(RC.Primitives[0].Vertices.size(), 3u);
    // One vertex: no snap, never picked.
    TVertexList One;
    Fill(One, {{5, 5, 0}});
    P->SetVertices(One);
    R = TSnapResult();
    Doc.Objects().SnapObjects(Px(5, 5), Projection(), false, R);
    EXPECT_TRUE(R.Candidates.empty());
    // With a single vertex there is no segment to snap to or hit.
    EXPECT_FALSE(P->PointInside(Px(5, 5), Projection()));
}

TEST_F(DrawingTest, ThickClosedPolylineDrawsWallsTwiceAndBothCaps) {
    TVertexList V;
    Fill(V, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    auto* P = Make<TPolyline_>(List(), etPolyline);
    P->SetVertices(V);
    // Thickness 10 extrudes each outline segment into a wall 10 units high.
    P->SetThickness(10);
    P->SetFlags(efFilled | efThicknessWalls | efShadedWalls);
    TRecordingRenderContext RC;
    P->BuildList(RC, false);  // not flagged closed, and its first and last points differ: open
    int32_t Quads = 0, Fills = 0;
    for (const auto& Prim : RC.Primitives) {
        if (Prim.Source == "TessPolygon") ++Fills;
        if (Prim.Mode == TPrimitive::Quads) {
            ++Quads;
            // The open square has three segments, and each wall quad has four corners, so 3 × 4 =
            // 12 vertices.
            EXPECT_EQ(Prim.Vertices.size(), 12u);  // three walls of an open outline
        }
    }
    EXPECT_EQ(Quads, 2);  // front and back batch
    EXPECT_EQ(Fills, 0);  // open: walls only
    P->SetPolylineFlag(pfClosed);
    RC.ClearRecording();
    P->BuildList(RC, false);
    Quads = Fills = 0;
    for (const auto& Prim : RC.Primitives) {
        if (Prim.Source == "TessPolygon") ++Fills;
        if (Prim.Mode == TPrimitive::Quads) {
            ++Quads;
            // Closing adds the segment from (0, 10) back to (0, 0): 4 walls × 4 corners = 16
            // vertices.
            EXPECT_EQ(Prim.Vertices.size(), 16u);  // four walls, the closing one included
        }
    }
    EXPECT_EQ(Quads, 2);
    EXPECT_EQ(Fills, 4);  // two caps, each facing both ways
}

TEST_F(DrawingTest, PolygonMeshDrawsRowAndColumnStrips) {
    TVertexList V;
    TPointList Grid;
    for (int m = 0; m < 3; ++m)
        for (int n = 0; n < 4; ++n) Grid.push_back({double(n), double(m), 0});
    Fill(V, Grid);
    struct Case {
        uint8_t Flag;
        size_t RowLength, ColumnLength;
    } Cases[] = {{0, 4, 3}, {pfClosed | pfClosedN, 5, 4}};
    for (const Case& c : Cases) {
        TPolygon_mesh_ Mesh(TEntitySettings{}, kOrigin, V, 0, 0, c.Flag, 3, 4, 0, 0, 0);
        TRecordingRenderContext RC;
        Mesh.BuildList(RC, false);
        ASSERT_EQ(RC.Primitives.size(), 7u) << int(c.Flag);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(RC.Primitives[i].Vertices.size(), c.RowLength);
        for (size_t i = 3; i < 7; ++i) EXPECT_EQ(RC.Primitives[i].Vertices.size(), c.ColumnLength);
        // The first column strip takes every fourth vertex, so its second point is vertex 4 at (0,
        // 1, 0).
        EXPECT_EQ(RC.Primitives[3].Vertices[1], (TPoint3D{0, 1, 0}));
    }
    // A grid larger than the stored vertices draws what there is.
    TPolygon_mesh_ Short(TEntitySettings{}, kOrigin, V, 0, 0, 0, 4, 4, 0, 0, 0);
    TRecordingRenderContext RC;
    Short.BuildList(RC, false);
    EXPECT_EQ(RC.Primitives.size(), 7u);  // the fourth row has no points
}

TEST_F(DrawingTest, PolyfaceMeshDrawsValidFacesAsTriangles) {
    TVertexList V;
    // The first four vertices are positions; the last three hold face records in their Integers.
    Fill(V, {{0, 0, 0}, {40, 0, 0}, {40, 40, 0}, {0, 40, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    const int32_t Faces[3][4] = {{0, 1, 2, 3}, {0, 1, 3, 4}, {0, 0, 2, 3}};  // flags, then 1-based numbers
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 4; ++k) V.GetVertex(4 + j)->Integers[k] = Faces[j][k];
    auto* Mesh = dynamic_cast<TPolyface_mesh_*>(
        List().Add(std::make_unique<TPolyface_mesh_>(TEntitySettings{}, V, 0, 0, 0, 4, 3)));
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(Mesh->Points().size(), 4u);
    ASSERT_EQ(Mesh->Faces().size(), 3u);
    TRecordingRenderContext RC;
    Mesh->BuildList(RC, false);
    // The faces {1, 2, 3} and {1, 3, 4} are drawn; {0, 2, 3} holds a 0 and is left out. Both drawn
    // faces run counter-clockwise in the XY plane, so their normals are +Z.
    ASSERT_EQ(RC.Primitives.size(), 2u);  // the face with a 0 is left out
    for (const auto& Prim : RC.Primitives) {
        EXPECT_EQ(Prim.Mode, TPrimitive::Triangles);
        EXPECT_EQ(Prim.Vertices.size(), 3u);
        EXPECT_EQ(Prim.Normals.front(), kZAxis);
    }
    // Extents hold the positions only, not the face records.
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    ASSERT_TRUE(Mesh->GetExtents(Max, Min));
    EXPECT_EQ(Max, (TPoint3D{40, 40, 0}));
    // (30, 10) lies in the triangle (0, 0), (40, 0), (40, 40), where x is at least y.
    EXPECT_TRUE(Mesh->PointInside(Px(30, 10), Projection()));
    // The small window around the corner (40, 40) crosses the mesh, while the window from (50, 50)
    // to (60, 60) lies clear of it.
    EXPECT_TRUE(Mesh->Crossing(Projection(), Px(38, 38), Px(42, 42)));
    EXPECT_FALSE(Mesh->Crossing(Projection(), Px(50, 50), Px(60, 60)));
}

}  // namespace
}  // namespace zeth::cad

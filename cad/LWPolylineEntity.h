// The light-weight polyline: planar vertices in its object system with one bulge per vertex (the
// arc to the next vertex), an elevation, a closed flag and an optional thickness that extrudes it
// into a prism. All drawing, extents and hit tests work on the derived outline: the vertices with
// every bulge arc replaced by its points, rebuilt on every change.
//
// Drawn with a thickness: walls (edge lines, or shaded faces with draw flag 4) and, for a closed
// outline, caps (bottom filled with draw flag 2, top with draw flag 1, as outlines otherwise or in
// wire frame). Flat: a line strip, or a filled polygon when closed and draw flag 1 or 2 is set.
#pragma once

#include <memory>

#include "cad/EntityList.h"
#include "objectstore/NumberLists.h"

namespace zeth::cad {

class TLWPolyline_ : public TCAD_Entity {
  public:
    // Bulges may be shorter than the vertices (missing ones are 0) or empty.
    TLWPolyline_(const TEntitySettings& Settings, const TPointList& Vertices, const TBulgelist& Bulges,
                 double Elevation, double ConstantWidth, int32_t PolylineFlag);

    int32_t PolylineFlag() const { return FPolylineFlag; }
    bool Closed() const { return (FPolylineFlag & 1) != 0; }
    double Elevation() const { return FElevation; }
    double ConstantWidth() const { return FConstantWidth; }
    const TPointList& Vertices() const { return FVertices; }
    const TBulgelist& Bulges() const { return FBulges; }
    const TPointList& Outline() const { return FOutline; }
    const TDoubleList* StartWidths() const { return FStartWidths.get(); }
    const TDoubleList* EndWidths() const { return FEndWidths.get(); }

    // A changed value is stored, then Changed and OnChange.
    void SetElevation(double Value);
    void SetConstantWidth(double Value);
    void SetPolylineFlag(int32_t Value);
    // The outline from the vertices, bulges and closed flag; left as it is without vertices.
    void RebuildOutline();

    void Changed(const void* Sender) override;
    void BuildObjectCoords() override;
    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;
    bool LineTypeOutline(TLineTypeOutline& Outline) override;
    int32_t IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                             const TEntityProjection& Projection) override;

  private:
    // The outline counts as closed: the flag, or first and last point equal in X and Y.
    bool OutlineClosed() const;
    void DrawCap(TRenderContext& RC, double Z, bool Filled, bool TopCap);

    int32_t FPolylineFlag;
    double FElevation;
    double FConstantWidth;
    TPointList FVertices;
    std::unique_ptr<TDoubleList> FStartWidths;
    std::unique_ptr<TDoubleList> FEndWidths;
    TBulgelist FBulges;
    TPointList FOutline;
};

// A polyline made with the drawing's current colour, layer and line type.
TLWPolyline_* AddLWPolyline(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale,
                            const TPoint3D& Extrusion, double Thickness, const TPointList& Vertices,
                            const TBulgelist& Bulges, double Elevation, double ConstantWidth, int32_t PolylineFlag);

inline const bool kLWPolylineRegistered = TEntityFactory::Register(etLWPolyline, [](const TEntitySettings& S) {
    return std::make_unique<TLWPolyline_>(S, TPointList{}, TBulgelist{}, 0.0, 0.0, 0);
});

}  // namespace zeth::cad

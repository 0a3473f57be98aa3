/*
 * Draws and hit-tests a paper-space viewport entity: a frame of Width by Height around Center, or
 * a clip boundary entity found by handle, through which the document's model objects are shown
 * under the viewport's own view matrix. Render first fills a stencil mask with the boundary's
 * outline or the frame rectangle, then draws the objects where the mask holds 1. A file-wide depth
 * counter makes viewports met while drawing the model skip themselves. Object coordinates are a
 * translation to Center, so outlines and frame corners are given relative to it.
 */
#include "cad/ViewportEntity.h"

#include <cmath>

#include "cad/CircleEntity.h"
#include "cad/Drawing.h"
#include "cad/FaceEntity.h"
#include "cad/Geometry.h"
#include "cad/LWPolylineEntity.h"
#include "cad/ObjectTree.h"
#include "cad/ScreenTests.h"
#include "cad/SplineEntity.h"
#include "cad/PaperSpaces.h"
#include "cad/Tables.h"

namespace zeth::cad {

namespace {

// How many viewports are drawing the model right now (drawing runs on one thread).
int32_t gDrawingDepth = 0;

// Every pixel drawn next writes 1 into the stencil, wherever it lies in depth; the depth test is
// off so earlier depth values cannot hide parts of the mask.
void MaskSetup(TRenderContext& RC) {
    RC.StencilFunc(TCompareFunc::Always, 1, 1);
    RC.StencilOp(TStencilOp::Replace, TStencilOp::Replace, TStencilOp::Replace);
    RC.Disable(TCapability::DepthTest);
    RC.Color({0, 0, 0, 1});
}

// From here on only pixels inside the mask are drawn.
void MaskDone(TRenderContext& RC) {
    // Keep leaves the mask as it is while the model is drawn through it.
    RC.Enable(TCapability::DepthTest);
    RC.ColorMask(true, true, true, true);
    RC.StencilFunc(TCompareFunc::Equal, 1, 1);
    RC.StencilOp(TStencilOp::Keep, TStencilOp::Keep, TStencilOp::Keep);
}

}  // namespace

TViewport_::TViewport_(const TEntitySettings& Settings, const std::string& AText)
    : TCAD_Entity(FlatSettings(Settings)), Text(AText) {}

// True while some viewport's Render is drawing the model, so a viewport found among those objects
// returns at once instead of recursing.
bool TViewport_::Drawing() { return gDrawingDepth > 0; }

TMatrix4D TViewport_::ViewMatrix() const {
    TMatrix4D M;
    const TPoint3D& D = ViewDirection;
    const TPoint3D X = VectorNormalize(VectorCross(kZAxis, D));
    const TPoint3D Y = VectorNormalize(VectorCross(D, X));
    // A direction of zero length (or along Z) leaves the axes as they are.
    if (!PointsEqual(D, kZAxis, kPointEpsilon) && IsFinitePoint(X) && IsFinitePoint(Y))
        M = AxesMatrix(X, Y, VectorNormalize(D));
    // The steps are composed in this order: axes from the view direction, the target, the view
    // centre, the twist, then the scale.
    M = MatrixMultiply(M, TranslationMatrix(ViewTarget));
    M = MatrixMultiply(M, TranslationMatrix({-ViewCenter.X, -ViewCenter.Y, 0.0}));
    // The twist turns about Center: it is moved to the origin, turned by TwistAngle, and moved
    // back.
    M = MatrixMultiply(M, TranslationMatrix(VectorNegate(Center)));
    M = MatrixMultiply(M, RotationZMatrix(std::cos(TwistAngle), -std::sin(TwistAngle)));
    M = MatrixMultiply(M, TranslationMatrix(Center));
    // A view height of 0 shows no scale of its own.
    const double Scale = ViewHeight != 0.0 && std::isfinite(Height / ViewHeight) ? Height / ViewHeight : 1.0;
    return MatrixMultiply(M, ScaleMatrix({Scale, Scale, Scale}));
}

// The model's objects are searched first, then the paper spaces. The result is null without a
// document or a handle.
TCAD_Entity* TViewport_::BoundaryEntity() const {
    TCAD_Drawing* Doc = Document();
    if (Doc == nullptr || ClipBoundaryHandle.empty()) return nullptr;
    if (TCAD_Entity* E = Doc->Objects().FindEntityByHandle(ClipBoundaryHandle, false)) return E;
    return Doc->PaperSpaces().FindEntityByHandle(ClipBoundaryHandle);
}

// Points are made relative to Center to match the object coordinates. Unknown types give an empty
// list, and Render then falls back to the frame rectangle.
TPointList TViewport_::BoundaryOutline(TCAD_Entity& Boundary) {
    TPointList Points;
    switch (Boundary.TypeCode()) {
        // Rings lie around their centre already, which the viewport's centre stands for.
        case etCircle:
        case etEllipse: return static_cast<TCircle_&>(Boundary).Ring();
        case etLWPolyline: Points = static_cast<TLWPolyline_&>(Boundary).Vertices(); break;
        case et3DFace: {
            const auto& C = static_cast<T3DFace_&>(Boundary).Corners();
            Points.assign(C.begin(), C.end());
            break;
        }
        case etSpline: Points = static_cast<TSpline_&>(Boundary).GetPoints(); break;
        default: return Points;
    }
    for (TPoint3D& P : Points) P = VectorSub(P, Center);
    return Points;
}

// The corners run around the rectangle: Width 40 and Height 20 give (-20,10), (20,10), (20,-10),
// (-20,-10).
TPointList TViewport_::FrameCorners() const {
    const double w = Width / 2.0, h = Height / 2.0;
    return {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}};
}

void TViewport_::Render(TRenderContext& RC, bool RenderSelf, bool Selected) {
    // A Status of 1 draws nothing at all.
    if (Status == 1 || Drawing()) return;
    TCAD_Entity::Render(RC, RenderSelf, Selected);
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    // With colour writes off the mask only reaches the stencil. The clear removes masks left by
    // earlier viewports.
    RC.ColorMask(false, false, false, false);
    RC.Enable(TCapability::StencilTest);
    RC.Clear(cbStencil);
    TPointList Outline;
    if (TCAD_Entity* Boundary = BoundaryEntity()) Outline = BoundaryOutline(*Boundary);
    MaskSetup(RC);
    if (Outline.size() >= 3) {
        // The normal comes from the first three outline points, and each side gets its own pass so
        // the mask is filled from either side.
        const TPoint3D N = VectorNormalize(VectorCross(VectorNormalize(VectorSub(Outline[1], Outline[0])),
                                                       VectorNormalize(VectorSub(Outline[2], Outline[0]))));
        // The closed outline as a node list, masked from both sides.
        TGLPolyLineNodes Nodes(this);
        for (const TPoint3D& P : Outline) Nodes.AddNode(P);
        Nodes.AddNode(Outline.front());
        Nodes.RenderTesselatedPolygon(RC, N);
        Nodes.RenderTesselatedPolygon(RC, VectorNegate(N));
    } else {
        // No boundary, or one without an outline: the rectangle is the mask.
        Outline.clear();
        RC.Begin(TPrimitive::Quads);
        for (const TPoint3D& P : FrameCorners()) RC.Vertex(P);
        RC.End();
    }
    MaskDone(RC);
    if (TCAD_Drawing* Doc = Document()) {
        RC.PushMatrix();
        RC.MultMatrix(ViewMatrix());
        // TLeave lowers the depth again even if drawing the objects throws.
        ++gDrawingDepth;
        struct TLeave {
            ~TLeave() { --gDrawingDepth; }
        } Leave;
        Doc->Objects().Render(RC, 256, Selected);
        RC.PopMatrix();
    }
    RC.Disable(TCapability::StencilTest);
    // The frame is drawn after the stencil test is off, so its edges are not clipped, and only
    // when the rectangle served as the mask.
    if (Outline.empty()) {
        const TPointList C = FrameCorners();
        for (size_t i = 0; i < C.size(); ++i) {
            RC.Begin(TPrimitive::LineStrip);
            RC.Vertex(C[i]);
            RC.Vertex(C[(i + 1) % C.size()]);
            RC.End();
        }
    }
    RC.PopMatrix();
}

void TViewport_::BuildObjectCoords() {
    TCAD_Entity::BuildObjectCoords();
    // Replaces the base's object coordinates with a plain translation to Center.
    FObjectCoords = std::make_unique<TMatrix4D>(TranslationMatrix(Center));
}

void TViewport_::CalcExtents() {
    // Max and Min start inverted so the boundary's GetExtents can only narrow them. Without a
    // boundary, the frame corners are placed by the object coordinates.
    if (TCAD_Entity* Boundary = BoundaryEntity()) {
        TPoint3D Max{-double(kMaxInt), -double(kMaxInt), -double(kMaxInt)};
        TPoint3D Min{double(kMaxInt), double(kMaxInt), double(kMaxInt)};
        if (Boundary->GetExtents(Max, Min)) {
            ExtendExtents(Max);
            ExtendExtents(Min);
        }
    } else {
        const TMatrix4D& M = GetObjectCoords();
        for (const TPoint3D& P : FrameCorners()) ExtendExtents(TransformPoint(P, M));
    }
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TViewport_::AssignEntity(const TCAD_Entity& Source) {
    TCAD_Entity::AssignEntity(Source);
    // A source that is not a viewport keeps only the base entity's data, and Changed is not
    // called.
    const auto* V = dynamic_cast<const TViewport_*>(&Source);
    if (V == nullptr) return;
    Center = V->Center;
    Width = V->Width;
    Height = V->Height;
    Status = V->Status;
    ClipBoundaryHandle = V->ClipBoundaryHandle;
    ViewTarget = V->ViewTarget;
    ViewDirection = V->ViewDirection;
    TwistAngle = V->TwistAngle;
    ViewHeight = V->ViewHeight;
    ViewCenter = V->ViewCenter;
    Text = V->Text;
    Changed(this);
}

void TViewport_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    // The empty list means the viewport offers no snap points of its own.
    SnapPoints(CursorPixel, Projection, Result, {});
}

bool TViewport_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    // With a handle, only the model's objects are searched. If the boundary is not found the
    // answer is false.
    if (!ClipBoundaryHandle.empty()) {
        TCAD_Drawing* Doc = Document();
        TCAD_Entity* Boundary = Doc ? Doc->Objects().FindEntityByHandle(ClipBoundaryHandle, false) : nullptr;
        return Boundary != nullptr && Boundary->InsideWindow(Projection, Corner1, Corner2);
    }
    std::vector<TPoint> Pixels;
    return ProjectPoints(*this, Projection, FrameCorners(), Pixels) && AllPixelsInRect(Pixels, Corner1, Corner2);
}

bool TViewport_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    std::vector<TPoint> Pixels;
    // Crossing always tests the frame corners, even when a clip boundary exists. It is false when
    // the corners cannot be projected.
    return ProjectPoints(*this, Projection, FrameCorners(), Pixels) && PathTouchesRect(Pixels, true, Corner1, Corner2);
}

}  // namespace zeth::cad

/*
 * Places single-base-point entities by base point and rotation and draws the point as a marker.
 * BuildObjectCoords adds the translation; BuildList turns and scales by a view-dependent size and
 * draws the shape given by PointMode % 32 and the frame given by PointMode / 32; InsideWindow
 * builds a matching outline from the same settings. Position changes go through SetPosition, so
 * the change notification runs.
 */
#include "cad/PointEntity.h"

#include <cmath>

#include "cad/Drawing.h"
#include "cad/Geometry.h"
#include "cad/Globals.h"
#include "cad/ViewBase.h"

namespace zeth::cad {

TPoint_::TPoint_(const TEntitySettings& Settings, TDegrees Rotation, const TPoint3D& Position)
    : TCAD_Entity(Settings), FPosition(Position), FRotation(Rotation) {}

void TPoint_::SetPosition(const TPoint3D& Value) {
    // Moves within kPointEpsilon are ignored, so no change notification fires.
    if (PointsEqual(Value, FPosition, kPointEpsilon)) return;
    FPosition = Value;
    Changed(this);
    DoChange();
}

void TPoint_::SetRotation(TDegrees Value) { ChangeField(FRotation, Value); }

void TPoint_::BuildObjectCoords() {
    // The translation by FPosition is combined with the base matrix, making the base point the
    // object origin; DrawnPlace maps that origin back to world coordinates.
    TCAD_Entity::BuildObjectCoords();
    *FObjectCoords = MatrixMultiply(TranslationMatrix(FPosition), *FObjectCoords);
}

TPoint3D TPoint_::DrawnPlace() { return TransformPoint(kOrigin, GetObjectCoords()); }

void TPoint_::CalcExtents() {
    ExtendExtents(DrawnPlace());
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TPoint_::MarkerSettings(double& Size, int32_t& Mode) const {
    // A point in a line-type cache draws as a size 1, mode 0 dot whatever the header says; without
    // a document both values are 0.
    if (OwnerList() && OwnerList()->ListKind() == lkLineTypeCache) {
        Size = 1.0;
        Mode = 0;
        return;
    }
    TCAD_Drawing* Doc = Document();
    Size = Doc ? Doc->Globals().PointSize() : 0.0;
    Mode = Doc ? static_cast<uint16_t>(Doc->Globals().PointMode()) : 0;
}

void TPoint_::DrawPointShape(TRenderContext& RC, uint8_t Shape) {
    static constexpr double d = 0.707;
    // In marker units: 0 is a one-pixel dot, 2 a plus with arms of 1, 3 a cross with arms along
    // the diagonals, 4 a tick of 0.5 upward; 1 and any other value draw nothing.
    switch (Shape) {
        case 0:
            RC.PointSize(1.0f);
            RC.Begin(TPrimitive::Points);
            RC.Vertex(kOrigin);
            RC.End();
            break;
        case 2:
        case 3: {
            const TPoint3D Plus[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
            const TPoint3D Cross[4] = {{d, d, 0}, {-d, -d, 0}, {-d, d, 0}, {d, -d, 0}};
            RC.Begin(TPrimitive::Lines);
            for (const TPoint3D& P : Shape == 2 ? Plus : Cross) {
                RC.Vertex(kOrigin);
                RC.Vertex(P);
            }
            RC.End();
            break;
        }
        case 4:
            RC.Begin(TPrimitive::Lines);
            RC.Vertex(kOrigin);
            RC.Vertex({0, 0.5, 0});
            RC.End();
            break;
        default: break;
    }
}

void TPoint_::DrawPointFrame(TRenderContext& RC, uint8_t Frame) {
    auto Square = [&] {
        RC.Begin(TPrimitive::LineStrip);
        for (const TPoint3D P : {TPoint3D{-0.5, -0.5, 0}, TPoint3D{0.5, -0.5, 0}, TPoint3D{0.5, 0.5, 0},
                                 TPoint3D{-0.5, 0.5, 0}, TPoint3D{-0.5, -0.5, 0}})
            RC.Vertex(P);
        RC.End();
    };
    auto Circle = [&] {
        RC.Begin(TPrimitive::LineStrip);
        // 65 vertices, with i % 64 making the last one equal the first, so the circle closes
        // without a gap.
        for (int i = 0; i <= 64; ++i) {
            const double a = (i % 64) * kTwoPi / 64.0;
            RC.Vertex({0.5 * std::cos(a), 0.5 * std::sin(a), 0});
        }
        RC.End();
    };
    // Frame 1 is a circle of diameter 1, 2 a unit square, 3 both; any other value draws no frame.
    if (Frame == 1) Circle();
    if (Frame == 2 || Frame == 3) Square();
    if (Frame == 3) Circle();
}

void TPoint_::BuildList(TRenderContext& RC, bool) {
    double S = 0.0;
    int32_t M = 0;
    MarkerSettings(S, M);
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    // The smaller view dimension in drawing units, from the pixels 100 drawing units cover.
    double Smaller = 0.0;
    TCAD_Drawing* Doc = Document();
    if (TCAD_ViewBase* View = Doc ? Doc->View() : nullptr) {
        TPoint A, B;
        if (View->WorldToScreen(kOrigin, nullptr, A) && View->WorldToScreen({100, 100, 0}, nullptr, B)) {
            const double dx = std::abs(double(B.X) - A.X), dy = std::abs(double(B.Y) - A.Y);
            const double W = View->ViewerWidth(), H = View->ViewerHeight();
            // If 100 units cover dx pixels, the view is W*100/dx units wide; e.g. W 800, H 600 and
            // dx = dy = 200 give 400 by 300 units, and Smaller takes 300.
            if (dx > 0 && dy > 0) Smaller = H / dy >= W / dx ? W * (100.0 / dx) : H * (100.0 / dy);
        }
    }
    double Scale = 1.0;
    // PointSize 0 means 5 % of Smaller (15 in the example), a positive size is absolute, a
    // negative one a percentage of Smaller (-10 gives 30); without a usable view the scale is 1.
    if (S == 0.0)
        Scale = Smaller > 0 ? Smaller * 0.05 : 1.0;
    else if (S > 0.0)
        Scale = S;
    else
        Scale = Smaller > 0 ? std::abs(S) / 100.0 * Smaller : 1.0;
    RC.Rotate(TDegrees(-FRotation.Value), 0, 0, 1);
    RC.Scale(Scale, Scale, 1);
    // E.g. mode 98 is shape 2 (a plus) inside frame 3 (square and circle); shapes above 4 draw
    // none.
    if (M % 32 < 5) DrawPointShape(RC, static_cast<uint8_t>(M % 32));
    DrawPointFrame(RC, static_cast<uint8_t>(std::min(M / 32, 255)));
    RC.PopMatrix();
}

void TPoint_::AssignEntity(const TCAD_Entity& Source) {
    TCAD_Entity::AssignEntity(Source);
    if (const auto* P = dynamic_cast<const TPoint_*>(&Source)) {
        FPosition = P->FPosition;
        FRotation = P->FRotation;
        FExtrusion = P->FExtrusion;
    }
    // Changed runs even when Source is not a point, after the base copy.
    Changed(this);
}

void TPoint_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    SnapPoints(CursorPixel, Projection, Result, {{kOrigin, osNode}});
}

bool TPoint_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    TPoint Pixel;
    return ProjectPoint(Projection, ScreenMatrix(Projection), kOrigin, Pixel) && PixelInRect(Pixel, Corner1, Corner2);
}

bool TPoint_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    double S = 0.0;
    int32_t M = 0;
    MarkerSettings(S, M);
    // The four outline points use Size in object units and are turned like BuildList turns the
    // marker; every projected point must lie in the rectangle, and any projection failure fails.
    const int32_t Shape = M % 32;
    if (Shape > 4) return false;
    const TPoint3D O = kOrigin;
    const TPoint3D Square[4] = {{-S / 2, -S / 2, 0}, {S / 2, -S / 2, 0}, {S / 2, S / 2, 0}, {-S / 2, S / 2, 0}};
    const double c = 0.707 * S;
    const TPoint3D Cross[4] = {{-c, -c, 0}, {c, -c, 0}, {c, c, 0}, {-c, c, 0}};
    TPoint3D Outline[4] = {O, O, O, O};
    // In this order: a plus or cross uses the diagonal points, mode 128 and above keeps the
    // origin, a frame (32..127) the square of side Size, a bare shape 1 is never inside, shape 0
    // with nonzero Size a short segment of 0.01/Size, shape 4 the tick end at Size/2.
    if (Shape == 2 || Shape == 3) {
        std::copy(std::begin(Cross), std::end(Cross), Outline);
    } else if (M >= 128) {
        // the origin four times
    } else if (M >= 32) {
        std::copy(std::begin(Square), std::end(Square), Outline);
    } else if (Shape == 1) {
        return false;
    } else if (Shape == 0 && S != 0.0) {
        Outline[1] = Outline[3] = {0, 0.01 / S, 0};
    } else if (Shape == 4) {
        Outline[1] = Outline[3] = {0, S / 2, 0};
    }
    const TMatrix4D Screen = ScreenMatrix(Projection);
    for (const TPoint3D& P : Outline) {
        TPoint Pixel;
        const TPoint3D Turned = RotatePointAbout(kOrigin, P, TDegrees(-FRotation.Value));
        if (!ProjectPoint(Projection, Screen, Turned, Pixel) || !PixelInRect(Pixel, Corner1, Corner2)) return false;
    }
    return true;
}

void TPoint_::Move(const TPoint3D& Offset) {
    // SetPosition notifies only on a real move; the extra Changed marks the point even for a zero
    // offset.
    SetPosition(VectorAdd(FPosition, Offset));
    Changed(this);
}

TPoint_* TCAD_EntityList::AddPoint(bool Hidden, const TPoint3D& Extrusion, double LineTypeScale, double Thickness,
                                   TDegrees Rotation, const TPoint3D& Position) {
    return AddNew<TPoint_>(MakeEntitySettings(etPoint, 1, Hidden, LineTypeScale, Extrusion, Thickness), Rotation,
                           Position);
}

}  // namespace zeth::cad

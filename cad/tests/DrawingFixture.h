// A drawing with a headless 400 x 400 view whose orthogonal camera shows one drawing unit per
// pixel around the origin: the drawing point (x, y) lies on pixel (200 + x, 200 - y). Message boxes
// are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/Document.h"
#include "cad/EntityList.h"
#include "cad/LineEntity.h"
#include "cad/PointEntity.h"
#include "cad/ViewBase.h"
#include "platform/MessageDialog.h"

namespace zeth::cad::testing {

class DrawingTest : public ::testing::Test {
  protected:
    std::vector<std::string> Messages;
    TScopedMessageDialogHandler Handler{[this](const TMessageDialogRequest& R) {
        Messages.push_back(R.Text);
        return static_cast<int32_t>(mrOk);
    }};
    TCAD_ViewBase View;
    TCAD_Document Doc;

    DrawingTest() {
        Doc.AttachView(View);
        View.SetViewerSize(400, 400);
        View.Camera().SceneScale = 0.25;  // 400 pixels span 400 units
        Doc.Clear(true);
    }

    TCAD_EntityList& List() { return *Doc.CurrentObject()->Entities(); }
    TLine_* Line(const TPoint3D& A, const TPoint3D& B, double Thickness = 0.0) {
        return List().AddLine(1, false, 1.0, kZAxis, Thickness, A, B);
    }
    static TPoint Px(int32_t X, int32_t Y) { return {200 + X, 200 - Y}; }
    // The projection picking uses, with the view matrix it needs kept alive by the fixture.
    TEntityProjection Projection() {
        TEntityProjection P;
        Doc.Fang().MakeProjection(P, FMatrix);
        return P;
    }
    // Moves the mouse to the drawing point and clicks the left button.
    void ClickAt(int32_t X, int32_t Y, TShiftState Shift = 0) {
        View.ViewerMouseMove(Shift, 200 + X, 200 - Y);
        View.ViewerMouseDown(TMouseButton::mbLeft, Shift, 200 + X, 200 - Y);
        View.ViewerMouseUp(TMouseButton::mbLeft, Shift, 200 + X, 200 - Y);
    }

  private:
    TMatrix4D FMatrix;
};

}  // namespace zeth::cad::testing

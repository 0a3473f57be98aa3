// Faces seen from both sides: an extruded part shows each face lit evenly from the viewer's side, without the
// stripes two copies of one face at one depth would leave; a text shows only from its front.
#include <gtest/gtest.h>

#include <QOpenGLWidget>
#include <QTest>
#include <cmath>

#include "cad/Document.h"
#include "cad/Globals.h"
#include "cad/FaceEntity.h"
#include "cad/LWPolylineEntity.h"
#include "cad/LightEntity.h"
#include "cad/ObjectTree.h"
#include "cad/TextEntity.h"
#include "cad/view/CADMainForm.h"
#include "cad/view/CADView.h"
#include "cad/view/tests/HostedForm.h"
#include "cad/view/tests/PixelChecks.h"

namespace zeth::cad {
namespace {

using test::PatchStats;
using test::TPatchStats;

// A blue part on a 400 x 300 form, lit by one lamp.
class LitPart : public test::HostedForm {
  protected:
    TLight_* Lamp = nullptr;

    // One lamp on the side of the cap the viewer sees, so a copy of a face that turns its lit side away shows
    // dark.
    void LampAt(double Z) {
        if (Lamp) List().Remove(Lamp);
        Lamp = AddLight(List(), 1, false, 1.0, {0, 0, Z}, true, 0.0f, 0.0f, 180.0f, 0.0f, 1.0f, 0xFFFFFF,
                        0xFFFFFF, 0x000000, TLightStyle::Omni, {0, 0, -Z});
    }
    QImage Picture() {
        Form.View()->RepaintNow();
        return HostedForm::Picture();
    }
    // A patch well inside the cap that faces the viewer.
    static QRect CapPatch() { return {170, 120, 60, 60}; }

    // Seen from above, turned over to be seen from below, and tilted so a wall shows beside the cap:
    // the cap toward the viewer shows one even colour, lit by the lamp on the viewer's side.
    void ExpectEvenLitCapFromEitherSide() {
        const struct {
            const char* Name;
            int Axis;
            double Angle;
            double LampZ;
        } Views[] = {{"top", 0, 0.0, 1000.0},
                     {"bottom", 0, 180.0, -1000.0},
                     {"tilted top", 1, 20.0, 1000.0},
                     {"tilted bottom", 1, 160.0, -1000.0}};
        for (const auto& V : Views) {
            SCOPED_TRACE(V.Name);
            Form.View()->RotateView(V.Axis, TDegrees(V.Angle));
            LampAt(V.LampZ);
            const TPatchStats Lit = PatchStats(Picture(), CapPatch());
            LampAt(-V.LampZ);
            const TPatchStats Away = PatchStats(Picture(), CapPatch());
            Form.View()->RotateView(V.Axis, TDegrees(-V.Angle));
            // The cap is lit by the lamp on the viewer's side, not by the one behind it.
            EXPECT_GT(Lit.Lightness(), Away.Lightness() + 60.0);
            EXPECT_LT(Lit.MostUneven(), 4.0) << "the cap is striped";
            EXPECT_GT(Lit.Mean[2], Lit.Mean[0] + 30.0) << "the cap is not blue";
        }
    }
};

// A closed square outline (-40..40) extruded by 30 with both caps and its walls.
class ExtrudedSquare : public LitPart {
  protected:
    TLWPolyline_* Part = nullptr;

    void SetUp() override {
        ShowForm(5);  // blue
        if (HasFatalFailure()) return;
        Part = AddLWPolyline(List(), 1, false, 1.0, kZAxis, 30.0,
                             {{-40, -40, 0}, {40, -40, 0}, {40, 40, 0}, {-40, 40, 0}}, {}, 0.0, 0.0, 1);
        Part->SetFlags(efFilled | efThicknessWalls | efShadedWalls);
        Form.View()->ZoomAll();
    }
};

TEST_F(ExtrudedSquare, EachCapShowsOneEvenLitColourFromItsSide) {
    ExpectEvenLitCapFromEitherSide();
}

// A flat square (-40..40) without thickness, filled on both sides as the scenes' box faces are.
class FlatSquare : public LitPart {
  protected:
    void SetUp() override {
        ShowForm(5);
        if (HasFatalFailure()) return;
        AddSolid(List(), 1, false, 1.0, {-40, 40, 0}, {-40, -40, 0}, {40, -40, 0}, {40, 40, 0}, kZAxis, 0.0);
        Form.View()->ZoomAll();
    }
};

TEST_F(FlatSquare, ShowsOneEvenLitColourFromEitherSide) {
    ExpectEvenLitCapFromEitherSide();
}

TEST_F(ExtrudedSquare, WireFrameLeavesTheCapOpen) {
    LampAt(1000.0);
    const TPatchStats Shaded = PatchStats(Picture(), CapPatch());
    Form.Document()->Globals().SetFillMode(0);
    Part->Changed(nullptr);
    Form.View()->Invalidate();
    const TPatchStats Wire = PatchStats(Picture(), CapPatch());
    // The white client area shows through the open outline.
    for (const double Channel : Wire.Mean) EXPECT_GT(Channel, 240.0);
    EXPECT_GT(Shaded.Mean[2], Shaded.Mean[0] + 30.0);
}

// A text shows from its front only: turned over it does not read mirrored but is gone, and a second copy on
// the other face is what shows from behind.
TEST(TextSides, TurnedOverATextShowsOnlyTheCopyOnItsOtherFace) {
    TCADMainForm Form;
    Form.resize(400, 300);
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    Form.InitDocument(false, 0);
    TCAD_Document& Doc = *Form.Document();
    Doc.CurrentColor = clBlack;
    TCAD_EntityList& List = *Doc.CurrentObject()->Entities();
    auto Add = [&](const TPoint3D& Normal) {
        AddMText(List, 1, false, 1.0, Normal, 0.0, TDegrees(0), kOrigin, kOrigin,
                 "\\fArial|b0|i0|c0|p34;Anker 42", 10, 1000, 1.0, 5, 0, 0)
            ->SetLighted(false);
    };
    Add(kZAxis);
    Form.View()->ZoomAll();
    auto Ink = [&] {
        Form.View()->RepaintNow();
        const QImage Image = static_cast<QOpenGLWidget*>(Form.View()->Viewer())->grabFramebuffer();
        return test::CountColour(Image, qRgb(0, 0, 0), Image.rect(), 90);
    };
    const int Front = Ink();
    EXPECT_GT(Front, 50);
    Form.View()->RotateView(1, TDegrees(180));
    EXPECT_EQ(Ink(), 0);
    Add(VectorNegate(kZAxis));
    EXPECT_NEAR(Ink(), Front, Front / 5);
}

}  // namespace
}  // namespace zeth::cad

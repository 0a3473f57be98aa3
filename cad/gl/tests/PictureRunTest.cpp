// Pictures of a run share one offscreen target for each size and sample count until the run ends;
// a picture drawn into a target used before is the picture a fresh target gives.
#include <gtest/gtest.h>

#include <memory>

#include "cad/Document.h"
#include "cad/FaceEntity.h"
#include "cad/Materials.h"
#include "cad/ObjectTree.h"
#include "cad/ViewBase.h"
#include "cad/gl/DrawingPicture.h"
#include "cad/gl/GLOffscreen.h"
#include "cad/gl/tests/GLTestApp.h"

namespace zeth::cad {
namespace {

TEST(PictureRun, PicturesShareOneTargetPerSizeAndDrawAsIntoAFreshOne) {
    test::GLTestApp();
    TCAD_ViewBase View;
    TCAD_Document Doc;
    Doc.AttachView(View);
    Doc.Clear(true);
    // A red square half covered by a translucent one: blending leaves the framebuffer's alpha
    // below one there.
    TCAD_Material* Glass = View.MaterialLibrary().Add("Glass");
    Glass->Blending = TBlendingMode::Transparency;
    Glass->Front.Diffuse.SetComponent(3, 0.4f);
    TCAD_EntityList& List = *Doc.CurrentObject()->Entities();
    Doc.CurrentColor = 1;
    AddSolid(List, 1, false, 1.0, {-50, 50, 0}, {-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, kZAxis, 0.0);
    Doc.CurrentColor = 5;
    AddSolid(List, 1, false, 1.0, {0, 50, 10}, {0, -50, 10}, {80, -50, 10}, {80, 50, 10}, kZAxis, 0.0)
        ->SetMaterialName("Glass");
    const QSize Size(160, 100);
    TDrawingPicture Alone;
    if (!RenderToMetafile(Doc, Alone, Size)) GTEST_SKIP() << "no OpenGL context on this display";
    {
        TGLOffscreenRun Run;
        std::unique_ptr<TGLOffscreenTarget> Owned;
        TGLOffscreenTarget* Shared = TGLOffscreenRun::Acquire(Size.width(), Size.height(), 4, Owned);
        ASSERT_NE(Shared, nullptr);
        EXPECT_EQ(Owned, nullptr) << "the run keeps its targets";
        EXPECT_EQ(TGLOffscreenRun::Acquire(Size.width(), Size.height(), 4, Owned), Shared);
        EXPECT_NE(TGLOffscreenRun::Acquire(Size.width(), Size.height(), 0, Owned), Shared);
        EXPECT_NE(TGLOffscreenRun::Acquire(Size.width() + 1, Size.height(), 4, Owned), Shared);
        {
            TGLOffscreenRun Inner;  // leaves the work to the run already open
            EXPECT_EQ(TGLOffscreenRun::Acquire(Size.width(), Size.height(), 4, Owned), Shared);
        }
        EXPECT_EQ(TGLOffscreenRun::Acquire(Size.width(), Size.height(), 4, Owned), Shared);
        EXPECT_EQ(Owned, nullptr);
        for (int i = 0; i < 2; ++i) {
            TDrawingPicture InRun;
            ASSERT_TRUE(RenderToMetafile(Doc, InRun, Size));
            EXPECT_EQ(InRun.Image, Alone.Image) << "picture " << i << " of the run";
        }
    }
    // Without a run the caller owns the target it gets.
    std::unique_ptr<TGLOffscreenTarget> Owned;
    TGLOffscreenTarget* Own = TGLOffscreenRun::Acquire(Size.width(), Size.height(), 4, Owned);
    EXPECT_NE(Own, nullptr);
    EXPECT_EQ(Own, Owned.get());
}

}  // namespace
}  // namespace zeth::cad

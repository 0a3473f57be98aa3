// Pictures of drawings rendered off screen with Mesa: the asked size, something drawn, and wire
// frame differing from shaded once the kit fills faces.
#include <QImage>

#include "cad/EntityList.h"
#include "drawings/Darv_DataModule.h"
#include "drawings/Grafik_Fassade.h"
#include "drawings/Grafik_Schiene.h"
#include "drawings/tests/DrawingFixture.h"

namespace zeth::test {
namespace {

// Pixels that are not the white background.
int Drawn(const QImage& Image) {
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) n += (Image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

using ExportTest = ProjectTest;

TEST_F(ExportTest, FacadeAndRailPicturesHaveTheAskedSizeAndShowTheDrawing) {
    PlainFacade();
    TDataModuleGeneral Materials;
    auto Facade = TCustomGrafik::Make<TGrafikFassade>(nullptr);
    const QImage Picture = Facade->ExportMetafile(300, 200);
    if (Picture.isNull()) GTEST_SKIP() << "no OpenGL on this display";
    EXPECT_EQ(Picture.size(), QSize(300, 200));
    EXPECT_GT(Drawn(Picture), 300);

    auto Rail = TCustomGrafik::Make<TGrafikSchiene>(nullptr);
    TSchiene* Part = Doc->Bemessung().GetSchienenlist().GetItem(0);
    Rail->OnGetPart = [Part] { return Part; };
    const QImage RailPicture = Rail->ExportMetafile(120, 90);
    EXPECT_EQ(RailPicture.size(), QSize(120, 90));
    // The rail is an extruded outline: drawn once the kit has that kind.
    if (cad::TEntityFactory::IsRegistered(cad::etLWPolyline)) EXPECT_GT(Drawn(RailPicture), 20);

    if (!cad::TEntityFactory::IsRegistered(cad::etSolid)) return;  // faces come with the kit's solids
    Facade->SetRenderMode(1);
    EXPECT_NE(Facade->ExportMetafile(300, 200), Picture);
}

TEST(DataModuleGeneral, HoldsTheNineMaterialsWhileItLives) {
    EXPECT_EQ(DataModuleGeneral, nullptr);
    {
        TDataModuleGeneral Module;
        EXPECT_EQ(DataModuleGeneral, &Module);
        EXPECT_EQ(Module.GLMaterialLibrary.Count(), 9);
        const cad::TCAD_Material* Panel = Module.GLMaterialLibrary.FindByName("Bekleidung");
        ASSERT_NE(Panel, nullptr);
        EXPECT_FLOAT_EQ(Panel->Front.Diffuse.Alpha(), 0.27f);
        EXPECT_FLOAT_EQ(Panel->Front.Emission.Green(), 85.0f / 255.0f);
        const cad::TCAD_Material* Concrete = Module.GLMaterialLibrary.FindByName("Beton");
        ASSERT_NE(Concrete, nullptr);
        ASSERT_TRUE(Concrete->Texture);
        EXPECT_EQ(Concrete->Texture->Width, 32);
        EXPECT_DOUBLE_EQ(Concrete->TextureScale.X, 0.01);
        EXPECT_FALSE(Module.GLHiddenLineShader1.Enabled);
        // A drawing made now copies the library into its view.
        auto G = TCustomGrafik::Make<TGrafikSchiene>(nullptr);
        EXPECT_EQ(G->View()->MaterialLibrary().Count(), 9);
    }
    EXPECT_EQ(DataModuleGeneral, nullptr);
    auto Plain = TCustomGrafik::Make<TGrafikSchiene>(nullptr);
    EXPECT_EQ(Plain->View()->MaterialLibrary().Count(), 0);
}

// Concrete hatching has two diagonals a tile, masonry one, insulation two crossing ones.
TEST(HatchTexture, DiagonalCountsDifferByKind) {
    auto DarkOnRow = [](const cad::TTextureImage& I, int y) {
        int n = 0;
        for (int x = 0; x < I.Width; ++x) n += I.RGBA[static_cast<size_t>((y * I.Width + x) * 4)] < 160;
        return n;
    };
    const auto Concrete = HatchTexture(0), Masonry = HatchTexture(1), Insulation = HatchTexture(2);
    EXPECT_GT(DarkOnRow(*Concrete, 8), DarkOnRow(*Masonry, 8));
    EXPECT_GT(DarkOnRow(*Insulation, 8), DarkOnRow(*Masonry, 8));
    EXPECT_GT(DarkOnRow(*Masonry, 8), 0);
}

}  // namespace
}  // namespace zeth::test

// Pictures of drawings rendered off screen with Mesa: the asked size, opaque, the whole drawing
// inside, the panel's blended orange at its middle, wire frame differing from shaded, and flat
// faces in one even shade.
#include <QImage>

#include <algorithm>

#include "cad/EntityList.h"
#include "cad/view/tests/PixelChecks.h"
#include "drawings/Darv_DataModule.h"
#include "drawings/Grafik_Einzelduebel.h"
#include "drawings/Grafik_Fassade.h"
#include "drawings/Grafik_Schiene.h"
#include "drawings/tests/DrawingFixture.h"
#include "cad/TextEntity.h"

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

// Drawn pixels on the picture's outermost rows and columns.
int DrawnOnBorder(const QImage& Image) {
    int n = 0;
    for (int x = 0; x < Image.width(); ++x)
        n += (Image.pixel(x, 0) & 0xFFFFFF) != 0xFFFFFF || (Image.pixel(x, Image.height() - 1) & 0xFFFFFF) != 0xFFFFFF;
    for (int y = 0; y < Image.height(); ++y)
        n += (Image.pixel(0, y) & 0xFFFFFF) != 0xFFFFFF || (Image.pixel(Image.width() - 1, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

TEST_F(ExportTest, FacadeAndRailPicturesHaveTheAskedSizeAndShowTheDrawing) {
    PlainFacade();
    TDataModuleGeneral Materials;
    auto Facade = TCustomGrafik::Make<TGrafikFassade>(nullptr, *Doc, {.Materials = &Materials});
    const QImage Picture = Facade->ExportMetafile(300, 200);
    if (Picture.isNull()) GTEST_SKIP() << "no OpenGL on this display";
    EXPECT_EQ(Picture.size(), QSize(300, 200));
    EXPECT_FALSE(Picture.hasAlphaChannel());
    EXPECT_GT(Drawn(Picture), 300);
    // Zoomed in, but the whole drawing stays inside the picture.
    EXPECT_EQ(DrawnOnBorder(Picture), 0);

    // The panel's orange, blended over what lies behind it (the panel is 27 % opaque), at the
    // panel's middle, found by projecting it with the picture's camera.
    cad::TCAD_ViewBase& V = *Facade->View();
    V.SetViewerSize(300, 200);
    TUniversalCADObject* Panel = Find(*Facade, "Bekleidung1");
    ASSERT_NE(Panel, nullptr);
    cad::TPoint3D Max{-1e300, -1e300, -1e300}, Min{1e300, 1e300, 1e300};
    for (TCAD_Entity* E : Entities(Panel)) E->GetExtents(Max, Min);
    cad::TPoint Middle;
    ASSERT_TRUE(V.WorldToScreen({(Max.X + Min.X) / 2, (Max.Y + Min.Y) / 2, Max.Z}, nullptr, Middle));
    const QColor Orange = cad::test::MeanAround(Picture, {Middle.X, Middle.Y});
    EXPECT_GT(Orange.red(), Orange.blue() + 50);
    EXPECT_GT(Orange.red(), Orange.green() + 15);
    EXPECT_GT(Orange.green(), 110);  // blended: far from the pure orange of the panel

    auto Rail = TCustomGrafik::Make<TGrafikSchiene>(nullptr, &Materials);
    TSchiene* Part = Doc->Bemessung().GetSchienenlist().GetItem(0);
    Rail->OnGetPart = [Part] { return Part; };
    const QImage RailPicture = Rail->ExportMetafile(120, 90);
    EXPECT_EQ(RailPicture.size(), QSize(120, 90));
    EXPECT_GT(Drawn(RailPicture), 20);

    Facade->SetRenderMode(1);
    EXPECT_NE(Facade->ExportMetafile(300, 200), Picture);
}

// A drawing made in a GUI program gets outline fonts, so its dimension texts have glyphs: a
// document without a font manager drew every label as an empty frame.
TEST_F(ExportTest, DimensionTextsOfAFacadeGetTheirGlyphs) {
    PlainFacade();
    TDataModuleGeneral Materials;
    auto Facade = TCustomGrafik::Make<TGrafikFassade>(nullptr, *Doc, {.Materials = &Materials});
    if (Facade->ExportMetafile(300, 200).isNull()) GTEST_SKIP() << "no OpenGL on this display";
    int Texts = 0;
    for (TCAD_Entity* E : AllEntities(*Facade))
        if (auto* Text = dynamic_cast<cad::TMText_*>(E)) {
            ++Texts;
            Text->MeasureBlock();
            EXPECT_GT(Text->BlockSize().X, 0.0) << Text->Text();
            EXPECT_GT(Text->BlockSize().Y, 0.0) << Text->Text();
        }
    EXPECT_GT(Texts, 4);
}

// The picture's pixel of a world point, with the camera the picture was rendered with.
QPoint PicturePixel(TCustomGrafik& Drawing, const QImage& Picture, const cad::TPoint3D& P) {
    cad::TCAD_ViewBase& V = *Drawing.View();
    V.SetViewerSize(Picture.width(), Picture.height());
    cad::TPoint Pixel;
    EXPECT_TRUE(V.WorldToScreen(P, nullptr, Pixel));
    return {Pixel.X, Pixel.Y};
}

QRect PatchAround(QPoint P, int Half) { return {P.x() - Half, P.y() - Half, 2 * Half + 1, 2 * Half + 1}; }

// The median of each colour channel over a patch: the face's own shade, whatever few hatch lines
// cross it.
QColor MedianOf(const QImage& Image, const QRect& Patch) {
    std::vector<int> C[3];
    for (int y = Patch.top(); y <= Patch.bottom(); ++y)
        for (int x = Patch.left(); x <= Patch.right(); ++x) {
            const QRgb P = Image.pixel(x, y);
            C[0].push_back(qRed(P)), C[1].push_back(qGreen(P)), C[2].push_back(qBlue(P));
        }
    int M[3];
    for (int i = 0; i < 3; ++i) {
        std::nth_element(C[i].begin(), C[i].begin() + static_cast<std::ptrdiff_t>(C[i].size() / 2), C[i].end());
        M[i] = C[i][C[i].size() / 2];
    }
    return QColor(M[0], M[1], M[2]);
}

// Where two faces lie in one plane (the wall's front and the tolerance layer's back, each face's
// two sides, a face and its outline) the pictures showed stripes, triangles and a light/dark split
// along the diagonal. Each flat face now shows one even shade.
TEST_F(ExportTest, FlatFacesShowOneEvenShadeWithoutStripes) {
    PlainFacade();
    TDataModuleGeneral Materials;
    const double tol = std::max(Mat().GetDickeToleranz(), 1), h = Mat().GetDickeUntergrund();
    auto Anchor = TCustomGrafik::Make<TGrafikEinzelduebel>(nullptr, *Doc, {.Materials = &Materials});
    const QImage Single = Anchor->ExportMetafile(924, 648);
    if (Single.isNull()) GTEST_SKIP() << "no OpenGL on this display";
    auto Facade = TCustomGrafik::Make<TGrafikFassade>(nullptr, *Doc, {.Materials = &Materials});
    const QImage Wall = Facade->ExportMetafile(924, 648);

    // Plain faces: the member's front (under the tolerance layer) beside the anchor, and the
    // facade's wall seen through the translucent continuation above the panel.
    const struct {
        const char* Name;
        TCustomGrafik& Drawing;
        const QImage& Picture;
        cad::TPoint3D At;
    } Plain[] = {{"member front, upper", *Anchor, Single, {-300, 300, tol}},
                 {"member front, lower", *Anchor, Single, {-300, -300, tol}},
                 {"facade wall", *Facade, Wall, {0, 475, 0}}};
    for (const auto& F : Plain) {
        SCOPED_TRACE(F.Name);
        const cad::test::TPatchStats S =
            cad::test::PatchStats(F.Picture, PatchAround(PicturePixel(F.Drawing, F.Picture, F.At), 4));
        EXPECT_LT(S.MostUneven(), 3.0) << "striped";
    }

    // The hatched side of the wall, near each of its four corners: one shade in both triangles of
    // the face, the hatch drawn on it.
    QColor Shades[4];
    const double y[] = {-300, 300}, z[] = {-0.25 * h, -0.75 * h};
    int Hatch = 0;
    for (int i = 0; i < 4; ++i) {
        const QRect Patch = PatchAround(PicturePixel(*Anchor, Single, {-600, y[i / 2], z[i % 2]}), 6);
        Shades[i] = MedianOf(Single, Patch);
        Hatch += cad::test::CountColour(Single, qRgb(64, 64, 64), Patch, 100);
    }
    for (int i = 1; i < 4; ++i) EXPECT_LE(std::abs(Shades[i].lightness() - Shades[0].lightness()), 4) << i;
    EXPECT_GT(Shades[0].lightness(), 200) << "the hatched side is dark";
    EXPECT_GT(Hatch, 0) << "no hatch on the side";
}

TEST(DataModuleGeneral, HoldsTheNineMaterialsADrawingIsGiven) {
    {
        TDataModuleGeneral Module;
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
        // A drawing made with it copies the library into its view.
        auto G = TCustomGrafik::Make<TGrafikSchiene>(nullptr, &Module);
        EXPECT_EQ(G->View()->MaterialLibrary().Count(), 9);
    }
    auto Plain = TCustomGrafik::Make<TGrafikSchiene>(nullptr, nullptr);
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

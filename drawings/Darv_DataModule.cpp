/*
 * Fills the shared material library once: plain colour materials for tolerance, anchor plate and
 * anchor, three hatch materials whose 32 x 32 tiles are painted with QPainter and copied out as
 * opaque RGBA bytes, the part material used by the bracket shapes, and the cladding with its
 * shadow. Each material is added under its name, and then only the listed properties are set.
 */
#include "drawings/Darv_DataModule.h"

#include <QImage>
#include <QPainter>

namespace zeth {

namespace {

using cad::TBlendingMode;
using cad::TCAD_Material;
using cad::TColorF;

// Maps a 0-255 channel to 0..1; Byte(200) is about 0.784.
constexpr float Byte(int V) { return static_cast<float>(V) / 255.0f; }

// Sets only the front colours that are given; a null pointer leaves that colour as Add made it.
void Front(TCAD_Material& M, const TColorF* Ambient, const TColorF* Diffuse, const TColorF* Emission) {
    if (Ambient) M.Front.Ambient.SetColor(*Ambient);
    if (Diffuse) M.Front.Diffuse.SetColor(*Diffuse);
    if (Emission) M.Front.Emission.SetColor(*Emission);
}

}  // namespace

std::shared_ptr<const cad::TTextureImage> HatchTexture(int Kind) {
    constexpr int N = 32;
    QImage Tile(N, N, QImage::Format_RGB32);
    Tile.fill(Qt::white);
    {
        // The painter lives in this block, so it is gone and its drawing is finished before the
        // pixels are read.
        QPainter P(&Tile);
        P.setRenderHint(QPainter::Antialiasing, true);
        P.setPen(QPen(QColor(64, 64, 64), 1.0));
        // Lines run past the tile so their ends join the neighbours' when tiled.
        auto Diagonal = [&](double Shift) { P.drawLine(QPointF(Shift - 2, -2), QPointF(Shift + N + 2, N + 2)); };
        // A 45-degree line at Shift leaves the tile on the right, and its copy shifted by -N
        // enters on the left, so the tile repeats without gaps. Any Kind other than 0 and 1 draws
        // the crossing pattern.
        auto Wrapped = [&](double Shift) {
            Diagonal(Shift);
            Diagonal(Shift - N);
        };
        if (Kind == 0) {
            Wrapped(0);
            Wrapped(N / 2.0);
        } else if (Kind == 1) {
            Wrapped(0);
        } else {
            Wrapped(0);
            P.drawLine(QPointF(-2, N + 2), QPointF(N + 2, -2));
        }
    }
    auto Image = std::make_shared<cad::TTextureImage>();
    Image->Width = N;
    Image->Height = N;
    Image->RGBA.reserve(N * N * 4);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const QRgb C = Tile.pixel(x, y);
            // Rows are copied top to bottom at 4 bytes a pixel, with alpha always 255: 32 x 32 x 4
            // = 4096 bytes.
            Image->RGBA.insert(Image->RGBA.end(), {static_cast<uint8_t>(qRed(C)), static_cast<uint8_t>(qGreen(C)),
                                                   static_cast<uint8_t>(qBlue(C)), 255});
        }
    return Image;
}

TDataModuleGeneral::TDataModuleGeneral(QObject* Owner) : QObject(Owner) {
    cad::TCAD_MaterialLibrary& L = GLMaterialLibrary;
    {
        TCAD_Material& M = *L.Add("Toleranz");
        const TColorF A{Byte(100), Byte(100), Byte(100), 1}, D{Byte(200), Byte(200), Byte(200), 1};
        Front(M, &A, &D, &A);
        M.Blending = TBlendingMode::Transparency;
    }
    {
        TCAD_Material& M = *L.Add("Ankerplatte");
        const TColorF E{Byte(50), Byte(50), Byte(75), 1};
        Front(M, nullptr, nullptr, &E);
        M.Front.SetShininess(128);
        M.Blending = TBlendingMode::Transparency;
    }
    {
        TCAD_Material& M = *L.Add("Duebel");
        const TColorF E{Byte(50), Byte(50), Byte(50), 1};
        Front(M, nullptr, nullptr, &E);
        M.Front.SetShininess(128);
    }
    const struct {
        const char* Name;
        int Kind;
        double Scale;
    } Hatches[] = {{"Beton", 0, 0.01}, {"Mauerwerk", 1, 0.01}, {"Daemmung", 2, 0.05}};
    // Each scale goes into TextureScale for x and y; insulation gets 0.05, the others 0.01.
    for (const auto& H : Hatches) {
        TCAD_Material& M = *L.AddTextureMaterial(H.Name, HatchTexture(H.Kind));
        M.TextureScale = {H.Scale, H.Scale, 1.0};
    }
    {
        TCAD_Material& M = *L.Add("Halter");
        M.Front.SetShininess(110);
        M.Front.Specular.SetColor({Byte(212), Byte(233), 1.0f, 1.0f});
        M.Blending = TBlendingMode::Transparency;
    }
    {
        TCAD_Material& M = *L.Add("Bekleidung");
        const TColorF A{0, 0, 0, 1}, D{Byte(50), Byte(50), Byte(50), 0.27f}, E{1.0f, Byte(85), Byte(15), 1.0f};
        Front(M, &A, &D, &E);
        M.Blending = TBlendingMode::Transparency;
    }
    {
        TCAD_Material& M = *L.Add("BekleidungShadow");
        const TColorF D{0.8f, 0.8f, 0.8f, 0.1f};
        Front(M, nullptr, &D, nullptr);
        M.Blending = TBlendingMode::Transparency;
    }
}

TDataModuleGeneral::~TDataModuleGeneral() = default;

}  // namespace zeth

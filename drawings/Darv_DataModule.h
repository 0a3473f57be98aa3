// The named materials every drawing copies into its view when it is created: one library made
// once at program start (before the main form) and freed after the event loop; the session names
// it (DataModuleGeneral) and the shell hands it to whatever makes drawings. Drawings made without
// it draw in plain colours.
#pragma once

#include <QObject>

#include "cad/Materials.h"

namespace zeth {

// Line-drawing settings kept with the materials; no drawing switches them on.
struct THiddenLineSettings {
    bool Enabled = false;
    float FrontLineWidth = 2.0f;
    float BackLineWidth = 2.0f;
    cad::TColorF BackLineColor{0.85f, 0.85f, 0.85f, 1.0f};
    cad::TColorF BackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
};
struct TOutlineSettings {
    bool Enabled = false;
    float LineWidth = 5.0f;
};

class TDataModuleGeneral : public QObject {
    Q_OBJECT

  public:
    // Fills the library.
    explicit TDataModuleGeneral(QObject* Owner = nullptr);
    ~TDataModuleGeneral() override;

    cad::TCAD_MaterialLibrary GLMaterialLibrary;
    THiddenLineSettings GLHiddenLineShader1;
    TOutlineSettings GLOutlineShader1;
    // The material whose hidden-line settings are GLHiddenLineShader1.
    static constexpr const char* kHiddenLineMaterial = "Halter";
};

// The 32 x 32 section hatches: 0 concrete (two diagonals a tile), 1 masonry (one), 2 insulation
// (crossing diagonals).
std::shared_ptr<const cad::TTextureImage> HatchTexture(int Kind);

}  // namespace zeth

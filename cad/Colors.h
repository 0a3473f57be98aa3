// The drawing's colour table: reference-counted entries, one per colour index of the 257-entry
// palette (0 ByBlock, 1..255 colours, 256 ByLayer) plus a default entry. An entry's emission
// carries its colour, so lines show it whatever the lighting.
#pragma once

#include <memory>
#include <vector>

#include "cad/SceneObject.h"

namespace zeth::cad {

// The palette colour of a colour index 0..256 (out of range: white).
TColor PaletteColor(int32_t Index);

class TPumoCADColors;

class TPumoCADColor : public TGLPumoSceneObject {
  public:
    TPumoCADColor(TPumoCADColors* Colors, bool Temporary);
    TPumoCADColors* Colors;
    bool Temporary;
    int32_t RefCount = 0;
    TGLPumoFaceProperties Front;
    TGLPumoFaceProperties Back;
};

class TPumoCADColors {
  public:
    TPumoCADColors();
    TPumoCADColors(const TPumoCADColors&) = delete;
    TPumoCADColors& operator=(const TPumoCADColors&) = delete;

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TPumoCADColor* Item(int32_t Index) const;
    TPumoCADColor& DefaultColor() { return *FDefaultColor; }
    // A new entry whose front and back emission are Color, appended.
    TPumoCADColor* AddColor(TColor Color, bool Temporary);
    // The entry of Index, or the default entry for an index outside the table; its count rises.
    TPumoCADColor* Acquire(int32_t Index);
    // Lowers the count; a temporary entry whose count reaches 0 is freed.
    void Release(TPumoCADColor* Entry);
    // Appends the 257 palette colours as permanent entries, so entry i is colour index i.
    void FillFromPalette();

  private:
    std::vector<std::unique_ptr<TPumoCADColor>> FItems;
    std::unique_ptr<TPumoCADColor> FDefaultColor;
};

}  // namespace zeth::cad

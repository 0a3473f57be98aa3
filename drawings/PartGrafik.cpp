#include "drawings/PartGrafik.h"

#include <algorithm>

#include "cad/Document.h"
#include "cad/ObjectTree.h"

namespace zeth::drawings {

TPartGrafik::TPartGrafik(double AHeight, double AGap, double ATick, double ADiameter, double DimensionOffset)
    : FDimensionOffset(DimensionOffset) {
    // The letters stand beyond their dimension line, where the extension lines end a tick size past
    // it: the gap keeps a fifth of the text height clear of those ends (and of the ticks), also
    // where a short dimension's letter spans its extension lines.
    SetDimensionStyle(AHeight, std::max(AGap, ATick + AHeight / 5.0), ATick, ADiameter);
}

void TPartGrafik::GetObjectHint(cad::TUniversalCADObject&, std::string& Text) { Text.clear(); }

void TPartGrafik::DoPick() { PickAndReport("Massketten", false); }

void TPartGrafik::BuildDrawing() {
    TCustomGrafik::BuildDrawing();
    if (!Document()) return;
    ApplyRenderSettings(10.0);
    AddLights({{true, {0, 0, 1000}, {0, 0, -1}, 40.0f, 1.0f, 0.001f},
               {false, {3000, 1000, 2000}, {-1, -1, -1}, 30.0f, 0.5f, 0.0001f}});
    TFassadenteil* Part = OnGetPart ? OnGetPart() : nullptr;
    if (!Part) return;
    const std::vector<TDimensionRow> Rows = DrawPart(*Part);
    AddGroup("Massketten");
    for (const TDimensionRow& R : Rows) {
        AddObject(R.Name, R.Tag);
        AddDimensionChain(R.P1, R.P2, R.OffsetDir, R.TextUp, R.Normal, FDimensionOffset, 0, false, R.Name, R.Placement,
                          R.Angle);
    }
}

}  // namespace zeth::drawings

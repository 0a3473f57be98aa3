/*
 * Builds the drawing's colour table from a fixed palette. PaletteColor maps an index to an RGB
 * colour: a fixed list for 0..9, an HSV ramp for 10..249 and a grey ramp for 250..255.
 * TPumoCADColors owns its entries plus a separate default entry. Acquire and Release count
 * references, and Release frees a temporary entry once no holder is left.
 */
#include "cad/Colors.h"

#include <algorithm>
#include <cmath>

namespace zeth::cad {

namespace {

// Full-saturation (S = 1) or half-saturation (S = 0.5) colour of a hue at brightness V.
TColor HsvColor(double Hue, double S, double V) {
    const double h = Hue / 60.0;
    // Each 60 degrees of hue is one sector. Example: hue 345 gives h 5.75, sector 5 (the default
    // case) and f 0.75.
    const int Sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = V * (1 - S), q = V * (1 - S * f), t = V * (1 - S * (1 - f));
    double r = V, g = t, b = p;
    switch (Sector) {
        case 0: r = V, g = t, b = p; break;
        case 1: r = q, g = V, b = p; break;
        case 2: r = p, g = V, b = t; break;
        case 3: r = p, g = q, b = V; break;
        case 4: r = t, g = p, b = V; break;
        default: r = V, g = p, b = q; break;
    }
    // V is on a 0..255 scale here, so each channel is clamped and rounded straight to a byte.
    auto Byte = [](double x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0, 255.0))); };
    return RGBToColor(Byte(r), Byte(g), Byte(b));
}

}  // namespace

TColor PaletteColor(int32_t Index) {
    static constexpr TColor kFirst[10] = {0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                          0xFF0000, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0};
    static constexpr uint8_t kGreys[6] = {84, 118, 152, 187, 221, 255};
    static constexpr double kBrightness[5] = {255, 166, 128, 76, 38};
    if (Index >= 0 && Index < 10) return kFirst[Index];
    if (Index >= 10 && Index < 250) {
        // Indices 10..249 form 24 groups of ten. The group picks the hue in 15-degree steps, even
        // members get full saturation and odd ones half, and each pair of members shares a
        // brightness. Example: index 37 gives group 2 (hue 30), member 7, saturation 0.5 and
        // kBrightness[3].
        const int32_t Group = (Index - 10) / 10, Member = (Index - 10) % 10;
        return HsvColor(15.0 * Group, Member % 2 == 0 ? 1.0 : 0.5, kBrightness[Member / 2]);
    }
    if (Index >= 250 && Index < 256) return RGBToColor(kGreys[Index - 250], kGreys[Index - 250], kGreys[Index - 250]);
    // Index 256 and every index outside 0..255 fall through to white.
    return 0xFFFFFF;
}

TPumoCADColor::TPumoCADColor(TPumoCADColors* AColors, bool ATemporary) : Colors(AColors), Temporary(ATemporary) {
    Front.OnChange = [this] { StructureChanged(); };
    Back.OnChange = [this] { StructureChanged(); };
}

TPumoCADColors::TPumoCADColors() : FDefaultColor(std::make_unique<TPumoCADColor>(this, false)) {}

TPumoCADColor* TPumoCADColors::Item(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

TPumoCADColor* TPumoCADColors::AddColor(TColor Color, bool Temporary) {
    auto Entry = std::make_unique<TPumoCADColor>(this, Temporary);
    Entry->Front.SetEmissionColor(Color);
    Entry->Back.SetEmissionColor(Color);
    FItems.push_back(std::move(Entry));
    return FItems.back().get();
}

TPumoCADColor* TPumoCADColors::Acquire(int32_t Index) {
    TPumoCADColor* Entry = Item(Index);
    // An out-of-range index shares the default entry, and that entry's count rises too.
    if (!Entry) Entry = FDefaultColor.get();
    ++Entry->RefCount;
    return Entry;
}

void TPumoCADColors::Release(TPumoCADColor* Entry) {
    if (!Entry) return;
    // The count stops at zero, so an extra Release does not drive it negative.
    if (Entry->RefCount > 0) --Entry->RefCount;
    if (Entry->Temporary && Entry->RefCount == 0) {
        auto It = std::find_if(FItems.begin(), FItems.end(), [&](const auto& P) { return P.get() == Entry; });
        if (It != FItems.end()) FItems.erase(It);
    }
}

void TPumoCADColors::FillFromPalette() {
    // Entry i matches colour index i only when the table was empty beforehand.
    for (int32_t i = 0; i < kPaletteSize; ++i) AddColor(PaletteColor(i), false);
}

}  // namespace zeth::cad

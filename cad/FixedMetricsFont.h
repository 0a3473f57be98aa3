// A font without glyph outlines whose every character has the same metrics: the outline-font
// manager of drawings without OpenGL (tests, tools, a document before its view is attached).
// Texts lay out and measure as with real fonts; they draw as glyph calls without lists.
#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "cad/RenderContext.h"

namespace zeth::cad {

// The metrics of every character (em units); a blank keeps the advance and has no black box.
struct TFixedGlyph {
    float Advance = 0.5f;
    float Top = 1.0f;     // glyph origin Y: the top of every black box
    float Bottom = -0.2f;  // the bottom of every black box
};

class TFixedMetricsFontManager : public TFontManager {
  public:
    explicit TFixedMetricsFontManager(TFixedGlyph Glyph = {}) : FGlyph(Glyph) {}

    std::shared_ptr<TFontEntry> GetFont(const std::string& Name, uint8_t Style, float Depth, float Deviation,
                                        uint16_t First, uint16_t Last) override;
    // Fonts handed out and still held by the manager.
    int32_t FontCount() const { return static_cast<int32_t>(FFonts.size()); }

  protected:
    void FreeFonts() override { FFonts.clear(); }

  private:
    TFixedGlyph FGlyph;
    std::map<std::tuple<std::string, uint8_t, float, uint16_t, uint16_t>, std::shared_ptr<TFontEntry>> FFonts;
};

}  // namespace zeth::cad

/*
 * Serves font entries whose characters all share one set of metrics and that have no glyph
 * outlines. GetFont caches one shared entry per name, style, depth and character range, and hands
 * that same entry back on repeated requests. Each entry derives its glyph metrics from the
 * manager's single TFixedGlyph.
 */
#include "cad/FixedMetricsFont.h"

namespace zeth::cad {

namespace {

class TFixedFontEntry : public TFontEntry {
  public:
    TFixedFontEntry(std::string Name, uint8_t Style, uint16_t First, uint16_t Last, TFixedGlyph Glyph)
        : FName(std::move(Name)), FStyle(Style), FFirst(First), FLast(Last), FGlyph(Glyph) {}
    const std::string& FontName() const override { return FName; }
    uint8_t Style() const override { return FStyle; }
    uint16_t FirstChar() const override { return FFirst; }
    uint16_t LastChar() const override { return FLast; }
    // A base of 0 is returned because these entries build no glyph lists.
    uint32_t ListBase() const override { return 0; }
    TGlyphMetrics Metrics(uint16_t Char) const override {
        TGlyphMetrics M;
        M.CellIncX = FGlyph.Advance;
        // A space or no-break space keeps only the advance and gets an empty black box.
        if (Char == u' ' || Char == 0xA0) return M;
        // The default glyph (advance 0.5, top 1, bottom -0.2) gives a box 0.4 wide and 1.2 high,
        // with its origin at (0.05, 1.0), leaving a margin of 0.05 on each side.
        M.BlackBoxX = FGlyph.Advance * 0.8f;
        M.BlackBoxY = FGlyph.Top - FGlyph.Bottom;
        M.OriginX = FGlyph.Advance * 0.1f;
        M.OriginY = FGlyph.Top;
        return M;
    }

  private:
    std::string FName;
    uint8_t FStyle;
    uint16_t FFirst, FLast;
    TFixedGlyph FGlyph;
};

}  // namespace

std::shared_ptr<TFontEntry> TFixedMetricsFontManager::GetFont(const std::string& Name, uint8_t Style, float Depth,
                                                              float Deviation, uint16_t First, uint16_t Last) {
    (void)Deviation;
    // Deviation is not part of the key, so requests that differ only in it share one entry.
    // operator[] inserts an empty pointer that the next line fills.
    auto& Entry = FFonts[{Name, Style, Depth, First, Last}];
    if (!Entry) Entry = std::make_shared<TFixedFontEntry>(Name, Style, First, Last, FGlyph);
    return Entry;
}

}  // namespace zeth::cad

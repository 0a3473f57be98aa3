// Outline fonts on OpenGL: the glyphs of a system font (QRawFont outlines at a fixed design size,
// flattened and tessellated with GLU) as one display list per character that draws the glyph in em
// units (the em square is 1) in the plane Z = 0 and then moves the origin by the glyph's advance.
// Texts therefore stay vector at every zoom and in offscreen pictures.
//
// Glyph shapes are computed once per process and font; display lists once per OpenGL share group
// (the program shares all contexts, so once per process). A document's TGLFontManager hands out
// entries that stay valid as long as a client holds them. "Arial" is drawn with Liberation Sans,
// "Times New Roman" with Liberation Serif and "Courier New" with Liberation Mono.
// Needs a QGuiApplication; lists are built on first use while an OpenGL context is current.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "cad/RenderContext.h"

namespace zeth::cad {

class TGLFontManager : public TFontManager {
  public:
    TGLFontManager() = default;
    // Fonts of one name, style, depth and range are shared between clients of this manager.
    std::shared_ptr<TFontEntry> GetFont(const std::string& Name, uint8_t Style, float Depth, float Deviation,
                                        uint16_t First, uint16_t Last) override;
    int32_t FontCount() const { return static_cast<int32_t>(FFonts.size()); }

  protected:
    void FreeFonts() override { FFonts.clear(); }

  private:
    std::map<std::tuple<std::string, uint8_t, float, float, uint16_t, uint16_t>, std::shared_ptr<TFontEntry>> FFonts;
};

// The family a font name is drawn with.
std::string ResolveFontFamily(const std::string& Name);

// The closed contours a character of a font is drawn with, in em units (Y upwards); none for a
// character without a glyph.
std::vector<std::vector<TPoint2D>> GlyphContours(const std::string& Name, uint8_t Style, char16_t Char);

}  // namespace zeth::cad

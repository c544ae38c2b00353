#include "FontAtlas.h"

#include <algorithm>
#include <string>

namespace assetgen {

void WriteFontAtlas(const Studio &studio)
{
    constexpr int cellW = 64;
    constexpr int cellH = 128;
    constexpr int columns = 16;
    constexpr int margin = 6;
    Canvas canvas(cellW * columns, cellH * 6);
    cairo_t *cr = canvas.Cr();
    // The largest size whose line height fits a cell and whose widest ASCII
    // glyph fits a cell's width.
    PrepareFont(cr, studio.font, 100.0);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double widest = 0.0;
    for (int code = 33; code < 127; ++code) {
        const std::string text(1, static_cast<char>(code));
        cairo_text_extents_t glyph;
        cairo_text_extents(cr, text.c_str(), &glyph);
        widest = std::max({widest, glyph.x_advance, glyph.width});
    }
    const double size = 100.0 * std::min((cellH - 2.0 * margin) / (font.ascent + font.descent),
                                         (cellW - 2.0 * margin) / widest);
    cairo_set_font_size(cr, size);
    cairo_font_extents(cr, &font);
    const double baseline = (cellH - (font.ascent + font.descent)) / 2.0 + font.ascent;

    SetColor(cr, Hex(0xFFFFFF));
    // U+007F has no picture; its cell stays empty like the space's.
    for (int code = 33; code < 127; ++code) {
        const std::string text(1, static_cast<char>(code));
        cairo_text_extents_t glyph;
        cairo_text_extents(cr, text.c_str(), &glyph);
        const int index = code - 32;
        // Centred on the advance like running text, but never let ink reach
        // the neighbouring cell, which a filtered draw would pick up.
        const double cellLeft = (index % columns) * cellW;
        double left = cellLeft + (cellW - glyph.x_advance) / 2.0;
        left = std::max(left, cellLeft + margin - glyph.x_bearing);
        left = std::min(left, cellLeft + cellW - margin - glyph.x_bearing - glyph.width);
        const double top = (index / columns) * cellH;
        cairo_move_to(cr, left, top + baseline);
        cairo_show_text(cr, text.c_str());
    }
    canvas.Save(studio.dataDir / "font_128_64.qvtex");
}

} // namespace assetgen

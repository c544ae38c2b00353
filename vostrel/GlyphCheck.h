// What drawing a font's glyphs can cost, judged from its glyph table before
// the font library opens it. FreeType loads a glyph made of parts by loading
// every part, each time, so a few kilobytes of parts made of parts can cost
// hours for one glyph; and drawing an outline costs with its points and its
// length (sharply when many edges cross the same rows), whatever its box.
// Each glyph, parts and all, is held to bounds no real font comes near.
#pragma once

#include <span>
#include <string>

namespace vostrel {

class GlyphCheck {
public:
    // Why some glyph of the font in `bytes` would cost far more to draw than
    // a real font's, or empty. A font without TrueType outlines (no 'glyf'
    // table) is refused too: other outlines cannot be judged. Bytes that are
    // no TrueType/OpenType font at all are left to the font check. Reads each
    // glyph once, so it costs no more than the file's size.
    static std::string Problem(std::span<const unsigned char> bytes);
};

} // namespace vostrel

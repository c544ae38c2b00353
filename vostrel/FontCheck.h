// A font file's kind, its table directory and every table's checksum.
// FreeType reads tables lazily and takes a cut or damaged file without a
// word, to fail (or draw wrong glyphs) only when a damaged glyph is first
// used; a damaged file is refused at load instead.
#pragma once

#include <atomic>
#include <span>
#include <string>

namespace vostrel {

class FontCheck {
public:
    // Why the font in `bytes` cannot be used, or empty for a whole one. Only
    // one plain TrueType or OpenType font is taken: a WOFF or WOFF2 web font,
    // a collection or an unknown version tag is refused before the font
    // library sees it. Tables that overlap each other are damage: so every
    // byte is summed at most once and the work stays within the file's
    // size, whatever its table directory says. Ends early, with any reason,
    // once `stop` is set.
    static std::string Problem(std::span<const unsigned char> bytes,
                               const std::atomic<bool> *stop = nullptr);
};

} // namespace vostrel

// A font file's table directory and every table's checksum. FreeType reads
// tables lazily and takes a cut or damaged file without a word, to fail (or
// draw wrong glyphs) only when a damaged glyph is first used; a damaged file
// is refused at load instead.
#pragma once

#include <atomic>
#include <span>
#include <string>

namespace vostrel {

class FontCheck {
public:
    // Why the font in `bytes` is damaged, or empty for a whole one (or for
    // one that is no single TrueType/OpenType font: SDL_ttf says what it
    // is). Tables that overlap each other are damage: so every byte is
    // summed at most once and the work stays within the file's size,
    // whatever its table directory says. Ends early, with any reason, once
    // `stop` is set.
    static std::string Problem(std::span<const unsigned char> bytes,
                               const std::atomic<bool> *stop = nullptr);
};

} // namespace vostrel

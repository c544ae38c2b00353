// The character atlas: U+0020..U+007F in 64x128 cells, 16 to a row, white
// glyphs from the game's font on transparent.
#pragma once

#include "Paint.h"

namespace assetgen {

// "font_128_64.qvtex": 1024x768.
void WriteFontAtlas(const Studio &studio);

} // namespace assetgen

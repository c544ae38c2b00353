// The character atlas: U+0020..U+007F in 64x128 cells, 16 to a row, white
// glyphs from the game's font on transparent. The game never loads it: it is
// the file TexFont::LoadDefaultAtlas names, and the money tray builds its glyph
// set from the font instead. Drawn all the same, so that the atlas mode of
// TexFont has its picture in Data/.
#pragma once

#include "Paint.h"

namespace assetgen {

// "font_128_64.qvtex": 1024x768.
void WriteFontAtlas(const Studio &studio);

} // namespace assetgen

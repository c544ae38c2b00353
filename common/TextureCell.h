// A picture's cell in a texture, under the ID it is drawn by: the rows both
// the game (as still sprites) and the asset generator (painting and checking
// the texture) read.
#pragma once

#include <cstdint>

struct TextureCell {
    int64_t animeID;
    double x, y, w, h;
};

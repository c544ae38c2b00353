// One cell of the tile map's grid, or one entry of its kind table.
#pragma once

#include <cstdint>

struct TileCell {
    bool edge = false; // a border piece of the frame
    int64_t id = 0;    // AnimeID of the tile's sprite

    void Init() {}
};

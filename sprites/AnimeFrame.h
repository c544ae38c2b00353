// One frame of a sprite animation: where it is cut from the texture, an extra
// angle, and how many ticks it stays on screen.
#pragma once

#include <cstdint>

struct AnimeFrame {
    double srcX = 0, srcY = 0, srcW = 0, srcH = 0, angle = 0;
    int64_t duration = 0;
};

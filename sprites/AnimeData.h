// One animation slot of an Anime. A slot whose animeID is -1 is free.
#pragma once

#include "engine/EngineAllocator.h"
#include "sprites/AnimeFrame.h"

#include <cstdint>

struct AnimeData {
    int64_t animeID = -1;
    int64_t length = 0; // sum of the durations of the filled frames, in ticks
    bool loop = false;
    Array<AnimeFrame> frames; // as many records as SetAnime declared
    int64_t frameNum = 0;     // frames filled by AddFrame so far
};

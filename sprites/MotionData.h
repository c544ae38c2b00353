// One motion track slot: a frame per tick. A slot whose animeID is -1 is free.
#pragma once

#include "engine/EngineAllocator.h"
#include "sprites/MotionFrame.h"

#include <cstdint>

struct MotionData {
    Array<MotionFrame> frames;
    int64_t animeID = -1;
    int64_t frameNum = 0; // 0 until the first key, then the length of frames
    bool loop = false;
};

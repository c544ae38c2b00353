// One ore item on the board: its sprite, its step and its fall.
#pragma once

#include "common/GameNumbers.h"

#include <cstdint>

struct FrontBlock {
    double x = 0.0; // sprite centre; removedPos once deleted
    double y = 0.0;
    double vx = 0.0; // pixels per tick, y down
    double vy = 0.0;
    int64_t dir = 0;  // last accepted step: 0 none, 1 up, 2 down, 3 left, 4 right
    int64_t numX = 0; // the tile stood on or stepped onto; -1 once deleted
    int64_t numY = 0;
    double halfW = 0.0;
    double halfH = 0.0;
    int64_t oreID = 0;
    int64_t time = 0;       // ticks into the step or the fall; the board advances it
    int64_t stepFrames = 0; // the board ends a step when time exceeds it
    bool alive = false;
    int64_t dead = itemNotDead; // itemPopping while it pops and falls

    void Init() {}
};

// One placed block on the board.
#pragma once

#include <cstdint>

struct BackBlock {
    double x = 0.0; // its tile's centre; removedPos once removed
    double y = 0.0;
    int64_t numX = 0;
    int64_t numY = 0;
    double halfW = 0.0;
    double halfH = 0.0;
    int64_t blockID = 0; // base type plus variant, such as 230
    int64_t time = 0;    // the board's tick counter for the block
    int64_t period = 0;  // the board restarts the count when time exceeds it
    bool hasTop = false; // a top picture, blockID + 5, is drawn over the ore
    bool used = false;
    int64_t systemIndex = 0; // drone entity or sorter entity; -1 for other blocks

    void Reset()
    {
        time = 0;
        used = true;
        systemIndex = -1;
    }
};

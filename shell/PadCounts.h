// One hold count per polled button of pad 0, in the same order as PadFlags.
#pragma once

#include "engine/EngineObject.h"

#include <cstdint>

class PadCounts : public EngineObject {
public:
    int64_t button14 = 0;
    int64_t button15 = 0;
    int64_t button12 = 0;
    int64_t button13 = 0;
    int64_t button0 = 0;
    int64_t button1 = 0;
    int64_t button2 = 0;
    int64_t button3 = 0;
    int64_t button4 = 0;
    int64_t button5 = 0;
};

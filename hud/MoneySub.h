// One change text beside the money tray: a gain rises, a loss sinks.
#pragma once

#include "engine/Tex.h"

#include <cstdint>

struct MoneySub {
    Tex tex;
    double y = 0.0;     // top edge on screen
    int64_t minus = 0;  // 0 rises, 1 sinks
    bool active = false;
    int64_t time = 0;   // frames aged since it started

    void Init() {}
};

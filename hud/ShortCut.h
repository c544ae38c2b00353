// One slot of the short-cut bar, bound to a registered block type.
#pragma once

#include <cstdint>

struct ShortCut {
    int64_t entityIndex = 0; // entry 0 ("nothing") until a block type is bound
    bool set = false;

    void Init() {}
};

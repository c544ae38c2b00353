// One kind of ore and its weight in a miner's draw.
#pragma once

#include <cstdint>

struct OreKind {
    int64_t oreID = 0;
    int64_t rate = 0;

    void Init() {}
};

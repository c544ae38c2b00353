// One row of the price table: the base BlockID and its two prices.
#pragma once

#include <cstdint>

struct PriceEntry {
    int64_t blockID = 0; // 0: a free row
    int64_t sellPlice = 0;
    int64_t buyPlice = 0;

    void Init() {}
};

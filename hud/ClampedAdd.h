// Money and sales totals add without wrapping round: a sum past the 64-bit
// range stays at its end.
#pragma once

#include <cstdint>
#include <limits>

inline int64_t AddClamped(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return sum;
}

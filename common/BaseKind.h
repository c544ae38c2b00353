// The base kind of a BlockID: the variant (tens and units) taken off. Prices
// and kind rows are kept per base kind.
#pragma once

#include <cstdint>

// The remainder keeps the sign of the id, so -1 (nothing held) gives 0.
constexpr int64_t BaseKind(int64_t blockID)
{
    return blockID - blockID % 100;
}

// The variant alone, with the sign of the id.
constexpr int64_t Variant(int64_t blockID)
{
    return blockID % 100;
}

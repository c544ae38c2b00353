// Flags derived from an engine hold count (0 while up, 1 in the first frame
// down, one more for every further frame).
#pragma once

#include <cstdint>

inline bool IsHeld(int64_t count)
{
    return count > 0;
}

inline bool IsFirstFrame(int64_t count)
{
    return count == 1;
}

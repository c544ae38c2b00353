// The game's position tests: quiet comparisons, so a NaN position fails the
// test instead of trapping under the game's floating-point mode.
#pragma once

#include <cmath>

// Strictly inside (low, high): the edges are outside.
inline bool IsInsideOpen(double pos, double low, double high)
{
    return std::isgreater(pos, low) && std::isless(pos, high);
}

// Inside [low, high]: the edges are inside.
inline bool IsInsideClosed(double pos, double low, double high)
{
    return std::isgreaterequal(pos, low) && std::islessequal(pos, high);
}

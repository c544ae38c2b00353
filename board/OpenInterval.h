// The game's position tests: strictly inside (low, high) with its edges
// outside, and the closed form [low, high] with its edges inside.
#pragma once

#include <cmath>

// Quiet comparisons: a NaN position fails the test instead of trapping.
inline bool IsInsideOpen(double pos, double low, double high)
{
    return std::isgreater(pos, low) && std::isless(pos, high);
}

inline bool IsInsideClosed(double pos, double low, double high)
{
    return std::isgreaterequal(pos, low) && std::islessequal(pos, high);
}

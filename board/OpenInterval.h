// The board's position test: strictly inside (low, high), its edges outside.
#pragma once

#include <cmath>

// Quiet comparisons: a NaN position fails the test instead of trapping.
inline bool IsInsideOpen(double pos, double low, double high)
{
    return std::isgreater(pos, low) && std::isless(pos, high);
}

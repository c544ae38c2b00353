// Rewrites a text code unit by code unit through a table: how the HUD turns
// its numbers into full-width characters (common/FullWidthUnits.h).
#pragma once

#include "common/FullWidthUnits.h"
#include "engine/EngineAllocator.h"

#include <span>

// In place; units the table does not name stay as they are.
inline String &SwapUnits(String &text, std::span<const UnitSwap> table)
{
    for (char16_t &unit : text) {
        for (const UnitSwap &swap : table) {
            if (unit == swap.from) {
                unit = swap.to;
                break;
            }
        }
    }
    return text;
}

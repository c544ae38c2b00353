// Rewrites a text code unit by code unit through a table: how the HUD turns
// its numbers into full-width characters. Each text owner keeps its own table.
#pragma once

#include "engine/EngineAllocator.h"

#include <span>

struct UnitSwap {
    char16_t from;
    char16_t to;
};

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

// What each kind costs and earns: a machine's buy price, paid to place it and
// refunded in full on removal, and an ore's sell price, earned for each item a
// drone sells. Every PriceTable is filled from these rows, and the asset
// generator prints the same numbers on the help screen and the help pictures.
#pragma once

#include "common/GameNumbers.h"

#include <cstdint>

struct PriceRow {
    int64_t blockID;
    int64_t buyPlice;
    int64_t sellPlice;
};

// In the order the price table takes them.
constexpr PriceRow priceRows[] = {
    {conveyorKind, 100, 0}, {minerKind, 300, 0}, {sorterKind, 200, 0}, {dronePortKind, 400, 0},
    {OreID(0), 0, 10},      {OreID(1), 0, 20},   {OreID(2), 0, 50},    {OreID(3), 0, 50},
    {OreID(4), 0, 40},      {OreID(5), 0, 100},  {OreID(6), 0, 150},   {OreID(7), 0, 200},
};

// The first row listing the base kind, as a PriceTable finds it. A kind not
// listed gets both prices 0, as it costs and earns 0 in the game.
constexpr PriceRow ListedPrices(int64_t blockID)
{
    for (const PriceRow &row : priceRows) {
        if (row.blockID == blockID) {
            return row;
        }
    }
    return {blockID, 0, 0};
}

// A board set up as the game scene sets it up, under the game's
// floating-point mode, with helpers to address tiles and run ticks.
#pragma once

#include "board/Board.h"
#include "common/GameNumbers.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

class BoardFixture : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<Board> board = std::make_unique<Board>();

    void SetUp() override { board->Init(); }

    // Pixel centre of a tile.
    static double X(int64_t numX)
    {
        return boardLeft + tileSize * (static_cast<double>(numX) + 0.5);
    }
    static double Y(int64_t numY)
    {
        return boardTop + tileSize * (static_cast<double>(numY) + 0.5);
    }

    // Places and buys a block on the tile; its record index.
    int64_t Place(int64_t numX, int64_t numY, int64_t blockID)
    {
        EXPECT_TRUE(board->LeftClick(X(numX), Y(numY), blockID, true));
        const int64_t index = board->backTable->GetIndexFromTileNum(numX, numY);
        EXPECT_GE(index, 0) << blockID << " at " << numX << ", " << numY << ": a click at ("
                            << X(numX) << ", " << Y(numY) << ") is not on it";
        return index;
    }

    BackBlock &BlockAt(int64_t numX, int64_t numY)
    {
        return board->backTable->blocks[board->backTable->GetIndexFromTileNum(numX, numY)];
    }

    // Spawns an ore item on the tile; its index.
    int64_t Spawn(int64_t numX, int64_t numY, int64_t oreID)
    {
        int64_t index = 0;
        while (board->frontTable->blocks[index].alive) {
            ++index;
        }
        EXPECT_TRUE(board->frontTable->GenFrontBlock(numX, numY, oreID));
        return index;
    }

    FrontBlock &Item(int64_t index) { return board->frontTable->blocks[index]; }

    int64_t Mark(int64_t numX, int64_t numY) const
    {
        return board->frontTable->table->GetValue(numX, numY);
    }

    // Random numbers for n pops, two per pop.
    void AllowPops(int64_t n)
    {
        for (int64_t i = 0; i < n; ++i) {
            fake.QueueRndF({0.5, 0.5});
        }
    }

    int64_t AliveItems() const
    {
        int64_t count = 0;
        for (const FrontBlock &item : board->frontTable->blocks) {
            count += item.alive;
        }
        return count;
    }
};

/*
 * Tests of the board's click handling on a board inited as the game scene does: a left click
 * places and buys the held block or opens a sorter's menu, and a right click removes a block for a
 * refund or steps an open menu back. Money gathers across actions, and each TakeMoney returns what
 * gathered since the last take, so the tests read it after an action to see what that action
 * charged or refunded. Sorters and drone ports claim entities from their own tables; the tests
 * check each claim takes the lowest free index and each removal frees it.
 */
#include "tests/unit/board/BoardFixture.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace {

using BoardClickTest = BoardFixture;

// Pins: boardColumns boardRows priceRows tileSize boardLeft boardTop
TEST_F(BoardClickTest, InitHandsTheGeometryToEveryTable)
{
    EXPECT_EQ(board->tileW, 100.0);
    EXPECT_EQ(board->tileH, 100.0);
    EXPECT_EQ(board->width, 14);
    EXPECT_EQ(board->height, 7);
    EXPECT_EQ(board->originX, 100.0);
    EXPECT_EQ(board->originY, 100.0);
    // 980 item records, ten times the back table's 98, and both tables end at x 1500.
    EXPECT_EQ(board->frontTable->blocks.size(), 980u);
    EXPECT_EQ(board->frontTable->endX, 1500.0);
    EXPECT_EQ(board->frontTable->endY, 800.0);
    EXPECT_EQ(board->backTable->blocks.size(), 98u);
    EXPECT_EQ(board->backTable->endX, 1500.0);
    EXPECT_EQ(board->sorterTable->entities.size(), 98u);
    // The price table is filled by Init: kind 300 costs 300.
    EXPECT_EQ(board->prices->GetBuyPlice(300), 300);
    EXPECT_FALSE(board->IsSorterMenuEnable());
    EXPECT_EQ(board->TakeMoney(), 0);
    EXPECT_EQ(board->TakeEarned(), 0);
}

// Pins: priceRows
TEST_F(BoardClickTest, PlacingChargesTheBuyPriceOnce)
{
    // With buy true the player can pay; (150, 150) is tile (0, 0), which takes record 0.
    EXPECT_TRUE(board->LeftClick(150.0, 150.0, 210, true));
    const BackBlock &block = board->backTable->blocks[0];
    EXPECT_TRUE(block.used);
    EXPECT_EQ(block.blockID, 210);
    EXPECT_EQ(block.numX, 0);
    EXPECT_EQ(block.numY, 0);
    EXPECT_EQ(block.systemIndex, -1);
    EXPECT_FALSE(board->IsEmptyPos(150.0, 150.0));
    // Kind 210 costs 100, charged as -100; the next take returns 0, while lastMoney keeps -100.
    EXPECT_EQ(board->TakeMoney(), -100);
    EXPECT_EQ(board->lastMoney, -100);
    EXPECT_EQ(board->TakeMoney(), 0);
    EXPECT_TRUE(fake.Logged("GenBlock BlockID:210"));

    // Every kind at its own price, gathered until taken.
    Place(1, 0, 310);
    Place(2, 0, 400);
    Place(3, 0, 520);
    // 310, 400 and 520 cost 300, 200 and 400, summed into one take; nothing counts as earned.
    EXPECT_EQ(board->TakeMoney(), -(300 + 200 + 400));
    EXPECT_EQ(board->TakeEarned(), 0);
}

// Pins: tileSize boardLeft boardTop
TEST_F(BoardClickTest, ClicksThatPlaceNothingChargeNothing)
{
    Place(4, 4, 230);
    ASSERT_EQ(board->TakeMoney(), -100);
    // Clicks off the board or on a taken tile return true yet buy nothing; without the money, or
    // with nothing held (-1), they return false.
    const struct {
        const char *what;
        double x, y;
        int64_t blockID;
        bool buy;
        bool result;
    } cases[] = {
        {"left of the board", 50.0, 450.0, 310, true, true},
        {"on the board's edge", 100.0, 450.0, 310, true, true},
        {"a NaN position", std::numeric_limits<double>::quiet_NaN(), 450.0, 310, true, true},
        {"a free tile without the money", X(2), Y(2), 310, false, false},
        {"a taken tile, even with the money", X(4), Y(4), 310, true, true},
        {"nothing held", X(2), Y(2), -1, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board->LeftClick(c.x, c.y, c.blockID, c.buy), c.result);
        // Each case must leave the money, the single placed block and the menu as they were.
        EXPECT_EQ(board->TakeMoney(), 0);
        EXPECT_EQ(std::count_if(board->backTable->blocks.begin(), board->backTable->blocks.end(),
                                [](const BackBlock &b) { return b.used; }),
                  1);
        EXPECT_EQ(BlockAt(4, 4).blockID, 230);
        EXPECT_FALSE(board->IsSorterMenuEnable());
    }
    // The point left of the board reads as empty.
    EXPECT_TRUE(board->IsEmptyPos(50.0, 450.0));
    EXPECT_TRUE(board->IsEmptyPos(X(2), Y(2)));
}

TEST_F(BoardClickTest, ASorterClaimsTheLowestFreeEntityAndOpensItsMenu)
{
    // The two sorters take entities 0 and 1; removing the first frees 0, and the third sorter
    // takes it.
    Place(0, 0, 400);
    Place(1, 0, 400);
    ASSERT_EQ(BlockAt(0, 0).systemIndex, 0);
    ASSERT_EQ(BlockAt(1, 0).systemIndex, 1);
    ASSERT_TRUE(board->RightClick(X(0), Y(0)));
    Place(5, 5, 400);
    EXPECT_EQ(BlockAt(5, 5).systemIndex, 0);
    EXPECT_TRUE(board->sorterTable->entities[0].used);
    // Three buys at 200 and one refund of 200 come to -400.
    EXPECT_EQ(board->TakeMoney(), -200 - 200 + 200 - 200);

    // A click with any block held opens the sorter's menu instead of buying.
    fake.logs.clear();
    // On a sorter's tile buy does not matter: the click opens the menu in state 1 on entity 0 and
    // charges nothing.
    EXPECT_TRUE(board->LeftClick(X(5), Y(5), 210, false));
    EXPECT_TRUE(board->IsSorterMenuEnable());
    EXPECT_EQ(board->sorterTable->menuState, 1);
    EXPECT_EQ(board->sorterTable->curEntity, 0);
    EXPECT_EQ(board->TakeMoney(), 0);
    // The log line ends with the sorter's record index.
    EXPECT_TRUE(fake.Logged("SorterMenuDisable" + std::to_string(board->backTable->GetIndexFromTileNum(5, 5))));
    EXPECT_TRUE(fake.Logged("SetSorterMenu"));
}

TEST_F(BoardClickTest, OtherBlocksTakeTheClickAndDoNothing)
{
    // Each non-sorter kind takes a click with a sorter held and does nothing, then is removed so
    // the next kind can use the same tile.
    for (int64_t blockID : {210, 310, 520}) {
        SCOPED_TRACE(blockID);
        Place(3, 3, blockID);
        EXPECT_TRUE(board->LeftClick(X(3), Y(3), 400, false));
        EXPECT_FALSE(board->IsSorterMenuEnable());
        EXPECT_EQ(BlockAt(3, 3).blockID, blockID);
        ASSERT_TRUE(board->RightClick(X(3), Y(3)));
    }
}

TEST_F(BoardClickTest, AnOpenMenuTakesEveryLeftClickWithABlockHeld)
{
    Place(2, 2, 400);
    board->TakeMoney();
    // Opens the menu of the sorter at (2, 2).
    ASSERT_TRUE(board->LeftClick(X(2), Y(2), 210, false));
    ASSERT_EQ(board->sorterTable->menuState, 1);

    // A free tile under the menu: nothing is bought, even with the money.
    EXPECT_FALSE(board->LeftClick(X(0), Y(6), 310, true));
    EXPECT_TRUE(board->IsEmptyPos(X(0), Y(6)));
    EXPECT_EQ(board->TakeMoney(), 0);
    EXPECT_EQ(board->sorterTable->menuState, 1); // missed the menu's grid

    // The up list's first cell opens the select menu for it.
    EXPECT_FALSE(board->LeftClick(534.0, 300.0, 210, false));
    // (534, 300) is the up list's first cell; hitting it steps to state 2 with row 0.
    EXPECT_EQ(board->sorterTable->menuState, 2);
    EXPECT_EQ(board->sorterTable->sorterRow, 0);
    EXPECT_TRUE(fake.Logged("SorterMenuEnable"));
}

TEST_F(BoardClickTest, WithNothingHeldAClickReachesNoSorterAndNoMenu)
{
    Place(2, 2, 400);
    // With -1 held, a click on a sorter returns false and opens nothing.
    EXPECT_FALSE(board->LeftClick(X(2), Y(2), -1, false));
    EXPECT_FALSE(board->IsSorterMenuEnable());

    ASSERT_TRUE(board->LeftClick(X(2), Y(2), 210, false));
    fake.logs.clear();
    // Nor does it reach an open menu: the state stays 1 and nothing is logged.
    EXPECT_FALSE(board->LeftClick(534.0, 300.0, -1, false));
    EXPECT_EQ(board->sorterTable->menuState, 1);
    EXPECT_TRUE(fake.logs.empty());
}

// Pins: priceRows
TEST_F(BoardClickTest, RemovalRefundsTheFullBuyPrice)
{
    // Each kind refunds exactly its buy price, and removal through the board resets systemIndex to
    // -1, unlike DeadBlock alone, which keeps it.
    const struct {
        int64_t blockID;
        int64_t refund;
    } cases[] = {{240, 100}, {310, 300}, {400, 200}, {520, 400}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.blockID);
        // Every case uses tile (6, 3), free again after each removal.
        const int64_t index = Place(6, 3, c.blockID);
        board->TakeMoney();
        EXPECT_TRUE(board->RightClick(X(6), Y(3)));
        EXPECT_EQ(board->TakeMoney(), c.refund);
        EXPECT_TRUE(board->IsEmptyPos(X(6), Y(3)));
        EXPECT_EQ(board->backTable->GetBlockID(6, 3), 0);
        EXPECT_EQ(board->backTable->blocks[index].systemIndex, -1);
    }
    // The drone port's entity went with it.
    EXPECT_FALSE(board->backTable->dronePort->entities[0].used);
}

TEST_F(BoardClickTest, RemovingASorterFreesItsEntityAndEmptiesItsLists)
{
    Place(1, 1, 400);
    Place(2, 1, 400);
    // Entity 1 belongs to the second sorter, so freeing it must leave entity 0 alone.
    const int64_t entity = BlockAt(2, 1).systemIndex;
    ASSERT_EQ(entity, 1);
    // Edit the up list through the menu: 1500, then 1200.
    ASSERT_TRUE(board->LeftClick(X(2), Y(1), 210, false));
    // The up list's first cell, then two select-menu cells 85 pixels apart on the row at y 277.5;
    // the list ends as 1200 then 1500.
    board->LeftClick(534.0, 300.0, 210, false);
    board->LeftClick(545.0 + 85.0 * 4, 277.5, 210, false);
    board->LeftClick(545.0 + 85.0 * 1, 277.5, 210, false);
    ASSERT_EQ(board->sorterTable->entities[entity].lists[0][0], 1200);
    ASSERT_EQ(board->sorterTable->entities[entity].lists[0][1], 1500);
    // Two right clicks step the menu from state 2 to closed.
    board->RightClick(0.0, 0.0);
    board->RightClick(0.0, 0.0);
    ASSERT_FALSE(board->IsSorterMenuEnable());
    board->TakeMoney();

    const int64_t index = board->backTable->GetIndexFromTileNum(2, 1);
    fake.logs.clear();
    // Removing the sorter refunds 200, frees its entity and zeroes every slot in its lists.
    EXPECT_TRUE(board->RightClick(X(2), Y(1)));
    EXPECT_EQ(board->TakeMoney(), 200);
    EXPECT_EQ(board->backTable->blocks[index].systemIndex, -1);
    EXPECT_FALSE(board->sorterTable->entities[entity].used);
    for (const Array<int64_t> &list : board->sorterTable->entities[entity].lists) {
        for (int64_t slot : list) {
            EXPECT_EQ(slot, 0);
        }
    }
    EXPECT_TRUE(board->sorterTable->entities[0].used); // the other sorter keeps its own
    EXPECT_TRUE(fake.Logged("DetachList"));

    // The next sorter takes the freed entity with empty lists.
    Place(7, 5, 400);
    // The freed entity 1 is again the lowest free one.
    EXPECT_EQ(BlockAt(7, 5).systemIndex, entity);
}

TEST_F(BoardClickTest, RightClickWithAMenuOpenStepsItBackAndRemovesNothing)
{
    Place(3, 3, 400);
    board->TakeMoney();
    ASSERT_TRUE(board->LeftClick(X(3), Y(3), 210, false));
    board->LeftClick(534.0, 300.0, 210, false);
    ASSERT_EQ(board->sorterTable->menuState, 2);

    // With a menu open, a right click only steps it back and returns false, even on the sorter's
    // tile.
    EXPECT_FALSE(board->RightClick(X(3), Y(3)));
    EXPECT_EQ(board->sorterTable->menuState, 1);
    EXPECT_FALSE(board->RightClick(X(3), Y(3)));
    EXPECT_FALSE(board->IsSorterMenuEnable());
    EXPECT_EQ(BlockAt(3, 3).blockID, 400);
    EXPECT_EQ(board->TakeMoney(), 0);
    EXPECT_TRUE(fake.Logged("SorterMenuDisable"));

    // Closed, the next right click removes the sorter.
    EXPECT_TRUE(board->RightClick(X(3), Y(3)));
    // The refund arrives only with this removal.
    EXPECT_EQ(board->TakeMoney(), 200);
}

TEST_F(BoardClickTest, RightClickOnNothingIsRefused)
{
    Place(3, 3, 210);
    board->TakeMoney();
    // A free tile, a point left of the board, the far edge and NaN are each refused.
    for (const auto &[x, y] : {std::pair{X(4), Y(3)}, std::pair{50.0, 450.0},
                               std::pair{1500.0, 450.0},
                               std::pair{std::numeric_limits<double>::quiet_NaN(), Y(3)}}) {
        EXPECT_FALSE(board->RightClick(x, y)) << x << ", " << y;
    }
    // Refused clicks refund nothing and leave the placed block in place.
    EXPECT_EQ(board->TakeMoney(), 0);
    EXPECT_EQ(BlockAt(3, 3).blockID, 210);
}

} // namespace

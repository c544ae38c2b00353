/*
 * Tests MoveOre's per-item decision for an item on tile (5, 3) whose step count has reached 61:
 * the block under the item decides whether it steps in one of four directions, pops, or is taken
 * into a drone port. ReadyItem builds that item off the tile centre so that a snap is visible.
 * ExpectOutcome checks the item record and both tile marks afterwards. Clear frees every live item
 * and removes the placed block, so the table-driven cases can share one board. AllowPops(1) comes
 * before each MoveOre whose case can end in a pop.
 */
#include "tests/unit/board/BoardFixture.h"

#include <string>

namespace {

// Every item here stands on this tile. It is away from the 14 by 7 board's edges, so a step in any
// of the four directions stays on the board.
constexpr int64_t tileX = 5;
constexpr int64_t tileY = 3;
// Stands for an expected pop in ExpectOutcome's dir argument. The step codes are 1 to 4, so -1
// cannot be mistaken for a step.
constexpr int64_t pop = -1;

// An item whose step is over, standing off the centre of tile (5, 3) so that
// a snap shows; the next MoveOre makes its decision.
class BoardOreStepTest : public BoardFixture {
protected:
    int64_t ReadyItem(int64_t oreID)
    {
        // Spawn centres the item on the tile and marks it. The +7 and -3 offsets move only the
        // position, so a snapped outcome equals X(5), Y(3) exactly, while an unsnapped one keeps
        // the offsets.
        const int64_t i = Spawn(tileX, tileY, oreID);
        Item(i).x += 7.0;
        Item(i).y -= 3.0;
        // 61 is the count at which MoveOre decides. At 60 it only counts.
        Item(i).time = 61;
        return i;
    }

    // Checks the outcome of item i's decision: a step in direction dir or a
    // pop, on the tile's centre or where it stood.
    void ExpectOutcome(int64_t i, int64_t dir, bool snapped)
    {
        const FrontBlock &item = Item(i);
        EXPECT_TRUE(item.alive) << "the item is gone instead of stepping or popping";
        // A step and a pop both reset the count to 0.
        EXPECT_EQ(item.time, 0);
        EXPECT_EQ(item.x, snapped ? X(tileX) : X(tileX) + 7.0);
        EXPECT_EQ(item.y, snapped ? Y(tileY) : Y(tileY) - 3.0);
        if (dir == pop) {
            EXPECT_EQ(item.dead, 1);
            // A pop gives up the tile, so its mark is cleared.
            EXPECT_EQ(Mark(tileX, tileY), 0);
            return;
        }
        EXPECT_EQ(item.dead, 0);
        EXPECT_EQ(item.dir, dir);
        // Maps direction codes to tile deltas: 4 adds a column, 3 removes one, 2 adds a row and 1
        // removes one. For example, dir 1 from (5, 3) targets (5, 2).
        const int64_t toX = tileX + (dir == 4) - (dir == 3);
        const int64_t toY = tileY + (dir == 2) - (dir == 1);
        EXPECT_EQ(item.numX, toX);
        EXPECT_EQ(item.numY, toY);
        // A step moves the mark: the old tile is cleared and the new one carries the item's ore
        // ID.
        EXPECT_EQ(Mark(tileX, tileY), 0);
        EXPECT_EQ(Mark(toX, toY), item.oreID);
    }

    void Clear()
    {
        for (int64_t i = 0; i < static_cast<int64_t>(board->frontTable->blocks.size()); ++i) {
            if (Item(i).alive) {
                // The mark is cleared by hand because DeleteFrontBlock frees a record but leaves
                // its tile mark in place.
                board->frontTable->table->SetValue(Item(i).numX, Item(i).numY, 0);
                board->frontTable->DeleteFrontBlock(i);
            }
        }
        // A negative index means nothing is placed on the tile, as in the case with block ID 0, so
        // no right click is needed.
        if (board->backTable->GetIndexFromTileNum(tileX, tileY) >= 0) {
            board->RightClick(X(tileX), Y(tileY));
        }
    }
};

TEST_F(BoardOreStepTest, TheMachineUnderAnItemDecidesItsStep)
{
    // Move's codes: 1 up, 2 down, 3 left, 4 right. A drone port here refuses
    // the item: its store holds another kind.
    const struct {
        int64_t blockID; // 0 for none
        int64_t dir;     // or pop
        bool snapped;
    } cases[] = {
        {210, 1, true},    {220, 2, true},    {230, 4, true},    {240, 3, true},
        {200, pop, true},  {250, pop, true},  {215, pop, true},
        {310, 1, true},    {320, pop, false}, {330, 4, true},    {340, 3, true},
        {300, pop, false}, {315, pop, false},
        {510, pop, true},  {520, 2, true},    {530, 4, true},    {540, 3, true},
        {500, pop, true},
        {0, pop, false},   {100, pop, false}, {1100, pop, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.blockID);
        if (c.blockID != 0) {
            Place(tileX, tileY, c.blockID);
        }
        // For IDs in the 500s, the port's store is first given kind 1800, so StoreOre refuses the
        // 1100 item and the case shows where the port sends items on instead.
        if (c.blockID / 100 == 5) {
            board->backTable->dronePort->StoreOre(BlockAt(tileX, tileY).systemIndex, 1800);
        }
        const int64_t i = ReadyItem(1100);
        AllowPops(1);
        board->MoveOre();
        ExpectOutcome(i, c.dir, c.snapped);
        // Leaves the tile unmarked and every record free, so the next case starts from a fresh
        // item.
        Clear();
    }
}

// Pins: oreStepFrames
TEST_F(BoardOreStepTest, AnItemNotYetAtTheEndOfItsStepOnlyCounts)
{
    Place(tileX, tileY, 210);
    const int64_t i = ReadyItem(1100);
    // One short of the deciding count: MoveOre only advances it to 61 and leaves the direction and
    // tile as they were.
    Item(i).time = 60;
    board->MoveOre();
    EXPECT_EQ(Item(i).time, 61);
    EXPECT_EQ(Item(i).dir, 0);
    EXPECT_EQ(Item(i).numY, tileY);
}

TEST_F(BoardOreStepTest, APoppingItemTakesNoStepAndCountsItsFall)
{
    Place(tileX, tileY, 210);
    const int64_t i = ReadyItem(1100);
    AllowPops(1);
    // The pop starts before MoveOre, so the item is already falling when its count would trigger a
    // decision. It only counts on to 62, and the tile above stays unmarked.
    board->frontTable->DeadFrontBlock(i);
    Item(i).time = 61;
    board->MoveOre();
    EXPECT_EQ(Item(i).time, 62);
    EXPECT_EQ(Item(i).dir, 0);
    EXPECT_EQ(Item(i).numY, tileY);
    EXPECT_EQ(Mark(tileX, tileY - 1), 0);
}

TEST_F(BoardOreStepTest, ADronePortTakesTheItemOffItsTile)
{
    Place(tileX, tileY, 520);
    // The entity index is read before the item is taken, so the store can be inspected afterwards.
    const int64_t entity = BlockAt(tileX, tileY).systemIndex;
    const int64_t i = ReadyItem(1300);
    ASSERT_EQ(Mark(tileX, tileY), 1300);
    board->MoveOre();

    const FrontBlock &item = Item(i);
    EXPECT_FALSE(item.alive) << "an item counted to 61 not taken in";
    // dead stays 0 and no random number is drawn, so the record is freed directly rather than
    // popped.
    EXPECT_EQ(item.dead, 0); // gone at once, no pop
    EXPECT_EQ(fake.rndFCalls, 0);
    const DroneEntity &store = board->backTable->dronePort->entities[entity];
    EXPECT_EQ(store.storeID, 1300);
    EXPECT_EQ(store.storeNum, 1);
    EXPECT_EQ(Mark(tileX, tileY), 0);

    // With the port gone, a miner on its tile produces at once.
    ASSERT_TRUE(board->RightClick(X(tileX), Y(tileY)));
    // After RightClick removes the port, a miner on the same tile with its count at 91 can
    // produce, because the taken item left the tile unmarked.
    Place(tileX, tileY, 310);
    BlockAt(tileX, tileY).time = 91;
    fake.QueueRnd({0});
    board->MineOre();
    EXPECT_EQ(Mark(tileX, tileY), 1100);
    EXPECT_EQ(AliveItems(), 1);
}

// Pins: droneStoreMax
TEST_F(BoardOreStepTest, AFullDronePortSendsTheItemOn)
{
    Place(tileX, tileY, 520);
    const int64_t entity = BlockAt(tileX, tileY).systemIndex;
    // 64 items fill the store to its maximum, so the next item is refused and steps down, the way
    // this port passes items on.
    for (int n = 0; n < 64; ++n) {
        ASSERT_TRUE(board->backTable->dronePort->StoreOre(entity, 1100))
            << "item " << n << " of 64";
    }
    const int64_t i = ReadyItem(1100);
    board->MoveOre();
    ExpectOutcome(i, 2, true);
    EXPECT_EQ(board->backTable->dronePort->entities[entity].storeNum, 64);
}

TEST_F(BoardOreStepTest, ASorterSendsUpDownRightLeftInThatOrder)
{
    // Lists by menu row: 0 up, 1 right, 2 left, 3 down.
    const struct {
        const char *what;
        bool up, right, left, down;
        int64_t dir;
    } cases[] = {
        {"up and right", true, true, false, false, 1},
        {"every list", true, true, true, true, 1},
        {"down, right and left", false, true, true, true, 2},
        {"right and left", false, true, true, false, 4},
        {"left", false, false, true, false, 3},
        {"no list", false, false, false, false, pop},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Place(tileX, tileY, 400);
        SorterEntity &entity = board->sorterTable->entities[BlockAt(tileX, tileY).systemIndex];
        // Ordered by menu row to match lists, while the expected choice follows up, down, right,
        // left. For example, "right and left" expects 4.
        const bool held[] = {c.up, c.right, c.left, c.down};
        for (int64_t list = 0; list < 4; ++list) {
            // The item's kind, or another one.
            entity.lists[list][0] = held[list] ? 1400 : 1300;
        }
        const int64_t i = ReadyItem(1400);
        AllowPops(1);
        board->MoveOre();
        ExpectOutcome(i, c.dir, true);
        Clear();
    }
}

TEST_F(BoardOreStepTest, ASorterDoesNotSendAnItemBackTheWayItCame)
{
    Place(tileX, tileY, 400);
    board->sorterTable->entities[BlockAt(tileX, tileY).systemIndex].lists[0][0] = 1400;
    const int64_t i = ReadyItem(1400);
    // Having arrived stepping down, the way back is up. The only list holding the kind points that
    // way, so the item pops.
    Item(i).dir = 2; // it arrived stepping down
    AllowPops(1);
    board->MoveOre();
    ExpectOutcome(i, pop, true);
}

TEST_F(BoardOreStepTest, AnItemWhoseBlockWasRemovedUnderItPops)
{
    Place(tileX, tileY, 230);
    const int64_t i = ReadyItem(1100);
    // The conveyor is removed while the item stands on it. With nothing underneath, the item pops
    // where it stands, without a snap.
    ASSERT_TRUE(board->RightClick(X(tileX), Y(tileY)));
    AllowPops(1);
    board->MoveOre();
    ExpectOutcome(i, pop, false);
}

// Pins: boardColumns
TEST_F(BoardOreStepTest, AStepOffTheBoardPopsTheItem)
{
    // Column 13 is the last of 14. Block 230 sends items right (code 4), so the step would leave
    // the board, and the item pops at the centre of (13, 0).
    Place(13, 0, 230);
    const int64_t i = Spawn(13, 0, 1100);
    Item(i).time = 61;
    AllowPops(1);
    board->MoveOre();
    EXPECT_EQ(Item(i).dead, 1);
    EXPECT_EQ(Item(i).numX, 13);
    EXPECT_EQ(Item(i).x, X(13));
}

} // namespace

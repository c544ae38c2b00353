/*
 * Tests the ore item pool on its own. The pool is a fixed vector of FrontBlock records, paired
 * with a tile table whose marks hold the ore ID standing on each tile. GenFrontBlock and GenBlock
 * create items, Move and SnapToTile steer them, DeadFrontBlock pops them and DeleteFrontBlock
 * frees them. Update advances positions and falling items each tick but leaves each item's time to
 * the caller, so tests set time by hand where the board would count it. Marks live apart from
 * records: freeing a record leaves its mark, and tests clear marks themselves. GameFloatMode keeps
 * the exact comparisons of step sizes and speeds valid.
 */
#include "board/FrontTable.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Used to show GenBlock refuses a NaN coordinate, since every ordered comparison with NaN is
// false.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The ore layer set up as the board does: 14 by 7 tiles of 100 pixels from
// (100, 100), run under the game's floating-point mode.
class FrontTableTest : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<FrontTable> front = std::make_unique<FrontTable>();

    // Origin (100, 100), 14 by 7 tiles of 100 pixels each, so tile (0, 0) is centred at (150,
    // 150).
    void SetUp() override { front->Init(100.0, 100.0, 14, 7, 100.0, 100.0); }

    // Spawns an item and returns its index (the lowest free one).
    int64_t Spawn(int64_t numX, int64_t numY, int64_t oreID)
    {
        // Scans for the first free record, which is the index GenFrontBlock claims under its
        // lowest-free rule.
        int64_t index = 0;
        while (front->blocks[index].alive) {
            ++index;
        }
        EXPECT_TRUE(front->GenFrontBlock(numX, numY, oreID));
        return index;
    }

    int64_t Mark(int64_t numX, int64_t numY) const { return front->table->GetValue(numX, numY); }
};

// Pins: oreStepFrames
TEST_F(FrontTableTest, InitSetsTheConstantsKindsAndAnEmptyPool)
{
    EXPECT_EQ(front->blockNum, 980);
    ASSERT_EQ(front->blocks.size(), 980u);
    EXPECT_EQ(front->oreKindNum, 8);
    // Weights of kinds 1100 to 1800 in steps of 100. Their sum, 160, is the range a miner's draw
    // is taken over.
    const int64_t rates[] = {60, 30, 20, 20, 20, 4, 4, 2};
    ASSERT_EQ(front->oreKinds.size(), 8u);
    for (int64_t k = 0; k < 8; ++k) {
        EXPECT_EQ(front->oreKinds[k].oreID, 1100 + 100 * k);
        EXPECT_EQ(front->oreKinds[k].rate, rates[k]);
    }
    EXPECT_EQ(front->oreRateSum, 160);
    EXPECT_EQ(front->oreHalfW, 30.0);
    EXPECT_EQ(front->oreHalfH, 30.0);
    EXPECT_EQ(front->moveFrames, 60);
    EXPECT_EQ(front->stepFrames, 60);
    EXPECT_EQ(front->fallFrames, 100);
    EXPECT_EQ(front->gravity, 0.3);
    EXPECT_EQ(front->popSpeedX, 5.0);
    EXPECT_EQ(front->popSpeedY, 8.0);
    // volatile keeps 100 / 60 at run time under the fixture's rounding mode.
    volatile double tile = 100.0;
    volatile double frames = 60.0;
    EXPECT_EQ(front->stepX, tile / frames); // rounded toward zero, like the game
    EXPECT_EQ(front->stepY, tile / frames);
    // The board's far edges: 100 + 14 * 100 = 1500 and 100 + 7 * 100 = 800.
    EXPECT_EQ(front->endX, 1500.0);
    EXPECT_EQ(front->endY, 800.0);
    EXPECT_EQ(front->table->GetWidth(), 14);
    EXPECT_EQ(front->table->GetHeight(), 7);
    EXPECT_EQ(front->table->NumToPosX(0), 150.0);
    for (const FrontBlock &block : front->blocks) {
        EXPECT_FALSE(block.alive);
        EXPECT_EQ(block.dead, 0);
        EXPECT_EQ(block.oreID, 0);
    }
}

// Pins: oreStepFrames
TEST_F(FrontTableTest, GenFrontBlockPutsANewItemOnTheTileCentreAndMarksIt)
{
    // Tile (3, 4) is centred at 100 + 300 + 50 = 450 and 100 + 400 + 50 = 550.
    EXPECT_TRUE(front->GenFrontBlock(3, 4, 1300));
    const FrontBlock &item = front->blocks[0];
    EXPECT_TRUE(item.alive);
    EXPECT_EQ(item.dead, 0);
    EXPECT_EQ(item.x, 450.0);
    EXPECT_EQ(item.y, 550.0);
    EXPECT_EQ(item.vx, 0.0);
    EXPECT_EQ(item.vy, 0.0);
    EXPECT_EQ(item.numX, 3);
    EXPECT_EQ(item.numY, 4);
    EXPECT_EQ(item.dir, 0);
    EXPECT_EQ(item.oreID, 1300);
    EXPECT_EQ(item.time, 0);
    EXPECT_EQ(item.stepFrames, 60);
    EXPECT_EQ(item.halfW, 30.0);
    EXPECT_EQ(item.halfH, 30.0);
    EXPECT_EQ(Mark(3, 4), 1300);
    EXPECT_EQ(fake.logs, std::vector<std::string>{"GenFrontBlock ID:1300"});

    fake.logs.clear();
    // The tile is already marked, so the new item is refused with a collision log, record 1 stays
    // free and the old mark stays.
    EXPECT_FALSE(front->GenFrontBlock(3, 4, 1100));
    EXPECT_EQ(fake.logs, std::vector<std::string>{"FrontTableCollError"});
    EXPECT_FALSE(front->blocks[1].alive);
    EXPECT_EQ(Mark(3, 4), 1300);
}

TEST_F(FrontTableTest, ANewItemTakesTheLowestFreeRecord)
{
    for (int64_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Spawn(i, 0, 1100), i);
    }
    // Freeing record 3 and clearing its mark by hand lets the next item take index 3, wherever
    // that item spawns.
    front->DeleteFrontBlock(3);
    front->table->SetValue(3, 0, 0);
    EXPECT_TRUE(front->GenFrontBlock(9, 5, 1800));
    EXPECT_EQ(front->blocks[3].oreID, 1800);
    EXPECT_EQ(front->blocks[3].numX, 9);
    EXPECT_FALSE(front->blocks[5].alive);
}

TEST_F(FrontTableTest, AFullPoolRefusesAndLeavesTheTileUnmarked)
{
    // With all 980 records alive, the spawn logs its ID, then fails on the full pool without
    // marking the tile.
    for (FrontBlock &block : front->blocks) {
        block.alive = true;
    }
    EXPECT_FALSE(front->GenFrontBlock(6, 3, 1200));
    EXPECT_EQ(Mark(6, 3), 0);
    EXPECT_EQ(fake.logs,
              (std::vector<std::string>{"GenFrontBlock ID:1200", "FrontBlock EntityFullError"}));

    // Freeing only the last record lets the next spawn take index 979.
    front->blocks[979].alive = false;
    EXPECT_TRUE(front->GenFrontBlock(6, 3, 1200));
    EXPECT_EQ(front->blocks[979].oreID, 1200);
    EXPECT_EQ(Mark(6, 3), 1200);
}

// Pins: oreStepFrames
TEST_F(FrontTableTest, AnAcceptedMoveStepsOneTileAndMovesTheMark)
{
    const double stepX = front->stepX;
    const double stepY = front->stepY;
    const struct {
        int64_t dir;
        int64_t toX, toY;
        double vx, vy;
    } cases[] = {
        {1, 5, 1, 0.0, -stepY},
        {2, 5, 3, 0.0, stepY},
        {3, 4, 2, -stepX, 0.0},
        {4, 6, 2, stepX, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dir);
        front->Init(100.0, 100.0, 14, 7, 100.0, 100.0);
        const int64_t i = Spawn(5, 2, 1400);
        // Off-default time and stepFrames show that Move resets them, time to 0 and stepFrames to
        // 60.
        front->blocks[i].time = 61;
        front->blocks[i].stepFrames = 0;
        EXPECT_TRUE(front->Move(i, c.dir));
        const FrontBlock &item = front->blocks[i];
        EXPECT_EQ(item.numX, c.toX);
        EXPECT_EQ(item.numY, c.toY);
        EXPECT_EQ(Mark(5, 2), 0);
        EXPECT_EQ(Mark(c.toX, c.toY), 1400);
        EXPECT_EQ(item.vx, c.vx);
        EXPECT_EQ(item.vy, c.vy);
        EXPECT_EQ(item.dir, c.dir);
        EXPECT_EQ(item.time, 0);
        EXPECT_EQ(item.stepFrames, 60);
        EXPECT_EQ(item.dead, 0);
        // x stays at the centre of (5, 2), 650: Move only sets velocity, tile and marks, and
        // Update makes the step.
        EXPECT_EQ(item.x, 650.0); // the step itself is Update's work
    }
    EXPECT_EQ(fake.rndFCalls, 0);
}

TEST_F(FrontTableTest, AMoveOffTheBoardOrBackwardsPopsTheItemWhereItStands)
{
    const struct {
        const char *what;
        int64_t numX, numY; // where the item stands
        int64_t lastDir;    // its current direction
        int64_t dir;        // the step asked for
    } cases[] = {
        {"up on row 0", 5, 0, 0, 1},
        {"down on row 6", 5, 6, 0, 2},
        {"left on column 0", 0, 3, 0, 3},
        {"right on column 13", 13, 3, 0, 4},
        {"up against down", 5, 3, 2, 1},
        {"down against up", 5, 3, 1, 2},
        {"left against right", 5, 3, 4, 3},
        {"right against left", 5, 3, 3, 4},
        {"right at the edge against left", 13, 3, 3, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        front->Init(100.0, 100.0, 14, 7, 100.0, 100.0);
        const int64_t i = Spawn(c.numX, c.numY, 1500);
        FrontBlock &item = front->blocks[i];
        item.dir = c.lastDir;
        item.time = 0;
        // The pop draws two RndF values. 0.25 gives vx = (0.25 - 0.5) * 5 = -1.25, and 0.5 gives
        // vy = -0.5 * 8 = -4.
        fake.QueueRndF({0.25, 0.5});
        const int64_t calls = fake.rndFCalls;
        // Move returns false. The item stays alive but popping, on its tile with its old
        // direction, and that tile's mark is cleared.
        EXPECT_FALSE(front->Move(i, c.dir));
        EXPECT_EQ(fake.rndFCalls, calls + 2);
        EXPECT_TRUE(item.alive);
        EXPECT_EQ(item.dead, 1);
        EXPECT_EQ(item.numX, c.numX);
        EXPECT_EQ(item.numY, c.numY);
        EXPECT_EQ(item.dir, c.lastDir);
        EXPECT_EQ(item.vx, -1.25);
        EXPECT_EQ(item.vy, -4.0);
        EXPECT_EQ(Mark(c.numX, c.numY), 0);
        EXPECT_TRUE(fake.Logged("DeadFrontBlock"));
    }
}

TEST_F(FrontTableTest, AReversedItemStillStepsItsOwnWayAndANewItemAnyWay)
{
    const int64_t i = Spawn(5, 3, 1100);
    // Repeating or turning is accepted; only the exact reverse of dir pops.
    EXPECT_TRUE(front->Move(i, 2)); // (5, 4)
    EXPECT_TRUE(front->Move(i, 2)); // (5, 5), same way again
    EXPECT_TRUE(front->Move(i, 4)); // (6, 5), a turn
    EXPECT_EQ(front->blocks[i].numX, 6);
    EXPECT_EQ(front->blocks[i].numY, 5);
    EXPECT_EQ(front->blocks[i].dead, 0);

    // A fresh item has dir 0, so no direction counts as a reverse.
    for (int64_t dir = 1; dir <= 4; ++dir) {
        front->Init(100.0, 100.0, 14, 7, 100.0, 100.0);
        const int64_t j = Spawn(5, 3, 1100);
        EXPECT_TRUE(front->Move(j, dir)) << dir;
    }
}

TEST_F(FrontTableTest, MoveZeroStopsTheItemAndLeavesTheMarks)
{
    const int64_t i = Spawn(5, 3, 1100);
    ASSERT_TRUE(front->Move(i, 4));
    // Stopping leaves the item on (6, 3), where the earlier move put its mark.
    front->blocks[i].time = 62;
    EXPECT_TRUE(front->Move(i, 0));
    const FrontBlock &item = front->blocks[i];
    EXPECT_EQ(item.vx, 0.0);
    EXPECT_EQ(item.vy, 0.0);
    EXPECT_EQ(item.dir, 0);
    EXPECT_EQ(item.time, 0);
    EXPECT_EQ(item.numX, 6);
    EXPECT_EQ(Mark(6, 3), 1100);
    EXPECT_EQ(Mark(5, 3), 0);
}

TEST_F(FrontTableTest, AnUnknownDirectionIsStoredButMovesNothing)
{
    const int64_t i = Spawn(5, 3, 1100);
    ASSERT_TRUE(front->Move(i, 1));
    // Code 7 is stored as the direction, but velocity, tile and marks keep what the step up set.
    EXPECT_TRUE(front->Move(i, 7));
    const FrontBlock &item = front->blocks[i];
    EXPECT_EQ(item.dir, 7);
    EXPECT_EQ(item.numY, 2);
    EXPECT_EQ(item.vy, -front->stepY);
    EXPECT_EQ(Mark(5, 2), 1100);
}

TEST_F(FrontTableTest, TwoItemsOnOneTileShareALastWriterMark)
{
    const int64_t a = Spawn(4, 2, 1100);
    const int64_t b = Spawn(6, 2, 1700);
    EXPECT_TRUE(front->Move(a, 4)); // onto (5, 2)
    EXPECT_EQ(Mark(5, 2), 1100);
    // Move does not check the target mark, so b overwrites a's mark on (5, 2) and both records
    // stand there.
    EXPECT_TRUE(front->Move(b, 3)); // also onto (5, 2): Move does not look
    EXPECT_EQ(Mark(5, 2), 1700);
    EXPECT_EQ(front->blocks[a].numX, 5);
    EXPECT_EQ(front->blocks[b].numX, 5);

    // The first to leave clears the mark, though the other still stands there.
    EXPECT_TRUE(front->Move(a, 1));
    EXPECT_EQ(Mark(5, 2), 0);
    EXPECT_EQ(Mark(5, 1), 1100);
    // The tile reads as free after a left, although b still stands on it, so a new item spawns
    // there.
    EXPECT_TRUE(front->GenFrontBlock(5, 2, 1200));
    EXPECT_EQ(Mark(5, 2), 1200);
}

// The pop's speeds as the game computes them, at run time under its rounding.
double PopVX(double first)
{
    // volatile keeps the arithmetic at run time under the fixture's rounding, like the pop's own
    // computation.
    volatile double r = first;
    return (r - 0.5) * 5.0;
}

double PopVY(double second)
{
    volatile double r = second;
    return -(r) * 8.0;
}

TEST_F(FrontTableTest, APopDrawsTwoSeparateRandomNumbers)
{
    // The largest double below 1.
    const double largest = 1.0 - 0x1p-53; // the largest RndF result below 1
    const struct {
        double first, second;
        double vx, vy;
    } cases[] = {
        {0.0, 0.0, -2.5, -0.0},
        {0.5, largest, 0.0, PopVY(largest)},
        {largest, 0.5, PopVX(largest), -4.0},
        {0.75, 0.125, 1.25, -1.0},
    };
    for (const auto &c : cases) {
        front->Init(100.0, 100.0, 14, 7, 100.0, 100.0);
        const int64_t i = Spawn(2, 2, 1100);
        fake.QueueRndF({c.first, c.second});
        front->DeadFrontBlock(i);
        const FrontBlock &item = front->blocks[i];
        EXPECT_EQ(item.vx, c.vx) << c.first;
        EXPECT_EQ(item.vy, c.vy) << c.second;
        EXPECT_GE(item.vx, -2.5);
        EXPECT_LT(item.vx, 2.5);
        EXPECT_GT(item.vy, -8.0);
        EXPECT_LE(item.vy, 0.0);
        EXPECT_EQ(item.dead, 1);
        EXPECT_TRUE(item.alive);
        EXPECT_EQ(Mark(2, 2), 0);
    }
}

TEST_F(FrontTableTest, APoppedItemFallsForAHundredTicksAndIsFreedOnTheNext)
{
    // A view tall enough that the falling item never leaves it.
    front->LoadGraphics(0.0, 0.0, 1600.0, 100000.0);
    const int64_t i = Spawn(7, 3, 1600);
    ASSERT_TRUE(front->Move(i, 1));
    front->Update();

    // The board's tick: Update, then every alive item counts its time; the
    // tick of the pop sets time to 0 instead.
    fake.QueueRndF({0.75, 0.5});
    // The pop's tick sets time to 0. The loop then adds one per tick the item survives, as the
    // board's tick would.
    front->blocks[i].time = 0;
    front->DeadFrontBlock(i);
    const FrontBlock &item = front->blocks[i];
    // Mirrors Update: each tick adds the velocity to the position and then, while the item is
    // still falling, adds gravity 0.3 to vy. This lets the positions be compared exactly.
    double x = item.x;
    double y = item.y;
    double vy = item.vy;
    const double vx = item.vx;
    fake.draws.clear();
    front->DrawDead(0.0, 0.0);
    int64_t drawnTicks = 1;
    int64_t tick = 0;
    while (item.alive) {
        ++tick;
        front->Update();
        x += vx;
        y += vy;
        if (!item.alive) {
            break;
        }
        vy += 0.3;
        EXPECT_EQ(item.x, x);
        EXPECT_EQ(item.y, y);
        EXPECT_EQ(item.vy, vy);
        ++front->blocks[i].time;
        fake.draws.clear();
        front->DrawDead(0.0, 0.0);
        front->Draw(0.0, 0.0);
        // A popping item is drawn by exactly one of DrawDead and Draw, once per tick.
        ASSERT_EQ(fake.draws.size(), 1u) << "tick " << tick;
        ++drawnTicks;
        ASSERT_LT(tick, 200);
    }
    // Updates 1 to 100 start with time 0 to 99 and keep falling. The 101st sees time 100 and frees
    // the record, so 101 ticks were drawn counting the pop's own frame.
    EXPECT_EQ(tick, 101);
    EXPECT_EQ(drawnTicks, 101);
    // A freed record is parked at (-1600, -1600) on tile (-1, -1), with dead back to 0.
    EXPECT_EQ(item.x, -1600.0);
    EXPECT_EQ(item.numX, -1);
    EXPECT_EQ(item.dead, 0);
    EXPECT_EQ(item.time, 100);
    EXPECT_TRUE(fake.Logged("DeleteFrontBlock"));
    fake.draws.clear();
    front->DrawDead(0.0, 0.0);
    front->Draw(0.0, 0.0);
    EXPECT_TRUE(fake.draws.empty());
}

TEST_F(FrontTableTest, UpdateGravityStopsAtTheFallBound)
{
    const int64_t i = Spawn(7, 3, 1600);
    fake.QueueRndF({0.5, 0.0});
    front->DeadFrontBlock(i);
    // At time 99 Update still applies gravity. At 100, the fall bound, it frees the item instead.
    front->blocks[i].time = 99;
    front->Update();
    EXPECT_EQ(front->blocks[i].vy, -0.0 + 0.3);
    EXPECT_TRUE(front->blocks[i].alive);
    front->blocks[i].time = 100;
    front->Update();
    EXPECT_FALSE(front->blocks[i].alive);
}

// Pins: oreStepFrames
TEST_F(FrontTableTest, UpdateMovesEveryItemAndAllocatesNothing)
{
    const int64_t a = Spawn(1, 1, 1100);
    const int64_t b = Spawn(3, 3, 1200);
    const int64_t c = Spawn(8, 6, 1300);
    ASSERT_TRUE(front->Move(a, 4));
    ASSERT_TRUE(front->Move(b, 2));
    front->blocks[b].time = 17;
    const int64_t allocs = fake.allocCalls;
    double ax = front->blocks[a].x;
    double by = front->blocks[b].y;
    // Over 62 ticks, a moves right and b moves down by one sixtieth of a tile per tick, while c
    // stands still. b's time stays at 17 throughout.
    for (int64_t tick = 0; tick < 62; ++tick) {
        front->Update();
        ax += front->stepX;
        by += front->stepY;
    }
    EXPECT_EQ(fake.allocCalls, allocs);
    EXPECT_EQ(front->blocks[a].x, ax);
    // a starts at 250 and moves 62 * 100 / 60 ≈ 103.33, ending near 353.33.
    EXPECT_GT(front->blocks[a].x, 353.3); // 62 steps of a sixtieth of a tile
    EXPECT_LT(front->blocks[a].x, 353.4);
    EXPECT_EQ(front->blocks[b].y, by);
    EXPECT_EQ(front->blocks[c].x, 950.0);
    EXPECT_EQ(front->blocks[b].time, 17); // Update leaves time to the board

    // Snapping a to (2, 1), the tile its move marked, sets x and y to that tile's centre (350,
    // 250) and keeps the velocity.
    front->SnapToTile(a, front->blocks[a].numX, front->blocks[a].numY);
    EXPECT_EQ(front->blocks[a].x, 350.0);
    EXPECT_EQ(front->blocks[a].y, 250.0);
    EXPECT_EQ(front->blocks[a].vx, front->stepX); // only the position snaps
    EXPECT_EQ(Mark(2, 1), 1100);
}

TEST_F(FrontTableTest, DeleteFreesTheRecordButLeavesTheMark)
{
    const int64_t i = Spawn(4, 4, 1400);
    ASSERT_TRUE(front->Move(i, 3));
    front->blocks[i].time = 12;
    // Deleting keeps oreID, dir and time in the record. The mark on (3, 4) also stays, so a spawn
    // there fails until it is cleared by hand.
    front->DeleteFrontBlock(i);
    const FrontBlock &item = front->blocks[i];
    EXPECT_FALSE(item.alive);
    EXPECT_EQ(item.dead, 0);
    EXPECT_EQ(item.x, -1600.0);
    EXPECT_EQ(item.y, -1600.0);
    EXPECT_EQ(item.vx, 0.0);
    EXPECT_EQ(item.vy, 0.0);
    EXPECT_EQ(item.numX, -1);
    EXPECT_EQ(item.numY, -1);
    EXPECT_EQ(item.oreID, 1400);
    EXPECT_EQ(item.dir, 3);
    EXPECT_EQ(item.time, 12);
    EXPECT_TRUE(fake.Logged("DeleteFrontBlock"));

    EXPECT_EQ(Mark(3, 4), 1400);
    EXPECT_FALSE(front->GenFrontBlock(3, 4, 1100));
    front->table->SetValue(3, 4, 0);
    EXPECT_TRUE(front->GenFrontBlock(3, 4, 1100));
}

TEST_F(FrontTableTest, GenBlockSpawnsOnlyStrictlyInsideTheBoard)
{
    // The board's own edges (100, 1500 and 800), points outside it and NaN are refused. Only
    // points strictly inside land on a tile.
    const struct {
        double x, y;
        bool placed;
    } cases[] = {
        {100.0, 150.0, false}, {150.0, 100.0, false}, {1500.0, 150.0, false},
        {150.0, 800.0, false}, {nan, 150.0, false},   {150.0, nan, false},
        {50.0, 50.0, false},   {150.0, 150.0, true},  {1499.9, 799.9, true},
        {100.000001, 100.000001, true},
    };
    for (const auto &c : cases) {
        front->Init(100.0, 100.0, 14, 7, 100.0, 100.0);
        EXPECT_EQ(front->GenBlock(c.x, c.y, 1100), c.placed) << c.x << ", " << c.y;
        EXPECT_EQ(front->blocks[0].alive, c.placed);
    }
    front->Init(100.0, 100.0, 14, 7, 100.0, 100.0);
    fake.logs.clear();
    EXPECT_FALSE(front->GenBlock(100.0, 150.5, 1100));
    EXPECT_EQ(fake.logs, std::vector<std::string>{"GenBlockError:OutOfPos. PosX:100, PosY: 150.5"});

    // (150, 150) lands on tile (0, 0), and (1499.9, 799.9) on the last tile (13, 6), whose centre
    // x is 1450.
    EXPECT_TRUE(front->GenBlock(150.0, 150.0, 1200));
    EXPECT_EQ(front->blocks[0].numX, 0);
    EXPECT_EQ(front->blocks[0].numY, 0);
    EXPECT_TRUE(front->GenBlock(1499.9, 799.9, 1200));
    EXPECT_EQ(front->blocks[1].numX, 13);
    EXPECT_EQ(front->blocks[1].numY, 6);
    EXPECT_EQ(front->blocks[1].x, 1450.0);
}

// Pins: oreCells
TEST_F(FrontTableTest, DrawShowsStandingItemsAndDrawDeadThePoppingOnes)
{
    // a and c stand and b pops. Each draw starts at its centre minus the 30 half size, so a at
    // (150, 150) is drawn from (120, 120), 60 wide.
    front->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    const int64_t a = Spawn(0, 0, 1100);
    const int64_t b = Spawn(1, 0, 1700);
    const int64_t c = Spawn(2, 0, 1200);
    fake.QueueRndF({0.5, 0.0});
    front->DeadFrontBlock(b);
    front->blocks[a].time = 5;
    fake.draws.clear();

    front->Draw(0.0, 0.0);
    ASSERT_EQ(fake.draws.size(), 2u);
    EXPECT_EQ(fake.draws[0].tex, "ore.qvtex");
    EXPECT_EQ(fake.draws[0].dstX, 120.0);
    EXPECT_EQ(fake.draws[0].dstY, 120.0);
    EXPECT_EQ(fake.draws[0].dstW, 60.0);
    EXPECT_EQ(fake.draws[0].dstH, 60.0);
    EXPECT_EQ(fake.draws[1].dstX, 320.0); // index order: c after a
    EXPECT_EQ(fake.draws[1].srcY, 256.0); // ore 1200

    fake.draws.clear();
    front->DrawDead(0.0, 0.0);
    ASSERT_EQ(fake.draws.size(), 1u);
    // b's popping picture is drawn from its own position at 220, with ore 1700's cell at (256,
    // 512).
    EXPECT_EQ(fake.draws[0].dstX, 220.0);
    EXPECT_EQ(fake.draws[0].srcX, 256.0); // ore 1700
    EXPECT_EQ(fake.draws[0].srcY, 512.0);
    (void)c;
}

TEST_F(FrontTableTest, IndexesOutsideThePoolAreIgnored)
{
    // -1 and 980 are the indices just outside the 980-record pool.
    const int64_t i = Spawn(5, 5, 1100);
    EXPECT_FALSE(front->Move(-1, 1));
    EXPECT_FALSE(front->Move(980, 4));
    front->DeadFrontBlock(-1);
    front->DeadFrontBlock(980);
    front->DeleteFrontBlock(-1);
    front->DeleteFrontBlock(980);
    front->SnapToTile(980, 0, 0);
    EXPECT_EQ(fake.rndFCalls, 0);
    EXPECT_TRUE(front->blocks[i].alive);
    EXPECT_EQ(Mark(5, 5), 1100);
}

// A freed record stands on tile (-1, -1), which the tile table clamps to
// (0, 0); a popping item has given up its tile, which another item may have
// taken since. Neither may clear or overwrite a mark, move or pop.
TEST_F(FrontTableTest, ARecordThatNoLongerCountsForATileIsLeftAlone)
{
    const struct {
        const char *what;
        void (*op)(FrontTable &front, int64_t index);
    } operations[] = {
        {"move up", [](FrontTable &f, int64_t i) { EXPECT_FALSE(f.Move(i, 1)); }},
        {"move down", [](FrontTable &f, int64_t i) { EXPECT_FALSE(f.Move(i, 2)); }},
        {"move left", [](FrontTable &f, int64_t i) { EXPECT_FALSE(f.Move(i, 3)); }},
        {"move right", [](FrontTable &f, int64_t i) { EXPECT_FALSE(f.Move(i, 4)); }},
        {"move nowhere", [](FrontTable &f, int64_t i) { EXPECT_FALSE(f.Move(i, 0)); }},
        {"pop", [](FrontTable &f, int64_t i) { f.DeadFrontBlock(i); }},
        {"snap", [](FrontTable &f, int64_t i) { f.SnapToTile(i, 3, 3); }},
    };
    for (const bool freed : {true, false}) {
        for (const auto &operation : operations) {
            SCOPED_TRACE(std::string(freed ? "freed record: " : "popping item: ") +
                         operation.what);
            front->Init(100.0, 100.0, 14, 7, 100.0, 100.0);
            // The item on (0, 0) holds the mark a freed record's clamped tile would hit.
            const int64_t corner = Spawn(0, 0, 1100);
            const int64_t gone = Spawn(6, 2, 1200);
            fake.QueueRndF({0.25, 0.5});
            // gone pops, giving up (6, 2). With freed set, its record 1 is also deleted and
            // becomes free.
            front->DeadFrontBlock(gone);
            if (freed) {
                front->DeleteFrontBlock(gone);
            }
            // A new item takes the popped one's tile (and, once freed, its record).
            const int64_t newcomer = Spawn(6, 2, 1300);
            const int64_t target = freed ? Spawn(7, 2, 1400) : gone;
            if (freed) {
                front->DeleteFrontBlock(target);
            }
            const FrontBlock before = front->blocks[target];
            const int64_t rndCalls = fake.rndFCalls;

            operation.op(*front, target);

            // The marks checked here, on (0, 0), (6, 2) and their neighbours (0, 1) and (6, 1),
            // must stay as they were, and no pop may draw.
            EXPECT_EQ(Mark(0, 0), 1100);
            EXPECT_EQ(Mark(0, 1), 0);
            EXPECT_EQ(Mark(6, 2), 1300);
            EXPECT_EQ(Mark(6, 1), 0);
            EXPECT_EQ(fake.rndFCalls, rndCalls);
            const FrontBlock &after = front->blocks[target];
            EXPECT_EQ(after.x, before.x);
            EXPECT_EQ(after.y, before.y);
            EXPECT_EQ(after.vx, before.vx);
            EXPECT_EQ(after.numX, before.numX);
            EXPECT_EQ(after.dir, before.dir);
            EXPECT_EQ(after.dead, before.dead);
            EXPECT_TRUE(front->blocks[corner].alive);
            EXPECT_EQ(front->blocks[newcomer].dead, 0);
        }
    }
}

} // namespace

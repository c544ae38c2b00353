/*
 * Unit tests for the placed-block layer, each on a fresh BackTable inited to a 14 by 7 board of
 * 100-pixel tiles starting at (100, 100), with the fake engine's logs, draws and allocation count
 * read back. Blocks are placed by pixel position (GenBlock) or by tile number (GenBackBlock), then
 * the records, the tile table, the drone-port entities and the exact log text are checked. Many
 * tests clear fake.logs just before the calls under test so earlier placements stay out of the
 * expected lines. Money tests follow the board's tick order: TakeMoney and TakeEarned first, then
 * UpdateDronePorts.
 */
#include "board/BackTable.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// NaN coordinates must be refused, never mapped to a tile.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The placed-block layer set up as the board does, under the game's
// floating-point mode.
class BackTableTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the fake and the float mode outlive the
    // BackTable.
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<BackTable> back = std::make_unique<BackTable>();

    // The tile size and the origin are both 100, so the board spans x 100 to 1500 and y 100 to
    // 800.
    void SetUp() override { back->Init(100.0, 100.0, 14, 7, 100.0, 100.0); }

    // Pixel centre of a tile.
    static double X(int64_t numX) { return 150.0 + 100.0 * static_cast<double>(numX); }
    // Tile 0's centre is 150 because tiles start at 100 and are 100 wide; tile 13 gives 1450.
    static double Y(int64_t numY) { return 150.0 + 100.0 * static_cast<double>(numY); }

    // Sums the used flags as 0 or 1.
    int64_t Used() const
    {
        int64_t count = 0;
        for (const BackBlock &block : back->blocks) {
            count += block.used;
        }
        return count;
    }
};

// Pins: boardColumns boardRows minerPeriod machineHalfSize
TEST_F(BackTableTest, InitBuildsTheKindsAnEmptyPoolAndTheDronePorts)
{
    // One record per tile: 14 × 7 = 98, all free to begin with.
    ASSERT_EQ(back->blocks.size(), 98u);
    for (const BackBlock &block : back->blocks) {
        EXPECT_FALSE(block.used);
        EXPECT_EQ(block.systemIndex, 0);
        EXPECT_EQ(block.blockID, 0);
    }
    // The four kinds in the order Init must build them, with their hasTop flags.
    const BackBlockKind rows[] = {{200, false}, {300, true}, {400, true}, {500, false}};
    ASSERT_EQ(back->kinds.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back->kinds[i].blockType, rows[i].blockType);
        EXPECT_EQ(back->kinds[i].hasTop, rows[i].hasTop);
    }
    // endX = 100 + 14 × 100 = 1500 and endY = 100 + 7 × 100 = 800.
    EXPECT_EQ(back->blockHalfW, 45.0);
    EXPECT_EQ(back->blockHalfH, 45.0);
    EXPECT_EQ(back->period, 90);
    EXPECT_EQ(back->endX, 1500.0);
    EXPECT_EQ(back->endY, 800.0);
    EXPECT_EQ(back->table->GetWidth(), 14);
    EXPECT_EQ(back->table->GetValue(5, 5), 0);
    ASSERT_TRUE(back->dronePort);
    // The drone port holds as many entities as there are block records.
    EXPECT_EQ(back->dronePort->entities.size(), 98u);
}

// Pins: minerPeriod machineHalfSize
TEST_F(BackTableTest, PlacingByPositionUsesTheTileUnderIt)
{
    // 1499.9 and 799.9 lie just inside the far edges: (1499.9 − 100) / 100 and (799.9 − 100) / 100
    // truncate to tiles 13 and 6, whose centre (1450, 750) the record stores rather than the
    // clicked point.
    const int64_t index = back->GenBlock(1499.9, 799.9, 310);
    ASSERT_EQ(index, 0);
    const BackBlock &block = back->blocks[0];
    EXPECT_TRUE(block.used);
    EXPECT_EQ(block.numX, 13);
    EXPECT_EQ(block.numY, 6);
    EXPECT_EQ(block.x, 1450.0);
    EXPECT_EQ(block.y, 750.0);
    EXPECT_EQ(block.halfW, 45.0);
    EXPECT_EQ(block.halfH, 45.0);
    EXPECT_EQ(block.blockID, 310);
    EXPECT_EQ(block.time, 0);
    EXPECT_EQ(block.period, 90);
    EXPECT_TRUE(block.hasTop);
    // Kind 310 claims no entity, so its system index is -1.
    EXPECT_EQ(block.systemIndex, -1);
    EXPECT_EQ(back->table->GetValue(13, 6), 310);
    EXPECT_EQ(fake.logs, std::vector<std::string>{"GenBackBlock ID:310, NumX:13, NumY:6"});

    // Each lookup finds the block from its centre, its tile numbers or its record.
    EXPECT_EQ(back->GetIndexFromPos(1450.0, 750.0), 0);
    EXPECT_EQ(back->GetIndexFromTileNum(13, 6), 0);
    EXPECT_EQ(back->GetBlockID(13, 6), 310);
    EXPECT_EQ(back->GetNumX(0), 13);
    EXPECT_EQ(back->GetNumY(0), 6);
}

TEST_F(BackTableTest, TheBoardsEdgesAreOffTheBoard)
{
    // Blocks in the first and last tiles, so points just inside either edge have something to
    // find.
    ASSERT_EQ(back->GenBackBlock(0, 0, 210), 0);
    ASSERT_EQ(back->GenBackBlock(13, 6, 210), 1);
    // Both exact edges are off the board; a hair past the near edge and just short of the far one
    // land on the corner tiles, while NaN, negatives and points past the far corner are refused.
    const struct {
        double x, y;
        int64_t index;
    } cases[] = {
        {100.0, 150.0, -1},       {1500.0, 150.0, -1}, {150.0, 100.0, -1},   {150.0, 800.0, -1},
        {nan, 150.0, -1},         {150.0, nan, -1},    {-150.0, 150.0, -1},  {1600.0, 850.0, -1},
        {100.000001, 150.0, 0},   {199.999, 199.999, 0}, {1499.999, 799.999, 1}, {200.0, 150.0, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(back->GetIndexFromPos(c.x, c.y), c.index) << c.x << ", " << c.y;
        EXPECT_EQ(back->GetSystemIndexFromPos(c.x, c.y), -1); // conveyors run in no system
    }
    // The loop's refusals logged too; clearing leaves only the calls below.
    fake.logs.clear();
    EXPECT_EQ(back->GetIndexFromPos(100.0, 150.5), -1);
    EXPECT_EQ(back->GetSystemIndexFromPos(1500.0, 150.0), -1);
    EXPECT_EQ(back->GenBlock(150.0, 800.0, 210), -1);
    EXPECT_EQ(back->DeadBlock(150.0, 100.0), -1);
    // On the board but on an empty tile, the position test passes and the search fails; the
    // expected log shows the search goes through the tile-number lookup.
    EXPECT_EQ(back->GetIndexFromPos(250.0, 150.0), -1); // on the board, nothing there
    EXPECT_EQ(fake.logs, (std::vector<std::string>{
                             "GetIndexFromPosError:OutOfPos. PosX:100, PosY: 150.5",
                             "GetSystemIndexFromPosError:OutOfPos. PosX:1500, PosY: 150",
                             "GenBlockError:OutOfPos. PosX:150, PosY: 800",
                             "GenBlockError:OutOfPos. PosX:150, PosY: 100",
                             "GetIndexFromTileNumError:Not Found. NumX:1, NumY: 0",
                         }));
    // Neither the refused GenBlock nor the refused DeadBlock changed the count.
    EXPECT_EQ(Used(), 2);
}

TEST_F(BackTableTest, TilesOffTheBoardFailTheRangeTestOrTheSearch)
{
    fake.logs.clear();
    // 14 and 7 are one past the last column and row; GenBackBlock refuses them with OutOfNum
    // before touching the table.
    EXPECT_EQ(back->GenBackBlock(14, 0, 210), -1);
    EXPECT_EQ(back->GenBackBlock(-1, 3, 210), -1);
    EXPECT_EQ(back->GenBackBlock(0, 7, 210), -1);
    EXPECT_EQ(back->GenBackBlock(0, -1, 210), -1);
    EXPECT_EQ(back->GetIndexFromTileNum(14, 0), -1);
    EXPECT_EQ(back->GetSystemIndexFromTileNum(0, 7), -1);
    EXPECT_EQ(fake.logs, (std::vector<std::string>{
                             "GenBlockError:OutOfNum. NumX:14, NumY: 0",
                             "GenBlockError:OutOfNum. NumX:-1, NumY: 3",
                             "GenBlockError:OutOfNum. NumX:0, NumY: 7",
                             "GenBlockError:OutOfNum. NumX:0, NumY: -1",
                             "GetIndexFromTileNumError:OutOfNum. NumX:14, NumY: 0",
                             "GetSystemIndexFromTileNumError:OutOfNum. NumX:0, NumY: 7",
                         }));
    EXPECT_EQ(Used(), 0);
    EXPECT_EQ(back->table->GetValue(13, 0), 0);

    // These make no range test and take the not-found path.
    fake.logs.clear();
    // GetBlockID answers 0 for a tile it cannot find, where the index lookups answer -1.
    EXPECT_EQ(back->GetBlockID(14, 0), 0);
    EXPECT_EQ(back->GetBlockID(-1, 3), 0);
    EXPECT_FALSE(back->SendToDronePort(14, 0, 1100));
    EXPECT_EQ(back->DeadBlockFromTileNum(0, 7), -1);
    // (4, 4) is on the board but empty, so this call fails the search, not the range test.
    EXPECT_EQ(back->GetSystemIndexFromTileNum(4, 4), -1);
    EXPECT_EQ(fake.logs, (std::vector<std::string>{
                             "BackBlock BlockNum Not Found. NumX:14, NumY:0",
                             "BackBlock BlockNum Not Found. NumX:-1, NumY:3",
                             "DronePortNotFound. 14:0",
                             "BackBlock BlockNum Not Found. NumX:0, NumY:7",
                             "GetSystemIndexFromTileNumError:Not Found. NumX:4, NumY: 4",
                         }));
}

TEST_F(BackTableTest, ATakenTileRefusesAndChangesNothing)
{
    ASSERT_EQ(back->GenBlock(450.0, 350.0, 230), 0);
    fake.logs.clear();
    // (420, 380) still falls in tile (3, 2), so this placement collides, as does the tile-number
    // call for the same tile.
    EXPECT_EQ(back->GenBlock(420.0, 380.0, 520), -1);
    EXPECT_EQ(back->GenBackBlock(3, 2, 310), -1);
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"BackTableCollError", "BackTableCollError"}));
    EXPECT_EQ(Used(), 1);
    EXPECT_EQ(back->blocks[0].blockID, 230);
    EXPECT_EQ(back->table->GetValue(3, 2), 230);
    // A refused placement takes no record and no drone-port entity.
    EXPECT_FALSE(back->blocks[1].used);
    EXPECT_FALSE(back->dronePort->entities[0].used);
}

TEST_F(BackTableTest, AFullPoolRefusesAfterTheTileTest)
{
    // Every record is taken, and numX -5 keeps each record off every real tile, so the tile test
    // passes and only the pool search fails.
    for (BackBlock &block : back->blocks) {
        block.used = true;
        block.numX = -5;
    }
    fake.logs.clear();
    EXPECT_EQ(back->GenBackBlock(2, 2, 210), -1);
    EXPECT_EQ(fake.logs, std::vector<std::string>{"BackBlock EntityFullError"});
    // A full pool leaves the tile unmarked.
    EXPECT_EQ(back->table->GetValue(2, 2), 0);
}

TEST_F(BackTableTest, EachKindGetsItsTopAndItsSystemIndex)
{
    const struct {
        int64_t blockID;
        bool hasTop;
        int64_t systemIndex;
    } cases[] = {
        {230, false, -1}, {210, false, -1}, {310, true, -1}, {340, true, -1},
        {400, true, -1},  {520, false, 0},  {540, false, 1}, {100, false, -1},
    };
    // Each case takes the next column of row 1, so record index equals numX while nothing is
    // removed.
    int64_t numX = 0;
    for (const auto &c : cases) {
        // Leave stale values in the record the block will take.
        back->blocks[numX].hasTop = !c.hasTop;
        back->blocks[numX].systemIndex = 77;
        const int64_t index = back->GenBackBlock(numX, 1, c.blockID);
        ASSERT_EQ(index, numX);
        EXPECT_EQ(back->blocks[index].hasTop, c.hasTop) << c.blockID;
        EXPECT_EQ(back->blocks[index].systemIndex, c.systemIndex) << c.blockID;
        // Both lookups return the record's system index, -1 for kinds that claim no entity.
        EXPECT_EQ(back->GetSystemIndexFromTileNum(numX, 1), c.systemIndex);
        EXPECT_EQ(back->GetSystemIndexFromPos(X(numX), Y(1)), c.systemIndex);
        ++numX;
    }
    // 520 claimed entity 0 and 540, in column 6, entity 1, so entity 1 sits at that tile's centre.
    const DroneEntity &entity = back->dronePort->entities[1];
    EXPECT_TRUE(entity.used);
    EXPECT_EQ(entity.x, X(6));
    EXPECT_EQ(entity.y, Y(1));
}

// Pins: minerPeriod machineHalfSize
TEST_F(BackTableTest, RemovalFreesTheTileAndTheEntityButKeepsTheRecordsValues)
{
    // Record 0 holds 230 at (2, 3); the port at (5, 4) takes record 1 and entity 0.
    ASSERT_EQ(back->GenBlock(X(2), Y(3), 230), 0);
    const int64_t port = back->GenBlock(X(5), Y(4), 520);
    ASSERT_EQ(port, 1);
    ASSERT_EQ(back->blocks[port].systemIndex, 0);
    ASSERT_TRUE(back->SendToDronePort(5, 4, 1300));
    // A non-zero time shows that removal leaves the field as it was.
    back->blocks[port].time = 33;

    fake.logs.clear();
    // The shifted point (670, 510) still lies in tile (5, 4), centre (650, 550).
    EXPECT_EQ(back->DeadBlock(X(5) + 20.0, Y(4) - 40.0), port);
    EXPECT_EQ(fake.logs, std::vector<std::string>{"DeadBackBlock. NumX:5, NumY:4"});
    const BackBlock &block = back->blocks[port];
    EXPECT_FALSE(block.used);
    // Removal moves the freed record to -1600, off every tile, and leaves its other fields as they
    // were.
    EXPECT_EQ(block.x, -1600.0);
    EXPECT_EQ(block.y, -1600.0);
    EXPECT_EQ(block.numX, 5);
    EXPECT_EQ(block.numY, 4);
    EXPECT_EQ(block.blockID, 520);
    EXPECT_EQ(block.systemIndex, 0);
    EXPECT_EQ(block.time, 33);
    EXPECT_EQ(block.period, 90);
    EXPECT_EQ(block.halfW, 45.0);
    EXPECT_FALSE(back->dronePort->entities[0].used);

    EXPECT_EQ(back->GetIndexFromPos(X(5), Y(4)), -1);
    EXPECT_EQ(back->GetBlockID(5, 4), 0);
    EXPECT_EQ(back->table->GetValue(5, 4), 0);
    EXPECT_EQ(back->GetIndexFromPos(X(2), Y(3)), 0);

    // The port placed next takes the freed entity afresh.
    const int64_t again = back->GenBackBlock(9, 0, 520);
    // Record 1 is the lowest free one again; the port claims entity 0 anew and its storeNum is 0
    // though an item was sent to the old port.
    EXPECT_EQ(again, 1);
    EXPECT_EQ(back->blocks[again].systemIndex, 0);
    EXPECT_EQ(back->dronePort->entities[0].storeNum, 0);

    EXPECT_EQ(back->DeadBlockFromTileNum(2, 3), 0);
    EXPECT_EQ(back->table->GetValue(2, 3), 0);
    // A second removal of the same tile finds nothing.
    EXPECT_EQ(back->DeadBlockFromTileNum(2, 3), -1);
}

// Pins: machineHalfSize
TEST_F(BackTableTest, ANewBlockTakesTheLowestFreeRecordAndIsDrawnInItsPlace)
{
    back->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    for (int64_t i = 0; i < 5; ++i) {
        ASSERT_EQ(back->GenBackBlock(i, 0, 210), i);
    }
    // Freeing record 2 in the middle makes it the lowest free, so the next block reuses it rather
    // than record 5.
    ASSERT_EQ(back->DeadBlockFromTileNum(2, 0), 2);
    EXPECT_EQ(back->GenBackBlock(8, 5, 310), 2);
    EXPECT_EQ(back->blocks[2].numX, 8);

    fake.draws.clear();
    // Draw walks the records in index order, so record 2, now at column 8, draws third.
    back->Draw(0.0, 0.0);
    ASSERT_EQ(fake.draws.size(), 5u);
    const double order[] = {X(0), X(1), X(8), X(3), X(4)};
    for (size_t i = 0; i < 5; ++i) {
        // dstX is the centre less the half width 45.
        EXPECT_EQ(fake.draws[i].dstX, order[i] - 45.0) << i;
    }
    EXPECT_EQ(fake.draws[2].tex, "miner.qvtex");
    EXPECT_EQ(fake.draws[2].dstY, Y(5) - 45.0);
    EXPECT_EQ(fake.draws[2].dstW, 90.0);
    EXPECT_EQ(fake.draws[0].tex, "conveyor.qvtex");
}

// Pins: machineHalfSize minerCells sorterCells dronePortCells
TEST_F(BackTableTest, DrawUpperDrawsTheTopsThenTheDronePorts)
{
    back->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    // The port takes record 0 so the DrawUpper order can show drones come after every top, not in
    // record order.
    ASSERT_EQ(back->GenBackBlock(3, 0, 520), 0);
    ASSERT_EQ(back->GenBackBlock(0, 0, 310), 1);
    ASSERT_EQ(back->GenBackBlock(1, 0, 230), 2);
    ASSERT_EQ(back->GenBackBlock(2, 0, 400), 3);

    fake.draws.clear();
    back->Draw(0.0, 0.0);
    ASSERT_EQ(fake.draws.size(), 4u);
    EXPECT_EQ(fake.draws[0].tex, "droneport.qvtex");
    EXPECT_EQ(fake.draws[0].srcY, 256.0); // 520
    EXPECT_EQ(fake.draws[1].tex, "miner.qvtex");
    EXPECT_EQ(fake.draws[2].tex, "conveyor.qvtex");
    EXPECT_EQ(fake.draws[3].tex, "sorter.qvtex");

    fake.draws.clear();
    // Only 310 and 400 have tops, so 230 and 520 draw none; the port's two drone pictures follow.
    back->DrawUpper(0.0, 0.0);
    ASSERT_EQ(fake.draws.size(), 4u);
    EXPECT_EQ(fake.draws[0].tex, "miner.qvtex"); // 315
    EXPECT_EQ(fake.draws[0].srcX, 256.0);
    EXPECT_EQ(fake.draws[0].srcY, 256.0);
    EXPECT_EQ(fake.draws[0].dstX, X(0) - 45.0);
    EXPECT_EQ(fake.draws[1].tex, "sorter.qvtex"); // 405
    EXPECT_EQ(fake.draws[1].srcX, 256.0);
    EXPECT_EQ(fake.draws[1].srcY, 0.0);
    EXPECT_EQ(fake.draws[2].tex, "drone.qvtex"); // the port's drone, after every top
    EXPECT_EQ(fake.draws[2].dstX, X(3) - 45.0);
    EXPECT_EQ(fake.draws[3].tex, "drone.qvtex");
}

TEST_F(BackTableTest, ItemsReachAPortsStoreOnlyOnItsTile)
{
    ASSERT_EQ(back->GenBackBlock(6, 6, 520), 0);
    // Tile (6, 6) lies in the last row; the first 1200 is stored, a 1100 after it is refused
    // without a log, and a tile with no port logs DronePortNotFound.
    EXPECT_TRUE(back->SendToDronePort(6, 6, 1200));
    fake.logs.clear();
    EXPECT_FALSE(back->SendToDronePort(6, 6, 1100)); // another kind: refused quietly
    EXPECT_TRUE(fake.logs.empty());
    EXPECT_FALSE(back->SendToDronePort(5, 6, 1200));
    EXPECT_EQ(fake.logs, std::vector<std::string>{"DronePortNotFound. 5:6"});
    // Only the first item reached the store.
    EXPECT_EQ(back->dronePort->entities[0].storeNum, 1);
}

// Pins: droneRiseFrames droneAwayFrames droneLandFrames
TEST_F(BackTableTest, ASaleReachesTakeMoneyOneTickLater)
{
    ASSERT_EQ(back->GenBackBlock(0, 0, 230), 0); // not a port: never stepped
    const int64_t port = back->GenBackBlock(4, 4, 520);
    // Nine items of 1300 fill the port's store.
    for (int64_t i = 0; i < 9; ++i) {
        ASSERT_TRUE(back->SendToDronePort(4, 4, 1300));
    }
    // Counted after setup, so the tick loop can be shown to allocate nothing.
    const int64_t allocs = fake.allocCalls;
    // The board's order each tick: take the counters, then step the ports.
    int64_t saleTick = -1;
    // The counters are read before each step, so a sale made in the step at tick 426 shows in
    // TakeMoney only at tick 427; both takers report it, so taking one does not clear the other.
    for (int64_t tick = 0; tick <= 427; ++tick) {
        EXPECT_EQ(back->TakeMoney(), tick == 427 ? 450 : 0) << tick;
        EXPECT_EQ(back->TakeEarned(), tick == 427 ? 450 : 0) << tick;
        back->UpdateDronePorts();
        // The first tick that leaves money set marks the sale.
        if (back->money != 0 && saleTick < 0) {
            saleTick = tick;
        }
    }
    EXPECT_EQ(saleTick, 426);
    EXPECT_EQ(fake.allocCalls, allocs);
    EXPECT_EQ(back->dronePort->money, 0); // collected right after each step
    // The port's entity is back in state 0 after its trip.
    EXPECT_EQ(back->dronePort->entities[back->blocks[port].systemIndex].state, 0);
    // lastMoney keeps the 450 taken at tick 427.
    EXPECT_EQ(back->lastMoney, 450);
}

TEST_F(BackTableTest, APortWithoutAnEntityIsSteppedAndFedSafely)
{
    ASSERT_EQ(back->GenBackBlock(3, 3, 520), 0);
    back->blocks[0].systemIndex = -1; // as if every entity had been taken
    // Stepping, sending and removal must each cope with index -1: the item is refused, no money
    // appears and removal still clears the tile.
    back->UpdateDronePorts();
    EXPECT_FALSE(back->SendToDronePort(3, 3, 1100));
    EXPECT_EQ(back->TakeMoney(), 0);
    EXPECT_EQ(back->DeadBlockFromTileNum(3, 3), 0);
    EXPECT_EQ(back->table->GetValue(3, 3), 0);
}

TEST_F(BackTableTest, RemovingAFreeRecordTouchesNoOtherBlock)
{
    ASSERT_EQ(back->GenBackBlock(0, 0, 230), 0);
    ASSERT_EQ(back->GenBackBlock(2, 1, 520), 1);
    ASSERT_EQ(back->DeadBlockFromTileNum(2, 1), 1);
    ASSERT_EQ(back->DeadBlockFromTileNum(0, 0), 0);
    // Record 0 now holds a port on the tile and the entity that record 1,
    // free, still names.
    ASSERT_EQ(back->GenBackBlock(2, 1, 520), 0);
    // Removal keeps systemIndex in the freed record, so records 0 and 1 name the same entity.
    ASSERT_EQ(back->blocks[1].systemIndex, back->blocks[0].systemIndex);

    fake.logs.clear();
    // Removing the free record 1 must leave record 0's tile and entity alone; -1 and 98 are out of
    // range and do nothing, without logging.
    back->DeadBackBlock(1);
    back->DeadBackBlock(-1);
    back->DeadBackBlock(98);
    EXPECT_TRUE(fake.logs.empty());
    EXPECT_EQ(back->table->GetValue(2, 1), 520);
    EXPECT_TRUE(back->dronePort->entities[back->blocks[0].systemIndex].used);
    EXPECT_TRUE(back->blocks[0].used);

    EXPECT_EQ(back->GetNumX(1), 2); // a free record still answers
    EXPECT_EQ(back->GetNumY(1), 1);
    // Indices out of range answer -1.
    EXPECT_EQ(back->GetNumX(-1), -1);
    EXPECT_EQ(back->GetNumY(98), -1);
}

} // namespace

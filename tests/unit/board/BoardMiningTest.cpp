#include "tests/unit/board/BoardFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using BoardMiningTest = BoardFixture;

TEST_F(BoardMiningTest, TheDrawPicksTheOreKindByItsWeight)
{
    const struct {
        int64_t draw;
        int64_t oreID;
    } cases[] = {
        {0, 1100},   {60, 1100},  {61, 1200},  {90, 1200},  {91, 1300},  {110, 1300},
        {111, 1400}, {130, 1400}, {131, 1500}, {150, 1500}, {151, 1600}, {154, 1600},
        {155, 1700}, {158, 1700}, {159, 1800}, {160, 1800},
    };
    Place(5, 3, 310);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.draw);
        BlockAt(5, 3).time = 91;
        fake.QueueRnd({c.draw});
        board->MineOre();
        ASSERT_FALSE(fake.rndCalls.empty()) << "no ore drawn by a miner counted to 91";
        EXPECT_EQ(fake.rndCalls.back(), (std::pair<int64_t, int64_t>{0, 160}));
        EXPECT_EQ(board->oreRoll, c.draw);
        ASSERT_TRUE(Item(0).alive);
        EXPECT_EQ(Item(0).oreID, c.oreID);
        EXPECT_EQ(Item(0).numX, 5);
        EXPECT_EQ(Item(0).numY, 3);
        EXPECT_EQ(Mark(5, 3), c.oreID);
        EXPECT_EQ(BlockAt(5, 3).time, 0);
        // Clear the tile for the next draw.
        board->frontTable->table->SetValue(5, 3, 0);
        board->frontTable->DeleteFrontBlock(0);
    }
}

TEST_F(BoardMiningTest, ADrawPastEveryKindProducesNothing)
{
    Place(5, 3, 310);
    BlockAt(5, 3).time = 91;
    fake.QueueRnd({161});
    board->MineOre();
    EXPECT_EQ(AliveItems(), 0);
    EXPECT_TRUE(fake.Logged("MineOreError!!!")) << "no ore drawn by a miner counted to 91";
}

TEST_F(BoardMiningTest, AMinerWhoseTileIsTakenLosesThatProduction)
{
    Place(5, 3, 310);
    Spawn(5, 3, 1800);
    BlockAt(5, 3).time = 91;
    fake.QueueRnd({0});
    board->MineOre();
    EXPECT_EQ(fake.rndCalls.size(), 1u);
    EXPECT_EQ(AliveItems(), 1);
    EXPECT_EQ(Mark(5, 3), 1800);
    EXPECT_EQ(BlockAt(5, 3).time, 0); // the period starts over all the same
    EXPECT_TRUE(fake.Logged("FrontTableCollError"));
}

// Pins: minerPeriod
TEST_F(BoardMiningTest, AMinerPlacedInFrameFProducesInF91AndThenEvery92Frames)
{
    fake.QueueRnd({0, 0, 0});
    AllowPops(1); // the first item steps up onto a free tile and pops there
    std::vector<int64_t> producing;
    for (int64_t frame = 0; frame <= 280; ++frame) {
        if (frame == 0) {
            Place(5, 5, 310);
        }
        const size_t before = fake.rndCalls.size();
        board->Update();
        if (fake.rndCalls.size() != before) {
            producing.push_back(frame);
        }
        if (frame == 91 || frame == 183) {
            EXPECT_EQ(Mark(5, 5), 1100) << frame;
        }
    }
    EXPECT_EQ(producing, (std::vector<int64_t>{91, 183, 275}));
}

// Pins: minerPeriod
TEST_F(BoardMiningTest, EveryPlacedBlockCountsAndOnlyMinersProduce)
{
    const int64_t blockIDs[] = {210, 400, 520, 100};
    for (int64_t i = 0; i < 4; ++i) {
        Place(i, 0, blockIDs[i]);
    }
    for (int64_t frame = 1; frame <= 91; ++frame) {
        board->Update();
    }
    for (int64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(BlockAt(i, 0).time, 91) << blockIDs[i];
    }
    board->Update();
    for (int64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(BlockAt(i, 0).time, 0) << blockIDs[i];
    }
    EXPECT_TRUE(fake.rndCalls.empty());
    EXPECT_EQ(AliveItems(), 0);
}

// Pins: oreStepFrames
TEST_F(BoardMiningTest, AnItemDecidesAfter61FramesThenEvery62)
{
    // A miner passing up, a conveyor up above it, then one passing right.
    Place(3, 5, 310);
    Place(3, 4, 210);
    Place(3, 3, 230);
    BlockAt(3, 5).time = 91;
    fake.QueueRnd({0, 0, 0});
    std::vector<int64_t> deciding;
    for (int64_t frame = 0; frame <= 200; ++frame) {
        board->Update();
        const FrontBlock &item = Item(0);
        ASSERT_TRUE(item.alive) << "frame " << frame << ": no ore of a miner counted to 91";
        if (item.time == 0) {
            deciding.push_back(frame);
            // The decision put it back on its tile's centre before the step.
            EXPECT_EQ(item.x, X(3));
        }
        if (frame == 122) {
            // A move past the centre it steps to: its hand-on frame moves it
            // once more before setting it back there.
            EXPECT_NEAR(item.y, Y(4) - tileSize / static_cast<double>(oreStepFrames), 1e-9);
        }
    }
    EXPECT_EQ(deciding, (std::vector<int64_t>{61, 123, 185}));
    const FrontBlock &item = Item(0);
    EXPECT_EQ(item.dir, 4);
    EXPECT_EQ(item.numX, 4);
    EXPECT_EQ(item.numY, 3);
    EXPECT_EQ(Mark(3, 3), 0);
    EXPECT_EQ(Mark(4, 3), 1100);
}

TEST_F(BoardMiningTest, ADroneSaleOfFrameFReachesTheTakeCountersInF1)
{
    Place(6, 2, 520);
    board->TakeMoney();
    DroneEntity &entity = board->backTable->dronePort->entities[BlockAt(6, 2).systemIndex];
    // Landing, on its last tick, with ten pieces of the 20-coin ore.
    entity.state = 3;
    entity.time = 61;
    entity.cargoID = 1200;
    entity.cargoNum = 10;

    board->Update();
    EXPECT_EQ(entity.state, 0); // sold in this frame
    EXPECT_EQ(board->TakeMoney(), 0);
    EXPECT_EQ(board->TakeEarned(), 0);
    board->Update();
    EXPECT_EQ(board->TakeMoney(), 200);
    EXPECT_EQ(board->TakeEarned(), 200);
    board->Update();
    EXPECT_EQ(board->TakeMoney(), 0);
    EXPECT_EQ(board->TakeEarned(), 0);
}

// Pins: droneLaunchNum minerPeriod priceRows oreStepFrames droneRiseFrames droneAwayFrames droneLandFrames
TEST_F(BoardMiningTest, AMinerFeedingADronePortEarnsTheSaleOfNineItems)
{
    fake.QueueRnd({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<std::pair<int64_t, int64_t>> paid; // (frame, money)
    for (int64_t frame = 0; frame <= 1420; ++frame) {
        if (frame == 0) {
            Place(5, 5, 310);
            Place(5, 4, 520);
        }
        board->Update();
        const int64_t money = board->TakeMoney();
        const int64_t earned = board->TakeEarned();
        if (frame > 0 && (money != 0 || earned != 0)) {
            EXPECT_EQ(money, earned);
            paid.emplace_back(frame, money);
        }
    }
    // The ninth item arrives in frame 950; the drone leaves in 951 and
    // sells on landing, 426 frames later; the board has it one frame after.
    EXPECT_EQ(paid, (std::vector<std::pair<int64_t, int64_t>>{{1378, 9 * 10}}));
    EXPECT_EQ(fake.rndFCalls, 0); // nothing popped on the way
    EXPECT_EQ(Mark(5, 4), 0);     // the port takes items off its tile
}

} // namespace

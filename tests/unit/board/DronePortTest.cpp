/*
 * Tests the drone port pool on its own. AttachDrone claims an entity for a tile position, StoreOre
 * fills its store one item at a time, and UpdateEntity steps it once per tick through docked (0),
 * rising (1), away (2) and landing (3). On docking, the cargo is sold at the price table's rate
 * and added to money and earned; TakeMoney and TakeEarned return a sale once and then return 0.
 * GameFloatMode is held for every test, so exact comparisons of altitudes and half sizes match the
 * game's rounding. DronePortDrawTest adds loaded graphics and checks the draw calls each state
 * produces.
 */
#include "board/DronePort.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The drone ports under the game's floating-point mode, with one port claimed
// on the tile centred at (550, 350).
class DronePortTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the pool and destroyed after it.
    FakeEngine fake;
    // Held for the fixture's lifetime. The bit-exact EXPECT_EQ checks on altitudes depend on this
    // rounding mode.
    GameFloatMode mode;
    std::unique_ptr<DronePort> ports = std::make_unique<DronePort>();
    // Stays -1 until SetUp claims an entity. Every helper indexes through it.
    int64_t port = -1;

    void SetUp() override
    {
        ports->Init();
        // This is the first attach on a fresh pool, so port becomes 0.
        port = ports->AttachDrone(550.0, 350.0);
    }

    DroneEntity &Entity() { return ports->entities[port]; }

    // The ASSERT stops the test at the first refused item and reports its position in the run.
    void Store(int64_t oreID, int64_t count)
    {
        for (int64_t i = 0; i < count; ++i) {
            ASSERT_TRUE(ports->StoreOre(port, oreID)) << "item " << i << " of " << count;
        }
    }

    // Steps only this port's entity. Each call stands for one board tick.
    void Tick(int64_t count)
    {
        for (int64_t i = 0; i < count; ++i) {
            ports->UpdateEntity(port);
        }
    }
};

// Pins: droneLaunchNum droneLoadMax droneStoreMax droneRiseFrames droneAwayFrames droneLandFrames
TEST_F(DronePortTest, GroundAltitudeIsSixtyDivisionsUnderTheGameRounding)
{
    // Compared bit for bit, so this only holds under the rounding GameFloatMode sets.
    EXPECT_EQ(ports->groundAltitude, -0.017747011762264127);
    EXPECT_EQ(ports->topAltitude, -1000.0);
    EXPECT_EQ(ports->riseFactor, 1.2);
    // volatile forces 45 * 0.6 to be computed at run time under the fixture's rounding, instead of
    // being folded at compile time.
    volatile double half = 45.0;
    volatile double share = 0.6;
    EXPECT_EQ(ports->oreHalfW, half * share);
    EXPECT_EQ(ports->oreHalfH, half * share);
    EXPECT_EQ(ports->droneHalfW, 45.0);
    EXPECT_EQ(ports->droneHalfH, 45.0);
    EXPECT_EQ(ports->loadMax, 16);
    EXPECT_EQ(ports->launchNum, 8);
    EXPECT_EQ(ports->storeMax, 64);
    EXPECT_EQ(ports->riseFrames, 60);
    EXPECT_EQ(ports->awayFrames, 300);
    EXPECT_EQ(ports->landFrames, 60);
    // Ore 1300 sells at 50, which the flight test multiplies by its nine items.
    EXPECT_EQ(ports->prices->GetSellPlice(1300), 50);
}

// Pins: boardColumns boardRows
TEST_F(DronePortTest, InitMakesNinetyEightBlankEntities)
{
    auto fresh = std::make_unique<DronePort>();
    fresh->Init();
    // 98 entities, one for each tile of a 14 by 7 board.
    ASSERT_EQ(fresh->entities.size(), 98u);
    for (const DroneEntity &entity : fresh->entities) {
        EXPECT_FALSE(entity.used);
        EXPECT_EQ(entity.storeID, 0);
        EXPECT_EQ(entity.cargoID, 0);
        EXPECT_EQ(entity.altitude, 0.0);
    }
    EXPECT_EQ(fresh->money, 0);
    EXPECT_EQ(fresh->earned, 0);
}

// Pins: boardColumns boardRows
TEST_F(DronePortTest, AttachClaimsTheLowestFreeEntityDockedAndEmpty)
{
    // SetUp's attach took entity 0 and logged once.
    EXPECT_EQ(port, 0);
    EXPECT_EQ(fake.logs, std::vector<std::string>{"AttachDrone"});
    const DroneEntity &entity = Entity();
    EXPECT_TRUE(entity.used);
    EXPECT_EQ(entity.x, 550.0);
    EXPECT_EQ(entity.y, 350.0);
    EXPECT_EQ(entity.state, 0);
    EXPECT_EQ(entity.time, 0);
    EXPECT_EQ(entity.altitude, ports->groundAltitude);
    EXPECT_EQ(entity.storeID, 0);
    EXPECT_EQ(entity.storeNum, 0);
    EXPECT_EQ(entity.cargoID, 0);
    EXPECT_EQ(entity.cargoNum, 0);

    EXPECT_EQ(ports->AttachDrone(150.0, 150.0), 1);
    EXPECT_EQ(ports->AttachDrone(250.0, 150.0), 2);
    // Detaching frees index 1, and the next attach reuses the lowest free index rather than a new
    // one.
    ports->DetachDrone(1);
    EXPECT_EQ(ports->AttachDrone(350.0, 150.0), 1);
    EXPECT_EQ(ports->entities[1].x, 350.0);

    // Indices 3 to 97 fill the pool. The attach after that finds no free entity, returns -1 and
    // logs nothing.
    for (int64_t i = 3; i < 98; ++i) {
        EXPECT_EQ(ports->AttachDrone(150.0, 150.0), i);
    }
    fake.logs.clear();
    EXPECT_EQ(ports->AttachDrone(150.0, 150.0), -1);
    EXPECT_TRUE(fake.logs.empty());
}

TEST_F(DronePortTest, TheFirstItemSetsTheStoreKindAndOthersAreRefused)
{
    EXPECT_TRUE(ports->StoreOre(port, 1200));
    EXPECT_EQ(Entity().storeID, 1200);
    EXPECT_EQ(Entity().storeNum, 1);
    // A different kind is refused while the store holds 1200.
    EXPECT_FALSE(ports->StoreOre(port, 1100));
    EXPECT_TRUE(ports->StoreOre(port, 1200));
    EXPECT_EQ(Entity().storeNum, 2);
}

// Pins: droneStoreMax
TEST_F(DronePortTest, AFullStoreOfSixtyFourRefusesTheNextItem)
{
    Store(1400, 64);
    EXPECT_FALSE(ports->StoreOre(port, 1400)) << "a 65th item taken";
    EXPECT_EQ(Entity().storeNum, 64);
}

// Pins: droneStoreMax
TEST_F(DronePortTest, TheStoreKeepsFillingWhileTheDroneIsAway)
{
    // 1 tick takes off, 62 more finish the rise and enter away, and 10 stay away. The launch moved
    // all nine items into cargo, so the store is empty with no kind.
    Store(1200, 9);
    Tick(1 + 62 + 10);
    ASSERT_EQ(Entity().state, 2);
    EXPECT_EQ(Entity().storeID, 0);
    // While the drone is away, the empty store takes a first item of any kind and then up to 64 of
    // that kind.
    EXPECT_TRUE(ports->StoreOre(port, 1200)); // empty again: any kind
    EXPECT_FALSE(ports->StoreOre(port, 1100));
    Store(1200, 63);
    EXPECT_FALSE(ports->StoreOre(port, 1200)) << "a 65th item taken";
    EXPECT_EQ(Entity().storeNum, 64);
    EXPECT_EQ(Entity().state, 2);
}

// Pins: droneLaunchNum
TEST_F(DronePortTest, ADroneTakesOffOnlyOnceTheStoreHoldsMoreThanEight)
{
    // Eight items keep the drone docked for five ticks. The ninth makes the next tick launch,
    // moving all nine into cargo and clearing the store's kind.
    Store(1300, 8);
    Tick(5);
    EXPECT_EQ(Entity().state, 0);
    EXPECT_EQ(Entity().time, 0);
    Store(1300, 1);
    Tick(1);
    EXPECT_EQ(Entity().state, 1);
    EXPECT_EQ(Entity().cargoID, 1300);
    EXPECT_EQ(Entity().cargoNum, 9);
    EXPECT_EQ(Entity().storeNum, 0);
    EXPECT_EQ(Entity().storeID, 0);
}

// Pins: droneRiseFrames droneAwayFrames droneLandFrames
TEST_F(DronePortTest, TheFlightRisesStaysAwayLandsAndSellsOnTheFourHundredTwentySixthTick)
{
    Store(1300, 9);
    // Take-off leaves time at 0 and the altitude still at ground.
    ports->UpdateEntity(port); // tick 0: take-off
    DroneEntity &entity = Entity();
    EXPECT_EQ(entity.state, 1);
    EXPECT_EQ(entity.time, 0);
    EXPECT_EQ(entity.altitude, ports->groundAltitude);

    // Mirrors the rise: each tick multiplies the (negative) altitude by 1.2. Over 61 ticks the
    // ground value grows to about -1200.
    double altitude = ports->groundAltitude;
    for (int64_t tick = 1; tick <= 61; ++tick) {
        ports->UpdateEntity(port);
        altitude = altitude * 1.2;
        ASSERT_EQ(entity.state, 1) << tick;
        ASSERT_EQ(entity.time, tick);
        ASSERT_EQ(entity.altitude, altitude);
    }
    EXPECT_NEAR(entity.altitude, -1200.0, 1e-6);

    // Tick 62 clamps the altitude to topAltitude -1000 and starts the away count at 0.
    ports->UpdateEntity(port); // tick 62
    EXPECT_EQ(entity.state, 2);
    EXPECT_EQ(entity.time, 0);
    EXPECT_EQ(entity.altitude, -1000.0);
    // Ticks 63 to 363 count away time from 1 to 301.
    for (int64_t tick = 63; tick <= 363; ++tick) {
        ports->UpdateEntity(port);
        ASSERT_EQ(entity.state, 2) << tick;
        ASSERT_EQ(entity.time, tick - 62);
    }

    // Tick 364 turns to landing at -1000 with time 0.
    ports->UpdateEntity(port); // tick 364
    EXPECT_EQ(entity.state, 3);
    EXPECT_EQ(entity.time, 0);
    EXPECT_EQ(entity.altitude, -1000.0);
    altitude = -1000.0;
    // Landing divides by 1.2 each tick. After 61 ticks, -1000 shrinks to about -0.0148.
    for (int64_t tick = 365; tick <= 425; ++tick) {
        ports->UpdateEntity(port);
        altitude = altitude / 1.2;
        ASSERT_EQ(entity.state, 3) << tick;
        ASSERT_EQ(entity.time, tick - 364);
        ASSERT_EQ(entity.altitude, altitude);
    }
    EXPECT_NEAR(entity.altitude, -0.0148, 1e-4);
    EXPECT_EQ(ports->money, 0);

    // Tick 426 docks and resets the altitude to ground. Nine items at 50 add 450 to both counters,
    // and the cargo fields are not cleared.
    ports->UpdateEntity(port); // tick 426: docked and sold
    EXPECT_EQ(entity.state, 0);
    EXPECT_EQ(entity.time, 0);
    EXPECT_EQ(entity.altitude, ports->groundAltitude);
    EXPECT_EQ(ports->money, 9 * 50);
    EXPECT_EQ(ports->earned, 9 * 50);
    EXPECT_EQ(entity.cargoID, 1300); // kept after the sale
    EXPECT_EQ(entity.cargoNum, 9);

    // A whole cycle is ticks 0 to 426. With nine items already stored, tick 427 takes off again.
    Store(1300, 9);
    ports->UpdateEntity(port); // tick 427: the earliest next take-off
    EXPECT_EQ(entity.state, 1);
}

// Pins: droneLaunchNum droneLoadMax droneRiseFrames droneAwayFrames droneLandFrames
TEST_F(DronePortTest, AStoreOfFortyLoadsSixteenAndKeepsTwentyFour)
{
    // Forty items: a launch takes at most 16 and leaves 24, so the store keeps its kind.
    Store(1500, 40);
    Tick(1);
    EXPECT_EQ(Entity().cargoNum, 16);
    EXPECT_EQ(Entity().cargoID, 1500);
    EXPECT_EQ(Entity().storeNum, 24);
    EXPECT_EQ(Entity().storeID, 1500);
    EXPECT_FALSE(ports->StoreOre(port, 1100)); // the store keeps its kind

    // Ticks 1 to 426 finish the flight. Sixteen items of ore 1500 sell at 40 each.
    Tick(426); // lands and sells on the 426th tick
    EXPECT_EQ(Entity().state, 0);
    EXPECT_EQ(ports->TakeMoney(), 16 * 40);
    // 24 left is more than 8, so take-off is immediate and leaves 8.
    Tick(1); // and takes off again at once
    EXPECT_EQ(Entity().state, 1);
    EXPECT_EQ(Entity().cargoNum, 16);
    EXPECT_EQ(Entity().storeNum, 8);
    Tick(426);
    EXPECT_EQ(ports->TakeMoney(), 16 * 40);
    // Eight is not more than the launch number, so the drone stays docked.
    Tick(5); // eight left: not enough to fly
    EXPECT_EQ(Entity().state, 0);
    EXPECT_EQ(Entity().storeNum, 8);
}

TEST_F(DronePortTest, TakeCountersReturnASaleOnce)
{
    Store(1800, 9);
    // 427 ticks cover take-off through sale. Ore 1800 sells at 200.
    Tick(427);
    EXPECT_EQ(ports->TakeMoney(), 9 * 200);
    // lastMoney follows what the last TakeMoney returned, so it drops to 0 on a take with nothing
    // pending.
    EXPECT_EQ(ports->lastMoney, 9 * 200);
    EXPECT_EQ(ports->TakeMoney(), 0);
    EXPECT_EQ(ports->lastMoney, 0);
    EXPECT_EQ(ports->TakeEarned(), 9 * 200);
    EXPECT_EQ(ports->TakeEarned(), 0);
}

TEST_F(DronePortTest, AnUnknownKindSellsForNothing)
{
    // Kind 900 has no price row. The sale adds 0, and the miss is logged twice over the cycle.
    Store(900, 9);
    Tick(427);
    EXPECT_EQ(ports->TakeMoney(), 0);
    EXPECT_EQ(ports->TakeEarned(), 0);
    int64_t misses = 0;
    for (const std::string &line : fake.logs) {
        misses += line == "GetSellPliceError.BlockIdNotFound BlockId:900";
    }
    EXPECT_EQ(misses, 2);
}

// Pins: droneRiseFrames
TEST_F(DronePortTest, ADetachDropsTheStoreAndTheLoadInFlight)
{
    Store(1700, 20);
    // After 100 ticks the 62-tick rise is over, so the drone is away with 16 of the 20 items and 4
    // remain in store.
    Tick(100); // away with 16, 4 left in the store
    ASSERT_EQ(Entity().state, 2);
    // Detach only clears used. UpdateEntity skips unused entities, so the away time stays at 37:
    // ticks 63 to 99.
    ports->DetachDrone(port);
    EXPECT_FALSE(Entity().used);
    EXPECT_EQ(Entity().state, 2); // only the claim ends
    Tick(1000);
    EXPECT_EQ(Entity().time, 37); // an unused entity is not stepped
    EXPECT_EQ(ports->TakeMoney(), 0);

    // Re-attaching the same index resets state, store, cargo and altitude, so the load dropped in
    // flight never sells.
    EXPECT_EQ(ports->AttachDrone(950.0, 250.0), port);
    EXPECT_EQ(Entity().state, 0);
    EXPECT_EQ(Entity().storeNum, 0);
    EXPECT_EQ(Entity().storeID, 0);
    EXPECT_EQ(Entity().cargoNum, 0);
    EXPECT_EQ(Entity().altitude, ports->groundAltitude);
    Tick(500);
    EXPECT_EQ(ports->TakeMoney(), 0);
}

TEST_F(DronePortTest, IndexesOutsideThePoolAreIgnored)
{
    // Both ends just outside the pool, -1 and 98, are refused or ignored without touching entity
    // 0.
    EXPECT_FALSE(ports->StoreOre(-1, 1100));
    EXPECT_FALSE(ports->StoreOre(98, 1100)) << "98 is past a pool of 98 entities";
    ports->UpdateEntity(-1);
    ports->UpdateEntity(98);
    ports->DetachDrone(-1);
    ports->DetachDrone(98);
    EXPECT_TRUE(Entity().used);
    EXPECT_EQ(Entity().storeNum, 0);
}

// Pins: priceRows
TEST_F(DronePortTest, AFullCycleAllocatesNothing)
{
    Store(1100, 9);
    // The fake's allocation count must not change over a whole 427-tick cycle. Nine items of ore
    // 1100 sell at 10 each, giving 90.
    const int64_t allocs = fake.allocCalls;
    Tick(427);
    EXPECT_EQ(fake.allocCalls, allocs);
    EXPECT_EQ(ports->TakeMoney(), 90);
}

// Draws, with the ports' graphics loaded for the game's view.
class DronePortDrawTest : public DronePortTest {
protected:
    void SetUp() override
    {
        DronePortTest::SetUp();
        // Loads graphics for a 1600 by 900 view. The draws made while loading are discarded, so
        // each test sees only its own Draw calls.
        ports->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
        fake.draws.clear();
    }

    std::vector<DrawCall> Drawn()
    {
        // Returns and clears the recorded draws, so consecutive Draw calls are checked separately.
        std::vector<DrawCall> out = fake.draws;
        fake.draws.clear();
        return out;
    }

    // The draw covers the rectangle of half size (halfW, halfH) centred on (x, y).
    static void ExpectAt(const DrawCall &d, double x, double y, double halfW, double halfH)
    {
        EXPECT_EQ(d.dstX, x - halfW);
        EXPECT_EQ(d.dstY, y - halfH);
        EXPECT_EQ(d.dstW, halfW * 2.0);
        EXPECT_EQ(d.dstH, halfH * 2.0);
    }

    void ExpectOre(const DrawCall &d, double x, double y)
    {
        EXPECT_EQ(d.tex, "ore.qvtex");
        ExpectAt(d, x, y, ports->oreHalfW, ports->oreHalfH);
    }

    // The drone picture raised by a half height, then the pad on the point.
    void ExpectDrone(const DrawCall &body, const DrawCall &pad, double bodySrcX, double x, double y)
    {
        EXPECT_EQ(body.tex, "drone.qvtex");
        EXPECT_EQ(body.srcX, bodySrcX);
        EXPECT_EQ(body.srcY, 0.0);
        // The body's centre is y plus liftFactor -1 times the 45 half height, which is 45 pixels
        // higher. The pad sits on the point itself.
        ExpectAt(body, x, y + 45.0 * -1.0, 45.0, 45.0);
        EXPECT_EQ(pad.tex, "drone.qvtex");
        EXPECT_EQ(pad.srcX, 256.0);
        EXPECT_EQ(pad.srcY, 256.0);
        ExpectAt(pad, x, y, 45.0, 45.0);
    }
};

// Pins: droneCells dronePadPicture droneDockedPicture droneFlyingPicture
TEST_F(DronePortDrawTest, LoadGraphicsMakesTheThreeDronePictures)
{
    // Three one-frame looping pictures in 256-pixel cells of drone.qvtex. Pad 50 uses (256, 256),
    // 100 uses (0, 0) and 200 uses (256, 0), matching the bodySrcX values ExpectDrone sees for
    // docked (0) and flying (256) drones.
    EXPECT_EQ(ports->drone->liftFactor, -1.0);
    const Anime &anime = *ports->drone->anime;
    EXPECT_EQ(anime.animeNum, 3);
    const struct {
        int64_t id;
        double srcX, srcY;
    } pictures[] = {{50, 256, 256}, {100, 0, 0}, {200, 256, 0}};
    for (size_t slot = 0; slot < 3; ++slot) {
        const AnimeData &data = anime.animes[slot];
        EXPECT_EQ(data.animeID, pictures[slot].id);
        EXPECT_TRUE(data.loop);
        ASSERT_EQ(data.frameNum, 1);
        EXPECT_EQ(data.frames[0].srcX, pictures[slot].srcX);
        EXPECT_EQ(data.frames[0].srcY, pictures[slot].srcY);
        EXPECT_EQ(data.frames[0].srcW, 256.0);
        EXPECT_EQ(data.frames[0].srcH, 256.0);
        EXPECT_EQ(data.frames[0].angle, 0.0);
        EXPECT_EQ(data.frames[0].duration, 300);
    }
    EXPECT_NE(std::find(fake.loadedTextures.begin(), fake.loadedTextures.end(), "drone.qvtex"),
              fake.loadedTextures.end());
}

// Pins: oreCells droneCells
TEST_F(DronePortDrawTest, ADockedPortShowsItsStoreUnderTheDrone)
{
    ports->Draw(0.0, 0.0);
    std::vector<DrawCall> seen = Drawn();
    // A docked port with an empty store draws only body and pad. A non-empty store adds one ore
    // picture first, beneath the drone.
    ASSERT_EQ(seen.size(), 2u); // an empty store draws nothing
    ExpectDrone(seen[0], seen[1], 0.0, 550.0, 350.0);

    Store(1600, 3);
    ports->Draw(0.0, 0.0);
    seen = Drawn();
    ASSERT_EQ(seen.size(), 3u);
    ExpectOre(seen[0], 550.0, 350.0);
    EXPECT_EQ(seen[0].srcX, 256.0); // ore 1600
    EXPECT_EQ(seen[0].srcY, 256.0);
    ExpectDrone(seen[1], seen[2], 0.0, 550.0, 350.0);
}

// Pins: oreCells droneCells
TEST_F(DronePortDrawTest, ARisingDroneCarriesItsLoadAndAnAwayOneIsHidden)
{
    Store(1100, 10);
    // Take-off plus five rising ticks. The item stored afterwards refills the emptied store with
    // kind 1200.
    Tick(1 + 5); // rising, five steps up
    Store(1200, 1);
    // The load and drone are drawn at the tile's y plus the negative altitude.
    const double lifted = 350.0 + Entity().altitude;
    ports->Draw(0.0, 0.0);
    std::vector<DrawCall> seen = Drawn();
    ASSERT_EQ(seen.size(), 4u);
    ExpectOre(seen[0], 550.0, 350.0); // the store
    EXPECT_EQ(seen[0].srcY, 256.0);   // 1200
    ExpectOre(seen[1], 550.0, lifted); // the load
    EXPECT_EQ(seen[1].srcY, 0.0);      // 1100
    ExpectDrone(seen[2], seen[3], 256.0, 550.0, lifted);

    // While away, only the store is drawn, at the tile.
    Tick(100); // away
    ASSERT_EQ(Entity().state, 2);
    ports->Draw(0.0, 0.0);
    seen = Drawn();
    ASSERT_EQ(seen.size(), 1u);
    ExpectOre(seen[0], 550.0, 350.0);
}

// Pins: droneRiseFrames droneAwayFrames droneLandFrames droneCells
TEST_F(DronePortDrawTest, ALandingDroneComesDownWithoutALoad)
{
    Store(1100, 9);
    // 423 ticks end with the drone 58 ticks into landing, since landing starts on tick 364. The
    // cargo is not drawn, only body and pad.
    Tick(1 + 62 + 302 + 58); // landing, nearly down
    ASSERT_EQ(Entity().state, 3);
    const double lowered = 350.0 + Entity().altitude;
    ports->Draw(0.0, 0.0);
    std::vector<DrawCall> seen = Drawn();
    ASSERT_EQ(seen.size(), 2u);
    ExpectDrone(seen[0], seen[1], 256.0, 550.0, lowered);
}

// Pins: droneCells
TEST_F(DronePortDrawTest, OnlyUsedEntitiesInAKnownStateAreDrawnInIndexOrder)
{
    // A second port at index 1. Draws follow index order, with each port's store before its drone.
    const int64_t second = ports->AttachDrone(150.0, 150.0);
    ASSERT_TRUE(ports->StoreOre(second, 1100));
    ports->Draw(0.0, 0.0);
    std::vector<DrawCall> seen = Drawn();
    ASSERT_EQ(seen.size(), 5u);
    ExpectDrone(seen[0], seen[1], 0.0, 550.0, 350.0);
    ExpectOre(seen[2], 150.0, 150.0);
    ExpectDrone(seen[3], seen[4], 0.0, 150.0, 150.0);

    // State 7 is none of the four, so entity 0 draws nothing and only entity 1's three calls
    // remain.
    Entity().state = 7;
    ports->Draw(0.0, 0.0);
    EXPECT_EQ(Drawn().size(), 3u);

    // Once detached, entity 1 draws nothing either, although its store still holds an item.
    ports->DetachDrone(second);
    ports->Draw(0.0, 0.0);
    EXPECT_TRUE(Drawn().empty());
}

} // namespace

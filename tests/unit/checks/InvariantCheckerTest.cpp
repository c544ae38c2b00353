/*
 * Checks InvariantChecker on a small board. Check compares the back table, front table, sorter
 * table and the tray's money, and returns an empty string when they agree or a message naming the
 * broken rule when they do not. SmallBoard builds the board and checks it twice.
 * EachBrokenRuleIsNamed breaks one rule on each fresh board. The other tests call Check once per
 * simulated frame to pin when purchases, refunds and drone sales must reach the tray. The checker
 * keeps state between calls: Purchases, Refunds and Sales accumulate, and a landed drone's sale is
 * expected only on the following call.
 */
#include "board/BackTable.h"
#include "board/FrontTable.h"
#include "board/SorterTable.h"
#include "checks/InvariantChecker.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// A small board set up as the game scene's board does: a conveyor on (2, 2)
// with an ore item on it, a sorter on (4, 2) and a drone port on (6, 2),
// checked once empty and once built.
struct SmallBoard {
    std::unique_ptr<BackTable> back = std::make_unique<BackTable>();
    std::unique_ptr<FrontTable> front = std::make_unique<FrontTable>();
    std::unique_ptr<SorterTable> sorters = std::make_unique<SorterTable>();
    std::unique_ptr<InvariantChecker> checker = std::make_unique<InvariantChecker>();
    int64_t conveyor = -1;
    int64_t sorter = -1;
    int64_t port = -1;
    // The tray after Build's purchases: the starting 2000, less the conveyor (100), the sorter
    // (200) and the drone port (400), gives 1300. The prices follow from the tests below.
    static constexpr int64_t builtMoney = 2000 - 100 - 200 - 400;

    void Build()
    {
        back->Init(100.0, 100.0, 14, 7, 100.0, 100.0);
        front->Init(100.0, 100.0, 14, 7, 100.0, 100.0);
        sorters->Init(98);
        // This runs before any block exists, so a board holding only the starting money already
        // satisfies every rule.
        ASSERT_EQ(Check(2000), "") << "an empty board at the start";
        conveyor = back->GenBackBlock(2, 2, 210);
        sorter = back->GenBackBlock(4, 2, 400);
        // A sorter block must point at a used sorter entity that no other block claims, so it
        // takes the index SorterEntityAttach returns.
        back->blocks[sorter].systemIndex = sorters->SorterEntityAttach(450.0, 350.0);
        port = back->GenBackBlock(6, 2, 520);
        // Ore 1100 now lies on the conveyor's tile, and the front table's mark there must name the
        // same ore.
        ASSERT_TRUE(front->GenFrontBlock(2, 2, 1100));
        ASSERT_EQ(Check(builtMoney), "");
    }

    std::string Check(int64_t trayMoney) { return checker->Check(*back, *front, *sorters, trayMoney); }

    // Build never assigns the port's systemIndex, so this is the index GenBackBlock gave the
    // block.
    DroneEntity &Drone() { return back->dronePort->entities[back->blocks[port].systemIndex]; }
};

class InvariantCheckerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the fake engine and float mode exist before
    // SmallBoard's tables are made and outlive them.
    FakeEngine fake;
    GameFloatMode mode;
    SmallBoard board;
    static constexpr int64_t builtMoney = SmallBoard::builtMoney;

    void SetUp() override { board.Build(); }
    std::string Check(int64_t trayMoney) { return board.Check(trayMoney); }
    DroneEntity &Drone() { return board.Drone(); }
};

struct Breakage {
    const char *name;
    // It mutates a freshly built board so that one rule breaks; said is only a fragment expected
    // somewhere in Check's message.
    std::function<void(SmallBoard &)> breakIt;
    const char *said;
};

// Pins: startMoney
TEST_F(InvariantCheckerTest, EachBrokenRuleIsNamed)
{
    const Breakage cases[] = {
        {"a tile holding another BlockID than its block",
         [](SmallBoard &t) { t.back->table->SetValue(2, 2, 220); },
         "but its tile holds 220"},
        {"a BlockID on a tile without a block",
         [](SmallBoard &t) { t.back->table->SetValue(9, 5, 210); },
         "tile (9, 5) holds 210 but 0 used blocks"},
        {"a sorter whose entity is free",
         [](SmallBoard &t) {
             t.sorters->entities[t.back->blocks[t.sorter].systemIndex].used = false;
         },
         "which is free"},
        {"a sorter without an entity",
         [](SmallBoard &t) { t.back->blocks[t.sorter].systemIndex = -1; },
         "has no sorter entity"},
        {"a sorter entity without its block",
         [](SmallBoard &t) { t.sorters->entities[40].used = true; },
         "sorter entity 40 is used without its block"},
        {"two sorters on one entity",
         [](SmallBoard &t) {
             const int64_t second = t.back->GenBackBlock(8, 2, 400);
             t.back->blocks[second].systemIndex = t.back->blocks[t.sorter].systemIndex;
         },
         "is claimed by block"},
        {"a drone port whose entity is free",
         [](SmallBoard &t) { t.Drone().used = false; }, "which is free"},
        {"a drone entity without its port",
         [](SmallBoard &t) { t.back->dronePort->entities[17].used = true; },
         "drone entity 17 is used without its block"},
        {"a conveyor that claims an entity",
         [](SmallBoard &t) { t.back->blocks[t.conveyor].systemIndex = 3; },
         "runs in no entity"},
        {"a mark without an item",
         [](SmallBoard &t) { t.front->table->SetValue(9, 1, 1300); },
         "tile (9, 1) is marked with ore 1300"},
        {"a mark left by a deleted item",
         [](SmallBoard &t) { t.front->DeleteFrontBlock(0); },
         "tile (2, 2) is marked with ore 1100"},
        {"a mark of another ore than the item's",
         [](SmallBoard &t) { t.front->table->SetValue(2, 2, 1200); },
         "marked with ore 1200"},
    };
    for (const Breakage &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own board and checker, so breakages and the checker's running totals
        // never carry over between cases.
        SmallBoard fresh;
        fresh.Build();
        c.breakIt(fresh);
        // A second sorter bought above is charged like any purchase.
        const bool bought = std::string(c.name) == "two sorters on one entity";
        // Only this case buys a fourth block. Charging its 200 keeps the money rule satisfied, so
        // the message comes from the shared entity alone.
        const std::string said = fresh.Check(builtMoney - (bought ? 200 : 0));
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

// Pins: priceRows startMoney
TEST_F(InvariantCheckerTest, PurchasesAndRefundsReachTheTrayInTheSameFrame)
{
    // The miner 310 costs 300, so the tray must fall to 1000 in the same Check.
    board.back->GenBackBlock(3, 5, 310);
    EXPECT_EQ(Check(builtMoney - 300), "");
    // Removing the port refunds its full price of 400 in the same frame: 1000 + 400 = 1400.
    board.back->DeadBackBlock(board.port);
    EXPECT_EQ(Check(builtMoney - 300 + 400), "");
    // A block bought but never charged.
    board.back->GenBackBlock(3, 6, 240);
    // The conveyor 240 costs 100, so the board expects 1300 while the tray still holds 1400.
    EXPECT_NE(Check(builtMoney + 100).find("the tray holds 1400 but"), std::string::npos);
    // Purchases counts every block the board bought, including the one the tray was never charged
    // for.
    EXPECT_EQ(board.checker->Purchases(), 100 + 200 + 400 + 300 + 100);
    EXPECT_EQ(board.checker->Refunds(), 400);
}

// Pins: startMoney
TEST_F(InvariantCheckerTest, ADroneSaleReachesTheTrayOneFrameAfterTheLanding)
{
    // The drone is checked in state 3, then in state 0 carrying nine units of ore 1300; that
    // change between two calls is the landing.
    Drone().state = 3;
    ASSERT_EQ(Check(builtMoney), "");
    Drone().state = 0;
    Drone().cargoID = 1300;
    Drone().cargoNum = 9;
    EXPECT_EQ(Check(builtMoney), "") << "the landing frame: the sale waits in the board";
    // The nine units bring 450, which is expected one call after the landing.
    EXPECT_EQ(Check(builtMoney + 450), "");
    EXPECT_EQ(board.checker->Sales(), 450);
    // Once counted, the sale stays in the expected money, so a tray that drops back to 1300 is
    // flagged.
    EXPECT_NE(Check(builtMoney).find("the tray holds"), std::string::npos);
}

// Pins: startMoney
TEST_F(InvariantCheckerTest, APortRemovedBeforeItsDroneLandsSellsNothing)
{
    Drone().state = 3;
    ASSERT_EQ(Check(builtMoney), "");
    Drone().state = 0;
    Drone().cargoNum = 9;
    Drone().cargoID = 1300;
    // The port goes in the landing frame. Only its 400 refund is expected, and the cargo is never
    // sold, in this call or the next.
    board.back->DeadBackBlock(board.port);
    EXPECT_EQ(Check(builtMoney + 400), "");
    EXPECT_EQ(Check(builtMoney + 400), "");
    EXPECT_EQ(board.checker->Sales(), 0);
}

// Pins: startMoney
TEST_F(InvariantCheckerTest, ItemsSharingATileKeepTheMarkValid)
{
    // The second item steps onto the first one's tile: the mark is the newcomer's.
    ASSERT_TRUE(board.front->GenFrontBlock(3, 2, 1500));
    // Item 1, made on (3, 2), moves onto item 0's tile (2, 2) and takes over its mark.
    ASSERT_TRUE(board.front->Move(1, 3));
    EXPECT_EQ(Check(builtMoney), "");
    // The first leaves and clears the mark although the second is still there.
    ASSERT_TRUE(board.front->Move(0, 1));
    EXPECT_EQ(Check(builtMoney), "");
}

} // namespace

/*
 * Tests the Inventory bar. It registers block types and their mode values in an entity table,
 * binds ten slots to them, tracks the active slot and each type's mode index, hit-tests clicks,
 * toggles a help picture, and draws slots, icons and frames. A slot holds the type's block ID plus
 * its current mode value, so the conveyor 200 with modes 10 to 40 holds 210 to 240. The mode index
 * belongs to the entity, not the slot, so it survives changes of the active slot.
 */
#include "hud/Inventory.h"

#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bar as the game scene sets it up: miner, conveyor, sorter and drone
// port in slots 0 to 3, slots 4 to 9 empty.
class InventoryTest : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<Inventory> bar = std::make_unique<Inventory>();

    void SetUp() override
    {
        bar->Init();
        bar->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
        bar->SetShortCut(0, 300);
        bar->SetShortCut(1, 200);
        bar->SetShortCut(2, 400);
        bar->SetShortCut(3, 500);
        // The log is cleared so that each test sees only its own messages, not those from set-up.
        fake.logs.clear();
    }

    std::vector<int64_t> HeldBySlot()
    {
        std::vector<int64_t> held;
        // Visits every slot by setting active directly, then restores it, so the helper leaves the
        // bar as it found it.
        const int64_t saved = bar->active;
        for (int64_t i = 0; i < bar->shortCutNum; ++i) {
            bar->active = i;
            held.push_back(bar->GetActiveBlockID());
        }
        bar->active = saved;
        return held;
    }

    std::vector<DrawCall> DrawFrame()
    {
        fake.draws.clear();
        bar->Draw(0.0, 0.0);
        return fake.draws;
    }
};

// Pins: barTop barSlotSize
TEST_F(InventoryTest, InitRegistersFiveBlockTypesInOrder)
{
    FakeEngine::Current().logs.clear();
    auto fresh = std::make_unique<Inventory>();
    fresh->Init();
    // Init registers entry 0 as block -1, then the four machine types, logging each one.
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"SetBlock. BlockID:-1", "SetBlock. BlockID:200",
                                                   "SetBlock. BlockID:300", "SetBlock. BlockID:400",
                                                   "SetBlock. BlockID:500"}));
    struct Row {
        int64_t blockID;
        int64_t modeNum;
        std::vector<int64_t> modes;
    };
    const std::vector<Row> rows = {
        {-1, 0, {0}}, {200, 4, {10, 20, 30, 40}}, {300, 0, {10}}, {400, 0, {0}}, {500, 0, {20}},
    };
    // The table has 30 entries; Init fills the first five and leaves 25 free.
    ASSERT_EQ(fresh->entities.size(), 30u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const InventoryEntity &e = fresh->entities[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(e.used);
        EXPECT_EQ(e.blockID, rows[i].blockID);
        EXPECT_EQ(e.modeNum, rows[i].modeNum);
        // hasMode follows modeNum, so the miner, sorter and drone port keep one mode value but
        // never step it.
        EXPECT_EQ(e.hasMode, rows[i].modeNum != 0);
        EXPECT_EQ(std::vector<int64_t>(e.modes.begin(), e.modes.end()), rows[i].modes);
        EXPECT_EQ(e.mode, 0);
        EXPECT_EQ(e.iconW, 60.0);
        EXPECT_EQ(e.iconH, 60.0);
    }
    for (size_t i = rows.size(); i < fresh->entities.size(); ++i) {
        EXPECT_FALSE(fresh->entities[i].used) << i;
    }
    ASSERT_EQ(fresh->shortCuts.size(), 10u);
    for (const ShortCut &slot : fresh->shortCuts) {
        EXPECT_FALSE(slot.set);
        EXPECT_EQ(slot.entityIndex, 0);
    }
    // The bar spans x 400 to 1200 as ten 80-wide slots and y 810 to 890. activeW and modeH are the
    // widths of the two frames drawn around the active slot.
    EXPECT_EQ(fresh->barX, 400.0);
    EXPECT_EQ(fresh->barY, 810.0);
    EXPECT_EQ(fresh->activeW, 88.0);
    EXPECT_EQ(fresh->modeH, 100.0);
    EXPECT_EQ(fresh->slotHalfW, 40.0);
    EXPECT_EQ(fresh->active, 0);
    EXPECT_EQ(fresh->help, 0);
    // An unbound bar holds nothing.
    EXPECT_EQ(fresh->GetActiveBlockID(), -1);
}

TEST_F(InventoryTest, AfterSetUpTheSlotsHoldTheBlocksWithTheirModes)
{
    EXPECT_EQ(bar->active, 0);
    // Slot 0 is the miner, 300 plus its mode value 10. The drone port holds 500 + 20 and the
    // sorter 400 + 0.
    EXPECT_EQ(bar->GetActiveBlockID(), 310);
    EXPECT_EQ(HeldBySlot(), (std::vector<int64_t>{310, 210, 400, 520, -1, -1, -1, -1, -1, -1}));
}

TEST_F(InventoryTest, StepsWrapAroundAndLogTheValueBeforeTheStep)
{
    bar->AddActive();
    // AddActive and each mode step log the index as it was before the step.
    EXPECT_EQ(bar->active, 1);
    EXPECT_EQ(bar->GetActiveBlockID(), 210);
    std::vector<int64_t> held;
    for (int i = 0; i < 4; ++i) {
        bar->AddMode();
        held.push_back(bar->GetActiveBlockID());
    }
    // Four steps through the conveyor's four modes wrap from index 3 back to 0.
    EXPECT_EQ(held, (std::vector<int64_t>{220, 230, 240, 210}));
    bar->SubMode();
    // Stepping down from index 0 wraps to index 3, which is mode value 40.
    EXPECT_EQ(bar->GetActiveBlockID(), 240);
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"AddActive. 0", "AddMode. 0", "AddMode. 1",
                                                   "AddMode. 2", "AddMode. 3", "SubMode. 0"}));

    // The mode belongs to the block type and outlives a change of slot.
    bar->SubActive();
    bar->SubActive();
    // Two steps down from slot 1 pass slot 0 and wrap to slot 9, which is unbound.
    EXPECT_EQ(bar->active, 9);
    EXPECT_EQ(bar->GetActiveBlockID(), -1);
    bar->AddActive();
    EXPECT_EQ(bar->active, 0);
    bar->AddActive();
    // The conveyor is still at mode index 3, which was set before its slot was left.
    EXPECT_EQ(bar->GetActiveBlockID(), 240);
}

TEST_F(InventoryTest, ModeStepsChangeNothingOnATypeWithoutModesOrAnEmptySlot)
{
    for (int64_t slot : {0, 2, 3, 4}) {
        bar->active = slot;
        const int64_t before = bar->GetActiveBlockID();
        fake.logs.clear();
        bar->AddMode();
        bar->SubMode();
        // Types with modeNum 0 and the unbound slot keep their block, although each step is still
        // logged.
        EXPECT_EQ(bar->GetActiveBlockID(), before) << slot;
        EXPECT_EQ(fake.logs, (std::vector<std::string>{"AddMode. 0", "SubMode. 0"})) << slot;
    }
    for (const InventoryEntity &e : bar->entities) {
        EXPECT_EQ(e.mode, 0);
    }
}

struct BarCase {
    double x, y;
    bool taken;
    int64_t slot; // the active slot after the click
};

// Pins: barTop barSlotSize
TEST_F(InventoryTest, TheBarIsAClosedRectangleCutIntoEightyPixelSlots)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Both edges count as inside. x 479.9 is slot 0 and 480 is slot 1, and x 1200 still lands in
    // slot 9 although (1200 - 400) / 80 = 10. A miss, including NaN and ±1e300, leaves slot 5
    // active.
    const std::vector<BarCase> cases = {
        {400.0, 850.0, true, 0},   {479.9, 850.0, true, 0},    {480.0, 850.0, true, 1},
        {1199.9, 850.0, true, 9},  {1200.0, 850.0, true, 9},   {399.9, 850.0, false, 5},
        {1200.1, 850.0, false, 5}, {440.0, 810.0, true, 0},    {440.0, 890.0, true, 0},
        {440.0, 809.9, false, 5},  {440.0, 890.1, false, 5},   {nan, 850.0, false, 5},
        {440.0, nan, false, 5},    {-1e300, 850.0, false, 5},  {1e300, 850.0, false, 5},
    };
    for (const BarCase &c : cases) {
        bar->active = 5; // an empty slot, so a click on it steps nothing
        EXPECT_EQ(bar->LeftClick(c.x, c.y), c.taken) << c.x << ", " << c.y;
        EXPECT_EQ(bar->active, c.slot) << c.x << ", " << c.y;
        bar->active = 5;
        // A right click hits exactly where a left click does, and a hit also opens the help.
        EXPECT_EQ(bar->RightClick(c.x, c.y), c.taken) << c.x << ", " << c.y;
        EXPECT_EQ(bar->active, c.slot) << c.x << ", " << c.y;
        EXPECT_EQ(bar->help, c.taken ? 1 : 0);
        bar->help = 0;
    }
}

// Pins: barTop barSlotSize
TEST_F(InventoryTest, AClickOnTheActiveSlotStepsItsModeByTheHalfItFallsIn)
{
    bar->active = 1; // the conveyor, mode 0 (held 210)
    // A click in the upper half of the active conveyor slot, y below 850, steps the mode up from
    // 210 to 220.
    EXPECT_TRUE(bar->LeftClick(520.0, 849.9));
    EXPECT_EQ(bar->GetActiveBlockID(), 220);
    // From y 850 down, the click steps the mode down, and the second such click wraps 210 to 240.
    EXPECT_TRUE(bar->LeftClick(520.0, 850.0));
    EXPECT_EQ(bar->GetActiveBlockID(), 210);
    EXPECT_TRUE(bar->LeftClick(520.0, 890.0));
    EXPECT_EQ(bar->GetActiveBlockID(), 240);

    // The active miner slot takes the click and changes nothing.
    EXPECT_TRUE(bar->LeftClick(440.0, 820.0));
    EXPECT_EQ(bar->active, 0);
    fake.logs.clear();
    // AddMode logs even when there is nothing to step, but a click on the active miner logs
    // nothing.
    EXPECT_TRUE(bar->LeftClick(440.0, 820.0));
    EXPECT_EQ(bar->GetActiveBlockID(), 310);
    EXPECT_TRUE(fake.logs.empty());

    // Another slot only becomes active; the conveyor keeps its mode.
    EXPECT_TRUE(bar->LeftClick(520.0, 820.0));
    EXPECT_EQ(bar->active, 1);
    EXPECT_EQ(bar->GetActiveBlockID(), 240);
}

// The help picture drawn in a frame: texture, then the screen rectangle.
std::vector<DrawCall> HelpDraws(const std::vector<DrawCall> &draws)
{
    std::vector<DrawCall> out;
    for (const DrawCall &d : draws) {
        // Picks out every help picture by the suffix their texture names share.
        if (d.tex.find("_help.png.qvtex") != std::string::npos) {
            out.push_back(d);
        }
    }
    return out;
}

// Pins: barSlotSize
TEST_F(InventoryTest, ARightClickOpensTheHelpAndTheNextClickAnywhereOnlyClosesIt)
{
    EXPECT_TRUE(bar->RightClick(600.0, 850.0)); // slot 2, the sorter
    EXPECT_EQ(bar->active, 2);
    // The 790 by 441 sorter picture is drawn one and a half times larger, 1185 by 661.5, and
    // centred on the 1600 by 900 view: (1600 - 1185) / 2 = 207.5 and (900 - 661.5) / 2 = 119.25.
    auto help = HelpDraws(DrawFrame());
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].tex, "sorter_help.png.qvtex");
    EXPECT_EQ(help[0].srcW, 790.0);
    EXPECT_EQ(help[0].srcH, 441.0);
    EXPECT_EQ(help[0].dstX, 207.5);
    EXPECT_EQ(help[0].dstY, 119.25);
    EXPECT_EQ(help[0].dstW, 1185.0);
    EXPECT_EQ(help[0].dstH, 661.5);

    // A click on a free board tile is taken and only closes the picture.
    EXPECT_TRUE(bar->LeftClick(550.0, 350.0));
    EXPECT_EQ(bar->help, 0);
    EXPECT_EQ(bar->GetActiveBlockID(), 400);
    EXPECT_TRUE(HelpDraws(DrawFrame()).empty());

    // With the help open, a right click on another slot closes it and
    // leaves the active slot.
    EXPECT_TRUE(bar->RightClick(440.0, 850.0));
    EXPECT_EQ(bar->active, 0);
    EXPECT_TRUE(bar->RightClick(520.0, 850.0));
    EXPECT_EQ(bar->active, 0);
    EXPECT_EQ(bar->help, 0);
}

TEST_F(InventoryTest, AHelpOnAnEmptySlotShowsNoPictureButStillTakesTheNextClick)
{
    // Slot 7 is unbound, yet the right click still sets help.
    EXPECT_TRUE(bar->RightClick(1000.0, 850.0)); // slot 7
    EXPECT_EQ(bar->help, 1);
    EXPECT_TRUE(HelpDraws(DrawFrame()).empty());
    EXPECT_TRUE(bar->LeftClick(10.0, 10.0));
    EXPECT_EQ(bar->help, 0);
    // With the help closed, the same click off the bar is no longer taken.
    EXPECT_FALSE(bar->LeftClick(10.0, 10.0));
}

struct HelpCase {
    int64_t slot;
    const char *tex;
    double x0, y0, w, h;
};

// Pins: helpCards
TEST_F(InventoryTest, EachMachineHasItsHelpPictureAtOneAndAHalfTimesItsSize)
{
    // Each picture is centred: the miner's 933 by 546 sits at ((1600 - 933) / 2, (900 - 546) / 2)
    // = (333.5, 177), and the drone's 1362 by 355.5, from its 908 by 237 source, at (119, 272.25).
    const std::vector<HelpCase> cases = {
        {0, "miner_help.png.qvtex", 333.5, 177.0, 933.0, 546.0},
        {1, "conveyor_help.png.qvtex", 332.75, 333.75, 934.5, 232.5},
        {2, "sorter_help.png.qvtex", 207.5, 119.25, 1185.0, 661.5},
        {3, "drone_help.png.qvtex", 119.0, 272.25, 1362.0, 355.5},
    };
    bar->help = 1;
    for (const HelpCase &c : cases) {
        bar->active = c.slot; // the picture follows the active slot frame by frame
        auto help = HelpDraws(DrawFrame());
        ASSERT_EQ(help.size(), 1u) << c.slot;
        EXPECT_EQ(help[0].tex, c.tex);
        EXPECT_EQ(help[0].dstX, c.x0);
        EXPECT_EQ(help[0].dstY, c.y0);
        EXPECT_EQ(help[0].dstW, c.w);
        EXPECT_EQ(help[0].dstH, c.h);
    }
}

// Pins: barTop barSlotSize conveyorCells barCells
TEST_F(InventoryTest, DrawShowsSlotsIconsAndFramesBackToFront)
{
    // Mode index 2 makes the held block 230.
    bar->active = 1; // the conveyor, turned right
    bar->entities[1].mode = 2;
    const auto draws = DrawFrame();
    std::vector<std::string> order;
    for (const DrawCall &d : draws) {
        order.push_back(d.tex + "@" + std::to_string(static_cast<int>(d.dstX)));
    }
    // Each used slot's background is followed by its icon, 10 pixels in. The 88-wide active frame
    // is centred on slot 1 at 520 - 44 = 476, and the 100-wide mode frame at 520 - 50 = 470, both
    // after all the slots.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "inventory.qvtex@400", "miner.qvtex@410",     "inventory.qvtex@480",
                         "conveyor.qvtex@490",  "inventory.qvtex@560", "sorter.qvtex@570",
                         "inventory.qvtex@640", "droneport.qvtex@650", "inventory.qvtex@720",
                         "inventory.qvtex@800", "inventory.qvtex@880", "inventory.qvtex@960",
                         "inventory.qvtex@1040", "inventory.qvtex@1120",
                         "inventory.qvtex@476", // active frame, 88 wide
                         "inventory.qvtex@470", // mode frame, 100 wide
                     }));
    // Slot backgrounds, the active frame and the mode frame by their cells.
    EXPECT_EQ(draws[0].srcY, 0.0);
    EXPECT_EQ(draws[0].dstY, 810.0);
    EXPECT_EQ(draws[0].dstW, 80.0);
    // Index 14 is the active frame and 15 the mode frame, and each takes its picture from the bar
    // texture by srcY.
    EXPECT_EQ(draws[14].srcY, 512.0);
    EXPECT_EQ(draws[14].dstW, 88.0);
    EXPECT_EQ(draws[15].srcY, 256.0);
    EXPECT_EQ(draws[15].dstW, 100.0);
    // Icons are 60 by 60; the active conveyor shows its mode (230: the
    // third cell), the miner and drone port their base pictures.
    EXPECT_EQ(draws[1].dstW, 60.0);
    // Icons sit 10 below the bar top, at 810 + 10 = 820, inside the 80 by 80 slot.
    EXPECT_EQ(draws[1].dstY, 820.0);
    EXPECT_EQ(draws[1].srcY, 0.0);
    EXPECT_EQ(draws[3].srcY, 64.0);
    EXPECT_EQ(draws[7].srcY, 0.0);

    // A slot without modes gets no mode frame; an inactive conveyor shows
    // its base picture.
    bar->active = 0;
    const auto second = DrawFrame();
    // Ten backgrounds, four icons and the active frame make 15 draws, and the active frame moves
    // to 440 - 44 = 396.
    ASSERT_EQ(second.size(), 15u);
    EXPECT_EQ(second[3].tex, "conveyor.qvtex");
    EXPECT_EQ(second[3].srcY, 0.0);
    EXPECT_EQ(second[14].dstX, 396.0);
    EXPECT_TRUE(fake.logs.empty());
}

TEST_F(InventoryTest, TheEntityTableTakesTwentyFiveMoreTypesAndRefusesTheNext)
{
    const int64_t modes[] = {0};
    for (int64_t i = 0; i < 25; ++i) {
        // These types fill the 25 entries that Init left free.
        EXPECT_TRUE(bar->SetBlock(1000 + i, 60.0, 60.0, 0, modes)) << i;
    }
    fake.logs.clear();
    // The 31st type finds no free entry and is refused.
    EXPECT_FALSE(bar->SetBlock(2000, 60.0, 60.0, 0, modes));
    EXPECT_EQ(fake.logs, std::vector<std::string>{"SetBlock EntityFullError. BlockID:2000"});
}

TEST_F(InventoryTest, ModesThatDoNotCoverTheModeCountAreRefused)
{
    const int64_t two[] = {10, 20};
    // Fewer mode values than modeNum, no values at all, or a negative modeNum are each refused and
    // logged; even modeNum 0 needs one value.
    EXPECT_FALSE(bar->SetBlock(600, 60.0, 60.0, 3, two));
    EXPECT_FALSE(bar->SetBlock(600, 60.0, 60.0, 0, std::span<const int64_t>()));
    EXPECT_FALSE(bar->SetBlock(600, 60.0, 60.0, -1, two));
    EXPECT_EQ(fake.logs, std::vector<std::string>(3, "SetBlock ModesError. BlockID:600"));
    // entities[5] is the first entry after Init's five, and each refusal leaves it free.
    EXPECT_FALSE(bar->entities[5].used);
    EXPECT_TRUE(bar->SetBlock(600, 60.0, 60.0, 2, two));
    EXPECT_TRUE(bar->entities[5].used);
}

TEST_F(InventoryTest, SetShortCutBindsTheFirstMatchOrLeavesTheSlot)
{
    // Block 100 is not registered, so the slot stays unbound.
    EXPECT_FALSE(bar->SetShortCut(5, 100));
    EXPECT_EQ(fake.logs, std::vector<std::string>{"SetShortCutError:BlockID Not Found. ID:100"});
    EXPECT_FALSE(bar->shortCuts[5].set);

    // Entry 0 is registered: the slot is bound, yet holds nothing and shows no icon.
    fake.logs.clear();
    // -1 matches Init's entry 0, so the slot is bound and holds -1.
    EXPECT_TRUE(bar->SetShortCut(5, -1));
    EXPECT_EQ(fake.logs, std::vector<std::string>{"SetShortCut:BlockID:-1"});
    EXPECT_TRUE(bar->shortCuts[5].set);
    bar->active = 5;
    EXPECT_EQ(bar->GetActiveBlockID(), -1);
    // Ten backgrounds, four icons and the active frame: the -1 entry adds no icon and no mode
    // frame.
    EXPECT_EQ(DrawFrame().size(), 15u);

    // Binding again replaces the type; a slot off the bar is refused.
    EXPECT_TRUE(bar->SetShortCut(5, 400));
    EXPECT_EQ(bar->GetActiveBlockID(), 400);
    fake.logs.clear();
    // Slots run from 0 to 9, and one past either end is refused and logged.
    EXPECT_FALSE(bar->SetShortCut(10, 200));
    EXPECT_FALSE(bar->SetShortCut(-1, 200));
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"SetShortCutError:Slot Out Of Range. Slot:10",
                                                   "SetShortCutError:Slot Out Of Range. Slot:-1"}));
}

// Pins: barActiveFramePicture barCells
TEST_F(InventoryTest, LoadGraphicsCutsTheBarAndTheFourHelpPictures)
{
    EXPECT_EQ(fake.loadedTextures.front(), "inventory.qvtex");
    // The four help pictures are loaded last, conveyor first, which is not their order on the bar.
    EXPECT_EQ(std::vector<std::string>(fake.loadedTextures.end() - 4, fake.loadedTextures.end()),
              (std::vector<std::string>{"conveyor_help.png.qvtex", "miner_help.png.qvtex",
                                        "sorter_help.png.qvtex", "drone_help.png.qvtex"}));
    // The drone help frame keeps the 908 by 237 source size that the help draw scales by 1.5.
    const AnimeFrame &frame = bar->droneHelp->GetFrame(100, 0);
    EXPECT_EQ(frame.srcW, 908.0);
    EXPECT_EQ(frame.srcH, 237.0);
    // This is the same srcY 512 the active frame is drawn with.
    EXPECT_EQ(bar->anime->GetFrame(300, 0).srcY, 512.0);
    EXPECT_EQ(bar->conveyorHelpScale, 0.75);
}

} // namespace

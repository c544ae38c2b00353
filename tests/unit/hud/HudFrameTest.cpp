/*
 * Drives Cursor, Inventory, MoneyTray and ScoreClock through 18000 frames in the game scene's
 * per-frame order, feeding scripted money changes and sales. It counts font renders and engine
 * allocations in each frame. Text may only render when the money changes, every 60th frame for the
 * clock, and at frame 18000 for the checkpoint, and every other frame must allocate nothing.
 */
#include "engine/EngineTable.h"
#include "hud/Cursor.h"
#include "hud/Inventory.h"
#include "hud/MoneyTray.h"
#include "hud/ScoreClock.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// The four HUD objects set up and driven in the game scene's order, with the
// board's take-counters played by a script of changes and sales.
class HudFrameTest : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<Cursor> cursor = std::make_unique<Cursor>();
    std::unique_ptr<Inventory> bar = std::make_unique<Inventory>();
    std::unique_ptr<MoneyTray> tray = std::make_unique<MoneyTray>();
    std::unique_ptr<ScoreClock> clock = std::make_unique<ScoreClock>();

    void SetUp() override
    {
        cursor->Init();
        cursor->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
        bar->Init();
        bar->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
        bar->SetShortCut(0, 300);
        bar->SetShortCut(1, 200);
        bar->SetShortCut(2, 400);
        bar->SetShortCut(3, 500);
        tray->Init();
        tray->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
        clock->Init();
        clock->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    }

    struct Counts {
        int64_t texts;
        int64_t allocs;
    };

    Counts Frame(int64_t change, int64_t sale)
    {
        const auto texts = static_cast<int64_t>(fake.fontTexts.size());
        const int64_t allocs = fake.allocCalls;
        engine.Act();
        // Each frame the cursor is handed the active slot's block before the tray and clock
        // update.
        cursor->SetHeldBlock(bar->GetActiveBlockID(), 90.0, 90.0);
        tray->AddMoney(change);
        tray->Update();
        clock->AddEarned(sale);
        clock->Update();
        cursor->SetPos(700.0, 500.0);
        bar->Draw(0.0, 0.0);
        tray->Draw(0.0, 0.0);
        clock->Draw(0.0, 0.0);
        cursor->Draw(0.0, 0.0);
        // Returns only what this frame added: the differences from the counts taken before
        // engine.Act.
        return {static_cast<int64_t>(fake.fontTexts.size()) - texts, fake.allocCalls - allocs};
    }
};

// Pins: snapMinutes startMoney
TEST_F(HudFrameTest, TextsAreRenderedOnAChangeOrTheClocksSecondAndSteadyFramesAllocateNothing)
{
    // frame: (money change, sale)
    const std::map<int64_t, std::pair<int64_t, int64_t>> events = {
        {30, {-300, 0}}, {95, {500, 500}}, {120, {-100, 0}}, {150, {0, 40}},
    };
    // 18000 frames reach the checkpoint frame exactly once, as the last one.
    for (int64_t k = 1; k <= 18000; ++k) {
        const auto it = events.find(k);
        const auto [change, sale] = it == events.end() ? std::pair<int64_t, int64_t>{0, 0}
                                                       : it->second;
        const Counts counts = Frame(change, sale);
        int64_t texts = 0;
        texts += change != 0 ? 2 : 0;     // the money and one change text
        texts += k % 60 == 0 ? 2 : 0;     // the clock and the total, once a second
        texts += k % 18000 == 0 ? 2 : 0;  // the checkpoint pair
        ASSERT_EQ(counts.texts, texts) << "frame " << k;
        // Frames that render no text must make no engine allocation; frames with text may allocate
        // for their new textures.
        if (texts == 0) {
            ASSERT_EQ(counts.allocs, 0) << "frame " << k;
        }
    }
    // The money is 2000 - 300 + 500 - 100 = 2100, and the sales are 500 + 40 = 540.
    EXPECT_EQ(tray->GetMoney(), 2100);
    EXPECT_EQ(clock->earned, 540);
}

} // namespace

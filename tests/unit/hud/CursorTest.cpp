/*
 * Tests the Cursor HUD object: its held block and mode, the pointer sprite, and the no-money sign
 * that runs for a fixed number of frames after ShowNoMoney. Each test frame advances the fake
 * engine's frame counter, so every recorded draw carries its frame number. The assertions read the
 * sign's blink, its placement, its restart on a second refusal and its culling at the view's edges
 * off those numbers.
 */
#include "hud/Cursor.h"

#include "engine/EngineTable.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The cursor set up as the game scene does; each frame it gets the pointer
// position and is drawn, after any refused purchase of that frame.
class CursorTest : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<Cursor> cursor = std::make_unique<Cursor>();

    void SetUp() override
    {
        cursor->Init();
        cursor->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    }

    void Frame(double x, double y, bool refused = false)
    {
        // This advances the frame counter before anything is drawn, so every draw in this call
        // shares one frame number.
        engine.Act();
        // The refusal comes before SetPos and Draw, so the sign is already drawn in the refusing
        // frame.
        if (refused) {
            cursor->ShowNoMoney();
        }
        cursor->SetPos(x, y);
        cursor->Draw(0.0, 0.0);
    }

    // Frames in which the sign was drawn, and those in which it showed a picture.
    void SignFrames(std::vector<int64_t> &drawn, std::vector<int64_t> &visible)
    {
        for (const DrawCall &d : fake.DrawsOf("nomoney.qvtex")) {
            drawn.push_back(d.frame);
            // A frame counts as visible only when a full 256-wide cell is drawn. The other frames
            // still issue a draw for the sign but show no picture.
            if (d.srcW == 256.0) {
                visible.push_back(d.frame);
            }
        }
    }
};

std::vector<int64_t> Range(int64_t first, int64_t last)
{
    std::vector<int64_t> out;
    for (int64_t k = first; k <= last; ++k) {
        out.push_back(k);
    }
    return out;
}

std::vector<int64_t> Join(std::vector<int64_t> a, const std::vector<int64_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(CursorTest, InitHoldsBlockOneHundredUntilTheSceneHandsOneOver)
{
    // Init starts with block 100 held in mode 100.
    EXPECT_EQ(cursor->GetHeldBlockID(), 100);
    EXPECT_EQ(cursor->GetMode(), 100);
    EXPECT_EQ(cursor->noMoneyLength, 45);
    EXPECT_FALSE(cursor->noMoneyShown);
    cursor->SetHeldBlock(-1, 90.0, 90.0);
    EXPECT_EQ(cursor->GetHeldBlockID(), -1);
    cursor->SetHeldBlock(230, 90.0, 90.0);
    EXPECT_EQ(cursor->GetHeldBlockID(), 230);
    // SetMode replaces the mode and the held size but keeps the held block ID.
    cursor->SetMode(7, 12.0, 34.0);
    EXPECT_EQ(cursor->GetMode(), 7);
    EXPECT_EQ(cursor->heldW, 12.0);
    EXPECT_EQ(cursor->heldH, 34.0);
    EXPECT_EQ(cursor->GetHeldBlockID(), 230);
    EXPECT_EQ(fake.loadedTextures, (std::vector<std::string>{"cursor.qvtex", "nomoney.qvtex"}));
}

TEST_F(CursorTest, TheSignBlinksForFortyFiveFramesAfterARefusal)
{
    Frame(500.0, 500.0);
    // The refusal runs in the next frame, so n is the sign's first frame.
    const int64_t n = fake.frame + 1;
    Frame(500.0, 500.0, true);
    for (int i = 0; i < 50; ++i) {
        Frame(500.0, 500.0);
    }
    std::vector<int64_t> drawn, visible;
    SignFrames(drawn, visible);
    // The sign is drawn in 45 frames, n to n + 44. It is visible for 14, hidden for 15, visible
    // for 15, and then drawn blank in the last frame.
    EXPECT_EQ(drawn, Range(n, n + 44));
    EXPECT_EQ(visible, Join(Range(n, n + 13), Range(n + 29, n + 43)));
    EXPECT_FALSE(cursor->noMoneyShown);
    // Centred 30 right of and 25 above the pointer, 50 by 50.
    const DrawCall first = fake.DrawsOf("nomoney.qvtex").front();
    // With the pointer at (500, 500) the sign's centre is (530, 475), so its 50 by 50 rectangle
    // starts at (505, 450).
    EXPECT_EQ(first.dstX, 505.0);
    EXPECT_EQ(first.dstY, 450.0);
    EXPECT_EQ(first.dstW, 50.0);
    EXPECT_EQ(first.dstH, 50.0);
}

TEST_F(CursorTest, ASecondRefusalRestartsTheSign)
{
    const int64_t n = fake.frame + 1;
    Frame(500.0, 500.0, true);
    for (int i = 0; i < 19; ++i) {
        Frame(500.0, 500.0);
    }
    Frame(500.0, 500.0, true); // frame n + 20
    for (int i = 0; i < 60; ++i) {
        Frame(500.0, 500.0);
    }
    std::vector<int64_t> drawn, visible;
    SignFrames(drawn, visible);
    // The refusal in frame n + 20 restarts the count, so the sign ends at n + 64. The blink
    // pattern starts over at n + 20 and drops the rest of the first run.
    EXPECT_EQ(drawn, Range(n, n + 64));
    EXPECT_EQ(visible, Join(Join(Range(n, n + 13), Range(n + 20, n + 33)), Range(n + 49, n + 63)));
}

struct CullCase {
    double x, y;
    bool pointer;
    bool sign;
};

TEST_F(CursorTest, SpritesWhollyOffTheViewAreNotDrawnWhileTheCountRuns)
{
    // Each case refuses again, so the sign is always in its first frame. The 60 by 60 pointer,
    // with its top-left at the pointer, is drawn only while x lies strictly between -60 and 1600
    // and y strictly between -60 and 900. The 50-wide sign at (x + 5, y - 50) is drawn only while
    // x lies strictly between -55 and 1595 and y strictly between 0 and 950.
    const std::vector<CullCase> cases = {
        {500.0, 500.0, true, true},     {500.0, 0.0, true, false},    {500.0, 0.1, true, true},
        {-54.9, 500.0, true, true},     {-55.0, 500.0, true, false},  {1594.9, 500.0, true, true},
        {1595.0, 500.0, true, false},   {500.0, 899.9, true, true},   {500.0, 900.0, false, true},
        {500.0, 949.9, false, true},    {500.0, 950.0, false, false}, {-59.9, 500.0, true, false},
        {-60.0, 500.0, false, false},   {1599.9, 500.0, true, false}, {1600.0, 500.0, false, false},
        {500.0, -59.9, true, false},    {500.0, -60.0, false, false},
    };
    for (const CullCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const size_t pointers = fake.DrawsOf("cursor.qvtex").size();
        const size_t signs = fake.DrawsOf("nomoney.qvtex").size();
        Frame(c.x, c.y, true);
        EXPECT_EQ(fake.DrawsOf("cursor.qvtex").size(), pointers + (c.pointer ? 1 : 0));
        EXPECT_EQ(fake.DrawsOf("nomoney.qvtex").size(), signs + (c.sign ? 1 : 0));
        // The count still advances in frames where neither sprite is drawn.
        EXPECT_EQ(cursor->noMoneyTime, 1);
    }
}

TEST_F(CursorTest, ThePointerLooksTheSameInEveryFrame)
{
    // With no refusal, the pointer moves one pixel right per frame for 400 frames.
    for (int i = 0; i < 400; ++i) {
        Frame(100.0 + i, 200.0);
    }
    const auto pointers = fake.DrawsOf("cursor.qvtex");
    ASSERT_EQ(pointers.size(), 400u);
    for (size_t i = 0; i < pointers.size(); ++i) {
        const DrawCall &d = pointers[i];
        // Its top-left corner is the mouse position.
        EXPECT_EQ(d.dstX, 100.0 + static_cast<double>(i));
        EXPECT_EQ(d.dstY, 200.0);
        EXPECT_EQ(d.dstW, 60.0);
        EXPECT_EQ(d.dstH, 60.0);
        EXPECT_EQ(d.srcW, 256.0);
        EXPECT_EQ(d.angle, 0.0);
        EXPECT_EQ(d.pivotX, 20.0);
        EXPECT_EQ(d.pivotY, 20.0);
    }
    EXPECT_TRUE(fake.DrawsOf("nomoney.qvtex").empty());
}

} // namespace

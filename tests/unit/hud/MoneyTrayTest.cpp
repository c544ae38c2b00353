/*
 * Checks the HUD money tray against a fake engine that records every font render, draw and log
 * line. It covers how the money text is laid out on its tray, how one frame's changes add up into
 * a single change text that rises or sinks for thirty frames, and how the pool of change records
 * and the draw-order list hand records out and take them back. It also covers how the money
 * saturates instead of wrapping and how digits and signs become full-width. Each test drives the
 * tray in the scene's order (Act, AddMoney, Update, Draw) and reads back what the fake recorded.
 */
#include "hud/MoneyTray.h"

#include "engine/EngineTable.h"

#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tray set up as the game scene does, driven frame by frame the way the
// scene drives it: Act, the frame's change, Update, Draw.
class MoneyTrayTest : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<MoneyTray> tray = std::make_unique<MoneyTray>();

    void SetUp() override
    {
        tray->Init();
        tray->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
        // Clears the lines logged during set-up so that the log checks see only what the test
        // itself does.
        fake.logs.clear();
    }

    // Changes go in between Act and Update, so Update sees the frame's whole change at once; an
    // empty list gives a frame with no change.
    void Frame(std::initializer_list<int64_t> changes = {})
    {
        engine.Act();
        for (int64_t delta : changes) {
            tray->AddMoney(delta);
        }
        tray->Update();
        tray->Draw(0.0, 0.0);
    }

    // The change texts drawn in frame k (their white copies, not the shadows).
    std::vector<DrawCall> ChangeTexts(int64_t k)
    {
        std::vector<DrawCall> out;
        for (const DrawCall &d : fake.DrawsInFrame(k)) {
            // Change texts are the only texts drawn at alpha 0.7, and red 1.0 keeps the white copy
            // while dropping the black shadow.
            if (d.tex.rfind("text#", 0) == 0 && d.a == 0.7 && d.r == 1.0) {
                out.push_back(d);
            }
        }
        return out;
    }

    std::u16string LastText() const { return fake.fontTexts.back().text; }
};

// Pins: startMoney moneyTrayX moneyTrayY moneyTrayCells
TEST_F(MoneyTrayTest, SetUpShowsTwoThousandInFullWidthDigitsRightAlignedOnTheTray)
{
    EXPECT_EQ(tray->money, 2000);
    EXPECT_EQ(tray->moneyMax, 9999999999);
    EXPECT_EQ(tray->trayHalfH, 25.0);
    EXPECT_EQ(tray->subY, 47.5);
    ASSERT_EQ(tray->subs.size(), 100u);
    for (int64_t index : tray->subOrder) {
        EXPECT_EQ(index, -1);
    }
    // The glyph set first (96 glyphs), then the money text.
    EXPECT_EQ(fake.loadedFonts, (std::vector<std::string>{"tandrisk.ttf", "tandrisk.ttf"}));
    ASSERT_EQ(fake.fontTexts.size(), 97u);
    // Glyphs are rendered at size 256, while the money text is rendered at 32.
    EXPECT_EQ(fake.fontTexts[0].size, 256);
    const FontTexCall &money = fake.fontTexts.back();
    EXPECT_EQ(money.text, u"\uFF12\uFF10\uFF10\uFF10");
    EXPECT_EQ(money.size, 32);
    EXPECT_EQ(money.option, 2);

    fake.draws.clear();
    tray->Draw(0.0, 0.0);
    ASSERT_EQ(fake.draws.size(), 3u);
    const DrawCall &back = fake.draws[0];
    EXPECT_EQ(back.tex, "moneytray.qvtex");
    EXPECT_EQ(back.srcW, 1024.0);
    EXPECT_EQ(back.srcH, 128.0);
    // The tray is 400 by 50 with its top-left at (1150, 35), so its right edge is at 1550 and its
    // vertical centre at 60, half its height being the 25 in trayHalfH.
    EXPECT_EQ(back.dstX, 1150.0);
    EXPECT_EQ(back.dstY, 35.0);
    EXPECT_EQ(back.dstW, 400.0);
    EXPECT_EQ(back.dstH, 50.0);
    // The fake renders 16 pixels a unit at size 32: 64 by 32.
    const DrawCall &shadow = fake.draws[1];
    EXPECT_EQ(shadow.tex, money.tex);
    // The shadow sits 4 pixels right of and below the white text: right edges at 1524 and 1520,
    // tops at 64 and 60 less half the text's 32.
    EXPECT_EQ(shadow.dstX, 1524.0 - 64.0);
    EXPECT_EQ(shadow.dstY, 64.0 - 16.0);
    EXPECT_EQ(shadow.r + shadow.g + shadow.b, 0.0);
    EXPECT_EQ(shadow.a, 1.0);
    const DrawCall &text = fake.draws[2];
    EXPECT_EQ(text.dstX, 1520.0 - 64.0);
    EXPECT_EQ(text.dstY, 60.0 - 16.0);
    EXPECT_EQ(text.dstW, 64.0);
    EXPECT_EQ(text.r + text.g + text.b, 3.0);
}

struct ChangeCase {
    int64_t money;      // before the frame
    int64_t change;
    int64_t moneyAfter;
    std::u16string moneyText;
    std::u16string changeText;
    double firstY, lastY;
};

// Pins: moneyTrayX moneyTrayY
TEST_F(MoneyTrayTest, AChangeTextRisesOrSinksForThirtyFramesFromTheFrameOfTheChange)
{
    // A loss starts at y 49.5 and sinks 2 a frame, reaching 49.5 + 29 × 2 = 107.5 on its thirtieth
    // frame; a gain starts at 45.5 and rises 2 a frame to -12.5. The third case keeps the money at
    // the cap yet still shows +100, and the fourth goes below zero and is shown with the long
    // dash.
    const std::vector<ChangeCase> cases = {
        {2000, -200, 1800, u"\uFF11\uFF18\uFF10\uFF10", u"\u30FC\uFF12\uFF10\uFF10", 49.5, 107.5},
        {2000, 5000, 7000, u"\uFF17\uFF10\uFF10\uFF10", u"\uFF0B\uFF15\uFF10\uFF10\uFF10", 45.5,
         -12.5},
        {9999999999, 100, 9999999999, std::u16string(10, u'\uFF19'), u"\uFF0B\uFF11\uFF10\uFF10",
         45.5, -12.5},
        {100, -300, -200, u"\u30FC\uFF12\uFF10\uFF10", u"\u30FC\uFF13\uFF10\uFF10", 49.5, 107.5},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.change);
        // Init, then the balance set directly, so each case starts from its own money.
        tray->Init();
        tray->money = c.money;
        const size_t textsBefore = fake.fontTexts.size();
        Frame({c.change});
        const int64_t n = fake.frame;
        EXPECT_EQ(tray->GetMoney(), c.moneyAfter);
        // The money text, then one change text.
        ASSERT_EQ(fake.fontTexts.size(), textsBefore + 2);
        EXPECT_EQ(fake.fontTexts[textsBefore].text, c.moneyText);
        EXPECT_EQ(fake.fontTexts[textsBefore + 1].text, c.changeText);
        const std::string tex = fake.fontTexts[textsBefore + 1].tex;
        for (int i = 0; i < 30; ++i) {
            Frame();
        }
        // While the change text only moves, nothing more is rendered.
        EXPECT_EQ(fake.fontTexts.size(), textsBefore + 2);
        std::vector<int64_t> frames;
        std::vector<double> ys;
        for (int64_t k = n; k <= n + 30; ++k) {
            for (const DrawCall &d : ChangeTexts(k)) {
                EXPECT_EQ(d.tex, tex);
                frames.push_back(k);
                ys.push_back(d.dstY);
            }
        }
        // Thirty draws in frames n to n + 29: the text is first drawn in the frame of the change
        // and is gone by n + 30.
        ASSERT_EQ(frames.size(), 30u);
        EXPECT_EQ(frames.front(), n);
        EXPECT_EQ(frames.back(), n + 29);
        EXPECT_EQ(ys.front(), c.firstY);
        EXPECT_EQ(ys.back(), c.lastY);
        // Right-aligned to the tray's edge, with its shadow 5 pixels off.
        const auto drawn = fake.DrawsOf(tex);
        // 60 = 30 frames × (shadow + text). The shadow comes first, 5 below, with its right edge
        // at 1555; the text's right edge is at 1550.
        ASSERT_EQ(drawn.size(), 60u);
        EXPECT_EQ(drawn[0].dstX + drawn[0].dstW, 1555.0);
        EXPECT_EQ(drawn[0].dstY, c.firstY + 5.0);
        EXPECT_EQ(drawn[0].a, 0.7);
        EXPECT_EQ(drawn[1].dstX + drawn[1].dstW, 1550.0);
        EXPECT_EQ(tray->subOrder[0], -1);
    }
}

// Pins: startMoney
TEST_F(MoneyTrayTest, TheChangesOfOneFrameShowAsOneText)
{
    // -300 and +500 in one frame sum to +200, giving one money text and one change text.
    Frame({-300, 500});
    EXPECT_EQ(LastText(), u"\uFF0B\uFF12\uFF10\uFF10");
    EXPECT_EQ(tray->GetMoney(), 2200);
    Frame({50, 50});
    EXPECT_EQ(LastText(), u"\uFF0B\uFF11\uFF10\uFF10");
    // Two frames, each rendering one money text and one change text: 97 + 4.
    EXPECT_EQ(fake.fontTexts.size(), 97u + 4u);
    EXPECT_EQ(ChangeTexts(fake.frame).size(), 2u);
    // The second text takes record 1 because record 0 still holds the first, which lives for 29
    // more frames.
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"AttachActiveSub0", "AttachActiveSub1"}));
}

// Pins: startMoney
TEST_F(MoneyTrayTest, AFrameWithoutChangeRendersNothingAndStartsNoText)
{
    // +300 and -300 net to zero, so Update renders no money text and starts no change text; the
    // frame draws only the tray, the money's shadow and the money.
    Frame({300, -300});
    Frame();
    EXPECT_EQ(fake.fontTexts.size(), 97u);
    EXPECT_EQ(tray->GetMoney(), 2000);
    EXPECT_EQ(tray->subOrder[0], -1);
    EXPECT_EQ(fake.DrawsInFrame(fake.frame).size(), 3u);
}

TEST_F(MoneyTrayTest, OlderTextsAreDrawnFirstAndLeaveFirst)
{
    // Frames 1 to 3 start texts in records 0, 1 and 2. Each frame renders money then change, so
    // the change textures are renders 98, 100 and 102.
    Frame({10});
    Frame({-20});
    Frame({30});
    EXPECT_EQ(tray->subOrder[0], 0);
    EXPECT_EQ(tray->subOrder[1], 1);
    EXPECT_EQ(tray->subOrder[2], 2);
    EXPECT_EQ(tray->subOrder[3], -1);
    const auto texts = ChangeTexts(fake.frame);
    ASSERT_EQ(texts.size(), 3u);
    // Each frame renders the money text, then the change text.
    EXPECT_EQ(texts[0].tex, fake.fontTexts[98].tex);
    EXPECT_EQ(texts[1].tex, fake.fontTexts[100].tex);
    EXPECT_EQ(texts[2].tex, fake.fontTexts[102].tex);
    for (int i = 0; i < 28; ++i) {
        Frame();
    }
    // Frame 31: the first text is gone.
    EXPECT_EQ(tray->subOrder[0], 1);
    EXPECT_EQ(tray->subOrder[1], 2);
    EXPECT_EQ(tray->subOrder[2], -1);
    // Frame 32: a freed record is taken again first, and the second text goes.
    Frame({1});
    EXPECT_TRUE(tray->subs[0].active);
    EXPECT_FALSE(tray->subs[1].active);
    EXPECT_EQ(tray->subOrder[0], 2);
    EXPECT_EQ(tray->subOrder[1], 0);
    EXPECT_EQ(tray->subOrder[2], -1);
}

TEST_F(MoneyTrayTest, MoneyIsCappedFromAboveOnlyAndNeverWrapsRound)
{
    // 9999999999 + 1 stops at moneyMax inside pending instead of going one over.
    tray->AddMoney(9999999999);
    tray->AddMoney(1);
    EXPECT_EQ(tray->pending, 9999999999);
    tray->Update();
    EXPECT_EQ(tray->GetMoney(), 9999999999);
    // The change text shows the whole change the cap held back.
    EXPECT_EQ(LastText(), u"\uFF0B" + std::u16string(10, u'\uFF19'));

    // Two maxima would overflow int64, yet pending still stops at the cap.
    tray->AddMoney(std::numeric_limits<int64_t>::max());
    tray->AddMoney(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(tray->pending, 9999999999);
    tray->pending = 0;

    // There is no lower cap, but adding -1 to the minimum stays at the minimum instead of wrapping
    // to the maximum.
    tray->AddMoney(std::numeric_limits<int64_t>::min());
    tray->AddMoney(-1);
    EXPECT_EQ(tray->pending, std::numeric_limits<int64_t>::min());
    tray->Update();
    // The 9999999999 left by the first Update plus the minimum pending.
    EXPECT_EQ(tray->GetMoney(), std::numeric_limits<int64_t>::min() + 9999999999);
    // A second minimum would overflow the sum, so the money saturates at the minimum.
    tray->AddMoney(std::numeric_limits<int64_t>::min());
    tray->Update();
    EXPECT_EQ(tray->GetMoney(), std::numeric_limits<int64_t>::min());
}

// Pins: startMoney
TEST_F(MoneyTrayTest, AFullPoolDropsTheTextButNotTheChange)
{
    // Fills all 100 records, so the draw list holds 0 to 99.
    for (int i = 0; i < 100; ++i) {
        tray->AttachActiveSub(1);
    }
    EXPECT_EQ(tray->subOrder[99], 99);
    const size_t before = fake.fontTexts.size();
    tray->AddMoney(-5);
    tray->Update();
    EXPECT_EQ(tray->GetMoney(), 1995);
    // Only the money text is rendered: with no free record, the change still reaches the money but
    // no change text starts, and record 0 keeps its time of 1.
    EXPECT_EQ(fake.fontTexts.size(), before + 1);
    EXPECT_EQ(tray->subs[0].time, 1);
}

TEST_F(MoneyTrayTest, TheDrawOrderListIgnoresWhatItCannotHold)
{
    // Pushes fill the first -1 slot, and removing an index that is not listed changes nothing.
    tray->PushSubOrder(7);
    tray->PushSubOrder(3);
    tray->RemoveSubOrder(42);
    EXPECT_EQ(tray->subOrder[0], 7);
    EXPECT_EQ(tray->subOrder[1], 3);
    // Removing shifts the rest left and leaves -1 at the end.
    tray->RemoveSubOrder(7);
    EXPECT_EQ(tray->subOrder[0], 3);
    EXPECT_EQ(tray->subOrder[1], -1);
    // Only records of the pool may be listed: Draw reads each one.
    tray->PushSubOrder(100);
    tray->PushSubOrder(-5);
    EXPECT_EQ(tray->subOrder[1], -1);
    // With the list full, a further push is dropped and nothing is overwritten.
    for (int64_t i = 0; i < 100; ++i) {
        tray->subOrder[static_cast<size_t>(i)] = i;
    }
    tray->PushSubOrder(3);
    for (int64_t i = 0; i < 100; ++i) {
        EXPECT_EQ(tray->subOrder[static_cast<size_t>(i)], i);
    }
}

TEST_F(MoneyTrayTest, ToFullWidthRewritesDigitsAndSignsInPlaceOnlyWhenSet)
{
    // Minus becomes the long dash and digits and plus their full-width forms, while colon,
    // letters, space and dot stay; the same string comes back by reference.
    String text = u"-12+3:ms a.";
    String &same = tray->ToFullWidth(text);
    EXPECT_EQ(&same, &text);
    EXPECT_EQ(std::u16string(text.begin(), text.end()),
              u"\u30FC\uFF11\uFF12\uFF0B\uFF13:ms a.");
    // With fullWidth off, the text comes back unchanged.
    tray->fullWidth = false;
    String plain = u"42";
    EXPECT_EQ(&tray->ToFullWidth(plain), &plain);
    EXPECT_EQ(std::u16string(plain.begin(), plain.end()), u"42");
}

} // namespace

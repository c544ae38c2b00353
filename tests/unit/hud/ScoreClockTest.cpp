/*
 * Checks the HUD score clock on a fake engine. The clock keeps four textures: the sales total, the
 * mm:ss clock and a checkpoint copy of each, re-rendered only on whole seconds of 60 ticks. Tests
 * step the clock tick by tick, hand in sales before that tick's Update, and read each texture's
 * current text back from the fake's record of renders. They cover the second and minute roll-over,
 * sales appearing at the next whole second, a checkpoint every five minutes, the stop at 99:59 and
 * a total that saturates instead of wrapping.
 */
#include "hud/ScoreClock.h"

#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Plain digits and colon of a full-width text, for readable expectations.
std::string Narrow(const std::u16string &text)
{
    // Each full-width digit U+FF10 to U+FF19 becomes its ASCII digit and U+FF1A becomes a colon;
    // anything else shows as '?', so a stray character fails visibly.
    std::string out;
    for (char16_t unit : text) {
        if (unit >= u'\uFF10' && unit <= u'\uFF19') {
            out += static_cast<char>('0' + (unit - u'\uFF10'));
        } else if (unit == u'\uFF1A') {
            out += ':';
        } else {
            out += '?';
        }
    }
    return out;
}

class ScoreClockTest : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<ScoreClock> clock = std::make_unique<ScoreClock>();

    void SetUp() override
    {
        clock->Init();
        clock->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    }

    // Runs the clock up to and including tick `last`; a sale of `sale` is
    // handed over in each tick listed.
    void RunTo(int64_t last, const std::vector<int64_t> &saleTicks = {}, int64_t sale = 0)
    {
        // Sales for tick `next` are added before its Update, so they count in that tick; a tick
        // listed twice hands the sale over twice.
        while (clock->ticks < last) {
            const int64_t next = clock->ticks + 1;
            for (int64_t t : saleTicks) {
                if (t == next) {
                    clock->AddEarned(sale);
                }
            }
            clock->Update();
        }
    }

    // The texts the four textures now show.
    std::string Shown(const Tex &tex) const
    {
        // Each render makes a texture with its own number, so the first match is the text the
        // texture now holds.
        for (const FontTexCall &call : fake.fontTexts) {
            if (call.tex == "text#" + std::to_string(TexNumber(tex))) {
                return Narrow(call.text);
            }
        }
        return "?";
    }

    int64_t TexNumber(const Tex &tex) const
    {
        // Textures are numbered in the order they are rendered; find this one
        // by drawing it.
        FakeEngine &f = FakeEngine::Current();
        const size_t before = f.draws.size();
        // Drawing records the texture's name, and the trial draw is then cut off so the fake's
        // draw list is as it was.
        tex.Draw(0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0);
        const std::string name = f.draws.back().tex;
        f.draws.resize(before);
        // Skips the five characters of "text#" and parses the number.
        return std::stoll(name.substr(5));
    }
};

// Pins: clockTextX
TEST_F(ScoreClockTest, SetUpRendersFourTextsOfZeroesAndHidesTheCheckpoint)
{
    // Ten-digit totals and mm:ss clocks alternate: the total, the clock, then the checkpoint's
    // two.
    ASSERT_EQ(fake.fontTexts.size(), 4u);
    EXPECT_EQ(fake.loadedFonts, std::vector<std::string>{"tandrisk.ttf"});
    const std::vector<std::string> texts = {"0000000000", "00:00", "0000000000", "00:00"};
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(Narrow(fake.fontTexts[i].text), texts[i]);
        EXPECT_EQ(fake.fontTexts[i].size, 32);
        EXPECT_EQ(fake.fontTexts[i].option, 2);
    }
    EXPECT_FALSE(clock->snapShown);
    clock->Draw(0.0, 0.0);
    ASSERT_EQ(fake.draws.size(), 2u);
    // The total at (200, 10), the clock at (20, 10), whole and unscaled.
    EXPECT_EQ(fake.draws[0].tex, fake.fontTexts[0].tex);
    EXPECT_EQ(fake.draws[0].dstX, 200.0);
    EXPECT_EQ(fake.draws[0].dstY, 10.0);
    EXPECT_EQ(fake.draws[0].srcW, 160.0);
    EXPECT_EQ(fake.draws[0].dstW, 160.0);
    EXPECT_EQ(fake.draws[1].tex, fake.fontTexts[1].tex);
    EXPECT_EQ(fake.draws[1].dstX, 20.0);
    EXPECT_EQ(fake.draws[1].a, 1.0);
}

struct TickCase {
    int64_t tick;
    std::string clockText;
    int64_t texts; // rendered since set-up
};

TEST_F(ScoreClockTest, TheClockTicksOnceASecondAndRollsTheMinutes)
{
    // Ticks run 60 to a second: the clock reads 00:01 at tick 60, and 60 seconds (tick 3600) roll
    // it to 01:00. Each second renders two texts, so tick 3599 has 4 + 59 × 2 = 122. Cases run in
    // ascending order, each carrying on from the last.
    const std::vector<TickCase> cases = {
        {1, "00:00", 4},    {59, "00:00", 4},   {60, "00:01", 6},   {61, "00:01", 6},
        {119, "00:01", 6},  {120, "00:02", 8},  {3599, "00:59", 122}, {3600, "01:00", 124},
        {3660, "01:01", 126},
    };
    for (const TickCase &c : cases) {
        RunTo(c.tick);
        EXPECT_EQ(Shown(clock->clockTex), c.clockText) << c.tick;
        EXPECT_EQ(static_cast<int64_t>(fake.fontTexts.size()), c.texts) << c.tick;
    }
}

TEST_F(ScoreClockTest, SalesAppearAtTheNextWholeSecond)
{
    // A sale at tick 61 joins earned at once, but the total's text waits for the re-render at tick
    // 120.
    RunTo(61, {61}, 250);
    EXPECT_EQ(clock->earned, 250);
    EXPECT_EQ(Shown(clock->earnedTex), "0000000000");
    RunTo(119);
    EXPECT_EQ(Shown(clock->earnedTex), "0000000000");
    RunTo(120);
    EXPECT_EQ(Shown(clock->earnedTex), "0000000250");
}

// Pins: snapMinutes
TEST_F(ScoreClockTest, EveryFiveMinutesACheckpointCopiesBothTexts)
{
    // Sales of 1000 at ticks 100 and 17000; tick 18000 is 300 seconds, the first five-minute mark.
    RunTo(17999, {100, 17000}, 1000);
    EXPECT_FALSE(clock->snapShown) << "a checkpoint before the first five minutes";
    const size_t before = fake.fontTexts.size();
    // The 5 handed in at tick 18000 is already in the checkpoint (1000 + 1000 + 5 = 2005), so
    // sales are added before the copy is made.
    RunTo(18000, {18000}, 5);
    // Two checkpoint texts, then the two texts of the second.
    EXPECT_EQ(fake.fontTexts.size(), before + 4);
    EXPECT_TRUE(clock->snapShown) << "no checkpoint at five minutes";
    EXPECT_EQ(Shown(clock->snapClockTex), "05:00");
    EXPECT_EQ(Shown(clock->snapEarnedTex), "0000002005");
    fake.draws.clear();
    clock->Draw(0.0, 0.0);
    ASSERT_EQ(fake.draws.size(), 4u);
    // The checkpoint draws after the two main texts, at x 780 and then 600.
    EXPECT_EQ(fake.draws[2].dstX, 780.0);
    EXPECT_EQ(fake.draws[3].dstX, 600.0);
    EXPECT_EQ(fake.draws[3].dstY, 10.0);

    // The 10 at tick 20000 waits for the next checkpoint at tick 36000: 2005 + 10 = 2015.
    RunTo(35999, {20000}, 10);
    EXPECT_EQ(Shown(clock->snapClockTex), "05:00");
    RunTo(36000);
    EXPECT_EQ(Shown(clock->snapClockTex), "10:00");
    EXPECT_EQ(Shown(clock->snapEarnedTex), "0000002015");
}

// Pins: snapMinutes clockLastMinute
TEST_F(ScoreClockTest, TheClockStopsAtNinetyNineFiftyNine)
{
    // 342000 ticks is 95 minutes, the last checkpoint; tick 359999 falls within 99:59.
    RunTo(342000);
    EXPECT_EQ(Shown(clock->snapClockTex), "95:00");
    RunTo(359999);
    EXPECT_EQ(Shown(clock->clockTex), "99:59");
    // Tick 360000 would read 100:00, but the clock and the checkpoint stay as they are.
    RunTo(360000, {360000}, 7);
    EXPECT_EQ(Shown(clock->clockTex), "99:59");
    EXPECT_EQ(clock->min, 99);
    EXPECT_EQ(clock->sec, 59);
    EXPECT_EQ(Shown(clock->snapClockTex), "95:00");
    // The total goes on living once a second.
    EXPECT_EQ(Shown(clock->earnedTex), "0000000007");
    RunTo(360060, {360001}, 3);
    EXPECT_EQ(Shown(clock->clockTex), "99:59");
    EXPECT_EQ(Shown(clock->earnedTex), "0000000010");
    const size_t before = fake.fontTexts.size();
    RunTo(378000);
    EXPECT_EQ(Shown(clock->snapClockTex), "95:00");
    // From tick 360060 to 378000 are 299 whole seconds, each still rendering two texts, and no
    // checkpoint comes at 105 minutes.
    EXPECT_EQ(fake.fontTexts.size(), before + 2 * 299);
}

TEST_F(ScoreClockTest, TheTotalHasNoUpperLimitButDoesNotWrapRound)
{
    // 9999999999 + 2 = 10000000001 shows as eleven digits, so ten digits is padding, not a limit.
    clock->AddEarned(9999999999);
    clock->AddEarned(2);
    RunTo(60);
    EXPECT_EQ(Shown(clock->earnedTex), "10000000001");
    // Adding the maximum to a positive total saturates at the maximum.
    clock->AddEarned(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(clock->earned, std::numeric_limits<int64_t>::max());
}

TEST_F(ScoreClockTest, ToFullWidthFollowsTheClocksOwnTable)
{
    // This table maps minus, digits, plus, colon and lowercase m and s, and leaves a, space, dot
    // and uppercase M alone.
    String text = u"-12+3:ms";
    String &same = clock->ToFullWidth(text);
    EXPECT_EQ(&same, &text);
    EXPECT_EQ(std::u16string(text.begin(), text.end()),
              u"\u30FC\uFF11\uFF12\uFF0B\uFF13\uFF1A\uFF2D\uFF33");
    String others = u"a .M";
    clock->ToFullWidth(others);
    EXPECT_EQ(std::u16string(others.begin(), others.end()), u"a .M");

    // A clock set up with Init alone, without LoadGraphics, leaves the text unchanged and still
    // returns it by reference.
    auto fresh = std::make_unique<ScoreClock>();
    fresh->Init();
    String untouched = u"12:34";
    EXPECT_EQ(&fresh->ToFullWidth(untouched), &untouched);
    EXPECT_EQ(std::u16string(untouched.begin(), untouched.end()), u"12:34");
}

} // namespace

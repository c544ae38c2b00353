/*
 * Tests Anime, a table of frame-timed animations that a sprite draws from, checking results
 * through FakeEngine's draw and log records. Init sizes the table to a slot count and stores the
 * view. SetAnime registers an ID with its loop flag and declared frame count, and AddFrame fills
 * the declared frames in order. GetFrame turns a tick into one of those frames, and Draw culls
 * against the view before passing the chosen cut to the engine. The tests check that lookups
 * return references into the table, that bad IDs and overfull tables are logged and fall back to
 * slot 0 or to an empty cut, and that sprites holding pointers into their tables cannot be copied.
 */
#include "sprites/Anime.h"
#include "sprites/Motion.h"
#include "sprites/MotionAnime.h"

#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

namespace {

constexpr int64_t testID = 7;

// An Anime on the game's view whose frames are told apart by srcX: frame j
// of the test animation is cut at srcX = 100 * (j + 1).
std::unique_ptr<Anime> MakeAnime(bool loop, const std::vector<int64_t> &durations,
                                 int64_t declared = -1)
{
    auto anime = std::make_unique<Anime>();
    anime->SetTex(u"test.qvtex");
    // Two slots and a 1600 by 900 view at the origin.
    anime->Init(2, 0.0, 0.0, 1600.0, 900.0);
    const auto count = static_cast<int64_t>(durations.size());
    // A negative declared count means as many frames as durations given; a larger one leaves
    // trailing frames unfilled.
    anime->SetAnime(testID, loop, declared < 0 ? count : declared);
    for (int64_t j = 0; j < count; ++j) {
        anime->AddFrame(testID, 100.0 * static_cast<double>(j + 1), 0.0, 32.0, 32.0, 0.0,
                        durations[static_cast<size_t>(j)]);
    }
    return anime;
}

struct TimingCase {
    const char *what;
    bool loop;
    std::vector<int64_t> durations;
    int64_t time;
    int64_t frame; // index of the frame expected
};

TEST(AnimeTest, GetFrameWalksTheDurations)
{
    // Looping animations wrap at the sum of durations, 30 for {15, 15}, so tick 45 becomes 15 and
    // lands on the start of frame 1. Negative ticks give frame 0, and a non-looping animation
    // stays on its last frame once the ticks run out. A zero-duration frame covers no ticks: with
    // {10, 0, 10}, tick 10 skips frame 1 and shows frame 2. A zero-duration last frame of a
    // one-shot animation is shown from its start on. A looping length of 0 is never used as a
    // divisor, and tick 5 then gives the last frame.
    const std::vector<TimingCase> cases = {
        {"loop, first frame at 0", true, {15, 15}, 0, 0},
        {"loop, last tick of frame 0", true, {15, 15}, 14, 0},
        {"loop, frame 1 starts at 15", true, {15, 15}, 15, 1},
        {"loop, last tick of the period", true, {15, 15}, 29, 1},
        {"loop, wraps at the period", true, {15, 15}, 30, 0},
        {"loop, second period", true, {15, 15}, 45, 1},
        {"loop, negative tick", true, {15, 15}, -1, 0},
        {"loop, negative tick past frame 0's duration", true, {15, 15}, -29, 0},
        {"once, last frame", false, {15, 15}, 29, 1},
        {"once, stays on the last frame", false, {15, 15}, 30, 1},
        {"once, long after the end", false, {15, 15}, 10000, 1},
        {"once, negative tick", false, {15, 15}, -5, 0},
        {"one frame of 300, tick 0", true, {300}, 0, 0},
        {"one frame of 300, tick 299", true, {300}, 299, 0},
        {"one frame of 300, tick 300", true, {300}, 300, 0},
        {"one frame of 300, far negative", true, {300}, -100001, 0},
        {"zero-duration middle frame skipped", true, {10, 0, 10}, 10, 2},
        {"zero-duration middle frame, before", true, {10, 0, 10}, 9, 0},
        {"zero-duration middle frame, wrap", true, {10, 0, 10}, 20, 0},
        {"zero-duration last frame, before it", false, {10, 0}, 9, 0},
        {"zero-duration last frame shown at its start", false, {10, 0}, 10, 1},
        {"zero-duration last frame shown for ever", false, {10, 0}, 5000, 1},
        {"looping length 0 does not divide", true, {0, 0}, 5, 1},
        {"looping length 0, negative tick", true, {0, 0}, -3, 0},
    };
    for (const TimingCase &c : cases) {
        SCOPED_TRACE(c.what);
        FakeEngine fake;
        GameFloatMode mode;
        auto anime = MakeAnime(c.loop, c.durations);
        const AnimeFrame &frame = anime->GetFrame(testID, c.time);
        // The record in the table, not a copy.
        EXPECT_EQ(&frame, &anime->animes[0].frames[static_cast<size_t>(c.frame)]);
        // A registered ID must never fall through to the not-found log.
        EXPECT_FALSE(fake.Logged("err05:AnimeID Not Found. ID:7"));
    }
}

TEST(AnimeTest, PartlyFilledAnimationUsesOnlyItsFilledFrames)
{
    FakeEngine fake;
    // Four frames declared but only two filled.
    auto anime = MakeAnime(false, {15, 15}, 4);
    EXPECT_EQ(anime->animes[0].frames.size(), 4u);
    // Tick 100 ends on frame 1 and the length is 30, so the two unfilled records count neither as
    // frames nor as time.
    EXPECT_EQ(&anime->GetFrame(testID, 100), &anime->animes[0].frames[1]);
    EXPECT_EQ(anime->GetAnimeLength(testID), 30);
}

struct CullCase {
    double x, y;
    double viewX, viewY;
    bool drawn;
};

// The sprite spans its centre plus or minus a half size of 30 and is drawn only if it overlaps the
// view strictly. At x -30 its right edge meets the view's left edge at 0 and it is culled, while
// at -29.5 it overlaps by half a unit. On the right, 1630 minus 30 equals the far edge at 1600 and
// is culled. NaN and infinite positions fail these comparisons and are culled too.
TEST(AnimeTest, DrawCullsStrictlyAgainstTheView)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<CullCase> cases = {
        {-30.0, 450.0, 0.0, 0.0, false},  {-29.5, 450.0, 0.0, 0.0, true},
        {1630.0, 450.0, 0.0, 0.0, false}, {1629.5, 450.0, 0.0, 0.0, true},
        {800.0, -30.0, 0.0, 0.0, false},  {800.0, -29.5, 0.0, 0.0, true},
        {800.0, 930.0, 0.0, 0.0, false},  {800.0, 929.5, 0.0, 0.0, true},
        // A moved view origin: the view spans x 100 to 1700.
        {70.0, 450.0, 100.0, 0.0, false}, {70.5, 450.0, 100.0, 0.0, true},
        {1730.0, 450.0, 100.0, 0.0, false}, {1729.5, 450.0, 100.0, 0.0, true},
        {800.0, 30.0, 0.0, 60.0, false},  {800.0, 30.5, 0.0, 60.0, true},
        // A position that is no number is outside, without a trap.
        {nan, 450.0, 0.0, 0.0, false},    {800.0, nan, 0.0, 0.0, false},
        {inf, 450.0, 0.0, 0.0, false},    {800.0, -inf, 0.0, 0.0, false},
    };
    for (const CullCase &c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " y " + std::to_string(c.y) + " view " +
                     std::to_string(c.viewX) + ", " + std::to_string(c.viewY));
        FakeEngine fake;
        GameFloatMode mode;
        auto anime = MakeAnime(true, {15, 15});
        anime->Draw(testID, 20, c.x, c.y, 30.0, 30.0, 0.0, 1.0, c.viewX, c.viewY);
        // The view origin is taken whether or not the sprite is drawn.
        EXPECT_EQ(anime->viewX, c.viewX);
        EXPECT_EQ(anime->viewY, c.viewY);
        ASSERT_EQ(fake.draws.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            const DrawCall &d = fake.draws[0];
            // The destination is the top-left corner in view space: centre minus half size minus
            // view origin.
            EXPECT_EQ(d.dstX, (c.x - 30.0) - c.viewX);
            EXPECT_EQ(d.dstY, (c.y - 30.0) - c.viewY);
            // Tick 20 falls inside frame 1, which covers ticks 15 to 29.
            EXPECT_EQ(anime->curFrame, &anime->animes[0].frames[1]);
        } else {
            // A culled sprite leaves curFrame unset.
            EXPECT_EQ(anime->curFrame, nullptr);
        }
    }
}

TEST(AnimeTest, DrawPlacesTheFrameAroundItsCentre)
{
    FakeEngine fake;
    GameFloatMode mode;
    auto anime = std::make_unique<Anime>();
    anime->SetTex(u"test.qvtex");
    anime->Init(1, 0.0, 0.0, 1600.0, 900.0);
    anime->SetAnime(testID, true, 1);
    anime->AddFrame(testID, 256.0, 512.0, 32.0, 64.0, 0.25, 300);

    // Centre 150, 250 with half sizes 50 and 40 gives a 100 by 80 destination at 100, 210, with
    // the pivot at its middle.
    anime->Draw(testID, 0, 150.0, 250.0, 50.0, 40.0, 0.5, 0.75, 0.0, 0.0);

    ASSERT_EQ(fake.draws.size(), 1u);
    const DrawCall &d = fake.draws[0];
    EXPECT_EQ(d.tex, "test.qvtex");
    EXPECT_TRUE(d.rotated);
    // The source cut is the frame's rectangle exactly as added.
    EXPECT_EQ(d.srcX, 256.0);
    EXPECT_EQ(d.srcY, 512.0);
    EXPECT_EQ(d.srcW, 32.0);
    EXPECT_EQ(d.srcH, 64.0);
    EXPECT_EQ(d.dstX, 100.0);
    EXPECT_EQ(d.dstY, 210.0);
    EXPECT_EQ(d.dstW, 100.0);
    EXPECT_EQ(d.dstH, 80.0);
    EXPECT_EQ(d.pivotX, 50.0);
    EXPECT_EQ(d.pivotY, 40.0);
    EXPECT_EQ(d.angle, 0.75);
    EXPECT_EQ(d.r, 1.0);
    EXPECT_EQ(d.g, 1.0);
    EXPECT_EQ(d.b, 1.0);
    EXPECT_EQ(d.a, 0.75);
}

TEST(AnimeTest, AlwaysDrawSkipsTheViewTest)
{
    FakeEngine fake;
    auto anime = MakeAnime(true, {15, 15});
    anime->SetAlwaysDraw();
    // Far outside the view, yet drawn once.
    anime->Draw(testID, 0, -5000.0, 9000.0, 30.0, 30.0, 0.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(fake.draws.size(), 1u);
    // Init turns it off again.
    anime->Init(2, 0.0, 0.0, 1600.0, 900.0);
    EXPECT_FALSE(anime->alwaysDraw);
}

TEST(AnimeTest, UnregisteredIDFallsBackToSlotZeroInsideTheViewOnly)
{
    FakeEngine fake;
    auto anime = std::make_unique<Anime>();
    anime->SetTex(u"test.qvtex");
    anime->Init(3, 0.0, 0.0, 1600.0, 900.0);
    anime->SetAnime(10, true, 2);
    anime->AddFrame(10, 64.0, 0.0, 32.0, 32.0, 0.0, 5);
    anime->AddFrame(10, 96.0, 0.0, 32.0, 32.0, 0.0, 5);
    // ID 20 has a slot but no frames, so it also falls back.
    anime->SetAnime(20, true, 1); // registered, never filled
    fake.logs.clear();

    // Off screen: nothing is looked up, nothing is logged.
    anime->Draw(999, 7, -100.0, 450.0, 30.0, 30.0, 0.0, 1.0, 0.0, 0.0);
    EXPECT_TRUE(fake.draws.empty());
    EXPECT_TRUE(fake.logs.empty());

    // Inside the view, the unknown ID 999 and the empty ID 20 both log err05 and draw slot 0's
    // frame 0. With slot 0's 5-tick frames, tick 7 would normally select frame 1 at srcX 96, so
    // srcX 64 shows that the fallback ignores the tick.
    anime->Draw(999, 7, 400.0, 450.0, 30.0, 30.0, 0.0, 1.0, 0.0, 0.0);
    anime->Draw(20, 7, 400.0, 450.0, 30.0, 30.0, 0.0, 1.0, 0.0, 0.0);
    ASSERT_EQ(fake.draws.size(), 2u);
    for (const DrawCall &d : fake.draws) {
        EXPECT_EQ(d.srcX, 64.0); // frame 0 of slot 0, whatever the tick
        // 370 is the centre 400 minus the half size 30, and 60 is twice the half size.
        EXPECT_EQ(d.dstX, 370.0);
        EXPECT_EQ(d.dstW, 60.0);
    }
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"err05:AnimeID Not Found. ID:999",
                                                   "err05:AnimeID Not Found. ID:20"}));
    EXPECT_EQ(anime->curFrame, &anime->animes[0].frames[0]);
}

TEST(AnimeTest, FallbackWithoutAnyFrameRecordDrawsAnEmptyCut)
{
    FakeEngine fake;
    auto anime = std::make_unique<Anime>();
    anime->SetTex(u"test.qvtex");
    anime->Init(1, 0.0, 0.0, 1600.0, 900.0);
    // With no slot registered, the lookup returns an empty record rather than a table entry.
    const AnimeFrame &noSlots = anime->GetFrame(5, 0);
    EXPECT_EQ(noSlots.srcW, 0.0);
    // A registered slot with zero frames gives no record to fall back on either.
    anime->SetAnime(10, true, 0);
    anime->Draw(5, 0, 400.0, 450.0, 30.0, 30.0, 0.0, 1.0, 0.0, 0.0);
    ASSERT_EQ(fake.draws.size(), 1u);
    EXPECT_EQ(fake.draws[0].srcW, 0.0);
    EXPECT_EQ(fake.draws[0].srcH, 0.0);
    EXPECT_TRUE(fake.Logged("err05:AnimeID Not Found. ID:5"));
}

// curFrame points into the table, so a copy would point into the original's.
TEST(AnimeTest, SpritesWithPointersIntoTheirTablesCannotBeCopied)
{
    EXPECT_FALSE(std::is_copy_constructible_v<Anime>);
    EXPECT_FALSE(std::is_copy_assignable_v<Anime>);
    EXPECT_FALSE(std::is_copy_constructible_v<Motion>);
    EXPECT_FALSE(std::is_copy_assignable_v<Motion>);
    EXPECT_FALSE(std::is_copy_constructible_v<MotionAnime>);
}

TEST(AnimeTest, RegistrationLimits)
{
    FakeEngine fake;
    Anime anime;
    anime.Init(2, 0.0, 0.0, 1600.0, 900.0);

    // Free slots hold ID -1, as checked after the second Init, so -1 is refused as a duplicate.
    anime.SetAnime(-1, true, 1); // matches a free slot as a duplicate
    anime.SetAnime(200, true, 2);
    anime.SetAnime(200, false, 5); // a repeat is refused
    anime.SetAnime(300, true, 1);
    anime.SetAnime(400, true, 1); // table full
    // Each successful registration logs Set Anime with its ID; the refused repeat and the call on
    // a full table log errors instead.
    EXPECT_EQ(fake.logs, (std::vector<std::string>{
                             "err00:アニメIDが重複しました。", "Set Anime.200",
                             "err00:アニメIDが重複しました。", "Set Anime.300",
                             "err01:アニメの配列が不足しています。"}));
    EXPECT_EQ(anime.animes[0].animeID, 200);
    EXPECT_TRUE(anime.animes[0].loop);
    // The first registration of 200 stands: still looping, still two frames.
    EXPECT_EQ(anime.animes[0].frames.size(), 2u);
    EXPECT_EQ(anime.animes[1].animeID, 300);
    fake.logs.clear();

    anime.AddFrame(400, 0.0, 0.0, 32.0, 32.0, 0.0, 15); // never registered
    anime.AddFrame(200, 0.0, 0.0, 32.0, 32.0, 0.0, 15);
    anime.AddFrame(200, 32.0, 0.0, 32.0, 32.0, 0.0, 15);
    anime.AddFrame(200, 64.0, 0.0, 32.0, 32.0, 0.0, 15); // past the declared two
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"err03:AnimeID Not Found.",
                                                   "AddFrameError:FramesFull. AnimeID:200"}));
    // The third frame for 200 is dropped, so frameNum stays at the declared 2.
    EXPECT_EQ(anime.animes[0].frameNum, 2);
    EXPECT_EQ(anime.animes[0].frames.size(), 2u);
    // Length sums the filled durations, 15 plus 15; an unknown ID and a slot with no frames both
    // give 0.
    EXPECT_EQ(anime.GetAnimeLength(200), 30);
    EXPECT_EQ(anime.GetAnimeLength(400), 0);
    EXPECT_EQ(anime.GetAnimeLength(300), 0);

    // A second Init forgets every animation.
    anime.Init(2, 0.0, 0.0, 1600.0, 900.0);
    EXPECT_EQ(anime.GetAnimeLength(200), 0);
    EXPECT_EQ(anime.animes[0].animeID, -1);
    fake.logs.clear();

    // No slots at all.
    anime.Init(0, 0.0, 0.0, 1600.0, 900.0);
    // With no slots, registering and adding frames each log their own error, and lookups return
    // the empty record.
    anime.SetAnime(200, true, 1);
    anime.AddFrame(200, 0.0, 0.0, 32.0, 32.0, 0.0, 15);
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"err02:アニメの領域が存在しません。",
                                                   "err04:アニメの領域が存在しません。"}));
    EXPECT_EQ(anime.GetFrame(200, 0).srcW, 0.0);
}

TEST(AnimeTest, GetFrameAtReadsOnlyInsideTheFrames)
{
    FakeEngine fake;
    auto anime = MakeAnime(true, {15, 15}, 3);
    fake.logs.clear();
    // Indexes are checked against the declared frames, so unfilled index 2 still returns its table
    // entry without a log.
    EXPECT_EQ(&anime->GetFrameAt(testID, 1), &anime->animes[0].frames[1]);
    EXPECT_EQ(&anime->GetFrameAt(testID, 2), &anime->animes[0].frames[2]); // declared, unfilled
    EXPECT_TRUE(fake.logs.empty());

    // Indexes 3 and -1 fall outside and give the empty record.
    EXPECT_EQ(anime->GetFrameAt(testID, 3).srcW, 0.0);
    EXPECT_EQ(anime->GetFrameAt(testID, -1).srcW, 0.0);
    // An unknown ID falls back to slot 0's frame 0 whatever the index, and logs err06.
    EXPECT_EQ(&anime->GetFrameAt(99, 1), &anime->animes[0].frames[0]);
    EXPECT_TRUE(fake.Logged("err06:AnimeID Not Found."));
}

} // namespace

/*
 * Tests for Motion, which holds key-framed tracks of offset, centre and angle, and for
 * MotionAnime, which draws an Anime sprite moved by such a track. Calls go in order: InitMotion
 * sizes the slots, SetMotion registers an ID with its loop flag, then AddKey adds keys. The first
 * key becomes frame 0, and each later key appends its step count of evenly spaced frames from the
 * last frame. At draw time the motion time picks the track frame, wrapping or holding at the end,
 * and the tick picks the animation frame; both go into one recorded draw call.
 */
#include "sprites/Motion.h"
#include "sprites/MotionAnime.h"

#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The arguments of one AddKey call, in the same order.
struct Key {
    double offsetX, offsetY, centerX, centerY, angle;
    bool increase;
    int64_t steps;
};

// Every frame's angle in track order, so a whole track can be compared with one expected list.
std::vector<double> Angles(const MotionData &track)
{
    std::vector<double> out;
    for (const MotionFrame &f : track.frames) {
        out.push_back(f.angle);
    }
    return out;
}

struct KeyCase {
    const char *what;
    std::vector<Key> keys;
    std::vector<double> angles;
};

TEST(MotionTest, KeysAppendEqualStepsAndMoveTheAngleByItsSize)
{
    // From 0, a key of size 3 in 3 steps adds 1 per frame. With increase false the angle falls to
    // -3 even though the key is +3, and a key of -3 with increase true still rises to +3, so only
    // the key's size and the flag set the direction.
    const std::vector<KeyCase> cases = {
        {"up to 3 in 3 steps", {{0, 0, 0, 0, 0.0, false, 0}, {0, 0, 0, 0, 3.0, true, 3}},
         {0.0, 1.0, 2.0, 3.0}},
        {"down by 3 in 3 steps", {{0, 0, 0, 0, 0.0, false, 0}, {0, 0, 0, 0, 3.0, false, 3}},
         {0.0, -1.0, -2.0, -3.0}},
        {"a key below, reached upwards, is mirrored",
         {{0, 0, 0, 0, 0.0, false, 0}, {0, 0, 0, 0, -3.0, true, 3}},
         {0.0, 1.0, 2.0, 3.0}},
        {"a third key goes on from the last frame",
         {{0, 0, 0, 0, 0.0, false, 0}, {0, 0, 0, 0, 3.0, true, 3}, {0, 0, 0, 0, 5.0, true, 2}},
         {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}},
        {"the first key ignores its steps", {{0, 0, 0, 0, 0.5, true, 0}}, {0.5}},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.what);
        FakeEngine fake;
        GameFloatMode mode;
        Motion motion;
        motion.InitMotion(1);
        motion.SetMotion(4, true);
        for (const Key &k : c.keys) {
            motion.AddKey(4, k.offsetX, k.offsetY, k.centerX, k.centerY, k.angle, k.increase,
                          k.steps);
        }
        const MotionData &track = motion.GetMotion(4);
        EXPECT_EQ(Angles(track), c.angles);
        // frameNum counts the first key's frame plus every appended step, and GetMotionLength
        // reports it.
        EXPECT_EQ(track.frameNum, static_cast<int64_t>(c.angles.size()));
        EXPECT_EQ(motion.GetMotionLength(4), track.frameNum);
    }
}

TEST(MotionTest, OffsetsAndCentresMoveToTheKey)
{
    FakeEngine fake;
    GameFloatMode mode;
    Motion motion;
    motion.InitMotion(2);
    motion.SetMotion(1, false);
    motion.SetMotion(2, true);
    motion.AddKey(1, 0.0, 0.0, 20.0, 20.0, 0.0, false, 0);
    // Offsets move 30 and -15 over 3 steps, which is 10 and -5 per frame; the centre moves from
    // 20,20 to 50,5 the same way.
    motion.AddKey(1, 30.0, -15.0, 50.0, 5.0, 0.0, true, 3);
    motion.AddKey(2, 0.0, 0.0, 20.0, 20.0, 0.0, false, 0);
    // 300 steps to an identical key give 301 frames that all repeat the first one.
    motion.AddKey(2, 0.0, 0.0, 20.0, 20.0, 0.0, true, 300);

    const MotionData &moved = motion.GetMotion(1);
    ASSERT_EQ(moved.frames.size(), 4u);
    const double offsetsX[] = {0, 10, 20, 30}, offsetsY[] = {0, -5, -10, -15};
    const double centersX[] = {20, 30, 40, 50}, centersY[] = {20, 15, 10, 5};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(moved.frames[i].offsetX, offsetsX[i]) << i;
        EXPECT_EQ(moved.frames[i].offsetY, offsetsY[i]) << i;
        EXPECT_EQ(moved.frames[i].centerX, centersX[i]) << i;
        EXPECT_EQ(moved.frames[i].centerY, centersY[i]) << i;
    }

    const MotionData &still = motion.GetMotion(2);
    ASSERT_EQ(still.frameNum, 301);
    for (const MotionFrame &f : still.frames) {
        EXPECT_EQ(f.centerX, 20.0);
        EXPECT_EQ(f.angle, 0.0);
    }
}

TEST(MotionTest, NineteenStepsTowardZero)
{
    FakeEngine fake;
    GameFloatMode mode;
    const double key = 0.628318530717958;
    Motion motion;
    motion.InitMotion(1);
    motion.SetMotion(3, true);
    motion.AddKey(3, 0.0, 0.0, 0.0, 0.0, 0.0, false, 0);
    motion.AddKey(3, 0.0, 0.0, 0.0, 0.0, key, true, 19);

    const MotionData &track = motion.GetMotion(3);
    // One frame for the first key plus 19 steps.
    ASSERT_EQ(track.frameNum, 20);
    // Rounded toward zero at the square root and at each of the 19 additions,
    // the last frame ends six units in the last place below the key.
    EXPECT_LT(track.frames[19].angle, key);
    // The hex literals pin the exact bits, so any change in rounding shows.
    EXPECT_EQ(track.frames[19].angle, 0x1.41b2f769cf0d4p-1);
    EXPECT_EQ(key, 0x1.41b2f769cf0dap-1);
}

TEST(MotionTest, RegistrationLimitsAndBadKeys)
{
    FakeEngine fake;
    GameFloatMode mode;
    Motion motion;
    // With no slots at all, registering, keying and reading are all refused with log lines, and
    // nothing is stored.
    motion.InitMotion(0);
    motion.SetMotion(1, true);
    motion.AddKey(1, 0, 0, 0, 0, 0, true, 1);
    EXPECT_EQ(motion.GetMotion(1).frames.size(), 0u); // no slot 0: an empty track
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"err02:アニメの領域が存在しません。",
                                                   "err04:アニメの領域が存在しません。",
                                                   "err11:AnimeID Not Found"}));
    fake.logs.clear();

    // Re-initialising with two slots leaves curMotion pointing at an empty track rather than null.
    motion.InitMotion(2);
    EXPECT_NE(motion.curMotion, nullptr);
    EXPECT_EQ(motion.curMotion->frameNum, 0);
    // -1 is refused like a duplicate ID. 10 takes slot 0 and its second registration is refused,
    // 20 takes slot 1, and 30 finds no slot left, so its key finds no track either.
    motion.SetMotion(-1, true);
    motion.SetMotion(10, true);
    motion.SetMotion(10, false); // refused: the first registration stands
    motion.SetMotion(20, false);
    motion.SetMotion(30, false);
    motion.AddKey(30, 0, 0, 0, 0, 0, true, 1);
    EXPECT_EQ(fake.logs, (std::vector<std::string>{
                             "err00:アニメIDが重複しました。", "Set Anime.10",
                             "err00:アニメIDが重複しました。", "Set Anime.20",
                             "err01:アニメの配列が不足しています。",
                             "err03:AnimeID Not Found."}));
    // Slot 0 keeps the loop flag of the first registration of 10; registration alone already gives
    // its array one frame, though no key has been added.
    EXPECT_TRUE(motion.motions[0].loop);
    EXPECT_EQ(motion.motions[0].frames.size(), 1u);
    fake.logs.clear();

    // A later key with no steps is refused before any division (0 / 0 would trap).
    motion.AddKey(10, 5.0, 5.0, 5.0, 5.0, 1.0, true, 0);
    motion.AddKey(10, 5.0, 5.0, 5.0, 5.0, 1.0, true, 0);
    motion.AddKey(10, 5.0, 5.0, 5.0, 5.0, 1.0, true, -2);
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"AddKeyError:BadSteps. Steps:0",
                                                   "AddKeyError:BadSteps. Steps:-2"}));
    EXPECT_EQ(motion.GetMotionLength(10), 1);
    fake.logs.clear();

    // Unknown IDs: slot 0 with a log line, length 0 without one.
    EXPECT_EQ(&motion.GetMotion(99), &motion.motions[0]);
    EXPECT_EQ(motion.GetMotionLength(99), 0);
    // ID 20 is registered but has no key, so its length is 0 as well.
    EXPECT_EQ(motion.GetMotionLength(20), 0);
    EXPECT_EQ(fake.logs, std::vector<std::string>{"err11:AnimeID Not Found"});
}

// -1 is the mark of a free slot, so a key for it would land in a slot that
// has no frame array at all.
TEST(MotionTest, AKeyForTheFreeMarkIsRefused)
{
    FakeEngine fake;
    GameFloatMode mode;
    Motion motion;
    // Three slots: 10 takes slot 0, and slots 1 and 2 stay free under the -1 mark.
    motion.InitMotion(3);
    motion.SetMotion(10, true);
    fake.logs.clear();

    // Refused both as a key without steps and as a key with four.
    motion.AddKey(-1, 1.0, 2.0, 3.0, 4.0, 0.5, true, 0);
    motion.AddKey(-1, 1.0, 2.0, 3.0, 4.0, 0.5, true, 4);
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"AddKeyError:NoTrack. AnimeID:-1",
                                                   "AddKeyError:NoTrack. AnimeID:-1"}));
    for (size_t i : {1u, 2u}) {
        const MotionData &slot = motion.motions[i];
        EXPECT_EQ(slot.animeID, -1);
        EXPECT_TRUE(slot.frames.empty());
        EXPECT_EQ(slot.frameNum, 0);
    }
    // The registered track is untouched and still takes its first key.
    EXPECT_EQ(motion.GetMotionLength(10), 0);
    motion.AddKey(10, 0.0, 0.0, 20.0, 20.0, 0.0, false, 0);
    EXPECT_EQ(motion.GetMotionLength(10), 1);
}

// One ID names both the animation and the track of the pointer sprite.
constexpr int64_t pointerID = 0;

// A pointer sprite with two animation frames (srcX 0 for 10 ticks, then 32
// for 10) and a track of 20 frames whose offsetX is the frame's index.
std::unique_ptr<MotionAnime> MakePointer(bool loopMotion)
{
    auto sprite = std::make_unique<MotionAnime>();
    sprite->CreateAnime();
    sprite->SetTex(u"cursor.qvtex");
    // One track slot, and one animation slot whose view is 0,0,1600,900 for culling.
    sprite->InitMotion(1);
    sprite->Init(1, 0.0, 0.0, 1600.0, 900.0);
    sprite->SetAnime(pointerID, true, 2);
    sprite->AddFrame(pointerID, 0.0, 0.0, 32.0, 32.0, 0.0, 10);
    // This frame's 0.25 is added to the drawn angle.
    sprite->AddFrame(pointerID, 32.0, 0.0, 32.0, 32.0, 0.25, 10);
    sprite->SetMotion(pointerID, loopMotion);
    sprite->AddKey(pointerID, 0.0, 0.0, 20.0, 20.0, 0.0, false, 0);
    // 19 steps from offsetX 0 to 19 add 1 per frame, and the angle rises by 0.1 per frame.
    sprite->AddKey(pointerID, 19.0, 0.0, 20.0, 20.0, 1.9, true, 19);
    return sprite;
}

struct TimeCase {
    bool loop;
    int64_t motionTime;
    double frame; // motion frame expected
};

TEST(MotionAnimeTest, MotionTimeWrapsOrHolds)
{
    // When looping, time 45 wraps to 45 % 20 = 5; when played once, any time past 19 holds frame
    // 19; negative times give frame 0 either way.
    const std::vector<TimeCase> cases = {
        {true, 0, 0},    {true, 19, 19},  {true, 20, 0},   {true, 45, 5},
        {true, -3, 0},   {false, 0, 0},   {false, 19, 19}, {false, 45, 19},
        {false, -7, 0},
    };
    for (const TimeCase &c : cases) {
        SCOPED_TRACE((c.loop ? "loop, time " : "once, time ") + std::to_string(c.motionTime));
        FakeEngine fake;
        GameFloatMode mode;
        auto sprite = MakePointer(c.loop);
        sprite->Draw(pointerID, 0, c.motionTime, 100.0, 100.0, 20.0, 20.0, 0.0, 1.0, 0.0, 0.0);
        ASSERT_EQ(fake.draws.size(), 1u);
        // Centre 100 minus half width 20, plus offsetX, which equals the frame index: 80 + frame.
        EXPECT_EQ(fake.draws[0].dstX, 80.0 + c.frame);
        EXPECT_EQ(sprite->curMotion, &sprite->motions[0]);
    }
}

TEST(MotionAnimeTest, DrawTurnsTheAnimationFrameByTheMotionFrame)
{
    FakeEngine fake;
    GameFloatMode mode;
    auto sprite = MakePointer(true);
    // Tick 15, motion time 5, centre 300,200, half size 20,30, angle 0.5, alpha 0.75 and view
    // offset 100,50.
    sprite->Draw(pointerID, 15, 5, 300.0, 200.0, 20.0, 30.0, 0.5, 0.75, 100.0, 50.0);

    ASSERT_EQ(fake.draws.size(), 1u);
    const DrawCall &d = fake.draws[0];
    const MotionFrame &m = sprite->motions[0].frames[5];
    EXPECT_EQ(d.tex, "cursor.qvtex");
    EXPECT_EQ(d.srcX, 32.0); // animation frame 1 at tick 15
    // Centre minus half size, minus the view offset, plus the frame's offset.
    EXPECT_EQ(d.dstX, ((300.0 - 20.0) - 100.0) + m.offsetX);
    EXPECT_EQ(d.dstY, ((200.0 - 30.0) - 50.0) + m.offsetY);
    EXPECT_EQ(d.dstW, 40.0);
    EXPECT_EQ(d.dstH, 60.0);
    // The pivot is the key's centre 20,20, not the half size.
    EXPECT_EQ(d.pivotX, 20.0);
    EXPECT_EQ(d.pivotY, 20.0);
    // Track angle, then the animation frame's 0.25, then the draw's own angle.
    EXPECT_EQ(d.angle, (m.angle + 0.25) + 0.5);
    EXPECT_EQ(d.a, 0.75);
    EXPECT_EQ(sprite->anime->curFrame, &sprite->anime->animes[0].frames[1]);
    EXPECT_EQ(sprite->anime->viewX, 100.0);
}

TEST(MotionAnimeTest, CullingIgnoresTheOffsetAndAlwaysDraw)
{
    FakeEngine fake;
    auto sprite = MakePointer(false);
    // The always-draw setting does not lift the culling that follows.
    sprite->anime->SetAlwaysDraw();
    // Frame 19 moves the sprite 19 px right, back into the view; still culled.
    sprite->Draw(pointerID, 0, 19, -20.0, 100.0, 20.0, 20.0, 0.0, 1.0, 0.0, 0.0);
    // Top edge 920 - 20 = 900 lies on the bottom of the view, so this is culled.
    sprite->Draw(pointerID, 0, 19, 100.0, 920.0, 20.0, 20.0, 0.0, 1.0, 0.0, 0.0);
    EXPECT_TRUE(fake.draws.empty());
    EXPECT_EQ(sprite->curMotion->frameNum, 0); // still the empty track of InitMotion
    // Right edge -19.5 + 20 = 0.5 lies inside the view, so this call draws.
    sprite->Draw(pointerID, 0, 19, -19.5, 100.0, 20.0, 20.0, 0.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(fake.draws.size(), 1u);
}

TEST(MotionAnimeTest, APositionThatIsNoNumberIsCulledWithoutATrap)
{
    FakeEngine fake;
    GameFloatMode mode;
    auto sprite = MakePointer(true);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN in x, then NaN in y, counts as outside the view, so neither call draws.
    sprite->Draw(pointerID, 0, 0, nan, 100.0, 20.0, 20.0, 0.0, 1.0, 0.0, 0.0);
    sprite->Draw(pointerID, 0, 0, 100.0, nan, 20.0, 20.0, 0.0, 1.0, 0.0, 0.0);
    EXPECT_TRUE(fake.draws.empty());
}

TEST(MotionAnimeTest, MissingTracksFallBackOrDrawNothing)
{
    FakeEngine fake;
    auto sprite = std::make_unique<MotionAnime>();
    sprite->CreateAnime();
    sprite->SetTex(u"cursor.qvtex");
    // Two animation slots, IDs 1 and 2, each with one frame, and tracks for both; only track 1
    // gets a key, with offsetX 7.
    sprite->Init(2, 0.0, 0.0, 1600.0, 900.0);
    sprite->SetAnime(1, true, 1);
    sprite->AddFrame(1, 0.0, 0.0, 32.0, 32.0, 0.0, 10);
    sprite->SetAnime(2, true, 1);
    sprite->AddFrame(2, 32.0, 0.0, 32.0, 32.0, 0.0, 10);
    sprite->SetMotion(1, true);
    sprite->SetMotion(2, true);
    sprite->AddKey(1, 7.0, 0.0, 0.0, 0.0, 0.0, false, 0);
    fake.logs.clear();

    // No track for 3: slot 0's track moves slot 0's picture.
    sprite->Draw(3, 0, 0, 100.0, 100.0, 20.0, 20.0, 0.0, 1.0, 0.0, 0.0);
    ASSERT_EQ(fake.draws.size(), 1u);
    // 100 - 20 + 7: track 1 sits in slot 0, and its offset is applied.
    EXPECT_EQ(fake.draws[0].dstX, 87.0);
    // One line from the failed track lookup and one from the failed animation lookup.
    EXPECT_EQ(fake.logs, (std::vector<std::string>{"err11:AnimeID Not Found",
                                                   "err05:AnimeID Not Found. ID:3"}));
    fake.logs.clear();

    // Track 2 has no key: there is no frame to place the sprite by.
    sprite->Draw(2, 0, 0, 100.0, 100.0, 20.0, 20.0, 0.0, 1.0, 0.0, 0.0);
    // Still only the one earlier draw: this call adds none.
    EXPECT_EQ(fake.draws.size(), 1u);
    EXPECT_EQ(fake.logs, std::vector<std::string>{"DrawError:NoMotionKey. AnimeID:2"});
}

} // namespace

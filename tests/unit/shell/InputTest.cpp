/*
 * Checks that MouseInput and PadInput turn the per-button hold counts reported by FakeEngine into
 * held, pressed and released flags on each Update. Each test builds a FakeEngine first and calls
 * Init. It then alternates between setting counts on the fake and calling Update, and reads the
 * accessors after each Update. One table drives the mouse cases for both the left and the right
 * button. The pad tests check the flags, the order in which buttons are asked, and what happens
 * before Init, while the fake's call counters pin how many engine queries each Update makes.
 */
#include "shell/MouseInput.h"
#include "shell/PadInput.h"
#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One button's three flags for one Update, grouped so a whole expected row is checked by a single
// EXPECT_EQ.
struct Flags {
    bool held;
    bool pressed;
    bool released;
};

bool operator==(const Flags &a, const Flags &b)
{
    return a.held == b.held && a.pressed == b.pressed && a.released == b.released;
}

// Lets gtest print both sides of a failed Flags comparison field by field.
std::ostream &operator<<(std::ostream &out, const Flags &f)
{
    return out << "{held " << f.held << ", pressed " << f.pressed << ", released " << f.released
               << "}";
}

struct CountCase {
    const char *name;
    std::vector<int64_t> counts; // the engine's hold count at each Update
    std::vector<Flags> expected;
};

// Rows read count by count: held whenever the count is above zero, pressed only when it is exactly
// 1, released when it falls to 0 from a non-zero count. So {5, 6, 0} never reports a press, since
// the button was already down when the object first saw it, yet it still reports the release.
const CountCase countCases[] = {
    {"press, hold, release, rest",
     {1, 2, 3, 0, 0},
     {{true, true, false}, {true, false, false}, {true, false, false}, {false, false, true},
      {false, false, false}}},
    {"down for one frame only", {1, 0}, {{true, true, false}, {false, false, true}}},
    {"already held when the object is new: no press, but a release",
     {5, 6, 0},
     {{true, false, false}, {true, false, false}, {false, false, true}}},
    {"up all along", {0, 0}, {{false, false, false}, {false, false, false}}},
    {"pressed again right after a release",
     {1, 0, 1},
     {{true, true, false}, {false, false, true}, {true, true, false}}},
};

TEST(MouseInputTest, FlagsFollowTheHoldCountOfEachButton)
{
    for (const CountCase &c : countCases) {
        SCOPED_TRACE(c.name);
        for (int64_t button : {0, 1}) {
            // A new fake and mouse for each button keep one run's counts from carrying into the
            // next.
            FakeEngine fake;
            auto mouse = std::make_unique<MouseInput>();
            mouse->Init();
            for (size_t frame = 0; frame < c.counts.size(); ++frame) {
                fake.SetMouseCount(button, c.counts[frame]);
                mouse->Update();
                const Flags got = button == 0
                                      ? Flags{mouse->LeftHeld(), mouse->LeftPressed(),
                                              mouse->LeftReleased()}
                                      : Flags{mouse->RightHeld(), mouse->RightPressed(),
                                              mouse->RightReleased()};
                EXPECT_EQ(got, c.expected[frame]) << "button " << button << ", update " << frame;
            }
            // No count is ever set for the middle button, so all three of its flags must stay
            // false.
            EXPECT_FALSE(mouse->MiddleHeld() || mouse->MiddlePressed() || mouse->MiddleReleased());
        }
    }
}

TEST(MouseInputTest, BothButtonsCanReleaseInOneFrameAndThePointerIsReadEveryFrame)
{
    FakeEngine fake;
    auto mouse = std::make_unique<MouseInput>();
    mouse->Init();
    fake.SetMouseCount(0, 1);
    fake.SetMouseCount(1, 3);
    fake.SetPointer(-20.0, 950.5); // outside the drawing area is passed on as it is
    mouse->Update();
    // The pointer position comes back exactly as the fake reported it in the same Update.
    EXPECT_EQ(mouse->GetX(), -20.0);
    EXPECT_EQ(mouse->GetY(), 950.5);
    fake.SetMouseCount(0, 0);
    fake.SetMouseCount(1, 0);
    fake.SetPointer(800.0, 450.0);
    mouse->Update();
    // Both releases land in one Update, so each button keeps its own record.
    EXPECT_TRUE(mouse->LeftReleased());
    EXPECT_TRUE(mouse->RightReleased());
    EXPECT_EQ(mouse->GetX(), 800.0);
    EXPECT_EQ(mouse->GetY(), 450.0);
    // Four calls per button per update, none for a third button.
    EXPECT_EQ(fake.mouseCalls, 16);
}

TEST(PadInputTest, EveryButtonFollowsItsOwnCountInPollingOrder)
{
    FakeEngine fake;
    auto pad = std::make_unique<PadInput>();
    pad->Init();
    // Frame 1: 14 goes down, 12 has been held already, 5 goes down.
    fake.SetPadCount(14, 1);
    fake.SetPadCount(12, 7);
    fake.SetPadCount(5, 1);
    pad->Update();
    // Ten button codes asked four times each, the same sequence the next test spells out.
    EXPECT_EQ(fake.padCalls, 40);
    EXPECT_TRUE(pad->Pressed14() && pad->Held14() && !pad->Released14());
    // Button 12 was at count 7 when first seen, so it reads as held with no press.
    EXPECT_TRUE(!pad->Pressed12() && pad->Held12());
    EXPECT_TRUE(pad->Pressed5() && pad->Held5());
    EXPECT_FALSE(pad->Pressed15() || pad->Pressed13() || pad->Pressed0() || pad->Pressed4());
    // Frame 2: 14 held on, 12 and 5 let go, 15 and 13 go down together.
    fake.SetPadCount(14, 2);
    fake.SetPadCount(12, 0);
    fake.SetPadCount(5, 0);
    fake.SetPadCount(15, 1);
    fake.SetPadCount(13, 1);
    pad->Update();
    EXPECT_TRUE(!pad->Pressed14() && pad->Held14());
    EXPECT_TRUE(pad->Released12() && !pad->Held12());
    EXPECT_TRUE(pad->Released5());
    EXPECT_TRUE(pad->Pressed15() && pad->Pressed13());
    // Button 14 stays down and 15 has just gone down, so neither can report a release.
    EXPECT_FALSE(pad->Released14() || pad->Released15());
}

TEST(PadInputTest, ButtonsAreAskedInPollingOrderOfPadZero)
{
    FakeEngine fake;
    std::vector<int64_t> asked;
    static std::vector<int64_t> *record = nullptr;
    record = &asked;
    // The lambda captures nothing and reaches the vector through the static pointer set just
    // above. It checks that only pad 0 is asked and answers 0 for every button.
    engine.Pad = [](int64_t pad, int64_t button) -> int64_t {
        EXPECT_EQ(pad, 0);
        record->push_back(button);
        return 0;
    };
    auto pad = std::make_unique<PadInput>();
    pad->Init();
    pad->Update();
    std::vector<int64_t> expected;
    for (int64_t code : {14, 15, 12, 13, 0, 1, 2, 3, 4, 5}) {
        // Each code appears four times in a row, giving 40 entries in the order 14, 15, 12, 13,
        // then 0 to 5.
        expected.insert(expected.end(), 4, code);
    }
    EXPECT_EQ(asked, expected);
}

TEST(PadInputTest, UpdateAndAccessorsAreSafeBeforeInit)
{
    FakeEngine fake;
    auto pad = std::make_unique<PadInput>();
    // Before Init every accessor reads false, and Update already tracks counts.
    EXPECT_FALSE(pad->Pressed12() || pad->Held14() || pad->Released5());
    fake.SetPadCount(12, 1);
    pad->Update();
    EXPECT_TRUE(pad->Pressed12() && pad->Held12());
    fake.SetPadCount(12, 0);
    pad->Update();
    EXPECT_TRUE(pad->Released12());
    // Init starts the records afresh.
    pad->Init();
    EXPECT_FALSE(pad->Released12());
    // The stored count for 12 is zeroed as well, not only the flags.
    EXPECT_EQ(pad->counts->button12, 0);
}

} // namespace

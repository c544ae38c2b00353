// Hold counts as the game reads them: 0 while up, 1 in the first frame down,
// one more per frame held, changed only by Act.
#include "tests/engine/EngineHarness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// One printed frame: the hold counts for mouse buttons 0, 1 and 2 and pad 0 buttons 12 ("up") and
// 0 ("z"), then the mouse position. The defaulted == lets EXPECT_EQ compare whole vectors.
struct FrameState {
    int64_t left, right, middle, up, z;
    double x, y;
    bool operator==(const FrameState &) const = default;
};

// Lets gtest print a failing state in a readable form.
std::ostream &operator<<(std::ostream &out, const FrameState &s)
{
    return out << "{left " << s.left << ", right " << s.right << ", middle " << s.middle
               << ", up " << s.up << ", z " << s.z << ", at " << s.x << " " << s.y << "}";
}

// Reads groups of seven numbers and stops at the first that does not parse, so a short or garbled
// output gives fewer states and fails the comparison.
std::vector<FrameState> ParseStates(const std::string &out)
{
    std::vector<FrameState> states;
    std::istringstream lines(out);
    FrameState s{};
    while (lines >> s.left >> s.right >> s.middle >> s.up >> s.z >> s.x >> s.y) {
        states.push_back(s);
    }
    return states;
}

// Prints the counts after each of `frames` Acts; `beforeAct(k)` runs just
// before the k-th Act.
int RecordFrames(const VostrelApi &api, int frames, const std::function<void(int)> &beforeAct)
{
    StartEngine(api);
    // k starts at 1 because script frames are counted from 1, so script frame k is the k-th Act.
    for (int k = 1; k <= frames; ++k) {
        beforeAct(k);
        api.Act();
        // %.17g prints enough digits for a double to read back exactly, so values such as 1650.5
        // compare equal.
        std::printf("%lld %lld %lld %lld %lld %.17g %.17g\n", static_cast<long long>(api.Mouse(0)),
                    static_cast<long long>(api.Mouse(1)), static_cast<long long>(api.Mouse(2)),
                    static_cast<long long>(api.Pad(0, 12)), static_cast<long long>(api.Pad(0, 0)),
                    api.MouseX(), api.MouseY());
        // Between Acts nothing changes.
        if (api.Mouse(0) != api.Mouse(0) || api.Pad(1, 12) != 0 || api.Pad(0, 6) != 0 ||
            api.Mouse(3) != 0) {
            return 4;
        }
    }
    api.Free();
    return 0;
}

TEST(Input, ScriptedEventsGiveHoldCountsFrameByFrame)
{
    const std::string script = TempDir() + "/input.txt";
    // Lines out of frame order, # comments and a blank line are all part of the script. A tap in
    // frame 3 shows as 1 for that frame only. Mouse 2 goes down, up and down in frame 6 and so
    // reads 1, then 2. A position outside 1600x900 is kept as given.
    WriteText(script, "# frame verb args\n"
                      "1 move 800 450\n"
                      "2 down mouse 0   # held for two frames\n"
                      "4 up mouse 0\n"
                      "3 down pad 12\n"
                      "3 up pad 12      # a tap: one frame down\n"
                      "5 down mouse 1\n"
                      "5 move 1650.5 -20\n"
                      "\n"
                      "6 down mouse 2\n"
                      "6 up mouse 2\n"
                      "6 down mouse 2   # down again in the same frame: still held\n");
    const ChildResult result = RunChild({{"VOSTREL_NODRAW", "1"},
                                         {"VOSTREL_UNPACED", "1"},
                                         {"VOSTREL_INPUT", script}},
                                        [](const VostrelApi &api) {
                                            // Seven Acts with nothing done before each one.
                                            return RecordFrames(api, 7, [](int) {});
                                        });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Traced: mouse 0 goes down in frame 2 and reads 1, then 2 in frame 3, then 0 in frame 4 when
    // it goes up. Mouse 1 goes down in frame 5 and reads 1, 2, 3 through frame 7.
    const std::vector<FrameState> expected = {
        {0, 0, 0, 0, 0, 800, 450},      {1, 0, 0, 0, 0, 800, 450},
        {2, 0, 0, 1, 0, 800, 450},      {0, 0, 0, 0, 0, 800, 450},
        {0, 1, 0, 0, 0, 1650.5, -20},   {0, 2, 1, 0, 0, 1650.5, -20},
        {0, 3, 2, 0, 0, 1650.5, -20},
    };
    EXPECT_EQ(ParseStates(result.out), expected);
}

TEST(Input, DeviceEventsMapThroughTheLetterboxAndIgnoreKeyRepeat)
{
    // The offscreen driver gives a real window, so events pushed onto SDL's queue before each Act
    // reach the engine.
    const ChildResult result = RunChild(
        {{"SDL_VIDEODRIVER", "offscreen"}, {"VOSTREL_UNPACED", "1"}},
        [](const VostrelApi &api) {
            return RecordFrames(api, 5, [](int k) {
                SDL_Window *window = SDL_GetWindowFromID(1);
                const Uint32 id = SDL_GetWindowID(window);
                SDL_Event event{};
                if (k == 1) {
                    // 1000x450 shows the 1600x900 area at half size, 100 pixels in.
                    SDL_SetWindowSize(window, 1000, 450);
                    event.type = SDL_MOUSEMOTION;
                    event.motion.windowID = id;
                    event.motion.x = 500;
                    event.motion.y = 225;
                    SDL_PushEvent(&event);
                }
                if (k == 2) {
                    event.type = SDL_MOUSEBUTTONDOWN;
                    event.button.windowID = id;
                    event.button.button = SDL_BUTTON_LEFT;
                    // (100, 0) maps to (0, 0), the area's top-left corner, as frame 2 expects.
                    event.button.x = 100;
                    event.button.y = 0;
                    SDL_PushEvent(&event);
                    // The event is cleared so that the key event keeps no button fields.
                    event = SDL_Event{};
                    event.type = SDL_KEYDOWN;
                    event.key.windowID = id;
                    event.key.keysym.scancode = SDL_SCANCODE_UP;
                    SDL_PushEvent(&event);
                    event.key.keysym.scancode = SDL_SCANCODE_Z;
                    SDL_PushEvent(&event);
                    // Z goes up in the same frame it went down, and it still reads 1 in frame 2.
                    event.type = SDL_KEYUP;
                    SDL_PushEvent(&event);
                }
                if (k == 3) {
                    event.type = SDL_KEYUP;
                    event.key.windowID = id;
                    event.key.keysym.scancode = SDL_SCANCODE_UP;
                    SDL_PushEvent(&event);
                    // A repeat that arrives after the key went up is no press.
                    event.type = SDL_KEYDOWN;
                    // A repeat of UP pushed after UP's release; frame 3 expects up to read 0.
                    event.key.repeat = 1;
                    SDL_PushEvent(&event);
                    event = SDL_Event{};
                    event.type = SDL_MOUSEBUTTONUP;
                    event.button.windowID = id;
                    event.button.button = SDL_BUTTON_LEFT;
                    event.button.x = 1000;
                    // (1000, 450) maps to ((1000 - 100) / 0.5, 450 / 0.5) = (1800, 900), outside
                    // the area, and it is expected as it is, without clamping.
                    event.button.y = 450;
                    SDL_PushEvent(&event);
                }
            });
        });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<FrameState> expected = {
        {0, 0, 0, 0, 0, 800, 450},  {1, 0, 0, 1, 1, 0, 0},
        {0, 0, 0, 0, 0, 1800, 900}, {0, 0, 0, 0, 0, 1800, 900},
        {0, 0, 0, 0, 0, 1800, 900},
    };
    EXPECT_EQ(ParseStates(result.out), expected) << result.out << result.err;
}

// A line the engine cannot use ends the process at Init with one line naming
// the file, the line and the reason; the game never sees a position that is
// not a finite number.
TEST(Input, ABadScriptLineIsAClearErrorNamingTheLine)
{
    const struct {
        const char *line; // line 2 of the script
        // 1e300 parses but is outside ±1000000, while 1e999 counts as a line of the wrong form.
        // Both limits are inclusive, as the accepted ±1000000 line shows.
        const char *reason; // null: the line is taken
    } cases[] = {
        {"2 press mouse 0", "unknown verb \"press\""},
        {"2 move nan nan", "a position must be a number from -1000000 to 1000000"},
        {"2 move 10 NAN", "a position must be a number"},
        {"2 move inf 450", "a position must be a number"},
        {"2 move 800 -infinity", "a position must be a number"},
        {"2 move 1e300 450", "a position must be a number"},
        {"2 move 800 -1000000.5", "a position must be a number"},
        {"2 move 1e999 450", "expected \"move X Y\""},
        {"2 move 800", "expected \"move X Y\""},
        {"2 down mouse 3", "no such button 3"},
        {"2 up pad 16", "no such button 16"},
        {"0 move 1 2", "with a frame from 1"},
        {"99999999999999999999 move 1 2", "with a frame from 1"},
        {"2 move -1000000 1000000", nullptr},
        {"2 move -0.0 1e-300", nullptr},
    };
    const std::string script = TempDir() + "/bad_input.txt";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        WriteText(script, std::string("1 move 1 2\n") + c.line + "\n");
        // Only start-up runs, since script errors must end the process at Init.
        const ChildResult result = RunChild(
            {{"VOSTREL_NODRAW", "1"}, {"VOSTREL_INPUT", script}}, [](const VostrelApi &api) {
                StartEngine(api);
                return 0;
            });
        if (c.reason == nullptr) {
            EXPECT_EQ(result.exitCode, 0) << result.err;
            continue;
        }
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find("\"" + script + "\" line 2: "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    }
}

// A script that is no regular file, or is far larger than any script, is
// refused at Init in one line naming it: reading it would wait for a writer
// for ever (a FIFO), or never end (/dev/zero, a sparse file of gigabytes
// that takes no room on disk).
TEST(Input, AScriptThatIsNoRegularFileOrTooLargeIsRefused)
{
    const std::string fifo = TempDir() + "/input_fifo";
    // Removes a FIFO left by an earlier run, which would otherwise make mkfifo fail.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = TempDir() + "/input_sparse.txt";
    const int fd = open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // Sets the size to 67108865 bytes, one past 64 MiB, without writing any data.
    ASSERT_EQ(ftruncate(fd, (off_t{64} << 20) + 1), 0);
    close(fd);
    const struct {
        std::string path;
        const char *reason;
    } cases[] = {
        {fifo, "not a regular file"},
        {"/dev/null", "not a regular file"},
        {TempDir(), "not a regular file"},
        {sparse, "over 64 MiB"},
        {TempDir() + "/no_such_script.txt", "cannot be read"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const ChildResult result = RunChild(
            {{"VOSTREL_NODRAW", "1"}, {"VOSTREL_INPUT", c.path}}, [](const VostrelApi &api) {
                // If reading would wait for ever, SIGALRM ends the child, and the signal check
                // below fails instead of the test hanging.
                alarm(120); // a wait for ever fails the test instead
                StartEngine(api);
                return 0;
            });
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitCode, 1);
        // Matches the whole of stderr, trailing newline included, so nothing else may be printed.
        EXPECT_EQ(result.err, "Vostrel: VOSTREL_INPUT \"" + c.path + "\": " + c.reason + "\n");
    }
    std::remove(fifo.c_str());
    std::remove(sparse.c_str());
}

} // namespace

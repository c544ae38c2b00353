// The call log and the frame limit that the game's end-to-end tests rely on.
#include "tests/engine/EngineHarness.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Loads, renders and draws across three frames; VOSTREL_FRAMES=3 must end the
// process with code 0 inside the third Act.
int TracedRun(const VostrelApi &api)
{
    // The title holds two spaces, quotes and a backslash, so the expected Init line checks that
    // the trace quotes the text and escapes quotes and backslashes with a backslash.
    StartEngine(api, u"Trellwick  \"Q\"\\");
    const std::u16string quadName = U16(Files().quad);
    const std::u16string fontName = u"tandrisk.ttf";
    const std::u16string label = u"＋１２";
    // The newline inside this text must come out as a backslash and an n, so that the DbgLog call
    // still takes a single line of the trace.
    const std::u16string log = u"GetIndexFromPosError:OutOfPos. PosX:\n-1";
    VostrelTex *quad = api.LoadTex(Str(quadName));
    VostrelFont *font = api.LoadFont(Str(fontName));
    // The expected trace shows this call as the font name, then 32, then 2, then the quoted label,
    // and names the new texture text#1 instead of by a file.
    VostrelTex *text = api.MakeFontTex(font, 32, Str(label), 2);
    // The text's size depends on how the font renders, so it goes to stdout for the parent to put
    // into its expected line. It is flushed here because the run ends inside a later Act, not by
    // returning.
    std::printf("%lld %lld\n", static_cast<long long>(api.GetTexW(text)),
                static_cast<long long>(api.GetTexH(text)));
    std::fflush(stdout);
    // The fractional 10.5 and 0.5 must appear in the trace exactly as given.
    api.DrawTex(quad, 0, 0, 32, 32, 10.5, 20, 64, 64, 1, 0.5, 0.25, 1);
    api.Act();
    api.DrawTexRot(quad, 32, 0, 32, 32, 100, 200, 90, 90, 45, 45, 0.1, 1, 1, 1, 0.75);
    api.DbgLog(Str(log));
    api.Act();
    // The values 1e21 and -0.0 check number formatting: the trace must write them as 1e+21 and -0.
    api.DrawTex(text, 0, 0, 1, 1, 1e21, -0.0, 1, 1, 1, 1, 1, 1);
    api.Act();
    // This return is never reached. With VOSTREL_FRAMES=3 the third Act ends the process with code
    // 0, and the test checks that code instead of 99.
    return 99;
}

TEST(Trace, OneLinePerCallInTheAgreedFormat)
{
    const std::string trace = TempDir() + "/trace.txt";
    const ChildResult result = RunChild({{"VOSTREL_NODRAW", "1"},
                                         {"VOSTREL_UNPACED", "1"},
                                         {"VOSTREL_FRAMES", "3"},
                                         {"VOSTREL_TRACE", trace}},
                                        TracedRun);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The child printed the width and then the height on one line. They are read as text, so they
    // can be pasted into the expected MakeFontTex line unchanged.
    std::istringstream size(result.out);
    std::string w, h;
    size >> w >> h;
    const std::string quad = Files().quad;
    // Every call takes one line, and each Act adds "frame N" with N counted from 1. LoadTex logs
    // the name it was given, the name it resolved to, and the texture's 64 by 64 size.
    const std::string expected =
        "Init \"Trellwick  \\\"Q\\\"\\\\\"\n"
        "LoadTex " + quad + " -> " + quad + " 64 64\n"
        "LoadFont tandrisk.ttf -> tandrisk.ttf\n"
        "MakeFontTex tandrisk.ttf 32 2 \"＋１２\" -> text#1 " + w + " " + h + "\n"
        "DrawTex " + quad + " 0 0 32 32 10.5 20 64 64 1 0.5 0.25 1\n"
        "frame 1\n"
        "DrawTexRot " + quad + " 32 0 32 32 100 200 90 90 45 45 0.1 1 1 1 0.75\n"
        "DbgLog \"GetIndexFromPosError:OutOfPos. PosX:\\n-1\"\n"
        "frame 2\n"
        "DrawTex text#1 0 0 1 1 1e+21 -0 1 1 1 1 1 1\n"
        "frame 3\n";
    EXPECT_EQ(ReadText(trace), expected);
}

TEST(Trace, FreeIsLoggedAndDebugLinesGoToStderrOnlyWhenAsked)
{
    const std::string trace = TempDir() + "/trace_free.txt";
    const auto run = [](const VostrelApi &api) {
        StartEngine(api, u"t");
        const std::u16string log = u"Anime:NotFound";
        api.DbgLog(Str(log));
        api.Act();
        api.Free();
        // Both Free calls must each leave their own line in the trace.
        api.Free(); // harmless twice
        return 0;
    };
    const ChildResult quiet =
        RunChild({{"VOSTREL_NODRAW", "1"}, {"VOSTREL_UNPACED", "1"}, {"VOSTREL_TRACE", trace}}, run);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    // Without VOSTREL_DEBUG_LOG, the DbgLog text reaches only the trace, and stderr stays empty.
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(ReadText(trace), "Init \"t\"\nDbgLog \"Anime:NotFound\"\nframe 1\nFree\nFree\n");

    // The same run with VOSTREL_DEBUG_LOG and no trace must write the bare log text and a newline
    // to stderr.
    const ChildResult loud =
        RunChild({{"VOSTREL_NODRAW", "1"}, {"VOSTREL_UNPACED", "1"}, {"VOSTREL_DEBUG_LOG", "1"}}, run);
    ASSERT_EQ(loud.exitCode, 0) << loud.err;
    EXPECT_EQ(loud.err, "Anime:NotFound\n");
}

TEST(Trace, ResidentMemoryIsTracedAtTheFramesAsked)
{
    const std::string trace = TempDir() + "/trace_rss.txt";
    const auto run = [](const VostrelApi &api) {
        StartEngine(api, u"t");
        for (int i = 0; i < 4; ++i) {
            api.Act();
        }
        return 0;
    };
    // VOSTREL_RSS lists frame numbers separated by commas. For each listed frame, the trace should
    // get a line of the form "rss <frame> <KiB>".
    const ChildResult result = RunChild(
        {{"VOSTREL_NODRAW", "1"}, {"VOSTREL_UNPACED", "1"}, {"VOSTREL_RSS", "2,4"}, {"VOSTREL_TRACE", trace}},
        run);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream lines(ReadText(trace));
    std::vector<std::string> rss;
    for (std::string line; std::getline(lines, line);) {
        // An rfind starting at position 0 can only match at the start, so this is a prefix test.
        if (line.rfind("rss ", 0) == 0) {
            rss.push_back(line);
        }
    }
    ASSERT_EQ(rss.size(), 2u) << ReadText(trace);
    for (const auto &[line, frame] : {std::pair{rss[0], "2"}, std::pair{rss[1], "4"}}) {
        std::istringstream words(line);
        std::string verb, at;
        long long kib = 0;
        words >> verb >> at >> kib;
        EXPECT_EQ(at, frame);
        EXPECT_GT(kib, 1000) << "a running engine holds more than a megabyte";
    }

    // A list item that is not a number must fail the run, and the error must quote the item.
    const ChildResult bad = RunChild({{"VOSTREL_NODRAW", "1"}, {"VOSTREL_RSS", "2,x"}}, run);
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("VOSTREL_RSS: not a frame number: \"x\""), std::string::npos) << bad.err;
}

// The frame times for timing from outside: Init, then one line per pass,
// each moment at or after the one before. The last pass ends the process
// when it is shown.
TEST(Trace, FrameTimesAreWrittenWhenAsked)
{
    const std::string times = TempDir() + "/times.txt";
    // Five Acts are made but VOSTREL_FRAMES=3 is set, so the third Act ends the process with code
    // 0 and 9 is never returned.
    const ChildResult result =
        RunChild({{"VOSTREL_NODRAW", "1"}, {"VOSTREL_UNPACED", "1"}, {"VOSTREL_FRAMES", "3"},
                  {"VOSTREL_TIMES", times}},
                 [](const VostrelApi &api) {
                     StartEngine(api, u"t");
                     for (int i = 0; i < 5; ++i) {
                         api.Act();
                     }
                     return 9;
                 });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream lines(ReadText(times));
    std::string kind;
    long long initStart = 0;
    long long last = 0;
    // The first line is "init <start> <end>". `last` starts at Init's end, so the first act cannot
    // start before Init finished.
    ASSERT_TRUE(lines >> kind >> initStart >> last) << ReadText(times);
    EXPECT_EQ(kind, "init");
    EXPECT_LE(initStart, last);
    for (long long frame = 1; frame <= 3; ++frame) {
        long long at = 0;
        long long start = 0;
        long long shown = 0;
        long long end = 0;
        // Each act line gives the frame number and then its start, shown and end moments. Every
        // moment must be at or after the one before it.
        ASSERT_TRUE(lines >> kind >> at >> start >> shown >> end) << ReadText(times);
        EXPECT_EQ(kind, "act");
        EXPECT_EQ(at, frame);
        EXPECT_LE(last, start);
        EXPECT_LE(start, shown);
        EXPECT_LE(shown, end);
        last = end;
    }
    // Acts four and five never run, so the file must end after frame 3.
    EXPECT_FALSE(lines >> kind) << "nothing after the last frame";
}

TEST(Trace, CapturesAreRefusedWithoutDrawing)
{
    // A capture needs drawing, so asking for one under VOSTREL_NODRAW must fail at start-up with
    // an error naming that variable.
    const ChildResult result = RunChild({{"VOSTREL_NODRAW", "1"},
                                         {"VOSTREL_CAPTURE", "1:" + TempDir() + "/never.png"}},
                                        [](const VostrelApi &api) {
                                            StartEngine(api);
                                            return 0;
                                        });
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("VOSTREL_NODRAW"), std::string::npos) << result.err;
}

// A hook's output that is a FIFO nobody reads is refused in one line:
// opening it would wait for a reader for ever, at Init, or for a capture
// while the window shows, where neither closing it nor SIGTERM is seen.
TEST(Trace, AnOutputNobodyReadsIsRefusedRatherThanWaitedFor)
{
    const std::string fifo = TempDir() + "/hook_fifo";
    // A leftover file from an earlier run is removed first, because mkfifo fails when the path
    // already exists.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char *hook;
        std::string value;
    } cases[] = {
        {"VOSTREL_TRACE", fifo}, {"VOSTREL_TIMES", fifo}, {"VOSTREL_CAPTURE", "1:" + fifo}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hook);
        const ChildResult result = RunChild(
            {{"SDL_VIDEODRIVER", "offscreen"}, {"VOSTREL_UNPACED", "1"}, {c.hook, c.value}},
            [](const VostrelApi &api) {
                // If the child blocks, SIGALRM ends it, result.signal is nonzero, and the test
                // fails instead of hanging.
                alarm(120); // a wait for ever fails the test instead
                StartEngine(api);
                api.Act();
                api.Act();
                return 0;
            });
        EXPECT_EQ(result.signal, 0);
        // The expected refusal is exit code 1 with exactly one stderr line naming the hook and the
        // path.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err,
                  "Vostrel: " + std::string(c.hook) + ": cannot write \"" + fifo + "\"\n");
    }
    std::remove(fifo.c_str());
}

} // namespace

// A texture the game keeps drawing shrunk is drawn from a smaller copy made
// once. Whichever way a draw goes (from a copy, from the texture once a
// texture has all the copies it may hold, from the texture between whole
// pixels), it lands where it belongs; a texture released with this frame's
// draws still pending keeps them, and one loaded after it starts afresh.
#include "tests/engine/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

// Frame 0: the 64x64 quad shrunk to 32, 16 and 8 pixels on whole pixels,
// to 32 between pixels and turned, and a run of two of which one lies
// between pixels; released before the frame is shown. Frame 1:
// the quad loaded again and shrunk to 32 once more.
int DrawShrunk(const VostrelApi &api)
{
    const std::u16string quadName = U16(Files().quad);
    const std::u16string whiteName = U16(Files().white);
    StartEngine(api, u"Scaled copies");
    VostrelTex *quad = api.LoadTex(Str(quadName));
    VostrelTex *white = api.LoadTex(Str(whiteName));
    // A white dot between the quads, so each goes its own way.
    int dots = 0;
    const auto dot = [&] {
        api.DrawTex(white, 0, 0, 16, 16, 100 + 20 * dots++, 700, 4, 4, 1, 1, 1, 1);
    };
    api.DrawTex(quad, 0, 0, 64, 64, 100, 100, 32, 32, 1, 1, 1, 1);
    api.DrawTex(quad, 0, 0, 64, 64, 200, 100, 16, 16, 1, 1, 1, 1);
    dot();
    api.DrawTex(quad, 0, 0, 64, 64, 300, 100, 8, 8, 1, 1, 1, 1);
    dot();
    api.DrawTex(quad, 0, 0, 64, 64, 400.5, 100.25, 32, 32, 1, 1, 1, 1);
    dot();
    // A quarter turn about its centre puts the bottom-right quarter at the
    // bottom left.
    api.DrawTexRot(quad, 0, 0, 64, 64, 500, 100, 32, 32, 16, 16, 1.5707963267948966, 1, 1, 1, 1);
    // With one quad of the run between pixels, the whole run keeps to the
    // texture.
    dot();
    api.DrawTex(quad, 0, 0, 64, 64, 600, 100, 32, 32, 1, 1, 1, 1);
    api.DrawTex(quad, 0, 0, 64, 64, 650.5, 100, 32, 32, 1, 1, 1, 1);
    Release(quad);
    Release(white);
    api.Act();

    quad = api.LoadTex(Str(quadName));
    api.DrawTex(quad, 0, 0, 64, 64, 100, 300, 32, 32, 1, 1, 1, 1);
    api.Act();
    Release(quad);
    api.Free();
    return 0;
}

class ScaledCopyTest : public ::testing::TestWithParam<const char *> {};

TEST_P(ScaledCopyTest, ShrunkDrawsLandWhereTheyBelong)
{
    const std::string tag = std::string("shrunk_") + GetParam();
    const std::string frame0 = TempDir() + "/" + tag + "_0.png";
    const std::string frame1 = TempDir() + "/" + tag + "_1.png";
    const ChildResult result = RunChild({{"SDL_VIDEODRIVER", GetParam()},
                                         {"VOSTREL_UNPACED", "1"},
                                         {"VOSTREL_CAPTURE", "0:" + frame0 + ",1:" + frame1}},
                                        DrawShrunk);
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const Picture first(frame0);
    ASSERT_TRUE(first.Loaded());
    ExpectProbes(first, {
                            {"32 px: red quarter", 107, 107, 255, 0, 0},
                            {"32 px: green quarter", 124, 107, 0, 255, 0},
                            {"32 px: blue quarter", 124, 124, 0, 0, 255},
                            {"32 px: white quarter", 107, 124, 255, 255, 255},
                            {"32 px: nothing past its end", 133, 116, 0, 0, 0},
                            {"16 px: red quarter", 203, 103, 255, 0, 0},
                            {"16 px: blue quarter", 212, 112, 0, 0, 255},
                            {"16 px: nothing past its end", 217, 108, 0, 0, 0},
                            {"8 px: red quarter", 301, 101, 255, 0, 0},
                            {"8 px: blue quarter", 306, 106, 0, 0, 255},
                            {"8 px: nothing past its end", 309, 104, 0, 0, 0},
                            {"between pixels: red quarter", 408, 108, 255, 0, 0},
                            {"between pixels: blue quarter", 425, 125, 0, 0, 255},
                            {"turned: blue quarter at the bottom left", 507, 124, 0, 0, 255},
                            {"turned: red quarter at the top right", 524, 107, 255, 0, 0},
                            {"run on whole pixels: blue quarter", 624, 124, 0, 0, 255},
                            {"run between pixels: blue quarter", 675, 125, 0, 0, 255},
                            {"dots drawn", 161, 701, 255, 255, 255},
                        },
                  tag + " frame 0");

    const Picture second(frame1);
    ASSERT_TRUE(second.Loaded());
    ExpectProbes(second, {
                             {"reloaded: red quarter", 107, 307, 255, 0, 0},
                             {"reloaded: blue quarter", 124, 324, 0, 0, 255},
                             {"frame 0 is gone", 107, 107, 0, 0, 0},
                         },
                  tag + " frame 1");
}

INSTANTIATE_TEST_SUITE_P(Renderers, ScaledCopyTest, ::testing::ValuesIn(captureDrivers),
                         [](const auto &info) { return std::string(info.param); });

} // namespace

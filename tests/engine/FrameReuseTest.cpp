// The engine holds a frame's draws until Act and reuses what stays the same
// from frame to frame. Frames that repeat, that change only at their end,
// that are shown early by Flip, or that release a texture right after drawing
// it must still come out as drawn, with each draw's own clip and blending,
// on the GL path and on the software fallback.
#include "tests/engine/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

constexpr int frameCount = 6;

// A square that moves in frames 0-2 and then stays.
int SquareX(int frame)
{
    return 1000 + 100 * std::min(frame, 3);
}

std::string CapturePath(const std::string &tag, int frame)
{
    return TempDir() + "/reuse_" + tag + "_" + std::to_string(frame) + ".png";
}

int DrawFrames(const VostrelApi &api)
{
    const std::u16string whiteName = U16(Files().white);
    StartEngine(api, u"Frame reuse test");
    VostrelTex *white = api.LoadTex(Str(whiteName));
    for (int frame = 0; frame < frameCount; ++frame) {
        // Covered by the clear that follows.
        api.DrawTex(white, 0, 0, 16, 16, 0, 0, 1600, 900, 1, 0, 0, 1);
        api.Clear(0, 0, 0.5);
        // Clipped to 200x200 at (100, 100).
        api.SetViewport(100, 100, 200, 200);
        api.DrawTex(white, 0, 0, 16, 16, 0, 0, 400, 400, 0, 1, 0, 1);
        api.ResetViewport();
        // Half opaque yellow over the clear colour.
        api.DrawRect(500, 100, 100, 100, 1, 1, 0, 0.5);
        // Blue added onto red.
        api.DrawRect(700, 100, 100, 100, 1, 0, 0, 1);
        api.SetBlend(2);
        api.DrawTex(white, 0, 0, 16, 16, 700, 100, 100, 100, 0, 0, 1, 1);
        api.SetBlend(1);
        if (frame == 2) {
            // Drawn, then released before the frame is shown.
            VostrelTex *passing = api.LoadTex(Str(whiteName));
            api.DrawTex(passing, 0, 0, 16, 16, 100, 600, 100, 100, 1, 0.5, 0, 1);
            Release(passing);
        }
        if (frame == 3) {
            api.Flip();
        }
        api.DrawTex(white, 0, 0, 16, 16, SquareX(frame), 500, 50, 50, 1, 1, 1, 1);
        api.Act();
    }
    Release(white);
    api.Free();
    return 0;
}

class FrameReuseTest : public ::testing::TestWithParam<const char *> {};

TEST_P(FrameReuseTest, EveryFrameShowsItsOwnDraws)
{
    const std::string tag = GetParam();
    std::string captures;
    for (int frame = 0; frame < frameCount; ++frame) {
        captures += (frame ? "," : "") + std::to_string(frame) + ":" + CapturePath(tag, frame);
    }
    const ChildResult result = RunChild(
        {{"SDL_VIDEODRIVER", tag}, {"VOSTREL_UNPACED", "1"}, {"VOSTREL_CAPTURE", captures}},
        DrawFrames);
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const std::vector<Probe> probes = {
        {"the clear covers what came before", 50, 50, 0, 0, 128},
        {"inside the clip", 200, 200, 0, 255, 0},
        {"the draw is cut at the clip", 350, 350, 0, 0, 128},
        {"half opaque rectangle", 550, 150, 128, 128, 64},
        {"added blending", 750, 150, 255, 0, 255},
    };
    for (int frame = 0; frame < frameCount; ++frame) {
        const Picture picture(CapturePath(tag, frame));
        ASSERT_TRUE(picture.Loaded()) << "frame " << frame;
        ExpectProbes(picture, probes, "frame " + std::to_string(frame) + ", ");
        const SDL_Color square = picture.At(SquareX(frame) + 25, 525);
        EXPECT_TRUE(Near(square, 255, 255, 255)) << "frame " << frame << ": " << Describe(square);
        if (frame > 0 && SquareX(frame) != SquareX(frame - 1)) {
            const SDL_Color left = picture.At(SquareX(frame - 1) + 25, 525);
            EXPECT_TRUE(Near(left, 0, 0, 128)) << "frame " << frame << ", the square's last place: "
                                               << Describe(left);
        }
        const SDL_Color released = picture.At(150, 650);
        EXPECT_TRUE(frame == 2 ? Near(released, 255, 128, 0) : Near(released, 0, 0, 128))
            << "frame " << frame << ", the texture released after drawing: " << Describe(released);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, FrameReuseTest, ::testing::ValuesIn(captureDrivers),
                         [](const auto &info) { return std::string(info.param); });

} // namespace

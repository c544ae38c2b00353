// Draws land where they should in the captured drawing area, on the GL path
// and on the software fallback, and the game's floating-point mode neither
// traps inside the engine nor changes a single drawn pixel.
#include "tests/engine/EngineHarness.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <numbers>

namespace {

// Checks the caller's mode after each engine call when the scene runs under
// the game's mode; any change makes the child fail with code 3.
struct ModeCheck {
    bool gameMode = false;
    bool broken = false;
    void operator()()
    {
        if (gameMode && (std::fegetround() != FE_TOWARDZERO || !(fegetexcept() & FE_INVALID))) {
            broken = true;
        }
    }
};

// Frame 0: a red square that the frame pass must wipe. Frame 1: the scene the
// test looks at. Act 2 captures frame 1.
int DrawScene(const VostrelApi &api, bool gameMode)
{
    ModeCheck check{gameMode};
    std::unique_ptr<GameFloatMode> mode;
    if (gameMode) {
        mode = std::make_unique<GameFloatMode>();
    }
    const std::u16string quadName = U16(Files().quad);
    const std::u16string whiteName = U16(Files().white);
    const std::u16string fontName = u"tandrisk.ttf";
    const std::u16string label = u"Ｍ１２";
    StartEngine(api, u"Drawing test", whiteName);
    check();
    VostrelTex *quad = api.LoadTex(Str(quadName));
    VostrelTex *white = api.LoadTex(Str(whiteName));
    VostrelFont *font = api.LoadFont(Str(fontName));
    VostrelTex *text = api.MakeFontTex(font, 32, Str(label), 2);
    check();

    api.DrawTex(white, 0, 0, 16, 16, 100, 600, 200, 200, 1, 0, 0, 1);
    api.Act();
    check();

    // Scaling: the whole quad stretched to 200x200.
    api.DrawTex(quad, 0, 0, 64, 64, 100, 100, 200, 200, 1, 1, 1, 1);
    // A part of it stretched unevenly: the blue quarter over 300x150.
    api.DrawTex(quad, 32, 32, 32, 32, 1200, 100, 300, 150, 1, 1, 1, 1);
    // Colour factors and opacity on white.
    api.DrawTex(white, 0, 0, 16, 16, 400, 100, 100, 100, 1, 0.5, 0, 1);
    api.DrawTex(white, 0, 0, 16, 16, 600, 100, 100, 100, 1, 1, 1, 0.5);
    api.DrawTex(white, 0, 0, 16, 16, 700, 300, 100, 100, 1, 1, 1, 0);
    // A later draw covers an earlier one.
    api.DrawTex(quad, 0, 0, 32, 32, 800, 100, 100, 100, 1, 1, 1, 1);
    api.DrawTex(quad, 32, 0, 32, 32, 850, 100, 100, 100, 1, 1, 1, 1);
    // Zero-size sources and destinations draw nothing.
    api.DrawTex(white, 0, 0, 0, 16, 1000, 100, 100, 100, 1, 1, 1, 1);
    api.DrawTex(white, 0, 0, 16, 0, 1000, 100, 100, 100, 1, 1, 1, 1);
    api.DrawTexRot(white, 0, 0, 16, 16, 1000, 100, 0, 100, 0, 0, 1, 1, 1, 1, 1);
    // A 200x20 bar turned a quarter about its left end, and one about its centre.
    const double quarter = std::numbers::pi / 2;
    api.DrawTexRot(white, 0, 0, 16, 16, 400, 400, 200, 20, 0, 10, quarter, 1, 1, 1, 1);
    api.DrawTexRot(white, 0, 0, 16, 16, 800, 400, 200, 20, 100, 10, quarter, 1, 1, 1, 1);
    // The outlined label, unscaled.
    api.DrawTex(text, 0, 0, static_cast<double>(api.GetTexW(text)),
                static_cast<double>(api.GetTexH(text)), 100, 800, static_cast<double>(api.GetTexW(text)),
                static_cast<double>(api.GetTexH(text)), 1, 1, 0, 1);
    check();
    api.Act();
    check();

    Release(quad);
    Release(white);
    Release(text);
    font->object.release(&font->object);
    check();
    api.Free();
    check();
    return check.broken ? 3 : 0;
}

struct Scene {
    std::string frame0;
    std::string frame1;
    ChildResult result;
};

Scene RunScene(const std::string &videoDriver, bool gameMode, const std::string &tag)
{
    Scene scene;
    scene.frame0 = TempDir() + "/" + tag + "_0.png";
    scene.frame1 = TempDir() + "/" + tag + "_1.png";
    scene.result = RunChild({{"SDL_VIDEODRIVER", videoDriver},
                             {"VOSTREL_UNPACED", "1"},
                             {"VOSTREL_CAPTURE", "0:" + scene.frame0 + ",1:" + scene.frame1}},
                            [&](const VostrelApi &api) { return DrawScene(api, gameMode); });
    return scene;
}

class DrawingTest : public ::testing::TestWithParam<const char *> {};

TEST_P(DrawingTest, CaptureShowsEachDrawWhereItBelongs)
{
    const Scene scene = RunScene(GetParam(), false, std::string("scene_") + GetParam());
    ASSERT_EQ(scene.result.exitCode, 0) << scene.result.err;

    const Picture frame0(scene.frame0);
    ASSERT_TRUE(frame0.Loaded());
    EXPECT_TRUE(Near(frame0.At(200, 700), 255, 0, 0)) << Describe(frame0.At(200, 700));

    const Picture frame1(scene.frame1);
    ASSERT_TRUE(frame1.Loaded());
    ASSERT_EQ(frame1.Width(), 1600);
    ASSERT_EQ(frame1.Height(), 900);
    ExpectProbes(frame1, {
        {"frame 0 is gone", 200, 700, 0, 0, 0},
        {"scaled quad, top-left quarter", 150, 150, 255, 0, 0},
        {"scaled quad, top-right quarter", 250, 150, 0, 255, 0},
        {"scaled quad, bottom-right quarter", 250, 250, 0, 0, 255},
        {"scaled quad, bottom-left quarter", 150, 250, 255, 255, 255},
        {"scaled quad ends at its destination", 305, 150, 0, 0, 0},
        {"part stretched, left end", 1210, 110, 0, 0, 255},
        {"part stretched, right end", 1490, 240, 0, 0, 255},
        {"part stretched, past its end", 1505, 175, 0, 0, 0},
        {"colour factors", 450, 150, 255, 128, 0},
        {"half opacity over black", 650, 150, 128, 128, 128},
        {"zero opacity", 750, 350, 0, 0, 0},
        {"earlier draw, uncovered part", 825, 150, 255, 0, 0},
        {"later draw covers", 875, 150, 0, 255, 0},
        {"zero-size source", 1050, 150, 0, 0, 0},
        {"turned about its left end: downward", 400, 550, 255, 255, 255},
        {"turned about its left end: not where it lay", 550, 410, 0, 0, 0},
        {"turned about its left end: not upward", 400, 300, 0, 0, 0},
        {"turned about its centre: top", 900, 330, 255, 255, 255},
        {"turned about its centre: bottom", 900, 490, 255, 255, 255},
        {"turned about its centre: not where it lay", 820, 410, 0, 0, 0},
    });
}

INSTANTIATE_TEST_SUITE_P(Renderers, DrawingTest, ::testing::ValuesIn(captureDrivers),
                         [](const auto &info) { return std::string(info.param); });

TEST(FloatMode, GameModeNeitherTrapsNorChangesAPixel)
{
    const Scene plain = RunScene("offscreen", false, "plain");
    const Scene game = RunScene("offscreen", true, "game");
    ASSERT_EQ(plain.result.exitCode, 0) << plain.result.err;
    ASSERT_EQ(game.result.signal, 0) << "the engine trapped under the game's mode";
    ASSERT_EQ(game.result.exitCode, 0) << "the caller's mode was not given back\n" << game.result.err;

    const Picture a(plain.frame1);
    const Picture b(game.frame1);
    ASSERT_TRUE(a.Loaded() && b.Loaded());
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const SDL_Color p = a.At(x, y);
            const SDL_Color q = b.At(x, y);
            differing += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace

namespace {

// The game may let go of its last textures and fonts after Free (objects
// destroyed on the way out): releasing them then must be harmless.
TEST(Lifetime, ObjectsCanBeReleasedAfterFree)
{
    const ChildResult result =
        RunChild({{"SDL_VIDEODRIVER", "offscreen"}, {"VOSTREL_UNPACED", "1"}}, [](const VostrelApi &api) {
            StartEngine(api);
            const std::u16string quadName = U16(Files().quad);
            const std::u16string fontName = u"tandrisk.ttf";
            const std::u16string label = u"１２";
            VostrelTex *quad = api.LoadTex(Str(quadName));
            VostrelFont *font = api.LoadFont(Str(fontName));
            VostrelTex *text = api.MakeFontTex(font, 32, Str(label), 2);
            VostrelTex *empty = api.MakeFontTex(font, 32, Str(u""), 0);
            api.Act();
            api.Free();
            api.DrawTex(quad, 0, 0, 64, 64, 0, 0, 64, 64, 1, 1, 1, 1); // draws nothing
            Release(quad);
            Release(text);
            Release(empty);
            font->object.release(&font->object);
            return 0;
        });
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

} // namespace

namespace {

TEST(Lifetime, ClosingTheWindowEndsTheProcessWithCodeZero)
{
    const ChildResult result =
        RunChild({{"SDL_VIDEODRIVER", "offscreen"}, {"VOSTREL_UNPACED", "1"}}, [](const VostrelApi &api) {
            StartEngine(api);
            api.Act();
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            api.Act();
            return 7; // not reached: the engine ends the process
        });
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

} // namespace

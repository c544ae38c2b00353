// The engine keeps its own ways of getting a frame onto the screen (a kept
// picture of the draws that stay the same, skipped unchanged frames, joined
// and trimmed draws). Whatever it does, the busiest frame the game draws
// must come out as a plain SDL loop drawing the same calls one by one draws
// it: the captures of both are compared over several frames, covering the
// first frame, the frame that keeps the steady part, the frames that reuse
// it and a frame repeated unchanged.
#include "bench/WorstFrame.h"
#include "tests/engine/EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The scene of each frame the test draws: the third is drawn twice.
constexpr int sceneOfFrame[] = {0, 1, 2, 2, 3};
constexpr int frameCount = static_cast<int>(std::size(sceneOfFrame));

std::string EnginePicture(worstframe::Scene scene, int frame)
{
    return TempDir() + "/worst_engine_" + worstframe::sceneNames[static_cast<int>(scene)] + "_" +
           std::to_string(frame) + ".png";
}

std::string PlainPicture(worstframe::Scene scene, int frame)
{
    return TempDir() + "/worst_plain_" + worstframe::sceneNames[static_cast<int>(scene)] + "_" +
           std::to_string(frame) + ".png";
}

// Runs a step of the plain loop. The plain loop is the yardstick, not the
// engine: SDL keeps 96 bytes of its second window for good, which the
// engine's leak check at Free would count.
template <class Step>
void Yardstick(Step &&step)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler plainLoopAllocations;
#endif
    step();
}

int DrawBothWays(const VostrelApi &api, worstframe::Scene scene)
{
    StartEngine(api, u"Worst-case frame");
    worstframe::SceneFiles files(DataDir(), scene);
    const std::vector<VostrelTex *> textures = worstframe::LoadThroughEngine(api, files);
    {
        std::optional<worstframe::PlainLoop> yardstick;
        Yardstick([&] { yardstick.emplace(files, DataDir() + "/tandrisk.ttf"); });
        worstframe::PlainLoop &plain = *yardstick;
        for (int k = 0; k < worstframe::sceneTexts; ++k) {
            VostrelTex *t = textures[files.Count() + k];
            if (plain.TextSize(k) != std::pair<double, double>(api.GetTexW(t), api.GetTexH(t))) {
                return 4;
            }
        }
        for (int frame = 0; frame < frameCount; ++frame) {
            const auto draws =
                worstframe::MakeScene(scene, sceneOfFrame[frame], worstframe::Layer::all,
                                      [&](int k) { return plain.TextSize(k); });
            worstframe::DrawThroughEngine(api, textures, draws);
            api.Act(); // captures this frame
            int saved = -1;
            Yardstick([&] {
                plain.Frame(draws);
                SDL_Surface *picture = plain.ReadArea();
                saved = IMG_SavePNG(picture, PlainPicture(scene, frame).c_str());
                SDL_FreeSurface(picture);
            });
            if (saved != 0) {
                return 5;
            }
        }
        Yardstick([&] { yardstick.reset(); });
    }
    for (VostrelTex *t : textures) {
        Release(t);
    }
    api.Free();
    return 0;
}

struct Difference {
    double mean = 0.0; // mean over pixels of the largest channel difference
    int far = 0;       // pixels with a channel more than 32 levels off
};

Difference Compare(const Picture &a, const Picture &b)
{
    Difference d;
    double sum = 0.0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const SDL_Color p = a.At(x, y);
            const SDL_Color q = b.At(x, y);
            const int most =
                std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            sum += most;
            d.far += most > 32;
        }
    }
    d.mean = sum / (static_cast<double>(a.Width()) * a.Height());
    return d;
}

class WorstFrame : public testing::TestWithParam<worstframe::Scene> {};

TEST_P(WorstFrame, EngineCaptureMatchesAPlainDrawLoopFrameByFrame)
{
    const worstframe::Scene scene = GetParam();
    std::string captures;
    for (int frame = 0; frame < frameCount; ++frame) {
        captures += (frame ? "," : "") + std::to_string(frame) + ":" + EnginePicture(scene, frame);
    }
    const ChildResult result = RunChild(
        {{"SDL_VIDEODRIVER", "offscreen"}, {"VOSTREL_UNPACED", "1"}, {"VOSTREL_CAPTURE", captures}},
        [scene](const VostrelApi &api) { return DrawBothWays(api, scene); });
    ASSERT_EQ(result.exitCode, 0) << result.err;

    for (int frame = 0; frame < frameCount; ++frame) {
        const Picture engine(EnginePicture(scene, frame));
        const Picture plain(PlainPicture(scene, frame));
        ASSERT_TRUE(engine.Loaded() && plain.Loaded()) << "frame " << frame;
        ASSERT_EQ(engine.Width(), plain.Width());
        ASSERT_EQ(engine.Height(), plain.Height());
        const Difference d = Compare(engine, plain);
        std::printf("frame %d: mean difference %.4f, %d pixels far off\n", frame, d.mean, d.far);
        EXPECT_LT(d.mean, 0.1) << "frame " << frame;
        EXPECT_LT(d.far, 500) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(BothScenes, WorstFrame,
                         testing::Values(worstframe::Scene::synthetic, worstframe::Scene::game),
                         [](const testing::TestParamInfo<worstframe::Scene> &info) {
                             return std::string(
                                 worstframe::sceneNames[static_cast<int>(info.param)]);
                         });

} // namespace

// Frame pacing: 600 passes of a light frame through Act on its 60 Hz
// schedule, once steady and once with a scene change in the middle (a
// 1600x900 picture loaded in one frame, then drawn). Reports how long the
// 600 passes took against 10.00 s, how far each pass ends from its slot on
// an ideal clock that starts at the first pass (mean and worst), and how
// long the load took.
#include "bench/BenchScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int frames = 600;
constexpr double periodMs = 1000.0 / 60.0;

std::unique_ptr<worstframe::SceneFiles> files;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// `changeAt` < 0: no scene change.
void RunPacing(benchmark::State &state, int changeAt)
{
    const VostrelApi &api = Api();
    const std::u16string background = U16(files->names[worstframe::SceneFiles::background]);
    const std::u16string pictureName = u"title.png.qvtex"; // the game's 1600x900 title
    VostrelTex *tex = api.LoadTex(Str(background));
    double totalMs = 0.0;
    double meanError = 0.0;
    double worstError = 0.0;
    double loadMs = 0.0;
    for (auto _ : state) {
        VostrelTex *shown = tex;
        VostrelTex *picture = nullptr;
        std::vector<Clock::time_point> ends;
        ends.reserve(frames);
        // Settle the schedule: passes late since the last run are made up first.
        for (int k = 0; k < 30; ++k) {
            api.Act();
        }
        const Clock::time_point start = Clock::now();
        for (int k = 0; k < frames; ++k) {
            if (k == changeAt) {
                const Clock::time_point before = Clock::now();
                picture = api.LoadTex(Str(pictureName));
                loadMs = Ms(Clock::now() - before);
                shown = picture;
            }
            api.DrawTex(shown, 0, 0, static_cast<double>(api.GetTexW(shown)),
                        static_cast<double>(api.GetTexH(shown)), 0, 0, 1600, 900, 1, 1, 1, 1);
            api.Act();
            ends.push_back(Clock::now());
        }
        double sum = 0.0;
        worstError = 0.0;
        for (int k = 0; k < frames; ++k) {
            const double error = std::abs(Ms(ends[k] - start) - (k + 1) * periodMs);
            sum += error;
            worstError = std::max(worstError, error);
        }
        meanError = sum / frames;
        totalMs = Ms(ends.back() - start);
        if (picture) {
            picture->object.release(&picture->object);
        }
    }
    state.counters["total_s"] = totalMs / 1e3;
    state.counters["off_percent"] = (totalMs / (frames * periodMs) - 1.0) * 100.0;
    state.counters["mean_error_ms"] = meanError;
    state.counters["worst_error_ms"] = worstError;
    std::printf("%d frames%s: %.4f s (%+.3f%% of 10.00 s), mean error %.3f ms, worst %.3f ms",
                frames, changeAt >= 0 ? " with a scene change" : "", totalMs / 1e3,
                (totalMs / (frames * periodMs) - 1.0) * 100.0, meanError, worstError);
    if (changeAt >= 0) {
        state.counters["load_ms"] = loadMs;
        std::printf(", the load took %.1f ms", loadMs);
    }
    std::printf("\n");
    tex->object.release(&tex->object);
}

void BM_Pacing600Frames(benchmark::State &state)
{
    RunPacing(state, -1);
}

void BM_Pacing600FramesWithSceneChange(benchmark::State &state)
{
    RunPacing(state, frames / 2);
}

BENCHMARK(BM_Pacing600Frames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Pacing600FramesWithSceneChange)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    unsetenv("VOSTREL_UNPACED");
    benchmark::Initialize(&argc, argv);
    files = std::make_unique<worstframe::SceneFiles>(TRELLWICK_BUILD_DIR "/Data");
    static std::u16string title = u"Engine pacing benchmark";
    static VostrelStr titleStr = Str(title);
    const VostrelStartup record{VOSTREL_RUNTIME_VERSION, 1, nullptr, nullptr, nullptr, &titleStr};
    Api().Init(&record);
    benchmark::RunSpecifiedBenchmarks();
    files.reset();
    benchmark::Shutdown();
    std::fflush(stdout);
    Api().Exit(0);
}

// Frame pacing: 600 passes of a light frame through Act on its 60 Hz
// schedule. Reports how far each pass ends from its slot on an ideal clock
// that starts at the first pass (mean and worst), and the drift after 600.
#include "bench/BenchScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int frames = 600;

std::unique_ptr<worstframe::SceneFiles> files;

void BM_Pacing600Frames(benchmark::State &state)
{
    const VostrelApi &api = Api();
    const std::u16string background = U16(files->names[worstframe::SceneFiles::background]);
    VostrelTex *tex = api.LoadTex(Str(background));
    double meanError = 0.0;
    double worstError = 0.0;
    double drift = 0.0;
    for (auto _ : state) {
        std::vector<Clock::time_point> ends;
        ends.reserve(frames);
        api.Act(); // the schedule starts at a fresh pass
        for (int k = 0; k < frames; ++k) {
            api.DrawTex(tex, 0, 0, 1024, 1024, 0, 0, 1600, 900, 1, 1, 1, 1);
            api.Act();
            ends.push_back(Clock::now());
        }
        double sum = 0.0;
        worstError = 0.0;
        for (int k = 0; k < frames; ++k) {
            const double ideal = k * 1000.0 / 60.0;
            const double actual = std::chrono::duration<double, std::milli>(ends[k] - ends[0]).count();
            const double error = std::abs(actual - ideal);
            sum += error;
            worstError = std::max(worstError, error);
        }
        meanError = sum / frames;
        drift = std::chrono::duration<double, std::milli>(ends.back() - ends.front()).count() -
                (frames - 1) * 1000.0 / 60.0;
    }
    state.counters["mean_error_ms"] = meanError;
    state.counters["worst_error_ms"] = worstError;
    state.counters["drift_ms"] = drift;
    std::printf("pacing over %d frames: mean error %.3f ms, worst %.3f ms, drift %.3f ms\n", frames,
                meanError, worstError, drift);
}

BENCHMARK(BM_Pacing600Frames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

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

// The worst-case frame through the engine against the same draw list issued
// by a plain SDL2 loop, in one process, interleaved frame by frame (the side
// that goes first alternates), each frame finished by a 1-pixel read-back.
// One benchmark per layer (background, tiles, machines, ore, texts) and one
// for the whole frame; each iteration is one round of frame pairs.
//
// After the runs a table gives per side the median, min and max frame time,
// the main thread's CPU per frame and the whole process's CPU per frame (the
// GL driver's threads included), and the engine/plain ratio of the round
// medians: median, min and max over the rounds.
//
// The scene is the game's own full board unless --scene=synthetic.
//
// --engine=<path> loads another build of the engine library (its folder must
// hold the Data files too), to set two builds against the same plain loop.
//
//   EngineFrameBench [--scene=synthetic] [--engine=PATH] [--pairs=N] [--rounds=N]
//                    [--benchmark_filter=WorstFrame/ore] ...
#include "bench/BenchScene.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <memory>

namespace {

using worstframe::Layer;
using worstframe::PlainLoop;
using worstframe::SceneDraw;
using worstframe::SceneFiles;

worstframe::Scene scene = worstframe::Scene::game;
int pairsPerRound = 30;
int rounds = 7;
constexpr int warmFrames = 5;

double ClockMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Waits until the renderer has really drawn everything queued so far: the
// drawing area is the renderer's target, so the driver finishes all its work
// before it hands out a pixel of it.
void Finish(SDL_Renderer *renderer)
{
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

void StartEngine()
{
    static std::u16string title = u"Engine frame benchmark";
    static VostrelStr titleStr = Str(title);
    const VostrelStartup record{VOSTREL_RUNTIME_VERSION, 1, nullptr, nullptr, nullptr, &titleStr};
    worstframe::SetRendererHints();
    Api().Init(&record);
}

class EngineSide {
public:
    explicit EngineSide(const SceneFiles &files) : api(Api()), textBase(files.Count())
    {
        textures = worstframe::LoadThroughEngine(api, files);
        // The engine's renderer belongs to its (first) window.
        window = SDL_GetWindowFromID(1);
        renderer = SDL_GetRenderer(window);
    }

    std::pair<double, double> TextSize(int k) const
    {
        VostrelTex *t = textures[textBase + k];
        return {static_cast<double>(api.GetTexW(t)), static_cast<double>(api.GetTexH(t))};
    }

    void Frame(const std::vector<SceneDraw> &draws)
    {
        worstframe::DrawThroughEngine(api, textures, draws);
        api.Act();
        Finish(renderer);
    }

    const VostrelApi &api;
    int textBase;
    std::vector<VostrelTex *> textures;
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
};

class PlainSide {
public:
    explicit PlainSide(const SceneFiles &files)
        : loop(files, TRELLWICK_BUILD_DIR "/Data/tandrisk.ttf")
    {
    }
    std::pair<double, double> TextSize(int k) const { return loop.TextSize(k); }
    void Frame(const std::vector<SceneDraw> &draws)
    {
        loop.Frame(draws);
        loop.Present();
        Finish(loop.renderer);
    }

    PlainLoop loop;
};

std::unique_ptr<SceneFiles> files;
std::unique_ptr<EngineSide> engineSide;
std::unique_ptr<PlainSide> plainSide;

struct Samples {
    std::vector<double> wall;    // ms per frame
    std::vector<double> mainCpu; // ms of the main thread per frame
    std::vector<double> allCpu;  // ms of the whole process per frame
};

template <class Side>
void TimeFrame(Side &side, const std::vector<SceneDraw> &draws, Samples &samples)
{
    const double wall0 = ClockMs(CLOCK_MONOTONIC);
    const double main0 = ClockMs(CLOCK_THREAD_CPUTIME_ID);
    const double all0 = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
    side.Frame(draws);
    samples.wall.push_back(ClockMs(CLOCK_MONOTONIC) - wall0);
    samples.mainCpu.push_back(ClockMs(CLOCK_THREAD_CPUTIME_ID) - main0);
    samples.allCpu.push_back(ClockMs(CLOCK_PROCESS_CPUTIME_ID) - all0);
}

struct LayerResult {
    Samples engine;
    Samples plain;
    std::vector<double> ratios; // engine/plain of the round medians
};
LayerResult results[static_cast<int>(Layer::all) + 1];

std::vector<SceneDraw> SceneOf(int frame, Layer layer)
{
    // Both sides make the same text pixels; the engine's sizes are the ones
    // drawn.
    return worstframe::MakeScene(scene, frame, layer,
                                 [](int k) { return engineSide->TextSize(k); });
}

void BM_WorstFrame(benchmark::State &state, Layer layer)
{
    LayerResult &result = results[static_cast<int>(layer)];
    int frame = 0;
    for (int k = 0; k < warmFrames; ++k, ++frame) {
        const std::vector<SceneDraw> draws = SceneOf(frame, layer);
        engineSide->Frame(draws);
        plainSide->Frame(draws);
    }
    for (auto _ : state) {
        Samples engine;
        Samples plain;
        for (int pair = 0; pair < pairsPerRound; ++pair, ++frame) {
            const std::vector<SceneDraw> draws = SceneOf(frame, layer);
            if (pair % 2 == 0) {
                TimeFrame(*engineSide, draws, engine);
                TimeFrame(*plainSide, draws, plain);
            } else {
                TimeFrame(*plainSide, draws, plain);
                TimeFrame(*engineSide, draws, engine);
            }
        }
        const double engineMedian = Median(engine.wall);
        const double plainMedian = Median(plain.wall);
        state.SetIterationTime(engineMedian / 1e3);
        result.ratios.push_back(engineMedian / plainMedian);
        for (auto [from, to] :
             {std::pair{&engine, &result.engine}, std::pair{&plain, &result.plain}}) {
            to->wall.insert(to->wall.end(), from->wall.begin(), from->wall.end());
            to->mainCpu.insert(to->mainCpu.end(), from->mainCpu.begin(), from->mainCpu.end());
            to->allCpu.insert(to->allCpu.end(), from->allCpu.begin(), from->allCpu.end());
        }
    }
    state.counters["plain_ms"] = Median(result.plain.wall);
    state.counters["ratio"] = Median(result.ratios);
}

std::string Spread(const std::vector<double> &values, const char *format)
{
    if (values.empty()) {
        return "-";
    }
    char text[96];
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const std::string f = std::string(format) + " (" + format + "-" + format + ")";
    std::snprintf(text, sizeof text, f.c_str(), Median(values), *low, *high);
    return text;
}

void PrintTable()
{
    std::printf("\n%-10s | %-22s | %-22s | %-19s | %-9s | %-9s | %-9s | %-9s\n", "layer",
                "engine ms med (min-max)", "plain ms med (min-max)", "ratio med (min-max)",
                "eng main", "pla main", "eng all", "pla all");
    for (int i = 0; i <= static_cast<int>(Layer::all); ++i) {
        const LayerResult &r = results[i];
        if (r.ratios.empty()) {
            continue;
        }
        std::printf("%-10s | %-22s | %-22s | %-19s | %9.2f | %9.2f | %9.1f | %9.1f\n",
                    worstframe::layerNames[i], Spread(r.engine.wall, "%.2f").c_str(),
                    Spread(r.plain.wall, "%.2f").c_str(), Spread(r.ratios, "%.2f").c_str(),
                    Median(r.engine.mainCpu), Median(r.plain.mainCpu), Median(r.engine.allCpu),
                    Median(r.plain.allCpu));
    }
    std::printf("(CPU columns: median ms of CPU per frame; main = the calling "
                "thread, all = the "
                "whole process)\n");
}

} // namespace

int main(int argc, char **argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("VOSTREL_UNPACED", "1", 1);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pairs=", 8) == 0) {
            pairsPerRound = std::max(1, std::atoi(argv[i] + 8));
        } else if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
        } else if (std::strncmp(argv[i], "--engine=", 9) == 0) {
            enginePath = argv[i] + 9;
        } else if (std::strcmp(argv[i], "--scene=synthetic") == 0) {
            scene = worstframe::Scene::synthetic;
        }
    }
    benchmark::Initialize(&argc, argv);
    files = std::make_unique<SceneFiles>(TRELLWICK_BUILD_DIR "/Data", scene);
    StartEngine();
    engineSide = std::make_unique<EngineSide>(*files);
    plainSide = std::make_unique<PlainSide>(*files);
    for (int k = 0; k < worstframe::sceneTexts; ++k) {
        if (engineSide->TextSize(k) != plainSide->TextSize(k)) {
            std::fprintf(stderr, "text %d: the two sides made texts of different sizes\n", k);
            return 1;
        }
    }
    int ew = 0, eh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(engineSide->window, &ew, &eh);
    SDL_GetWindowSize(plainSide->loop.window, &pw, &ph);
    SDL_RendererInfo engineInfo{};
    SDL_RendererInfo plainInfo{};
    SDL_GetRendererInfo(engineSide->renderer, &engineInfo);
    SDL_GetRendererInfo(plainSide->loop.renderer, &plainInfo);
    const auto glString = [](const char *name) {
        using GetString = const unsigned char *(*)(unsigned);
        auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char *text = get ? get(name[0] == 'r' ? 0x1F01 : 0x1F02) : nullptr;
        return text ? reinterpret_cast<const char *>(text) : "?";
    };
    std::printf("video driver %s; renderers: engine %s, plain %s; GL %s, %s; "
                "windows %dx%d and "
                "%dx%d; %s scene, %d frame pairs per round\n",
                SDL_GetCurrentVideoDriver(), engineInfo.name, plainInfo.name, glString("renderer"),
                glString("version"), ew, eh, pw, ph,
                worstframe::sceneNames[static_cast<int>(scene)], pairsPerRound);
    for (int i = 0; i <= static_cast<int>(Layer::all); ++i) {
        const Layer layer = static_cast<Layer>(i);
        benchmark::RegisterBenchmark(
            (std::string("WorstFrame/") + worstframe::layerNames[i]).c_str(),
            [layer](benchmark::State &state) { BM_WorstFrame(state, layer); })
            ->Iterations(rounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    plainSide.reset();
    files.reset();
    benchmark::Shutdown();
    std::fflush(stdout);
    // The engine ends the process like a closed window would.
    Api().Exit(0);
}

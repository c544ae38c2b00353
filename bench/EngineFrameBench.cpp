// The cost of the worst-case frame through the engine's entry points against
// the same draw list issued with raw SDL calls, both on SDL's OpenGL renderer
// with no display (llvmpipe without a GPU). Prints the medians and the ratio
// after the runs.
#include "bench/BenchScene.h"

#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<double> engineTimes; // ms per frame
std::vector<double> rawTimes;

// Waits until the renderer has really drawn everything queued so far.
void Finish(SDL_Renderer *renderer)
{
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

class EngineScene {
public:
    EngineScene(const SceneFiles &files) : api(Api())
    {
        static std::u16string title = u"Engine frame benchmark";
        static VostrelStr titleStr = Str(title);
        const VostrelStartup record{VOSTREL_RUNTIME_VERSION, 1, nullptr, nullptr, nullptr,
                                    &titleStr};
        api.Init(&record);
        for (const std::string &name : files.names) {
            const std::u16string wide = U16(name);
            textures.push_back(api.LoadTex(Str(wide)));
        }
        const std::u16string fontName = u"tandrisk.ttf";
        font = api.LoadFont(Str(fontName));
        for (int k = 0; k < sceneTexts; ++k) {
            const std::u16string text = SceneText(k);
            textures.push_back(api.MakeFontTex(font, 32, Str(text), 2));
        }
        draws = MakeScene([&](int k) {
            VostrelTex *t = textures[SceneFiles::count + k];
            return std::pair{static_cast<double>(api.GetTexW(t)), static_cast<double>(api.GetTexH(t))};
        });
        // The engine's renderer belongs to its (first) window.
        renderer = SDL_GetRenderer(SDL_GetWindowFromID(1));
    }

    void Frame()
    {
        for (const SceneDraw &d : draws) {
            if (d.turned) {
                api.DrawTexRot(textures[d.tex], d.srcX, d.srcY, d.srcW, d.srcH, d.dstX, d.dstY,
                               d.dstW, d.dstH, d.pivotX, d.pivotY, d.angle, d.r, d.g, d.b, d.a);
            } else {
                api.DrawTex(textures[d.tex], d.srcX, d.srcY, d.srcW, d.srcH, d.dstX, d.dstY,
                            d.dstW, d.dstH, d.r, d.g, d.b, d.a);
            }
        }
        api.Act();
        Finish(renderer);
    }

    const VostrelApi &api;
    std::vector<VostrelTex *> textures;
    VostrelFont *font = nullptr;
    std::vector<SceneDraw> draws;
    SDL_Renderer *renderer = nullptr;
};

class RawScene {
public:
    RawScene(const SceneFiles &files)
    {
        window = SDL_CreateWindow("raw SDL", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 921,
                                  518, SDL_WINDOW_RESIZABLE);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   1600, 900);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        for (int i = 0; i < SceneFiles::count; ++i) {
            SDL_Surface *s = IMG_Load(files.Path(i).c_str());
            textures.push_back(SDL_CreateTextureFromSurface(renderer, s));
            SDL_FreeSurface(s);
        }
        TTF_Init();
        TTF_Font *font = TTF_OpenFont(TRELLWICK_BUILD_DIR "/Data/tandrisk.ttf", 32);
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        for (int k = 0; k < sceneTexts; ++k) {
            const std::u16string text = SceneText(k);
            std::vector<Uint16> units(text.begin(), text.end());
            units.push_back(0);
            SDL_Surface *s = TTF_RenderUNICODE_Blended(font, units.data(), SDL_Color{255, 255, 255, 255});
            textures.push_back(SDL_CreateTextureFromSurface(renderer, s));
            SDL_FreeSurface(s);
        }
        TTF_CloseFont(font);
        // The engine's defaults: alpha blending, linear filtering.
        for (SDL_Texture *t : textures) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
        draws = MakeScene([&](int k) {
            int w = 0;
            int h = 0;
            SDL_QueryTexture(textures[SceneFiles::count + k], nullptr, nullptr, &w, &h);
            return std::pair{static_cast<double>(w), static_cast<double>(h)};
        });
    }
    ~RawScene()
    {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }

    void Frame()
    {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const SceneDraw &d : draws) {
            SDL_Texture *t = textures[d.tex];
            SDL_SetTextureColorMod(t, static_cast<Uint8>(d.r * 255), static_cast<Uint8>(d.g * 255),
                                   static_cast<Uint8>(d.b * 255));
            SDL_SetTextureAlphaMod(t, static_cast<Uint8>(d.a * 255));
            const SDL_Rect src{static_cast<int>(d.srcX), static_cast<int>(d.srcY),
                               static_cast<int>(d.srcW), static_cast<int>(d.srcH)};
            const SDL_FRect dst{static_cast<float>(d.dstX), static_cast<float>(d.dstY),
                                static_cast<float>(d.dstW), static_cast<float>(d.dstH)};
            if (d.turned) {
                const SDL_FPoint pivot{static_cast<float>(d.pivotX), static_cast<float>(d.pivotY)};
                SDL_RenderCopyExF(renderer, t, &src, &dst, d.angle * 180.0 / std::numbers::pi, &pivot,
                                  SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(renderer, t, &src, &dst);
            }
        }
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderClear(renderer);
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        const float scale = std::min(w / 1600.0f, h / 900.0f);
        const SDL_FRect box{(w - 1600 * scale) / 2, (h - 900 * scale) / 2, 1600 * scale, 900 * scale};
        SDL_RenderCopyF(renderer, target, nullptr, &box);
        SDL_RenderPresent(renderer);
        SDL_SetRenderTarget(renderer, target);
        Finish(renderer);
    }

    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *target = nullptr;
    std::vector<SDL_Texture *> textures;
    std::vector<SceneDraw> draws;
};

std::unique_ptr<SceneFiles> files;
std::unique_ptr<EngineScene> engineScene;
std::unique_ptr<RawScene> rawScene;

template <class Scene>
void RunFrames(benchmark::State &state, Scene &scene, std::vector<double> &times)
{
    scene.Frame(); // warm caches and shader state
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.Frame();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["draws"] = static_cast<double>(scene.draws.size());
}

void BM_EngineFrame(benchmark::State &state)
{
    RunFrames(state, *engineScene, engineTimes);
}

void BM_RawSdlFrame(benchmark::State &state)
{
    RunFrames(state, *rawScene, rawTimes);
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("VOSTREL_UNPACED", "1", 1);
    benchmark::Initialize(&argc, argv);
    files = std::make_unique<SceneFiles>();
    engineScene = std::make_unique<EngineScene>(*files);
    rawScene = std::make_unique<RawScene>(*files);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(engineScene->renderer, &info);
    std::printf("video driver %s, engine renderer %s\n", SDL_GetCurrentVideoDriver(), info.name);
    benchmark::RunSpecifiedBenchmarks();
    const double engine = Median(engineTimes);
    const double raw = Median(rawTimes);
    std::printf("worst-case frame, median: engine %.2f ms, raw SDL %.2f ms, engine/raw %.2f\n",
                engine, raw, raw > 0 ? engine / raw : 0.0);
    rawScene.reset();
    files.reset();
    benchmark::Shutdown();
    std::fflush(stdout);
    // The engine ends the process like a closed window would.
    Api().Exit(0);
}

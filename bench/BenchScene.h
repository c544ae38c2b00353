// The worst-case frame of the game, shared by the engine benchmarks: the
// background stretched over the whole area, 144 floor tiles, 98 machines,
// 980 ore items and 100 texts, all alpha blended.
#pragma once

#include "vostrel/Vostrel.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

struct VostrelApi {
#define VOSTREL_BENCH_SLOT(ret, name, params) ret(*name) params = nullptr;
    VOSTREL_FUNCTIONS(VOSTREL_BENCH_SLOT)
#undef VOSTREL_BENCH_SLOT
};

inline const VostrelApi &Api()
{
    static const VostrelApi api = [] {
        void *handle = dlopen(TRELLWICK_BUILD_DIR "/Data/Vostrel.qvd", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "cannot load the engine: %s\n", dlerror());
            std::exit(1);
        }
        VostrelApi table;
#define VOSTREL_BENCH_RESOLVE(ret, name, params)                                                  \
    table.name = reinterpret_cast<ret(*) params>(dlsym(handle, #name));
        VOSTREL_FUNCTIONS(VOSTREL_BENCH_RESOLVE)
#undef VOSTREL_BENCH_RESOLVE
        return table;
    }();
    return api;
}

inline std::u16string U16(const std::string &ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

inline VostrelStr Str(const std::u16string &text)
{
    return VostrelStr{reinterpret_cast<const uint16_t *>(text.data()),
                      static_cast<int64_t>(text.size())};
}

// Texture files the scene draws, written into Data/ for the run.
struct SceneFiles {
    enum { background, tile, machine, ore, count };
    std::string names[count];

    SceneFiles()
    {
        const std::string prefix = "bench_" + std::to_string(getpid()) + "_";
        const int sizes[count] = {1024, 100, 90, 60};
        const char *stems[count] = {"background", "tile", "machine", "ore"};
        for (int i = 0; i < count; ++i) {
            names[i] = prefix + stems[i] + ".qvtex";
            SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, sizes[i], sizes[i], 32,
                                                            SDL_PIXELFORMAT_RGBA32);
            Paint(s, i);
            IMG_SavePNG(s, Path(i).c_str());
            SDL_FreeSurface(s);
        }
    }
    ~SceneFiles()
    {
        for (int i = 0; i < count; ++i) {
            std::remove(Path(i).c_str());
        }
    }
    SceneFiles(const SceneFiles &) = delete;
    SceneFiles &operator=(const SceneFiles &) = delete;

    std::string Path(int i) const { return TRELLWICK_BUILD_DIR "/Data/" + names[i]; }

private:
    // A gradient with a soft round edge, so blending has real work to do.
    static void Paint(SDL_Surface *s, int kind)
    {
        for (int y = 0; y < s->h; ++y) {
            auto *row = static_cast<Uint8 *>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                const double dx = (x + 0.5) / s->w - 0.5;
                const double dy = (y + 0.5) / s->h - 0.5;
                const double edge = std::clamp((0.5 - std::sqrt(dx * dx + dy * dy)) * 20.0, 0.0, 1.0);
                row[x * 4 + 0] = static_cast<Uint8>(40 + kind * 50 + x * 100 / s->w);
                row[x * 4 + 1] = static_cast<Uint8>(60 + y * 120 / s->h);
                row[x * 4 + 2] = static_cast<Uint8>(200 - kind * 40);
                row[x * 4 + 3] = static_cast<Uint8>(kind < 2 ? 255 : 255 * edge);
            }
        }
    }
};

struct SceneDraw {
    int tex; // SceneFiles index, or SceneFiles::count + k for text k
    double srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH;
    bool turned;
    double pivotX, pivotY, angle;
    double r, g, b, a;
};

constexpr int sceneTexts = 100;

// The draw list, back to front; text sizes come from `textSize(k)`.
template <class TextSize>
std::vector<SceneDraw> MakeScene(TextSize textSize)
{
    std::vector<SceneDraw> draws;
    draws.push_back({SceneFiles::background, 0, 0, 1024, 1024, 0, 0, 1600, 900, false, 0, 0, 0,
                     1, 1, 1, 1});
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 16; ++col) {
            draws.push_back({SceneFiles::tile, 0, 0, 100, 100, col * 100.0, row * 100.0, 100, 100,
                             false, 0, 0, 0, 1, 1, 1, 1});
        }
    }
    for (int i = 0; i < 98; ++i) {
        const double x = 105 + (i % 14) * 100.0;
        const double y = 105 + (i / 14) * 100.0;
        draws.push_back({SceneFiles::machine, 0, 0, 90, 90, x, y, 90, 90, true, 45, 45,
                         (i % 4) * std::numbers::pi / 2, 1, 1, 1, 1});
    }
    for (int i = 0; i < 980; ++i) {
        const double x = 100 + std::fmod(i * 37.0, 1400.0);
        const double y = 100 + std::fmod(i * 53.0, 700.0);
        draws.push_back({SceneFiles::ore, 0, 0, 60, 60, x, y, 60, 60, true, 30, 30, i * 0.01,
                         1, 1, 1, 0.9});
    }
    for (int k = 0; k < sceneTexts; ++k) {
        const auto [w, h] = textSize(k);
        draws.push_back({SceneFiles::count + k, 0, 0, w, h, 20 + (k % 7) * 220.0,
                         10 + (k / 7) * 60.0, w, h, false, 0, 0, 0, 1, 1, 0.5, 1});
    }
    return draws;
}

// "Ｍ" and five full-width digits: about 200 by 40 at size 32 with the outline.
inline std::u16string SceneText(int k)
{
    std::u16string text = u"Ｍ";
    for (int d = 0; d < 5; ++d) {
        text += static_cast<char16_t>(u'０' + (k + d) % 10);
    }
    return text;
}

inline double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

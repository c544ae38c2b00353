// The worst-case frame of the game: the background stretched over the whole
// area, 144 floor tiles, 98 machines, 980 ore items and 100 outlined texts,
// all alpha blended. The background and the tiles are the same every frame;
// the machines animate, the ore moves and the texts blink, as in a running
// game. Shared by the engine benchmarks and the test that compares the
// engine's picture with a plain SDL draw loop's.
//
// PlainLoop is that plain loop: the same draw list issued with raw SDL2
// calls, with the same textures, text pixels, renderer, window size and
// hints as the engine uses.
#pragma once

#include "vostrel/Vostrel.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace worstframe {

// The parts of the frame, back to front.
enum class Layer { background, tiles, machines, ore, texts, all };
inline constexpr const char *layerNames[] = {"background", "tiles", "machines",
                                             "ore",        "texts", "all"};

// The two scenes: a synthetic one whose textures are drawn at their own
// size, and the game's own busiest frame with the real sheets of the Data
// folder, cut in 256-pixel cells and drawn at 60 to 100 pixels.
enum class Scene { synthetic, game };
inline constexpr const char *sceneNames[] = {"synthetic", "game"};

// The game's sheets the game scene draws, in this order.
enum GameSheet { background, tile, conveyor, miner, sorter, droneport, ore, drone, gameSheets };
inline constexpr const char *gameSheetNames[gameSheets] = {
    "background.png.qvtex", "tile.qvtex",      "conveyor.qvtex", "miner.qvtex",
    "sorter.qvtex",         "droneport.qvtex", "ore.qvtex",      "drone.qvtex"};

// Texture files a scene draws: for the synthetic scene written into
// `dataDir` for the run, for the game scene the Data folder's own.
struct SceneFiles {
    enum { background, tile, machine, ore, count };
    std::string dataDir;
    std::vector<std::string> names;
    bool written = false;

    SceneFiles(std::string dir, Scene scene = Scene::synthetic) : dataDir(std::move(dir))
    {
        if (scene == Scene::game) {
            names.assign(std::begin(gameSheetNames), std::end(gameSheetNames));
            return;
        }
        written = true;
        const std::string prefix = "worstframe_" + std::to_string(getpid()) + "_";
        // The machine file holds two animation cells side by side.
        const int widths[count] = {1024, 100, 180, 60};
        const int heights[count] = {1024, 100, 90, 60};
        const char *stems[count] = {"background", "tile", "machine", "ore"};
        for (int i = 0; i < count; ++i) {
            names.push_back(prefix + stems[i] + ".qvtex");
            SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, widths[i], heights[i], 32,
                                                            SDL_PIXELFORMAT_RGBA32);
            Paint(s, i);
            IMG_SavePNG(s, Path(i).c_str());
            SDL_FreeSurface(s);
        }
    }
    ~SceneFiles()
    {
        for (int i = 0; written && i < Count(); ++i) {
            std::remove(Path(i).c_str());
        }
    }
    SceneFiles(const SceneFiles &) = delete;
    SceneFiles &operator=(const SceneFiles &) = delete;

    int Count() const { return static_cast<int>(names.size()); }
    std::string Path(int i) const { return dataDir + "/" + names[i]; }

private:
    // A gradient; the machine and ore pictures have a soft round edge per
    // cell, so blending has real work to do. Background and tiles are opaque.
    static void Paint(SDL_Surface *s, int kind)
    {
        const int cell = s->h;
        for (int y = 0; y < s->h; ++y) {
            auto *row = static_cast<Uint8 *>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                const int cx = x % cell;
                const double dx = (cx + 0.5) / cell - 0.5;
                const double dy = (y + 0.5) / cell - 0.5;
                const double edge =
                    std::clamp((0.5 - std::sqrt(dx * dx + dy * dy)) * 20.0, 0.0, 1.0);
                row[x * 4 + 0] =
                    static_cast<Uint8>(40 + kind * 50 + cx * 100 / cell + (x / cell) * 30);
                row[x * 4 + 1] = static_cast<Uint8>(60 + y * 120 / s->h);
                row[x * 4 + 2] = static_cast<Uint8>(200 - kind * 40);
                row[x * 4 + 3] = static_cast<Uint8>(kind < 2 ? 255 : 255 * edge);
            }
        }
    }
};

struct SceneDraw {
    Layer layer;
    int tex; // SceneFiles index, or TextBase(scene) + k for text k
    double srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH;
    bool turned;
    double pivotX, pivotY, angle;
    double r, g, b, a;
};

inline constexpr int sceneTexts = 100;
inline constexpr int textSize = 32;
inline constexpr int textOption = 2; // bold with the dark outline

// Where a scene's texts start among its textures: after its files.
inline int TextBase(Scene scene)
{
    return scene == Scene::game ? static_cast<int>(gameSheets)
                                : static_cast<int>(SceneFiles::count);
}

// The texts of both scenes: rows of HUD-like numbers over the board.
template <class Add, class TextSize>
void AddTexts(Scene scene, int frame, const Add &add, TextSize sizeOf)
{
    for (int k = 0; k < sceneTexts; ++k) {
        const auto [w, h] = sizeOf(k);
        add({Layer::texts, TextBase(scene) + k, 0, 0, w, h, 20 + (k % 7) * 220.0,
             10 + (k / 7) * 60.0, w, h, false, 0, 0, 0, 1, 1, (frame + k) % 2 ? 0.5 : 0.4, 1});
    }
}

// The synthetic scene: textures drawn at their own size, machines turned,
// ore turned and translucent.
template <class Add> void AddSynthetic(int frame, const Add &add)
{
    add({Layer::background, SceneFiles::background, 0, 0, 1024, 1024, 0, 0, 1600, 900, false, 0, 0,
         0, 1, 1, 1, 1});
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 16; ++col) {
            add({Layer::tiles, SceneFiles::tile, 0, 0, 100, 100, col * 100.0, row * 100.0, 100, 100,
                 false, 0, 0, 0, 1, 1, 1, 1});
        }
    }
    for (int i = 0; i < 98; ++i) {
        const double x = 105 + (i % 14) * 100.0;
        const double y = 105 + (i / 14) * 100.0;
        add({Layer::machines, SceneFiles::machine, ((i + frame) % 2) * 90.0, 0, 90, 90, x, y, 90,
             90, true, 45, 45, (i % 4) * std::numbers::pi / 2, 1, 1, 1, 1});
    }
    for (int i = 0; i < 980; ++i) {
        const double x = 100 + std::fmod(i * 37.0 + frame * 1.5, 1400.0);
        const double y = 100 + std::fmod(i * 53.0 + frame * 0.5, 700.0);
        add({Layer::ore, SceneFiles::ore, 0, 0, 60, 60, x, y, 60, 60, true, 30, 30,
             i * 0.01 + frame * 0.05, 1, 1, 1, 0.9});
    }
}

// The game's full board as the game draws it: every sprite through its
// animation, turned by 0 about its centre; the background stretched.
template <class Add> void AddGame(int frame, const Add &add)
{
    constexpr double cell = 256.0;
    const auto sprite = [&](Layer layer, int sheet, double srcX, double srcY, double srcSize,
                            double centreX, double centreY, double half) {
        add({layer, sheet, srcX, srcY, srcSize, srcSize, centreX - half, centreY - half, half * 2,
             half * 2, true, half, half, 0.0, 1, 1, 1, 1});
    };
    add({Layer::background, background, 0, 0, 1024, 1024, 0, 0, 1600, 900, false, 0, 0, 0, 1, 1, 1,
         1});
    // 16 by 9 floor tiles of 100 pixels from the 3 by 3 tile sheet.
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 16; ++col) {
            const int kind = (col * 7 + row * 3) % 9;
            sprite(Layer::tiles, tile, (kind % 3) * cell, (kind / 3) * cell, cell, col * 100 + 50.0,
                   row * 100 + 50.0, 50);
        }
    }
    // 98 machines of 90 pixels on the inner 14 by 7 tiles: conveyors (32-pixel
    // cells), miners, sorters and drone ports (256-pixel cells).
    const auto centreX = [](int i) { return 150.0 + (i % 14) * 100; };
    const auto centreY = [](int i) { return 150.0 + (i / 14) * 100; };
    const auto kindOf = [](int i) {
        return (i * 5) % 7;
    }; // 0-2 conveyor, 3-4 miner, 5 sorter, 6 port
    for (int i = 0; i < 98; ++i) {
        const int kind = kindOf(i);
        if (kind <= 2) {
            add({Layer::machines, conveyor, 0, (i % 4) * 32.0, 32, 32, centreX(i) - 45,
                 centreY(i) - 45, 90, 90, true, 45, 45, 0.0, 1, 1, 1, 1});
        } else if (kind <= 4) {
            sprite(Layer::machines, miner, 0, (i % 4) * cell, cell, centreX(i), centreY(i), 45);
        } else if (kind == 5) {
            sprite(Layer::machines, sorter, 0, 0, cell, centreX(i), centreY(i), 45);
        } else {
            sprite(Layer::machines, droneport, 0, (i % 4) * cell, cell, centreX(i), centreY(i), 45);
        }
    }
    // 980 ore items of 60 pixels: half wait in queues on tile centres, half
    // move across or down the conveyors by 100/60 pixels a frame, added up
    // step by step and rounded toward zero as the game does, so they lie
    // between whole pixels.
    const int rounding = std::fegetround();
    std::fesetround(FE_TOWARDZERO);
    for (int i = 0; i < 980; ++i) {
        double step = 0.0;
        for (int k = i % 2 ? (i * 7 + frame) % 60 : 0; k > 0; --k) {
            step += 100.0 / 60.0;
        }
        const double x = 150.0 + (i % 14) * 100 + (i % 4 == 1 ? step : 0.0);
        const double y = 150.0 + ((i / 14) % 7) * 100 + (i % 4 == 3 ? step : 0.0);
        const int kind = i % 8;
        sprite(Layer::ore, ore, (kind / 4) * cell, (kind % 4) * cell, cell, x, y, 30);
    }
    std::fesetround(rounding);
    // The tops of miners and sorters, then each drone port's store, drone
    // and pad.
    for (int i = 0; i < 98; ++i) {
        const int kind = kindOf(i);
        if (kind == 3 || kind == 4) {
            sprite(Layer::machines, miner, cell, (i % 4) * cell, cell, centreX(i), centreY(i), 45);
        } else if (kind == 5) {
            sprite(Layer::machines, sorter, cell, 0, cell, centreX(i), centreY(i), 45);
        }
    }
    for (int i = 0; i < 98; ++i) {
        if (kindOf(i) == 6) {
            sprite(Layer::ore, ore, 0, (i % 4) * cell, cell, centreX(i), centreY(i), 27);
            sprite(Layer::machines, drone, ((frame / 8) % 2) * cell, 0, cell, centreX(i),
                   centreY(i) - 20, 45);
            sprite(Layer::machines, drone, cell, cell, cell, centreX(i), centreY(i), 45);
        }
    }
}

// The draw list of frame `frame` of `scene`, back to front, only `layer`
// unless all; text sizes come from `sizeOf(k)`.
template <class TextSize>
std::vector<SceneDraw> MakeScene(Scene scene, int frame, Layer layer, TextSize sizeOf)
{
    std::vector<SceneDraw> draws;
    const auto add = [&](const SceneDraw &d) {
        if (layer == Layer::all || layer == d.layer) {
            draws.push_back(d);
        }
    };
    if (scene == Scene::game) {
        AddGame(frame, add);
    } else {
        AddSynthetic(frame, add);
    }
    AddTexts(scene, frame, add, sizeOf);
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

// The scene's textures loaded through the engine `api`: the files in
// SceneFiles order, then the texts.
template <class Api>
std::vector<VostrelTex *> LoadThroughEngine(const Api &api, const SceneFiles &files)
{
    const auto str = [](const std::u16string &text) {
        return VostrelStr{reinterpret_cast<const uint16_t *>(text.data()),
                          static_cast<int64_t>(text.size())};
    };
    std::vector<VostrelTex *> textures;
    for (const std::string &name : files.names) {
        textures.push_back(api.LoadTex(str(std::u16string(name.begin(), name.end()))));
    }
    VostrelFont *font = api.LoadFont(str(u"tandrisk.ttf"));
    for (int k = 0; k < sceneTexts; ++k) {
        textures.push_back(api.MakeFontTex(font, textSize, str(SceneText(k)), textOption));
    }
    font->object.release(&font->object);
    return textures;
}

// Issues `draws` through the engine `api`; the frame pass is the caller's.
template <class Api>
void DrawThroughEngine(const Api &api, const std::vector<VostrelTex *> &textures,
                       const std::vector<SceneDraw> &draws)
{
    for (const SceneDraw &d : draws) {
        if (d.turned) {
            api.DrawTexRot(textures[d.tex], d.srcX, d.srcY, d.srcW, d.srcH, d.dstX, d.dstY, d.dstW,
                           d.dstH, d.pivotX, d.pivotY, d.angle, d.r, d.g, d.b, d.a);
        } else {
            api.DrawTex(textures[d.tex], d.srcX, d.srcY, d.srcW, d.srcH, d.dstX, d.dstY, d.dstW,
                        d.dstH, d.r, d.g, d.b, d.a);
        }
    }
}

// The engine's factor to byte: rounded, clamped to 0..255.
inline Uint8 ColourByte(double factor)
{
    return static_cast<Uint8>(std::lround(std::clamp(factor, 0.0, 1.0) * 255.0));
}

// The largest 16:9 window that fits the usable screen, never above 1:1, as
// the engine opens it.
inline SDL_Point WindowSize()
{
    SDL_Rect usable{0, 0, 1600, 900};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return {1600, 900};
    }
    const double scale = std::min({1.0, usable.w * 0.9 / 1600, usable.h * 0.9 / 900});
    return {std::max(160, static_cast<int>(1600 * scale)),
            std::max(90, static_cast<int>(900 * scale))};
}

// The hints the engine sets before it makes its renderer.
inline void SetRendererHints()
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
}

// The scene drawn with plain SDL2 calls into its own window: clear the
// 1600x900 drawing area, draw the list, copy it letterboxed into the window.
class PlainLoop {
public:
    PlainLoop(const SceneFiles &files, const std::string &fontPath)
    {
        const SDL_Point size = WindowSize();
        window =
            SDL_CreateWindow("plain SDL loop", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        SetRendererHints();
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   1600, 900);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
        for (int i = 0; i < files.Count(); ++i) {
            SDL_Surface *loaded = IMG_Load(files.Path(i).c_str());
            SDL_Surface *s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            Keep(s);
        }
        textBase = files.Count();
        TTF_Init();
        TTF_Font *font = TTF_OpenFont(fontPath.c_str(), textSize);
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        for (int k = 0; k < sceneTexts; ++k) {
            Keep(OutlinedText(font, SceneText(k)));
        }
        TTF_CloseFont(font);
        SDL_SetRenderTarget(renderer, target);
    }
    ~PlainLoop()
    {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    PlainLoop(const PlainLoop &) = delete;
    PlainLoop &operator=(const PlainLoop &) = delete;

    std::pair<double, double> TextSize(int k) const
    {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(textures[textBase + k], nullptr, nullptr, &w, &h);
        return {w, h};
    }

    void Frame(const std::vector<SceneDraw> &draws)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const SceneDraw &d : draws) {
            SDL_Texture *t = textures[d.tex];
            SDL_SetTextureColorMod(t, ColourByte(d.r), ColourByte(d.g), ColourByte(d.b));
            SDL_SetTextureAlphaMod(t, ColourByte(d.a));
            const SDL_Rect src{static_cast<int>(d.srcX), static_cast<int>(d.srcY),
                               static_cast<int>(d.srcW), static_cast<int>(d.srcH)};
            const SDL_FRect dst{static_cast<float>(d.dstX), static_cast<float>(d.dstY),
                                static_cast<float>(d.dstW), static_cast<float>(d.dstH)};
            if (d.turned) {
                const SDL_FPoint pivot{static_cast<float>(d.pivotX), static_cast<float>(d.pivotY)};
                SDL_RenderCopyExF(renderer, t, &src, &dst, d.angle * 180.0 / std::numbers::pi,
                                  &pivot, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(renderer, t, &src, &dst);
            }
        }
    }

    // Shows the drawing area in the window and draws to the area again.
    void Present()
    {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        const float scale = std::min(w / 1600.0f, h / 900.0f);
        const SDL_FRect box{(w - 1600 * scale) / 2, (h - 900 * scale) / 2, 1600 * scale,
                            900 * scale};
        SDL_RenderCopyF(renderer, target, nullptr, &box);
        SDL_RenderPresent(renderer);
        SDL_SetRenderTarget(renderer, target);
    }

    // The drawing area as a 1600x900 RGBA picture, opaque as the window shows
    // it; the caller frees it.
    SDL_Surface *ReadArea()
    {
        SDL_Surface *picture =
            SDL_CreateRGBSurfaceWithFormat(0, 1600, 900, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels,
                             picture->pitch);
        for (int y = 0; y < picture->h; ++y) {
            auto *row =
                static_cast<Uint8 *>(picture->pixels) + static_cast<ptrdiff_t>(y) * picture->pitch;
            for (int x = 0; x < picture->w; ++x) {
                row[x * 4 + 3] = 255;
            }
        }
        return picture;
    }

    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *target = nullptr;

private:
    void Keep(SDL_Surface *s)
    {
        SDL_Texture *t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        // The engine's defaults: alpha blending, linear filtering.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures.push_back(t);
    }

    // White bold glyphs with a dark rim size/16 pixels wide, as the engine's
    // outlined text.
    static SDL_Surface *OutlinedText(TTF_Font *font, const std::u16string &text)
    {
        std::vector<Uint16> units(text.begin(), text.end());
        units.push_back(0);
        const int outline = std::max(1, textSize / 16);
        TTF_SetFontOutline(font, outline);
        SDL_Surface *rim =
            TTF_RenderUNICODE_Blended(font, units.data(), SDL_Color{16, 16, 16, 255});
        TTF_SetFontOutline(font, 0);
        SDL_Surface *fill =
            TTF_RenderUNICODE_Blended(font, units.data(), SDL_Color{255, 255, 255, 255});
        SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
        SDL_Rect place{outline, outline, fill->w, fill->h};
        SDL_BlitSurface(fill, nullptr, rim, &place);
        SDL_FreeSurface(fill);
        return rim;
    }

    std::vector<SDL_Texture *> textures;
    int textBase = 0;
};

} // namespace worstframe

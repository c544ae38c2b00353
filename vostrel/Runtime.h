// The engine's own state and the helpers its parts share. One Runtime lives
// for the whole process; the game sees none of this, only the functions of
// Vostrel.h.
#pragma once

#include "DrawList.h"
#include "Input.h"
#include "Trace.h"
#include "Vostrel.h"
#include "WindowWatch.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace vostrel {

inline constexpr int areaWidth = 1600;
inline constexpr int areaHeight = 900;

// Test hooks, read from the environment by Init.
struct Hooks {
    bool unpaced = false;                     // VOSTREL_UNPACED
    bool nodraw = false;                      // VOSTREL_NODRAW
    bool debugLog = false;                    // VOSTREL_DEBUG_LOG
    int64_t frameLimit = 0;                   // VOSTREL_FRAMES, 0 for none
    std::string inputFile;                    // VOSTREL_INPUT
    std::string traceFile;                    // VOSTREL_TRACE
    std::map<int64_t, std::string> captures;  // VOSTREL_CAPTURE: frame -> PNG path
    std::set<int64_t> rssFrames;              // VOSTREL_RSS: frames to trace resident memory at
};

// A texture as the engine holds it; the game sees only `header`.
struct Texture {
    VostrelTex header;
    SDL_Texture *texture = nullptr; // none for an empty text, without drawing, or after Free
    int64_t w = 0;
    int64_t h = 0;
    uint64_t serial = 0; // unique for the process, unlike the address
    bool opaque = false; // every pixel fully opaque
    SDL_ScaleMode filter = SDL_ScaleModeLinear; // as SetFilter was at load
    std::string traceName;
};

struct Font {
    VostrelFont header;
    TTF_Font *font = nullptr;         // none after Free
    std::vector<unsigned char> bytes; // SDL_ttf reads the face from here while it is open
    int64_t size = 0;                 // point size `font` is set to
    std::string traceName;
};

struct Runtime {
    using Clock = std::chrono::steady_clock;

    Hooks hooks;
    bool running = false; // between Init and Free
    SDL_Window *window = nullptr;
    WindowWatch windowWatch; // another program may destroy the window
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *target = nullptr; // the 1600x900 drawing area
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode filter = SDL_ScaleModeLinear;
    bool clipOn = false;
    SDL_Rect clip{};
    int64_t actCount = 0;
    int64_t textCount = 0;
    std::unordered_set<Texture *> textures;
    uint64_t textureSerial = 0;
    DrawList draws; // this frame's draws, made at Act
    std::unordered_set<Font *> fonts;
    Trace trace;
    Input input;

    Clock::time_point startTime = Clock::now();
    Clock::time_point scheduleStart = startTime; // frame `scheduleFrame` is due then
    int64_t scheduleFrame = 0;
    Clock::time_point fpsStart = startTime;
    int64_t fpsCount = 0;
    int64_t fps = 0;
};

Runtime &State();

// One line on stderr, led by "Vostrel: ", then the process ends with code 1.
[[noreturn]] void Fail(const std::string &message);
// The clear error for a texture, font or icon file the engine cannot use.
[[noreturn]] void FailFile(const char *call, const std::string &name, const std::string &reason);
// Shuts the engine down and ends the process with `code`.
[[noreturn]] void EndProcess(int code);
// Closes the window and SDL; objects the game still holds stay valid to
// release. Safe to call twice.
void ShutDown();

std::string ToUtf8(VostrelStr text);
// The bytes of a bare-named file in the Data folder that holds the engine;
// a bad name or a file that cannot be read ends the process.
std::vector<unsigned char> ReadDataFile(const char *call, const std::string &name);
// A PNG picture from the Data folder as a 32-bit RGBA surface (the caller
// frees it); anything else ends the process.
SDL_Surface *LoadPicture(const char *call, const std::string &name);

// Draws to the drawing area from here on, with the game's clip.
void SelectTarget();

// A new texture object of w by h pixels, refCount 1, holding `pixels` (may be
// null for an empty text; not kept). Without drawing only the size is kept.
Texture *NewTexture(const char *call, SDL_Surface *pixels, int64_t w, int64_t h,
                    std::string traceName);

} // namespace vostrel

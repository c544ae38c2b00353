// The engine's own state and the helpers its parts share. One Runtime lives
// for the whole process; the game sees none of this, only the functions of
// Vostrel.h.
#pragma once

#include "Buffer.h"
#include "DrawList.h"
#include "FrameTimes.h"
#include "GlyphCheck.h"
#include "Input.h"
#include "Picture.h"
#include "ReadAhead.h"
#include "StateWarmUp.h"
#include "Trace.h"
#include "Vostrel.h"
#include "WindowWatch.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vostrel {

inline constexpr int areaWidth = VOSTREL_AREA_WIDTH;
inline constexpr int areaHeight = VOSTREL_AREA_HEIGHT;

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
    std::string timesFile;                    // VOSTREL_TIMES
};

// A picture file as the renderer holds it: made a texture once, and shared
// by every texture object loaded from the file while one of them lives.
// The texture goes when the last of them is released.
struct SharedPicture {
    SharedPicture() = default;
    SharedPicture(const SharedPicture &) = delete;
    SharedPicture &operator=(const SharedPicture &) = delete;
    ~SharedPicture();

    std::string name;
    SDL_Texture *texture = nullptr; // none without drawing, or after Free
    int64_t w = 0;
    int64_t h = 0;
    bool opaque = false;
};

// A font file opened once, shared by every font object loaded from it and
// every text made from it while one of them lives, and closed with the last
// of them. Each text sets the size and style it needs.
struct SharedFont {
    SharedFont() = default;
    SharedFont(const SharedFont &) = delete;
    SharedFont &operator=(const SharedFont &) = delete;
    ~SharedFont();

    std::string name;
    TTF_Font *font = nullptr;    // none after Free
    Buffer<unsigned char> bytes; // SDL_ttf reads the face from here while it is open
    GlyphCheck glyphs;           // judges `bytes`' glyphs before they are drawn
    int64_t size = 0;            // point size `font` is set to
};

// A texture as the engine holds it; the game sees only `header`.
struct Texture {
    VostrelTex header;
    SDL_Texture *texture = nullptr; // none for an empty text, without drawing, or after Free
    std::shared_ptr<SharedPicture> picture; // a loaded file's, shared with its other textures
    std::shared_ptr<SharedFont> font; // a text's: its font stays open while it lives
    int64_t w = 0;
    int64_t h = 0;
    uint64_t serial = 0; // unique for the process, unlike the address
    bool opaque = false; // every pixel fully opaque
    SDL_ScaleMode filter = SDL_ScaleModeLinear; // as SetFilter was at load
    // When set, `texture` holds only the part `held` of the w by h picture
    // (none when empty), and every pixel outside it is the fully transparent
    // colour `outside`: a text is kept no larger than its glyphs.
    bool trimmed = false;
    SDL_Rect held{};
    SDL_Color outside{};
    std::string traceName;
};

// A 1x1 texture of one colour, to draw the part of a trimmed texture that
// it does not hold where that part shows (blending modes "none" and "mod").
struct SolidTexture {
    SDL_Texture *texture = nullptr;
    uint64_t serial = 0;
};

// A picture made a texture while frames waited, before the game asked, and
// the file as it was read.
struct MadeAhead {
    std::shared_ptr<SharedPicture> picture;
    FileStamp stamp;
};

// What reading ahead left unasked once the game is in its main scene.
enum class Leftovers { kept, dropping, dropped };

struct Font {
    VostrelFont header;
    std::shared_ptr<SharedFont> file;
    std::string traceName;
};

struct Runtime {
    using Clock = std::chrono::steady_clock;

    Hooks hooks;
    bool running = false; // between Init and Free
    SDL_Window *window = nullptr;
    WindowWatch windowWatch; // another program may destroy the window
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *target = nullptr; // the drawing area
    void (*finishGl)() = nullptr;  // glFinish, on an OpenGL renderer
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode filter = SDL_ScaleModeLinear;
    bool clipOn = false;
    SDL_Rect clip{};
    int64_t actCount = 0;
    int64_t textCount = 0;
    std::unordered_set<Texture *> textures;
    uint64_t textureSerial = 0;
    DrawList draws; // this frame's draws, made at Act
    std::unordered_set<Font *> fonts; // font objects the game holds
    // The files loaded and still held, by name.
    std::unordered_map<std::string, std::weak_ptr<SharedPicture>> pictures;
    std::unordered_map<std::string, std::weak_ptr<SharedFont>> fontFiles;
    // Pictures made textures while frames waited, before the game asked.
    std::unordered_map<std::string, MadeAhead> madeAhead;
    // Those left unasked when reading ahead was dropped, destroyed a few at
    // a time while frames wait.
    std::unordered_map<std::string, MadeAhead> madeAheadLeft;
    bool memoryFreed = false; // pixels were freed since the last trim
    // The game's loads (LoadTex, LoadFont), to tell when its start-up is over.
    int64_t loads = 0;
    int64_t loadsAtLastWait = 0;
    Clock::time_point lastLoad{};
    bool sceneSetUp = false;      // a frame set up a scene of many files
    Leftovers leftovers = Leftovers::kept;
    std::map<uint32_t, SolidTexture> solidTextures; // by colour, as RGBA bytes
    StateWarmUp warmUp;
    ReadAhead readAhead;
    Trace trace;
    FrameTimes times;
    Input input;

    Clock::time_point startTime = Clock::now();
    Clock::time_point scheduleStart = startTime; // frame `scheduleFrame` is due then
    int64_t scheduleFrame = 0;
    Clock::time_point fpsStart = startTime;
    int64_t fpsCount = 0;
    int64_t fps = 0;
};

Runtime &State();

// Takes `held` off `table`, where it is listed by name, when the caller
// holds the last reference to it.
template <typename Shared>
void ForgetIfLast(std::unordered_map<std::string, std::weak_ptr<Shared>> &table,
                  const std::shared_ptr<Shared> &held)
{
    if (held.use_count() != 1) {
        return;
    }
    if (const auto entry = table.find(held->name); entry != table.end() && entry->second.lock() == held) {
        table.erase(entry);
    }
}

// One line on stderr, led by "Vostrel: ", then the process ends with code 1.
[[noreturn]] void Fail(const std::string &message);
// The clear error for a texture, font or icon file the engine cannot use.
[[noreturn]] void FailFile(const char *call, const std::string &name, const std::string &reason);
// Shuts the engine down and ends the process with `code`.
[[noreturn]] void EndProcess(int code);
// Ends the process with `code` without shutting SDL down: for when the
// display cannot be used any more. The logs are written out.
[[noreturn]] void EndAtOnce(int code);
// Closes the window and SDL; objects the game still holds stay valid to
// release. Safe to call twice.
void ShutDown();

std::string ToUtf8(VostrelStr text);
// The folder of the engine library: the game's Data folder.
const std::string &DataFolder();
// A bare-named file of the Data folder made ready, from the read-ahead when
// it has the file as it still is; a bad name or a file that cannot be used
// ends the process. Short of memory, reading ahead is ended for good and
// the file read again before that.
DataFile LoadDataFile(const char *call, const std::string &name, DataKind kind);
// The Data folder's file `name` is still the one read as `stamp`: not
// replaced, rewritten or touched since.
bool StillAsRead(const std::string &name, const FileStamp &stamp);

// Uses the wait for the frame due at `due`: makes textures of pictures read
// ahead, as many as fit, and hands memory freed by loading back.
void UseFrameWait(Runtime::Clock::time_point due);

// Draws to the drawing area from here on, with the game's clip.
void SelectTarget();

// A new texture object of w by h pixels, refCount 1, holding `pixels` (null
// for an empty text, or for a loaded file's picture the caller attaches; not
// kept). Without drawing only the size is kept.
Texture *NewTexture(const char *call, SDL_Surface *pixels, int64_t w, int64_t h,
                    std::string traceName);

} // namespace vostrel

// Loads the real engine library for its tests and runs engine sessions in
// child processes: the engine is one per process and ends the process on
// errors and on its frame limit, so every session that calls Init gets a
// fresh process of its own.
#pragma once

#include "vostrel/Vostrel.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct VostrelApi {
#define VOSTREL_TEST_SLOT(ret, name, params) ret(*name) params = nullptr;
    VOSTREL_FUNCTIONS(VOSTREL_TEST_SLOT)
#undef VOSTREL_TEST_SLOT
};

// The library at <build>/Data/Vostrel.qvd, loaded once; every name resolved.
const VostrelApi &Api();
void *LibraryHandle();
std::string DataDir();

// Views a UTF-16 text as the engine's string type; `text` must outlive it.
VostrelStr Str(const std::u16string &text);
std::u16string U16(const std::string &utf8);
std::string TextOf(VostrelText *text); // UTF-8 copy; releases the object
void Release(VostrelTex *tex);

// Init with the game's start-up record; icon file empty for none.
int64_t StartEngine(const VostrelApi &api, const std::u16string &title = u"Engine test",
                    const std::u16string &iconFile = u"");

struct ChildResult {
    int exitCode = -1; // -1 when ended by a signal
    int signal = 0;
    std::string out; // the child's stdout
    std::string err; // the child's stderr
};
using Env = std::map<std::string, std::string>;
// Runs `body` in a child process with `env` added; its result is the exit code.
ChildResult RunChild(const Env &env, const std::function<int(const VostrelApi &)> &body);

// Texture files the tests draw with, written into Data/ for the run and
// removed afterwards (names unique to the test process).
struct TestFiles {
    // 64x64: red top-left, green top-right, blue bottom-right, white
    // bottom-left quarter, all opaque.
    std::string quad;
    std::string white; // 16x16 opaque white
    std::string corrupt; // bytes that are no PNG
    std::string truncated; // a PNG cut short
    std::string badFont; // bytes that are no font
};
const TestFiles &Files();

// A scratch directory for this test process (captures, traces, scripts).
std::string TempDir();
void WriteText(const std::string &path, const std::string &text);
std::string ReadText(const std::string &path);

// A capture or other PNG, read back as RGBA.
class Picture {
public:
    explicit Picture(const std::string &path);
    ~Picture();
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;
    bool Loaded() const { return surface != nullptr; }
    int Width() const;
    int Height() const;
    SDL_Color At(int x, int y) const;

private:
    SDL_Surface *surface = nullptr;
};

// True when every channel is within `tolerance` levels of (r, g, b).
bool Near(SDL_Color c, int r, int g, int b, int tolerance = 4);
std::string Describe(SDL_Color c);

// A point of a captured picture and the colour expected there.
struct Probe {
    const char *what;
    int x, y;
    int r, g, b;
};
// Expects each probe's colour (within Near's tolerance) in `picture`;
// failures name `context` and the probe.
void ExpectProbes(const Picture &picture, const std::vector<Probe> &probes,
                  const std::string &context = "");

// The video drivers captures are checked on: OpenGL (llvmpipe without a
// GPU) and, with no GL, the software fallback.
inline constexpr const char *captureDrivers[] = {"offscreen", "dummy"};

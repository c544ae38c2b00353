// Start-up, shutdown and the frame pass: the window, the drawing area, the
// test hooks and the 60 Hz schedule.
#include "FloatGuard.h"
#include "Random.h"
#include "Runtime.h"
#include "StderrCatcher.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace vostrel {

namespace {

constexpr const char *iconCall = "Init (window icon)";
constexpr auto framePeriod = std::chrono::nanoseconds(1'000'000'000) / 60;
constexpr int catchUpFrames = 15;

bool EnvFlag(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value && std::string_view(value) != "0";
}

std::string EnvText(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

int64_t ParseFrame(const char *hook, std::string_view text)
{
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0) {
        Fail(std::string(hook) + ": not a frame number: \"" + std::string(text) + "\"");
    }
    return value;
}

Hooks ReadHooks()
{
    Hooks hooks;
    hooks.unpaced = EnvFlag("VOSTREL_UNPACED");
    hooks.nodraw = EnvFlag("VOSTREL_NODRAW");
    hooks.debugLog = EnvFlag("VOSTREL_DEBUG_LOG");
    if (const std::string frames = EnvText("VOSTREL_FRAMES"); !frames.empty()) {
        hooks.frameLimit = ParseFrame("VOSTREL_FRAMES", frames);
        if (hooks.frameLimit < 1) {
            Fail("VOSTREL_FRAMES: the frame count starts at 1");
        }
    }
    hooks.inputFile = EnvText("VOSTREL_INPUT");
    hooks.traceFile = EnvText("VOSTREL_TRACE");
    hooks.timesFile = EnvText("VOSTREL_TIMES");
    // <frame>:<path>[,<frame>:<path>...]
    const std::string captures = EnvText("VOSTREL_CAPTURE");
    size_t start = 0;
    while (start < captures.size()) {
        size_t end = captures.find(',', start);
        if (end == std::string::npos) {
            end = captures.size();
        }
        const std::string item = captures.substr(start, end - start);
        const size_t colon = item.find(':');
        if (colon == std::string::npos || colon + 1 == item.size()) {
            Fail("VOSTREL_CAPTURE: expected <frame>:<path>, got \"" + item + "\"");
        }
        hooks.captures[ParseFrame("VOSTREL_CAPTURE", std::string_view(item).substr(0, colon))] =
            item.substr(colon + 1);
        start = end + 1;
    }
    // <frame>[,<frame>...]
    const std::string rss = EnvText("VOSTREL_RSS");
    for (size_t at = 0; at < rss.size();) {
        const size_t end = std::min(rss.find(',', at), rss.size());
        hooks.rssFrames.insert(ParseFrame("VOSTREL_RSS", std::string_view(rss).substr(at, end - at)));
        at = end + 1;
    }
    if (hooks.nodraw && !hooks.captures.empty()) {
        Fail("VOSTREL_CAPTURE needs drawing and cannot be used with VOSTREL_NODRAW");
    }
    return hooks;
}

// The largest 16:9 window that fits the usable screen, never above 1:1.
SDL_Point FirstWindowSize()
{
    SDL_Rect usable{0, 0, areaWidth, areaHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return {areaWidth, areaHeight};
    }
    // Leave room for the frame and title bar.
    const double scale = std::min({1.0, usable.w * 0.9 / areaWidth, usable.h * 0.9 / areaHeight});
    return {std::max(160, static_cast<int>(areaWidth * scale)),
            std::max(90, static_cast<int>(areaHeight * scale))};
}

SDL_Renderer *CreateRenderer(SDL_Window *window)
{
    // Our own pacing does the waiting; no vsync. A render driver chosen in the
    // environment (SDL_RENDER_DRIVER) wins over this hint.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer *renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    return renderer;
}

void ClearTarget()
{
    Runtime &rt = State();
    if (!rt.renderer) {
        return;
    }
    SDL_SetRenderDrawColor(rt.renderer, 0, 0, 0, 255);
    SDL_RenderClear(rt.renderer);
}

[[noreturn]] void FailNoDisplay()
{
    Fail("no display found: start the game in a desktop session (DISPLAY or WAYLAND_DISPLAY "
         "names the display), or set SDL_VIDEODRIVER (offscreen runs it without a window)");
}

// Starts SDL's video on the displays the environment names, X11 first as SDL
// itself prefers, and only on those. Left to itself SDL would try every
// driver: one for a display nobody named only adds its own complaints, and the
// windowless ones would run the game unseen for ever (tests and consoles ask
// for a driver by name in SDL_VIDEODRIVER instead). What the drivers print
// while they try is caught, so that a display that cannot be opened is one
// line naming it.
void StartVideoOnNamedDisplay()
{
    struct NamedDisplay {
        const char *variable;
        const char *driver;
    };
    std::string tried;
    for (const NamedDisplay display : {NamedDisplay{"DISPLAY", "x11"},
                                       NamedDisplay{"WAYLAND_DISPLAY", "wayland"}}) {
        const std::string name = EnvText(display.variable);
        if (name.empty()) {
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, display.driver);
        StderrCatcher catcher;
        const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (const std::string printed = catcher.Text(); started) {
            if (!printed.empty()) {
                std::fprintf(stderr, "%s\n", printed.c_str());
            }
            return;
        }
        tried += (tried.empty() ? "\"" : " nor \"") + name + "\" (" + display.variable + ")";
    }
    if (tried.empty()) {
        FailNoDisplay();
    }
    Fail("cannot open the display " + tried +
         ": check that the display server runs and lets this user in, or set "
         "SDL_VIDEODRIVER (offscreen runs it without a window)");
}

void StartSdl()
{
    if (EnvText("SDL_VIDEODRIVER").empty()) {
        StartVideoOnNamedDisplay();
    } else if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Fail(std::string("Init: SDL cannot start: ") + SDL_GetError());
    }
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Fail(std::string("Init: SDL cannot start: ") + SDL_GetError());
    }
}

void OpenWindow(const std::string &title, const std::string &iconFile)
{
    Runtime &rt = State();
    const SDL_Point size = FirstWindowSize();
    // Hidden until the renderer is made: an OpenGL one makes SDL open the
    // window anew, and the first would only flash up and go.
    rt.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 size.x, size.y,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                     SDL_WINDOW_HIDDEN);
    if (!rt.window) {
        Fail(std::string("Init: cannot open the window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(rt.window, 160, 90);
    if (!iconFile.empty()) {
        Picture picture = LoadDataFile(iconCall, iconFile, DataKind::picture).picture;
        SDL_Surface *icon = SDL_CreateRGBSurfaceWithFormatFrom(
            picture.pixels.data(), picture.w, picture.h, 32, picture.w * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetWindowIcon(rt.window, icon);
        SDL_FreeSurface(icon);
    }
    rt.renderer = CreateRenderer(rt.window);
    if (!rt.renderer) {
        Fail(std::string("Init: cannot create a renderer: ") + SDL_GetError());
    }
    // After the renderer: an OpenGL one makes SDL open the window anew.
    rt.windowWatch.Watch(rt.window);
    SDL_ShowWindow(rt.window);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(rt.renderer, &info) == 0) {
        if (info.name && std::string_view(info.name).substr(0, 6) == "opengl") {
            rt.finishGl = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        }
        if (info.max_texture_width > 0 && info.max_texture_height > 0) {
            rt.readAhead.SetLargestSide(std::min(info.max_texture_width, info.max_texture_height));
        }
    }
    rt.target = SDL_CreateTexture(rt.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  areaWidth, areaHeight);
    if (!rt.target) {
        Fail(std::string("Init: cannot create the drawing area: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(rt.target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(rt.target, SDL_ScaleModeLinear);
    SelectTarget();
    ClearTarget();
    rt.input.OpenFirstController();
}

// The drawing area as a PNG of its size, opaque as it shows in the window.
void Capture(const std::string &path)
{
    Runtime &rt = State();
    SDL_Surface *picture =
        SDL_CreateRGBSurfaceWithFormat(0, areaWidth, areaHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!picture) {
        Fail(std::string("VOSTREL_CAPTURE: ") + SDL_GetError());
    }
    if (SDL_RenderReadPixels(rt.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels,
                             picture->pitch) != 0) {
        Fail(std::string("VOSTREL_CAPTURE: cannot read the drawing area: ") + SDL_GetError());
    }
    for (int y = 0; y < areaHeight; ++y) {
        auto *row = static_cast<Uint8 *>(picture->pixels) + static_cast<ptrdiff_t>(y) * picture->pitch;
        for (int x = 0; x < areaWidth; ++x) {
            row[x * 4 + 3] = 255;
        }
    }
    std::FILE *out = OpenForWriting(path);
    SDL_RWops *stream = out ? SDL_RWFromFP(out, SDL_TRUE) : nullptr;
    if (!stream) {
        Fail("VOSTREL_CAPTURE: cannot write \"" + path + "\"");
    }
    if (IMG_SavePNG_RW(picture, stream, 1) != 0) {
        Fail("VOSTREL_CAPTURE: cannot write \"" + path + "\": " + IMG_GetError());
    }
    SDL_FreeSurface(picture);
}

// Draws what the game asked for so far into the drawing area.
void DrawPending()
{
    Runtime &rt = State();
    if (rt.renderer) {
        rt.draws.Flush(rt.renderer, rt.target);
    }
}

// Copies the drawing area into the window, letterboxed, and shows it.
void Present()
{
    Runtime &rt = State();
    if (!rt.renderer) {
        return;
    }
    SDL_SetRenderTarget(rt.renderer, nullptr);
    SDL_SetRenderDrawColor(rt.renderer, 0, 0, 0, 255);
    SDL_RenderClear(rt.renderer);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(rt.renderer, &w, &h);
    const float scale = std::min(static_cast<float>(w) / areaWidth, static_cast<float>(h) / areaHeight);
    const SDL_FRect box{(w - areaWidth * scale) / 2.0f, (h - areaHeight * scale) / 2.0f,
                        areaWidth * scale, areaHeight * scale};
    SDL_RenderCopyF(rt.renderer, rt.target, nullptr, &box);
    // Left to run behind, llvmpipe's swap stalls for 50 to 70 ms in the
    // frame after textures were made or destroyed (a scene change); finished
    // before every swap, each frame costs a millisecond or two more instead.
    if (rt.finishGl) {
        rt.finishGl();
    }
    SDL_RenderPresent(rt.renderer);
    SelectTarget();
}

void CountShownFrame()
{
    Runtime &rt = State();
    ++rt.fpsCount;
    const auto now = Runtime::Clock::now();
    if (now - rt.fpsStart >= std::chrono::seconds(1)) {
        rt.fps = rt.fpsCount;
        rt.fpsCount = 0;
        rt.fpsStart = now;
    }
}

// Resident memory of the process in KiB, from the kernel's page counts.
int64_t ResidentKiB()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm) {
        return -1;
    }
    long long total = 0;
    long long resident = -1;
    if (std::fscanf(statm, "%lld %lld", &total, &resident) != 2) {
        resident = -1;
    }
    std::fclose(statm);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Serves the window; closing it ends the process like a finished run.
void HandleEvents()
{
    Runtime &rt = State();
    if (!rt.window) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        rt.windowWatch.See(event);
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            EndProcess(0);
        }
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            rt.draws.Invalidate();
        }
        if (!rt.input.Scripted()) {
            rt.input.HandleEvent(event, rt.window);
        }
    }
    // A window another program destroyed ends the game as a closed one.
    if (rt.windowWatch.Gone()) {
        EndProcess(0);
    }
}

// Waits for the next slot of an absolute 60 Hz schedule. Passes that ran
// late by up to a quarter second (a scene change loading its pictures) are
// made up by the next passes going without a wait, so 60 passes still take a
// second; a longer stall (a stopped process, a dragged window) moves the
// schedule instead of hurrying to catch up.
void WaitForNextFrame()
{
    Runtime &rt = State();
    ++rt.scheduleFrame;
    const auto due = rt.scheduleStart + rt.scheduleFrame * framePeriod;
    UseFrameWait(due);
    const auto now = Runtime::Clock::now();
    if (now < due) {
        std::this_thread::sleep_until(due);
    } else if (now - due > catchUpFrames * framePeriod) {
        rt.scheduleStart = now;
        rt.scheduleFrame = 0;
    }
}

} // namespace

void SelectTarget()
{
    Runtime &rt = State();
    if (!rt.renderer) {
        return;
    }
    SDL_SetRenderTarget(rt.renderer, rt.target);
    SDL_RenderSetClipRect(rt.renderer, rt.clipOn ? &rt.clip : nullptr);
}

namespace {

// In the sanitized build the leak check runs at shut-down rather than at
// exit: closing the window unloads the GL driver, and what the driver's own
// globals still held would then show as leaks from unknown code. Runs once
// per process.
void CheckLeaksWhileDriversAreLoaded()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

} // namespace

void ShutDown()
{
    Runtime &rt = State();
    if (!rt.running) {
        return;
    }
    rt.running = false;
    // The player sees the game end at once, whatever a worker has in hand.
    // (SDL waits for a window it hides to be unmapped: not for one gone.)
    if (rt.window && !rt.windowWatch.Gone()) {
        SDL_HideWindow(rt.window);
    }
    // The workers are joined before the leak check stops every thread: a
    // worker ending its thread just then can leave the check waiting for ever.
    rt.readAhead.Stop();
    CheckLeaksWhileDriversAreLoaded();
    // The renderer takes its textures with it; the objects stay for the game
    // to release.
    for (Texture *texture : rt.textures) {
        texture->texture = nullptr;
    }
    for (const auto &[name, held] : rt.pictures) {
        if (const std::shared_ptr<SharedPicture> picture = held.lock()) {
            picture->texture = nullptr;
        }
    }
    rt.pictures.clear();
    for (auto *made : {&rt.madeAhead, &rt.madeAheadLeft}) {
        for (const auto &[name, ahead] : *made) {
            ahead.picture->texture = nullptr;
        }
        made->clear();
    }
    rt.solidTextures.clear();
    rt.warmUp.Forget();
    for (const auto &[name, held] : rt.fontFiles) {
        if (const std::shared_ptr<SharedFont> file = held.lock(); file && file->font) {
            TTF_CloseFont(file->font);
            file->font = nullptr;
        }
    }
    rt.fontFiles.clear();
    rt.input.Reset();
    rt.draws.Forget();
    if (rt.renderer) {
        SDL_DestroyRenderer(rt.renderer);
    }
    if (rt.window) {
        SDL_DestroyWindow(rt.window);
        rt.windowWatch.Settle();
    }
    rt.renderer = nullptr;
    rt.finishGl = nullptr;
    rt.window = nullptr;
    rt.target = nullptr;
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

} // namespace vostrel

using namespace vostrel;

extern "C" {

int64_t Init(const VostrelStartup *record)
{
    Runtime &rt = State();
    if (!record) {
        Fail("Init: no start-up record");
    }
    if (record->runtimeVersion != VOSTREL_RUNTIME_VERSION) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "Init: the game was built for runtime version 0x%016llx, this engine is "
                      "0x%016llx",
                      static_cast<unsigned long long>(record->runtimeVersion),
                      static_cast<unsigned long long>(VOSTREL_RUNTIME_VERSION));
        Fail(message);
    }
    if (record->flag != 1) {
        Fail("Init: the start-up flag must be 1");
    }
    FloatGuard guard;
    if (rt.running) {
        return 1;
    }
    const int64_t initStart = FrameTimes::Now();
    rt.hooks = ReadHooks();
    if (!rt.hooks.traceFile.empty() && !rt.trace.Open(rt.hooks.traceFile)) {
        Fail("VOSTREL_TRACE: cannot write \"" + rt.hooks.traceFile + "\"");
    }
    if (!rt.hooks.timesFile.empty() && !rt.times.Open(rt.hooks.timesFile)) {
        Fail("VOSTREL_TIMES: cannot write \"" + rt.hooks.timesFile + "\"");
    }
    if (!rt.hooks.inputFile.empty()) {
        rt.input.LoadScript(rt.hooks.inputFile);
    }
    SeedFromEnvironment();

    const std::string title = record->title ? ToUtf8(*record->title) : std::string();
    std::string line = "Init";
    AppendQuoted(line, title);
    rt.trace.Write(line);

    const std::string iconFile =
        record->icon ? ToUtf8(record->icon->file) : std::string();
    if (TTF_Init() != 0) {
        Fail(std::string("Init: SDL_ttf cannot start: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    // SDL's video first: starting it may fork (D-Bus launching a session
    // bus), and a child forked while a worker holds an allocator lock waits
    // on it for ever, and its parent with it. The window, its renderer and
    // the icon come after, while the workers read.
    if (!rt.hooks.nodraw) {
        StartSdl();
    }
    rt.readAhead.Start(DataFolder(), ReadAhead::WorkerCount());
    // However the process ends, the workers finish the file in hand first.
    static const bool stopsAtExit = std::atexit([] { State().readAhead.Stop(); }) == 0;
    (void)stopsAtExit;
    rt.running = true;
    rt.actCount = 0;
    rt.textCount = 0;
    rt.sceneSetUp = false;
    rt.leftovers = Leftovers::kept;
    if (rt.hooks.nodraw) {
        if (!iconFile.empty()) {
            LoadDataFile(iconCall, iconFile, DataKind::picture);
        }
    } else {
        OpenWindow(title, iconFile);
    }
    rt.startTime = Runtime::Clock::now();
    rt.scheduleStart = rt.startTime;
    rt.scheduleFrame = 0;
    rt.fpsStart = rt.startTime;
    rt.times.WriteInit(initStart, FrameTimes::Now());
    return 1;
}

void Free(void)
{
    Runtime &rt = State();
    FloatGuard guard;
    rt.trace.Write("Free");
    ShutDown();
    rt.trace.Flush();
}

void Exit(int64_t code)
{
    Free();
    std::exit(static_cast<int>(code));
}

int64_t Act(void)
{
    Runtime &rt = State();
    FloatGuard guard;
    const int64_t start = rt.times.On() ? FrameTimes::Now() : 0;
    const int64_t frame = ++rt.actCount;
    std::string line = "frame";
    AppendInt(line, frame);
    rt.trace.Write(line);
    if (rt.hooks.rssFrames.count(frame) != 0) {
        line = "rss";
        AppendInt(line, frame);
        AppendInt(line, ResidentKiB());
        rt.trace.Write(line);
    }

    if (rt.renderer) {
        DrawPending();
        if (const auto capture = rt.hooks.captures.find(frame - 1); capture != rt.hooks.captures.end()) {
            Capture(capture->second);
        }
        Present();
        // The next frame starts from black, or from what stays the same.
        rt.draws.EndFrame();
    }
    CountShownFrame();
    const int64_t shown = rt.times.On() ? FrameTimes::Now() : 0;
    if (rt.hooks.frameLimit > 0 && frame >= rt.hooks.frameLimit) {
        rt.times.WriteAct(frame, start, shown, shown);
        EndProcess(0);
    }
    HandleEvents();
    if (rt.input.Scripted()) {
        rt.input.ApplyScript(frame);
    }
    rt.input.UpdateCounts();
    rt.trace.Flush();
    if (!rt.hooks.unpaced) {
        WaitForNextFrame();
    }
    if (rt.times.On()) {
        rt.times.WriteAct(frame, start, shown, FrameTimes::Now());
    }
    return 1;
}

int64_t GetFPS(void)
{
    return State().fps;
}

int64_t GetSysTime(void)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Runtime::Clock::now() -
                                                                 State().startTime)
        .count();
}

int64_t GetUnixTime(void)
{
    return static_cast<int64_t>(std::time(nullptr));
}

void Flip(void)
{
    FloatGuard guard;
    DrawPending();
    State().draws.LetGoOfDrawn();
    Present();
}

} // extern "C"

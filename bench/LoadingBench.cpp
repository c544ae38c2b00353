// The game's loading, timed from outside on the real program: each run
// starts the game paced, clicks past the title at frame 100 and past the
// help at frame 200, and ends it at frame 601. From the engine's frame times
// (VOSTREL_TIMES) and call trace it takes:
//   - the frame that enters the game scene (from the end of the pass before
//     it to the moment it is shown), and the distinct pictures loaded in it;
//   - the frame after it, which draws the game scene for the first time;
//   - how long 600 paced frames took against 10.00 s;
//   - the title's first frame, from the moment the process was started;
//   - resident memory at frame 550, in the steady game scene.
// Side by side in the same run, a plain SDL2 program (this one, started with
// --plain) opens the same window and renderer, shows the title picture, then
// loads the same distinct pictures once (IMG_LoadTexture each, then one
// present). The sides alternate which goes first.
//
//   LoadingBench [--runs=N] [--baseline=DIR]
//
// --baseline=DIR also runs another install (DIR/trellwick and DIR/Data) in
// every round, e.g. a build of an older commit, to set the two side by side.
#include "bench/BenchRounds.h"
#include "tests/support/FrameTimesLog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

constexpr int frames = 600;
constexpr int rssFrame = 550;
const std::string script = "100 move 800 450\n100 down mouse 0\n101 up mouse 0\n"
                           "200 down mouse 0\n201 up mouse 0\n";

int64_t NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs `argv` with `env` added to this process's environment; returns the
// exit code, -1 for a signal.
int Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env,
          const std::string &stdoutFile)
{
    std::vector<std::string> fullEnv;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string &mine) {
            return mine.substr(0, mine.find('=')) == name;
        });
        if (!replaced && name != "VOSTREL_UNPACED") {
            fullEnv.push_back(entry);
        }
    }
    fullEnv.insert(fullEnv.end(), env.begin(), env.end());
    std::vector<char *> args;
    for (const std::string &a : argv) {
        args.push_back(const_cast<char *>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char *> envs;
    for (const std::string &e : fullEnv) {
        envs.push_back(const_cast<char *>(e.c_str()));
    }
    envs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stdoutFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    pid_t pid = 0;
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envs.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(error));
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using bench::ReadFile;
using bench::Spread;

struct GameRun {
    double titleFirstMs = 0;  // from the start of the process to the title shown
    double entryMs = 0;       // the frame that enters the game scene
    double nextMs = 0;        // the one after it: the game scene's first draws
    int entryFrame = 0;
    double totalS = 0;        // 600 frames from the end of Init
    double rssMiB = 0;
    std::vector<std::string> entryPictures; // distinct, in first-load order
    int entryLoads = 0;
};

GameRun RunGame(const fs::path &install, const fs::path &scratch)
{
    const fs::path times = scratch / "times.txt";
    const fs::path trace = scratch / "trace.txt";
    const fs::path input = scratch / "input.txt";
    std::ofstream(input) << script;
    const int64_t started = NowUs();
    const int code = Spawn({(install / "trellwick").string()},
                           {"SDL_AUDIODRIVER=dummy", "VOSTREL_SEED=1",
                            "VOSTREL_FRAMES=" + std::to_string(frames + 1),
                            "VOSTREL_INPUT=" + input.string(), "VOSTREL_TIMES=" + times.string(),
                            "VOSTREL_TRACE=" + trace.string(),
                            "VOSTREL_RSS=" + std::to_string(rssFrame)},
                           "");
    if (code != 0) {
        std::fprintf(stderr, "%s ended with %d\n", install.c_str(), code);
        std::exit(1);
    }
    GameRun run;
    const FrameTimesLog log = FrameTimesLog::Read(times.string());
    const auto &acts = log.passes;
    // The pictures loaded between two passes; the entry is where most are.
    std::map<int, std::vector<std::string>> loads; // frame they precede -> names
    int frame = 1;
    std::istringstream traceLines(ReadFile(trace));
    for (std::string line; std::getline(traceLines, line);) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "frame") {
            words >> frame;
            ++frame;
        } else if (verb == "LoadTex") {
            std::string name;
            words >> name;
            loads[frame].push_back(name);
        } else if (verb == "rss") {
            long long at = 0;
            long long kib = 0;
            words >> at >> kib;
            run.rssMiB = kib / 1024.0;
        }
    }
    size_t most = 0;
    for (const auto &[at, names] : loads) {
        if (names.size() > most) {
            most = names.size();
            run.entryFrame = at;
        }
    }
    std::set<std::string> seen;
    for (const std::string &name : loads[run.entryFrame]) {
        if (seen.insert(name).second) {
            run.entryPictures.push_back(name);
        }
    }
    run.entryLoads = static_cast<int>(most);
    if (acts.count(1) == 0 || acts.count(frames) == 0 || acts.count(run.entryFrame + 1) == 0 ||
        acts.count(run.entryFrame - 1) == 0) {
        std::fprintf(stderr, "%s: frame times missing\n", install.c_str());
        std::exit(1);
    }
    run.titleFirstMs = (acts.at(1).shown - started) / 1e3;
    run.entryMs = (acts.at(run.entryFrame).shown - acts.at(run.entryFrame - 1).end) / 1e3;
    run.nextMs = (acts.at(run.entryFrame + 1).shown - acts.at(run.entryFrame).end) / 1e3;
    run.totalS = (acts.at(frames).end - log.initEnd) / 1e6;
    return run;
}

struct PlainRun {
    double titleFirstMs = 0;
    double loadMs = 0;
};

PlainRun RunPlain(const std::string &self, const fs::path &data,
                  const std::vector<std::string> &pictures, const fs::path &scratch)
{
    const fs::path out = scratch / "plain.txt";
    std::vector<std::string> argv = {self, "--plain", data.string(), "title.png.qvtex"};
    argv.insert(argv.end(), pictures.begin(), pictures.end());
    const int64_t started = NowUs();
    if (Spawn(argv, {"SDL_AUDIODRIVER=dummy"}, out.string()) != 0) {
        std::fprintf(stderr, "the plain program failed\n");
        std::exit(1);
    }
    long long shown = 0;
    double loadMs = 0;
    std::istringstream(ReadFile(out)) >> shown >> loadMs;
    return {(shown - started) / 1e3, loadMs};
}

// The plain side: the engine's window, hints and renderer; the title picture
// shown; then the pictures loaded once and one present. Prints the time the
// title was shown (shared clock, microseconds) and the load in ms.
int PlainMain(int argc, char **argv)
{
    const std::string data = argv[2];
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Rect usable{0, 0, 1600, 900};
    SDL_Point size{1600, 900};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const double scale = std::min({1.0, usable.w * 0.9 / 1600, usable.h * 0.9 / 900});
        size = {std::max(160, static_cast<int>(1600 * scale)),
                std::max(90, static_cast<int>(900 * scale))};
    }
    SDL_Window *window = SDL_CreateWindow("plain SDL loading", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer *renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture *title = IMG_LoadTexture(renderer, (data + "/" + argv[3]).c_str());
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, title, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    const int64_t shown = NowUs();
    std::vector<SDL_Texture *> textures;
    const int64_t start = NowUs();
    for (int i = 4; i < argc; ++i) {
        textures.push_back(IMG_LoadTexture(renderer, (data + "/" + argv[i]).c_str()));
        if (!textures.back()) {
            std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
            return 1;
        }
    }
    SDL_RenderPresent(renderer);
    const double loadMs = (NowUs() - start) / 1e3;
    std::printf("%lld %.3f\n", static_cast<long long>(shown), loadMs);
    for (SDL_Texture *texture : textures) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyTexture(title);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (argc >= 4 && std::string(argv[1]) == "--plain") {
        return PlainMain(argc, argv);
    }
    const std::optional<bench::RoundOptions> options = bench::ParseRoundOptions(argc, argv);
    if (!options) {
        return 2;
    }
    const int runs = options->runs;
    const fs::path baseline = options->baseline;
    const fs::path build = TRELLWICK_BUILD_DIR;
    const fs::path scratch = fs::temp_directory_path() / ("loading-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::string self = fs::canonical("/proc/self/exe").string();

    Spread entry, baseEntry, next, baseNext, plainLoad, ratio, baseRatio, total, baseTotal, title, baseTitle,
        plainTitle, rss, baseRss;
    std::printf("run  entry ms (base)     plain ms  ratio (base)   600 frames s (base)   "
                "title ms (base, plain)   rss MiB (base)\n");
    std::vector<std::string> pictures; // the entry's distinct pictures, from the first run
    for (int r = 0; r < runs; ++r) {
        // The side that goes first alternates.
        GameRun game;
        GameRun base;
        PlainRun plain;
        const auto runGame = [&] { game = RunGame(build, scratch); };
        const auto runBase = [&] {
            if (!baseline.empty()) {
                base = RunGame(baseline, scratch);
            }
        };
        if (r % 2 == 0) {
            runGame();
            pictures = game.entryPictures;
            runBase();
            plain = RunPlain(self, build / "Data", pictures, scratch);
        } else {
            plain = RunPlain(self, build / "Data", pictures, scratch);
            runBase();
            runGame();
        }
        entry.Add(game.entryMs);
        next.Add(game.nextMs);
        plainLoad.Add(plain.loadMs);
        ratio.Add(game.entryMs / plain.loadMs);
        total.Add(game.totalS);
        title.Add(game.titleFirstMs);
        plainTitle.Add(plain.titleFirstMs);
        rss.Add(game.rssMiB);
        if (!baseline.empty()) {
            baseEntry.Add(base.entryMs);
            baseNext.Add(base.nextMs);
            baseRatio.Add(base.entryMs / plain.loadMs);
            baseTotal.Add(base.totalS);
            baseTitle.Add(base.titleFirstMs);
            baseRss.Add(base.rssMiB);
        }
        std::printf("%3d  %7.1f (%6.1f)  %8.1f  %5.2f (%5.2f)  %7.3f (%7.3f)      %6.1f (%6.1f, "
                    "%6.1f)   %6.1f (%6.1f)\n",
                    r + 1, game.entryMs, base.entryMs, plain.loadMs, game.entryMs / plain.loadMs,
                    base.entryMs / plain.loadMs, game.totalS, base.totalS, game.titleFirstMs,
                    base.titleFirstMs, plain.titleFirstMs, game.rssMiB, base.rssMiB);
        std::fflush(stdout);
        if (r == 0) {
            std::printf("     (the entry is frame %d: %d loads of %zu distinct pictures)\n",
                        game.entryFrame, game.entryLoads, game.entryPictures.size());
        }
    }
    std::printf("\nmedian (min-max) over %d runs\n", runs);
    std::printf("entry frame ms:             %s\n", entry.Text("%.1f").c_str());
    std::printf("the frame after it ms:      %s\n", next.Text("%.1f").c_str());
    std::printf("plain SDL2 load ms:         %s\n", plainLoad.Text("%.1f").c_str());
    std::printf("entry / plain:              %s\n", ratio.Text("%.3f").c_str());
    std::printf("600 paced frames s:         %s\n", total.Text("%.4f").c_str());
    std::printf("title first frame ms:       %s\n", title.Text("%.1f").c_str());
    std::printf("plain title first frame ms: %s\n", plainTitle.Text("%.1f").c_str());
    std::printf("resident MiB at frame %d:  %s\n", rssFrame, rss.Text("%.1f").c_str());
    if (!baseline.empty()) {
        std::printf("baseline %s:\n", baseline.c_str());
        std::printf("  entry frame ms:           %s\n", baseEntry.Text("%.1f").c_str());
        std::printf("  the frame after it ms:    %s\n", baseNext.Text("%.1f").c_str());
        std::printf("  entry / plain:            %s\n", baseRatio.Text("%.3f").c_str());
        std::printf("  600 paced frames s:       %s\n", baseTotal.Text("%.4f").c_str());
        std::printf("  title first frame ms:     %s\n", baseTitle.Text("%.1f").c_str());
        std::printf("  resident MiB at frame %d: %s\n", rssFrame, baseRss.Text("%.1f").c_str());
    }
    fs::remove_all(scratch);
    return 0;
}

// What a stray file in Data costs the game, timed from outside on the real
// program in copies of the install, with and without the stray side by side
// in every round (the side that goes first alternates):
//   - a two-frame unpaced run (offscreen): wall time and peak resident memory,
//     with a 16384 by 16384 picture the game never asks for, and with a
//     crafted font whose table directory makes a table-by-table check cost
//     some 64 GiB of summing;
//     with a picture of one pixel behind 200 text chunks that unpack to
//     1.5 GiB, and with a picture of one pixel whose image data goes on
//     with 4 GiB of zeros after its row;
//   - the same, with damage in place of one of the game's own files, where
//     the run ends with the file's one line: the title with 4 GiB of zeros
//     after its rows (two frames), and for the font (unpaced into the game
//     scene, beside a clean run into it) a WOFF web font of one table that
//     unpacks to 1984 MiB, and the game's font with 64 KiB of its glyphs
//     zeroed behind a collection's header;
//   - ending the game in a window (Xvfb, xdotool) as soon as it shows:
//     destroyed by another program, from the close to the end of the
//     process; sent SIGTERM, from the signal to the window's going and to
//     the end of the process;
//   - the paced frame in which the unasked leftovers are dropped, with a
//     5600 by 5600 stray that reading ahead does decode (120 MiB): that
//     pass's length, and the longest pass of the game scene, against 16.7 ms;
//   - many small strays: 20,000 and 100,000 one-pixel PNGs, each run paced
//     720 frames into the game scene and past the drop beside a run without
//     them: the first frame from the start of the process, the peak resident
//     memory and the longest period of the game scene (from the start of a
//     frame pass to the start of the next), each also against the run
//     without strays of the same round.
//
//   StrayFileBench [--runs=N] [--baseline=DIR]
//
// --baseline=DIR also runs another install (DIR/trellwick and DIR/Data), e.g.
// a build of an older commit, in every round. An engine that does not write
// "drop" to its frame times has its drop pass reported as "-".
#include "bench/BenchRounds.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/InstallCopy.h"
#include "tests/e2e/Xvfb.h"
#include "tests/support/BlankPng.h"
#include "tests/support/CraftedFont.h"
#include "tests/support/CraftedPng.h"
#include "tests/support/FrameTimesLog.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int dropFrames = 480; // 8 s paced: the drop comes 5 s after the scene's loads
constexpr int manyFrames = 720; // 12 s paced: the drop and some seconds of play after it
constexpr int manyStrayCounts[] = {20'000, 100'000};
const std::string clickThrough = "1 move 800 450\n2 down mouse 0\n3 up mouse 0\n"
                                 "5 down mouse 1\n6 up mouse 1\n";

using bench::ReadFile;
using bench::Spread;

// One install under test: a copy of `source` with a stray file added.
struct Install {
    std::string label;
    fs::path dir;
    Spread runMs, peakMiB, closeMs, termGoneMs, termExitMs, dropPassMs, longestPassMs;
    // Unpaced into the game scene.
    Spread sceneMs, scenePeakMiB;
    std::string said; // the one line of a run that ends on a damaged file
    // Paced into the game scene; the ratios and the difference are against
    // the install without strays in the same round.
    Spread firstFrameMs, pacedPeakMiB, longestPeriodMs, firstFrameRatio, peakMoreMiB,
        longestPeriodRatio;
};

enum class Stray { none, picture, font, file };

// A copy of `source` in `dir`; with a blank stray picture of `side` pixels a
// side, the crafted font as a stray, or `bytes` as Data's file `name` (a
// stray, or in place of one of the game's).
void MakeInstall(const fs::path &source, const fs::path &dir, Stray stray, uint32_t side = 0,
                 const std::string &name = "", const std::string &bytes = "")
{
    fs::remove_all(dir);
    CopyInstall(source, dir, "trellwick", name);
    const fs::path data = dir / "Data";
    const bool written =
        stray == Stray::none ||
        (stray == Stray::picture && WriteBlankPng((data / "stray1.png").string(), side, side)) ||
        (stray == Stray::font &&
         (std::ofstream(data / "stray.ttf", std::ios::binary) << FontOfOverlappingTables())) ||
        (stray == Stray::file && (std::ofstream(data / name, std::ios::binary) << bytes));
    if (!written) {
        std::fprintf(stderr, "cannot write the stray file into %s\n", dir.c_str());
        std::exit(1);
    }
}

// `count` one-pixel PNGs in `folder`, each a file of its own, named so that
// they sort among the game's files.
void MakeStrays(const fs::path &folder, int count)
{
    fs::create_directories(folder);
    const fs::path first = folder / "stray000000.png";
    if (!WriteBlankPng(first.string(), 1, 1)) {
        std::fprintf(stderr, "cannot write %s\n", first.c_str());
        std::exit(1);
    }
    const std::string bytes = ReadFile(first);
    for (int i = 1; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "stray%06d.png", i);
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
}

// The first `count` of the strays in `folder` linked into the install's Data.
void AddStrays(const fs::path &folder, int count, const fs::path &install)
{
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "stray%06d.png", i);
        std::error_code error;
        fs::create_hard_link(folder / name, install / "Data" / name, error);
        if (error) {
            fs::copy_file(folder / name, install / "Data" / name);
        }
    }
}

ChildRequest GameRequest(const fs::path &install, std::vector<std::string> environment)
{
    ChildRequest request;
    request.program = install / "trellwick";
    request.environment = {"SDL_AUDIODRIVER=dummy", "VOSTREL_TRACE=", "VOSTREL_CAPTURE="};
    request.environment.insert(request.environment.end(), environment.begin(), environment.end());
    request.stderrFile = install / "stderr.txt";
    request.timeoutSeconds = 120;
    return request;
}

// Either way a run may end with a damaged file in place: played (an engine
// that does not find the damage), or with the file's one line.
constexpr int playedOrOneLine = -1;

// The run ended with `exitCode`, or as `playedOrOneLine` allows; with 1, in
// one line.
void Check(const ChildOutcome &outcome, const Install &install, const char *what,
           int exitCode = 0)
{
    const bool oneLine =
        std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n') == 1;
    const bool expected = exitCode == playedOrOneLine
                              ? outcome.exitCode == 0 || (outcome.exitCode == 1 && oneLine)
                              : outcome.exitCode == exitCode && (exitCode != 1 || oneLine);
    if (!outcome.exited || !expected) {
        std::fprintf(stderr, "%s, %s: %s\n%s", install.label.c_str(), what,
                     outcome.Describe().c_str(), outcome.stderrText.c_str());
        std::exit(1);
    }
}

// An unpaced offscreen run of `frames` frames, clicking into the game scene
// when `intoScene`, that ends with `exitCode`: its wall time and peak.
void Unpaced(Install &install, int frames, bool intoScene, int exitCode, Spread &ms, Spread &peak)
{
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=offscreen", "VOSTREL_UNPACED=1",
                                            "VOSTREL_FRAMES=" + std::to_string(frames)};
    if (intoScene) {
        const fs::path input = install.dir / "input.txt";
        std::ofstream(input) << clickThrough;
        environment.push_back("VOSTREL_INPUT=" + input.string());
    }
    const auto start = std::chrono::steady_clock::now();
    const ChildOutcome run = ChildProcess::Run(GameRequest(install.dir, environment));
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    Check(run, install, intoScene ? "into the game scene" : "two frames", exitCode);
    ms.Add(took.count());
    peak.Add(run.peakResidentKiB / 1024.0);
    install.said = run.exitCode == 0 ? "(played on, exit 0)\n" : run.stderrText;
}

void TwoFrames(Install &install, int exitCode = 0)
{
    Unpaced(install, 2, false, exitCode, install.runMs, install.peakMiB);
}

// Unpaced, the clicks through the title and the help and a few frames of the
// game scene, which loads the font.
constexpr int sceneFrames = 12;

void IntoTheScene(Install &install, int exitCode = 0)
{
    Unpaced(install, sceneFrames, true, exitCode, install.sceneMs, install.scenePeakMiB);
}

// The game in a window, ended a second after it shows: destroyed by another
// program, or sent SIGTERM. The script prints the nanoseconds from then to
// the window's going (SIGTERM only: a destroyed window is gone at once) and
// to the game's end.
void EndInAWindow(Install &install, const std::string &display, bool term)
{
    const fs::path script = install.dir / "end.sh";
    const fs::path out = install.dir / "end.txt";
    std::ofstream(script)
        << "'" << (install.dir / "trellwick").string() << "' &\n"
        << "game=$!\n"
           "xdotool search --sync --onlyvisible --name Trellwick > /dev/null\n"
           // An engine that shows the window before its renderer opens it
           // anew: a second for that, and the window it draws in.
           "sleep 1\n"
           "w=$(xdotool search --onlyvisible --name Trellwick | tail -n 1)\n"
           "start=$(date +%s%N)\n"
        << (term ? "kill -TERM $game\n"
                   "while xdotool search --onlyvisible --name Trellwick > /dev/null; do :; done\n"
                   "gone=$(date +%s%N)\n"
                 : "xdotool windowclose $w\n"
                   "gone=$start\n")
        << "wait $game\n"
           "echo $(( gone - start )) $(( $(date +%s%N) - start ))\n";
    ChildRequest request = GameRequest(install.dir, {"SDL_VIDEODRIVER=x11", "DISPLAY=" + display});
    request.program = "/bin/sh";
    request.arguments = {script.string()};
    request.stdoutFile = out;
    Check(ChildProcess::Run(request), install, term ? "SIGTERM" : "closing the window");
    double goneNs = 0;
    double endNs = 0;
    std::istringstream(ReadFile(out)) >> goneNs >> endNs;
    if (term) {
        install.termGoneMs.Add(goneNs / 1e6);
        install.termExitMs.Add(endNs / 1e6);
    } else {
        install.closeMs.Add(endNs / 1e6);
    }
}

// A paced run of `frames` frames that clicks into the game scene: how it
// ended, and its frame times.
std::pair<ChildOutcome, FrameTimesLog> PacedRun(const Install &install, int frames,
                                                const char *what)
{
    const fs::path times = install.dir / "times.txt";
    const fs::path input = install.dir / "input.txt";
    std::ofstream(input) << clickThrough;
    ChildOutcome run = ChildProcess::Run(GameRequest(
        install.dir, {"SDL_VIDEODRIVER=offscreen", "VOSTREL_UNPACED=0",
                      "VOSTREL_FRAMES=" + std::to_string(frames), "VOSTREL_INPUT=" + input.string(),
                      "VOSTREL_TIMES=" + times.string()}));
    Check(run, install, what);
    return {std::move(run), FrameTimesLog::Read(times.string())};
}

// A paced run into the game scene and past the drop; from its frame times,
// the pass the drop fell in and the longest pass of the game scene.
void PacedPastTheDrop(Install &install)
{
    const FrameTimesLog log = PacedRun(install, dropFrames, "paced past the drop").second;
    double longest = 0;
    double dropPass = -1;
    for (const auto &[frame, pass] : log.passes) {
        const double ms = (pass.end - pass.start) / 1e3;
        // The scene's first frames load it; its play starts after.
        if (frame > 10) {
            longest = std::max(longest, ms);
        }
        if (log.drop >= pass.start && log.drop <= pass.end) {
            dropPass = ms;
        }
    }
    if (dropPass >= 0) {
        install.dropPassMs.Add(dropPass);
    }
    install.longestPassMs.Add(longest);
}

// A paced run into the game scene and on for `manyFrames`, timed from before
// the process starts; its figures go to `install`, and against `clean` (the
// run without strays of the same round, already made) when given.
void PacedIntoTheScene(Install &install, const Install *clean)
{
    const auto start = std::chrono::steady_clock::now();
    const auto [run, log] = PacedRun(install, manyFrames, "paced into the game scene");
    const auto first = log.passes.find(1);
    if (first == log.passes.end()) {
        std::fprintf(stderr, "%s: no frame times\n", install.label.c_str());
        std::exit(1);
    }
    const int64_t startUs =
        std::chrono::duration_cast<std::chrono::microseconds>(start.time_since_epoch()).count();
    double longest = 0;
    for (auto pass = log.passes.begin(); pass != log.passes.end(); ++pass) {
        const auto after = std::next(pass);
        // The scene's first frames load it; its play starts after.
        if (pass->first > 10 && after != log.passes.end()) {
            longest = std::max(longest, (after->second.start - pass->second.start) / 1e3);
        }
    }
    const double firstMs = (first->second.shown - startUs) / 1e3;
    const double peakMiB = run.peakResidentKiB / 1024.0;
    install.firstFrameMs.Add(firstMs);
    install.pacedPeakMiB.Add(peakMiB);
    install.longestPeriodMs.Add(longest);
    if (clean) {
        install.firstFrameRatio.Add(firstMs / clean->firstFrameMs.values.back());
        install.peakMoreMiB.Add(peakMiB - clean->pacedPeakMiB.values.back());
        install.longestPeriodRatio.Add(longest / clean->longestPeriodMs.values.back());
    }
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<bench::RoundOptions> options = bench::ParseRoundOptions(argc, argv);
    if (!options) {
        return 2;
    }
    const int runs = options->runs;
    const fs::path baseline = options->baseline;
    const fs::path scratch =
        fs::temp_directory_path() / ("stray-bench-" + std::to_string(getpid()));
    std::vector<std::pair<std::string, fs::path>> sources = {{"this build", TRELLWICK_BUILD_DIR}};
    if (!baseline.empty()) {
        sources.emplace_back("baseline", baseline);
    }
    // For each source: without a stray, with the 16384 picture, with the
    // crafted font, and with the 5600 picture that reading ahead decodes.
    constexpr uint32_t decodedSide = 5600;
    std::vector<Install> plain, stray, font, texts, tail, decoded;
    // In place of the game's own: the title, the font twice.
    std::vector<Install> title, webFont, collection;
    const std::string textsPng = PngOfTexts("zTXt", 200, 7'900'000);
    const std::string tailPng = PngFile(PngHeader(1, 1, 8, 6), "",
                                        Deflated(PlainRows(1, 1, 0xff0000ffu), uint64_t{4} << 30));
    const std::string woff = WoffOfZeros(uint32_t{1984} << 20);
    std::vector<std::vector<Install>> many(sources.size()); // by source, then by count
    const fs::path strays = scratch / "strays";
    MakeStrays(strays, *std::max_element(std::begin(manyStrayCounts), std::end(manyStrayCounts)));
    for (size_t s = 0; s < sources.size(); ++s) {
        const auto &[label, source] = sources[s];
        const fs::path base = scratch / std::to_string(s);
        plain.push_back({label + ", no stray", base / "plain"});
        stray.push_back({label + ", 16384x16384 stray", base / "stray"});
        font.push_back({label + ", crafted font stray", base / "font"});
        decoded.push_back({label + ", " + std::to_string(decodedSide) + "x" +
                               std::to_string(decodedSide) + " stray",
                           base / "decoded"});
        MakeInstall(source, plain.back().dir, Stray::none);
        MakeInstall(source, stray.back().dir, Stray::picture, 16384);
        MakeInstall(source, font.back().dir, Stray::font);
        MakeInstall(source, decoded.back().dir, Stray::picture, decodedSide);
        texts.push_back({label + ", one pixel behind 1.5 GiB of text", base / "texts"});
        MakeInstall(source, texts.back().dir, Stray::file, 0, "notes.png", textsPng);
        tail.push_back({label + ", one pixel and 4 GiB of zeros after", base / "tail"});
        MakeInstall(source, tail.back().dir, Stray::file, 0, "bomb.png", tailPng);
        const std::string gameTitle = ReadFile(source / "Data" / "title.png.qvtex");
        title.push_back({label + ", title with 4 GiB of zeros after its rows", base / "title"});
        MakeInstall(source, title.back().dir, Stray::file, 0, "title.png.qvtex",
                    WithImageDataAfterTheLastRow(gameTitle, uint64_t{4} << 30));
        webFont.push_back({label + ", a WOFF font unpacking to 1984 MiB", base / "woff"});
        MakeInstall(source, webFont.back().dir, Stray::file, 0, "tandrisk.ttf", woff);
        std::string damagedFont = ReadFile(source / "Data" / "tandrisk.ttf");
        // 64 KiB of glyphs from the middle of the file zeroed: the glyph
        // table is most of it.
        std::fill_n(damagedFont.begin() + static_cast<ptrdiff_t>(damagedFont.size() / 2), 65536,
                    '\0');
        collection.push_back({label + ", a damaged font in a collection", base / "collection"});
        MakeInstall(source, collection.back().dir, Stray::file, 0, "tandrisk.ttf",
                    InCollection(damagedFont));
        for (const int count : manyStrayCounts) {
            many[s].push_back({label + ", " + std::to_string(count) + " one-pixel strays",
                               base / "many" / std::to_string(count)});
            MakeInstall(source, many[s].back().dir, Stray::none);
            AddStrays(strays, count, many[s].back().dir);
        }
    }
    const bool window = Xvfb::Installed() && std::system("command -v xdotool > /dev/null") == 0;
    const Xvfb server;
    if (!window || server.display.empty()) {
        std::printf("(no Xvfb or xdotool: ending the game in a window is not timed)\n");
    }
    for (int r = 0; r < runs; ++r) {
        std::vector<Install *> order;
        for (size_t s = 0; s < sources.size(); ++s) {
            order.insert(order.end(), {&plain[s], &stray[s], &font[s], &texts[s], &tail[s]});
        }
        if (r % 2 == 1) {
            std::reverse(order.begin(), order.end());
        }
        for (Install *install : order) {
            TwoFrames(*install);
            if (window && !server.display.empty()) {
                EndInAWindow(*install, server.display, false);
                EndInAWindow(*install, server.display, true);
            }
        }
        for (size_t i = 0; i < sources.size(); ++i) {
            const size_t s = r % 2 == 0 ? i : sources.size() - 1 - i;
            PacedPastTheDrop(decoded[s]);
            // Beside a clean run: a damaged file in place of the game's own.
            TwoFrames(title[s], playedOrOneLine);
            for (Install *install : {&plain[s], &webFont[s], &collection[s]}) {
                IntoTheScene(*install, install == &plain[s] ? 0 : playedOrOneLine);
            }
        }
        // Paced into the scene: without strays first in a source's turn, so
        // that each run with them has this round's clean run to set beside.
        for (size_t i = 0; i < sources.size(); ++i) {
            const size_t s = r % 2 == 0 ? i : sources.size() - 1 - i;
            PacedIntoTheScene(plain[s], nullptr);
            std::vector<Install *> counts;
            for (Install &install : many[s]) {
                counts.push_back(&install);
            }
            if (r % 2 == 1) {
                std::reverse(counts.begin(), counts.end());
            }
            for (Install *install : counts) {
                PacedIntoTheScene(*install, &plain[s]);
            }
        }
        std::printf("round %d of %d done\n", r + 1, runs);
        std::fflush(stdout);
    }
    std::printf("\nmedian (min-max) over %d rounds\n", runs);
    for (size_t s = 0; s < sources.size(); ++s) {
        for (const Install *install : {&plain[s], &stray[s], &font[s], &texts[s], &tail[s]}) {
            std::printf(
                "%s:\n  two-frame run ms: %s\n  peak resident MiB: %s\n"
                "  close to exit ms: %s\n  SIGTERM to the window's going ms: %s\n"
                "  SIGTERM to exit ms: %s\n",
                install->label.c_str(), install->runMs.Text("%.1f").c_str(),
                install->peakMiB.Text("%.1f").c_str(), install->closeMs.Text("%.1f").c_str(),
                install->termGoneMs.Text("%.1f").c_str(), install->termExitMs.Text("%.1f").c_str());
        }
        std::printf("%s:\n  two-frame run ms: %s\n  peak resident MiB: %s\n  ends with: %s",
                    title[s].label.c_str(), title[s].runMs.Text("%.1f").c_str(),
                    title[s].peakMiB.Text("%.1f").c_str(), title[s].said.c_str());
        std::printf("unpaced into the game scene (%d frames):\n", sceneFrames);
        for (const Install *install : {&plain[s], &webFont[s], &collection[s]}) {
            std::printf("  %s:\n    run ms: %s\n    peak resident MiB: %s\n%s%s",
                        install->label.c_str(), install->sceneMs.Text("%.1f").c_str(),
                        install->scenePeakMiB.Text("%.1f").c_str(),
                        install == &plain[s] ? "" : "    ends with: ",
                        install == &plain[s] ? "" : install->said.c_str());
        }
        std::printf("%s, paced %d frames:\n  the drop's pass ms: %s\n  longest pass of the "
                    "scene ms: %s\n",
                    decoded[s].label.c_str(), dropFrames,
                    decoded[s].dropPassMs.Text("%.1f").c_str(),
                    decoded[s].longestPassMs.Text("%.1f").c_str());
        std::printf("paced %d frames into the game scene:\n", manyFrames);
        std::printf("  %s:\n    first frame ms: %s\n    peak resident MiB: %s\n"
                    "    longest period of the scene ms: %s\n",
                    plain[s].label.c_str(), plain[s].firstFrameMs.Text("%.1f").c_str(),
                    plain[s].pacedPeakMiB.Text("%.1f").c_str(),
                    plain[s].longestPeriodMs.Text("%.1f").c_str());
        for (const Install &install : many[s]) {
            std::printf("  %s:\n    first frame ms: %s, against none: %s\n"
                        "    peak resident MiB: %s, more than none: %s\n"
                        "    longest period of the scene ms: %s, against none: %s\n",
                        install.label.c_str(), install.firstFrameMs.Text("%.1f").c_str(),
                        install.firstFrameRatio.Text("%.2f").c_str(),
                        install.pacedPeakMiB.Text("%.1f").c_str(),
                        install.peakMoreMiB.Text("%.1f").c_str(),
                        install.longestPeriodMs.Text("%.1f").c_str(),
                        install.longestPeriodRatio.Text("%.2f").c_str());
        }
    }
    std::fflush(stdout); // removing the strays takes a while
    fs::remove_all(scratch);
    return 0;
}

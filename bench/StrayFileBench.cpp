// What a stray file in Data costs the game, timed from outside on the real
// program in copies of the install, with and without the stray side by side
// in every round (the side that goes first alternates):
//   - a two-frame unpaced run (offscreen): wall time and peak resident memory,
//     with a 16384 by 16384 picture the game never asks for, and with a
//     crafted font whose table directory makes a table-by-table check cost
//     some 64 GiB of summing;
//   - ending the game in a window (Xvfb, xdotool) as soon as it shows:
//     destroyed by another program, from the close to the end of the
//     process; sent SIGTERM, from the signal to the window's going and to
//     the end of the process;
//   - the paced frame in which the unasked leftovers are dropped, with a
//     5600 by 5600 stray that reading ahead does decode (120 MiB): that
//     pass's length, and the longest pass of the game scene, against 16.7 ms.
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
#include "tests/support/FrameTimesLog.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int dropFrames = 480; // 8 s paced: the drop comes 5 s after the scene's loads
const std::string clickThrough = "1 move 800 450\n2 down mouse 0\n3 up mouse 0\n"
                                 "5 down mouse 1\n6 up mouse 1\n";

using bench::ReadFile;
using bench::Spread;

// One install under test: a copy of `source` with a stray file added.
struct Install {
    std::string label;
    fs::path dir;
    Spread runMs, peakMiB, closeMs, termGoneMs, termExitMs, dropPassMs, longestPassMs;
};

enum class Stray { none, picture, font };

void MakeInstall(const fs::path &source, const fs::path &dir, Stray stray, uint32_t side = 0)
{
    fs::remove_all(dir);
    CopyInstall(source, dir);
    const fs::path data = dir / "Data";
    const bool written =
        stray == Stray::none ||
        (stray == Stray::picture && WriteBlankPng((data / "stray1.png").string(), side, side)) ||
        (stray == Stray::font &&
         (std::ofstream(data / "stray.ttf", std::ios::binary) << FontOfOverlappingTables()));
    if (!written) {
        std::fprintf(stderr, "cannot write the stray file into %s\n", dir.c_str());
        std::exit(1);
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

void Check(const ChildOutcome &outcome, const Install &install, const char *what)
{
    if (!outcome.exited || outcome.exitCode != 0) {
        std::fprintf(stderr, "%s, %s: %s\n%s", install.label.c_str(), what,
                     outcome.Describe().c_str(), outcome.stderrText.c_str());
        std::exit(1);
    }
}

void TwoFrames(Install &install)
{
    const auto start = std::chrono::steady_clock::now();
    const ChildOutcome run = ChildProcess::Run(GameRequest(
        install.dir, {"SDL_VIDEODRIVER=offscreen", "VOSTREL_UNPACED=1", "VOSTREL_FRAMES=2"}));
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    Check(run, install, "two frames");
    install.runMs.Add(took.count());
    install.peakMiB.Add(run.peakResidentKiB / 1024.0);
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

// A paced run into the game scene and past the drop; from its frame times,
// the pass the drop fell in and the longest pass of the game scene.
void PacedPastTheDrop(Install &install)
{
    const fs::path times = install.dir / "times.txt";
    const fs::path input = install.dir / "input.txt";
    std::ofstream(input) << clickThrough;
    const ChildOutcome run = ChildProcess::Run(GameRequest(
        install.dir, {"SDL_VIDEODRIVER=offscreen", "VOSTREL_UNPACED=0",
                      "VOSTREL_FRAMES=" + std::to_string(dropFrames),
                      "VOSTREL_INPUT=" + input.string(), "VOSTREL_TIMES=" + times.string()}));
    Check(run, install, "paced past the drop");
    const FrameTimesLog log = FrameTimesLog::Read(times.string());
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
    std::vector<Install> plain, stray, font, decoded;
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
    }
    const bool window = Xvfb::Installed() && std::system("command -v xdotool > /dev/null") == 0;
    const Xvfb server;
    if (!window || server.display.empty()) {
        std::printf("(no Xvfb or xdotool: ending the game in a window is not timed)\n");
    }
    for (int r = 0; r < runs; ++r) {
        std::vector<Install *> order;
        for (size_t s = 0; s < sources.size(); ++s) {
            order.insert(order.end(), {&plain[s], &stray[s], &font[s]});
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
        for (size_t s = 0; s < sources.size(); ++s) {
            PacedPastTheDrop(decoded[r % 2 == 0 ? s : sources.size() - 1 - s]);
        }
        std::printf("round %d of %d done\n", r + 1, runs);
        std::fflush(stdout);
    }
    std::printf("\nmedian (min-max) over %d rounds\n", runs);
    for (size_t s = 0; s < sources.size(); ++s) {
        for (const Install *install : {&plain[s], &stray[s], &font[s]}) {
            std::printf(
                "%s:\n  two-frame run ms: %s\n  peak resident MiB: %s\n"
                "  close to exit ms: %s\n  SIGTERM to the window's going ms: %s\n"
                "  SIGTERM to exit ms: %s\n",
                install->label.c_str(), install->runMs.Text("%.1f").c_str(),
                install->peakMiB.Text("%.1f").c_str(), install->closeMs.Text("%.1f").c_str(),
                install->termGoneMs.Text("%.1f").c_str(), install->termExitMs.Text("%.1f").c_str());
        }
        std::printf("%s, paced %d frames:\n  the drop's pass ms: %s\n  longest pass of the "
                    "scene ms: %s\n",
                    decoded[s].label.c_str(), dropFrames,
                    decoded[s].dropPassMs.Text("%.1f").c_str(),
                    decoded[s].longestPassMs.Text("%.1f").c_str());
    }
    fs::remove_all(scratch);
    return 0;
}

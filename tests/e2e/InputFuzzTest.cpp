// Input fuzz: seeded random input scripts drive the checked game (the game
// with its invariant pass at the end of every frame) headless and unpaced.
// It must run every frame and end with code 0 and a silent stderr: no crash,
// no broken invariant, no sanitizer report.
//
// CI runs 10^5 frames of one seed. More: scripts/fuzz.sh, or set
// TRELLWICK_FUZZ_FRAMES, TRELLWICK_FUZZ_SEEDS (comma-separated) and
// TRELLWICK_FUZZ_PROGRAM (another build's trellwick_checked).
#include "ScriptedGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

TEST(InputFuzz, TheCheckedGameKeepsItsRulesUnderRandomInput)
{
    const fs::path build = TRELLWICK_BUILD_DIR;
    const int64_t frames = ScriptedGame::EnvNumber("TRELLWICK_FUZZ_FRAMES", 100000);
    const fs::path program = ScriptedGame::EnvText("TRELLWICK_FUZZ_PROGRAM",
                                                   (build / "trellwick_checked").string());
    std::vector<std::string> seeds;
    std::istringstream list(ScriptedGame::EnvText("TRELLWICK_FUZZ_SEEDS", "1"));
    for (std::string seed; std::getline(list, seed, ',');) {
        seeds.push_back(seed);
    }
    const fs::path dir = build / "tests" / "input-fuzz";
    fs::remove_all(dir);
    fs::create_directories(dir);

    std::vector<ChildRequest> runs;
    std::vector<fs::path> scripts;
    for (const std::string &seed : seeds) {
        const fs::path script = dir / ("seed-" + seed + ".txt");
        scripts.push_back(script);
        ScriptedGame::Generate({"random", seed, std::to_string(frames)}, script);
        runs.push_back(ScriptedGame::Request(program, script, frames, "", {"VOSTREL_SEED=" + seed}));
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<ChildOutcome> outcomes = ChildProcess::RunAll(
        runs, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (size_t i = 0; i < seeds.size(); ++i) {
        SCOPED_TRACE("seed " + seeds[i] + " (script " + scripts[i].string() + ")");
        EXPECT_TRUE(outcomes[i].exited && outcomes[i].exitCode == 0)
            << outcomes[i].Describe() << ": " << outcomes[i].stderrText;
        EXPECT_EQ(outcomes[i].stderrText, "");
    }
    std::cout << "input fuzz: " << seeds.size() << " seed(s) x " << frames << " frames of "
              << program.filename().string() << " in " << seconds << " s\n";
    if (!HasFailure()) {
        fs::remove_all(dir);
    }
}

} // namespace

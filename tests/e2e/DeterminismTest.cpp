// The same seed and input script give the same game: the call traces of two
// runs are byte for byte the same, with the GL and the software renderer and
// without drawing at all.
#include "ScriptedGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Under the sanitizers every frame costs some times more: a shorter script.
#if defined(__SANITIZE_ADDRESS__)
constexpr int64_t defaultFrames = 450;
#else
// TRELLWICK_DETERMINISM_FRAMES overrides this count.
constexpr int64_t defaultFrames = 900;
#endif

// The first line where two traces part, for the failure message.
std::string FirstDifference(const fs::path &a, const fs::path &b)
{
    std::ifstream left(a);
    std::ifstream right(b);
    std::string l;
    std::string r;
    // Once one file has ended, getline leaves its line empty and moreLeft != moreRight reports the
    // line where the other goes on.
    for (int64_t line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) {
            return "no difference";
        }
        if (l != r || moreLeft != moreRight) {
            return "line " + std::to_string(line) + ": \"" + l + "\" against \"" + r + "\"";
        }
    }
}

TEST(Determinism, TheSameSeedAndScriptGiveTheSameTraceOnEveryRenderer)
{
    const fs::path build = TRELLWICK_BUILD_DIR;
    const fs::path dir = build / "tests" / "determinism";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int64_t frames = ScriptedGame::EnvNumber("TRELLWICK_DETERMINISM_FRAMES", defaultFrames);
    const fs::path script = dir / "script.txt";
    // One script, written once, drives all six runs, so any difference comes from the renderer or
    // from the run itself.
    ScriptedGame::Generate({"random", "20261214", std::to_string(frames)}, script);

    struct Config {
        std::string name;
        std::vector<std::string> environment;
    };
    const Config configs[] = {
        {"opengl", {"VOSTREL_NODRAW=", "SDL_RENDER_DRIVER=opengl"}},
        {"software", {"VOSTREL_NODRAW=", "SDL_RENDER_DRIVER=software"}},
        {"nodraw", {"VOSTREL_NODRAW=1"}},
    };
    std::vector<ChildRequest> runs;
    std::vector<fs::path> traces;
    std::vector<std::string> names;
    for (const Config &config : configs) {
        // Two runs of each configuration, six in all; names, traces and runs stay index-aligned.
        for (int run = 1; run <= 2; ++run) {
            names.push_back(config.name + " run " + std::to_string(run));
            traces.push_back(dir / (config.name + "-" + std::to_string(run) + ".trace"));
            std::vector<std::string> environment = config.environment;
            // The same seed for every run.
            environment.push_back("VOSTREL_SEED=77");
            runs.push_back(ScriptedGame::Request(build / "trellwick", script, frames, traces.back(),
                                                 environment));
        }
    }
    // All six may run at once; hardware_concurrency can return 0, hence the floor of 1.
    const std::vector<ChildOutcome> outcomes = ChildProcess::RunAll(
        runs, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    for (size_t i = 0; i < runs.size(); ++i) {
        ASSERT_TRUE(outcomes[i].exited && outcomes[i].exitCode == 0)
            << names[i] << ": " << outcomes[i].Describe() << ": " << outcomes[i].stderrText;
    }
    // The first OpenGL run is the reference: each other trace's hash must match it, and a mismatch
    // names the first differing line.
    const uint64_t first = ScriptedGame::HashFile(traces[0]);
    for (size_t i = 1; i < traces.size(); ++i) {
        EXPECT_EQ(ScriptedGame::HashFile(traces[i]), first)
            << names[i] << " differs from " << names[0] << " at "
            << FirstDifference(traces[0], traces[i]);
    }
    // On failure the traces and the script stay behind to be inspected.
    if (!HasFailure()) {
        fs::remove_all(dir);
    }
}

} // namespace

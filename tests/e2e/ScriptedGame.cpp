/*
 * Helpers for child-process tests: running the script generator, building a headless, unpaced game
 * run over a script, reading settings from the environment and fingerprinting output files.
 */
#include "ScriptedGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

void ScriptedGame::Generate(const std::vector<std::string> &arguments, const fs::path &path)
{
    ChildRequest request;
    request.program = fs::path(TRELLWICK_BUILD_DIR) / "tests" / "trellwick_scriptgen";
    request.arguments = arguments;
    request.stdoutFile = path;
    request.stderrFile = path.string() + ".err";
    const ChildOutcome outcome = ChildProcess::Run(request);
    ASSERT_TRUE(outcome.exited && outcome.exitCode == 0) << outcome.Describe() << outcome.stderrText;
}

ChildRequest ScriptedGame::Request(const fs::path &program, const fs::path &script, int64_t frames,
                                   const fs::path &trace, const std::vector<std::string> &extra)
{
    ChildRequest request;
    request.program = program;
    request.environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                           "VOSTREL_UNPACED=1",       "VOSTREL_SEED=1",
                           "VOSTREL_FRAMES=" + std::to_string(frames),
                           "VOSTREL_INPUT=" + script.string(),
                           "VOSTREL_TRACE=" + trace.string(),
                           "VOSTREL_DEBUG_LOG=",      "VOSTREL_NODRAW=1",
                           "VOSTREL_CAPTURE=",        "VOSTREL_RSS="};
    for (const std::string &pair : extra) {
        request.environment.push_back(pair); // later pairs win
    }
    // Without a trace path, the stderr file sits next to the script, for example
    // seed-1.txt.stderr.
    request.stderrFile = (trace.empty() ? script : trace).string() + ".stderr";
    request.workDir = script.parent_path();
    // A fixed 120 s plus one second per 500 frames, so 100000 frames gives 320 s.
    request.timeoutSeconds = static_cast<int>(120 + frames / 500);
    return request;
}

int64_t ScriptedGame::EnvNumber(const char *name, int64_t fallback)
{
    const char *value = std::getenv(name);
    // Unset or empty gives the fallback, and text that is not a number gives 0.
    return value && *value ? std::strtoll(value, nullptr, 10) : fallback;
}

std::string ScriptedGame::EnvText(const char *name, const std::string &fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

uint64_t ScriptedGame::HashFile(const fs::path &path, const std::string &skip)
{
    std::ifstream in(path, std::ios::binary);
    // 64-bit FNV-1a over the file's lines: lines starting with `skip` are left out, and each line
    // gets a newline, so a missing final newline hashes the same.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (std::string line; std::getline(in, line);) {
        if (!skip.empty() && line.rfind(skip, 0) == 0) {
            continue;
        }
        line += '\n';
        for (const unsigned char c : line) {
            hash = (hash ^ c) * 0x100000001b3ull;
        }
    }
    return hash;
}

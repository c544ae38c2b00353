// Runs of the real game driven by a generated input script, for the fuzz,
// soak and determinism tests.
#pragma once

#include "ChildProcess.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ScriptedGame {
public:
    // Writes `path` with trellwick_scriptgen and the given arguments.
    static void Generate(const std::vector<std::string> &arguments, const std::filesystem::path &path);
    // A headless, unpaced run of `program` for `frames` frames with the
    // script; `trace` may be empty. More NAME=value pairs in `extra`.
    static ChildRequest Request(const std::filesystem::path &program,
                                const std::filesystem::path &script, int64_t frames,
                                const std::filesystem::path &trace,
                                const std::vector<std::string> &extra = {});
    // A number from the environment, or `fallback`.
    static int64_t EnvNumber(const char *name, int64_t fallback);
    static std::string EnvText(const char *name, const std::string &fallback);
    // FNV-1a of a file's bytes, without the lines that start with `skip`
    // (the resident-memory lines, which differ from run to run).
    static uint64_t HashFile(const std::filesystem::path &path, const std::string &skip = "rss ");
};

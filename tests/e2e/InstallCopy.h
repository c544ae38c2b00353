// A copy of the built game (the program and its Data folder) in a folder of
// a test's own, to damage or add to without touching the build.
#pragma once

#include <filesystem>
#include <string>

// Puts `program` and every file of Data from `build` into `dir`, as hard
// links where it can; Data's file `except` is left out.
void CopyInstall(const std::filesystem::path &build, const std::filesystem::path &dir,
                 const std::string &program = "trellwick", const std::string &except = "");

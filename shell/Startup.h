// The program from its first step to its end: the floating-point mode, the
// engine library, the window and Main; and the shutdown after any error.
#pragma once

#include <string>

// Runs `mainLoop` (Main in the game) with the engine loaded from
// `libraryPath` and returns the exit code: 0 never comes back from Main, so a
// return is always an error, reported on stderr in one line.
int RunStartup(const std::string &libraryPath, void (*mainLoop)());

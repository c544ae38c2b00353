// Start-up of the real engine library inside a test's child process, the way
// the game starts it, for tests that draw through it and capture the result.
#pragma once

#include "engine/EngineLoader.h"

#include <string>

// Loads `library` into the engine table, sets the game's floating-point mode
// and calls Init with `title`. The loader must outlive every engine call.
void StartRealEngine(EngineLoader &loader, const std::string &library, const char16_t *title);

// Runs a test under the game's floating-point mode (rounding toward zero, the
// invalid operation trapping), so the values it checks are the game's own.
#pragma once

#include <cfenv>

class GameFloatMode {
public:
    GameFloatMode();
    ~GameFloatMode();
    GameFloatMode(const GameFloatMode &) = delete;
    GameFloatMode &operator=(const GameFloatMode &) = delete;

private:
    std::fenv_t saved;
};

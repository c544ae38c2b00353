/*
 * Saves the floating-point environment, then sets the game's mode; destruction restores it.
 */
#include "tests/support/GameFloatMode.h"

#include "engine/FloatMode.h"

GameFloatMode::GameFloatMode()
{
    std::fegetenv(&saved);
    SetGameFloatMode();
}

GameFloatMode::~GameFloatMode()
{
    std::fesetenv(&saved);
}

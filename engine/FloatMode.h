// The floating-point mode the game runs in: rounding toward zero, the
// invalid operation trapping, every other exception masked, no flush-to-zero.
#pragma once

void SetGameFloatMode();

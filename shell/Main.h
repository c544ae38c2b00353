#pragma once

// Runs the title, the help and the game, in that order, for ever.
[[noreturn]] void Main();

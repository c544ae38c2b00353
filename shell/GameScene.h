#pragma once

// Creates every game object, then runs the game's frame loop for ever.
[[noreturn]] void GameScene();

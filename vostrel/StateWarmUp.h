// llvmpipe compiles a shader for each combination of drawing state the
// first time it draws with it: 20 to 40 ms each while its shader cache is
// cold (a first run, a new driver), which made the game scene's first frame
// take some 190 ms. The combinations the engine draws with (a power-of-two
// texture or not, blended or written, sampled linearly or nearest, clipped
// or not, and filled rectangles) are drawn once ahead into a scratch
// target, one a frame while frames wait; with the cache warm each costs
// well under a millisecond.
#pragma once

#include <SDL.h>

namespace vostrel {

class StateWarmUp {
public:
    StateWarmUp() = default;
    StateWarmUp(const StateWarmUp &) = delete;
    StateWarmUp &operator=(const StateWarmUp &) = delete;

    bool Done() const { return step >= steps; }
    // Draws the next combination into the scratch target and waits for it
    // with `finish`; the caller puts its own target back.
    void Step(SDL_Renderer *renderer, void (*finish)());
    // The renderer is gone and took the textures with it; starts over.
    void Forget();

private:
    static constexpr int perClip = 2 * 2 * 2 + 2;
    static constexpr int steps = 2 * perClip;

    int step = 0;
    SDL_Texture *scratch = nullptr;
    SDL_Texture *square = nullptr; // 2x2
    SDL_Texture *odd = nullptr;    // 3x3
};

} // namespace vostrel

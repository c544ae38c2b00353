/*
 * Draws one drawing-state combination per Step into a 16x16 target texture, making it and two
 * static textures (2x2 and 3x3) on the first call. Each pass covers perClip (10) values of k. For
 * k below 8, textured geometry is drawn: bit 0 picks the texture, bit 1 the blend mode and bit 2
 * the scale mode. For k of 8 and 9, a filled rectangle is drawn, blended and then written. The
 * second pass repeats all ten with an 8x8 clip rectangle. Forget only drops the pointers without
 * destroying anything, so it fits only after the renderer itself is gone.
 */
#include "StateWarmUp.h"

#include <cstdint>
#include <initializer_list>

namespace vostrel {

void StateWarmUp::Step(SDL_Renderer *renderer, void (*finish)())
{
    if (Done()) {
        return;
    }
    if (!scratch) {
        scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    16, 16);
        square = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   2, 2);
        odd = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 3, 3);
        // If any texture is missing, setting step to steps makes Done true, so every later call
        // returns at once. Any textures that were made stay held.
        if (!scratch || !square || !odd) {
            step = steps; // nothing to warm with
            return;
        }
        // Nine half-alpha white pixels are enough for both textures; the pitches are 2 and 3
        // ARGB8888 pixels of 4 bytes a row.
        const uint32_t pixels[9] = {0x80ffffffu, 0x80ffffffu, 0x80ffffffu, 0x80ffffffu, 0x80ffffffu,
                                    0x80ffffffu, 0x80ffffffu, 0x80ffffffu, 0x80ffffffu};
        SDL_UpdateTexture(square, nullptr, pixels, 2 * 4);
        SDL_UpdateTexture(odd, nullptr, pixels, 3 * 4);
    }
    // Example: step 13 gives k = 3 in the second pass, so the odd texture is drawn unblended,
    // linearly sampled and clipped.
    const int k = step % perClip;
    const SDL_Rect clip{0, 0, 8, 8};
    SDL_SetRenderTarget(renderer, scratch);
    SDL_RenderSetClipRect(renderer, step >= perClip ? &clip : nullptr);
    ++step;
    if (k < 8) {
        SDL_Texture *texture = (k & 1) != 0 ? odd : square;
        SDL_SetTextureBlendMode(texture, (k & 2) != 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, (k & 4) != 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Off the pixel grid, so that sampling really filters.
        const SDL_Color tint{255, 255, 255, 200};
        const SDL_Vertex corners[4] = {{{1.0f, 1.0f}, tint, {0.0f, 0.0f}},
                                       {{9.5f, 1.0f}, tint, {1.0f, 0.0f}},
                                       {{9.5f, 7.3f}, tint, {1.0f, 1.0f}},
                                       {{1.0f, 7.3f}, tint, {0.0f, 1.0f}}};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, corners, 4, order, 6);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, k == 8 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 10, 20, 30, 128);
        const SDL_FRect rect{1.0f, 1.0f, 7.5f, 5.5f};
        SDL_RenderFillRectF(renderer, &rect);
    }
    // Flushing hands the batched draw to the driver now, so that `finish` has it to wait on.
    SDL_RenderFlush(renderer);
    if (finish) {
        finish();
    }
}

void StateWarmUp::Forget()
{
    step = 0;
    scratch = nullptr;
    square = nullptr;
    odd = nullptr;
}

} // namespace vostrel

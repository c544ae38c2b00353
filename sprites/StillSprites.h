// A texture of still pictures: each one a looping animation of one frame of
// 300 ticks, so the tick never changes it. Block, menu and drone sprites are
// all set up this way.
#pragma once

#include "common/TextureCell.h"
#include "engine/EngineAllocator.h"
#include "sprites/Anime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

struct StillSprite {
    int64_t animeID;
    double srcX, srcY, srcW, srcH;
};

// The rows of texture cells that common/ lists for a texture the generator
// paints too.
template <std::size_t count>
constexpr std::array<StillSprite, count> StillSpritesOf(const TextureCell (&cells)[count])
{
    std::array<StillSprite, count> sprites{};
    for (std::size_t i = 0; i < count; ++i) {
        sprites[i] = {cells[i].animeID, cells[i].x, cells[i].y, cells[i].w, cells[i].h};
    }
    return sprites;
}

// A new Anime on `texPath` with one slot per sprite, registered in order.
std::unique_ptr<Anime> MakeStillAnime(const String &texPath, std::span<const StillSprite> sprites,
                                      double viewX, double viewY, double viewW, double viewH);

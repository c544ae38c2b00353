// A texture of still pictures: each one a looping animation of one frame of
// 300 ticks, so the tick never changes it. Block, menu and drone sprites are
// all set up this way.
#pragma once

#include "engine/EngineAllocator.h"
#include "sprites/Anime.h"

#include <cstdint>
#include <memory>
#include <span>

struct StillSprite {
    int64_t animeID;
    double srcX, srcY, srcW, srcH;
};

// A new Anime on `texPath` with one slot per sprite, registered in order.
std::unique_ptr<Anime> MakeStillAnime(const String &texPath, std::span<const StillSprite> sprites,
                                      double viewX, double viewY, double viewW, double viewH);

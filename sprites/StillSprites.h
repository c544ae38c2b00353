// A texture of still pictures: each one a looping animation of one frame of
// 300 ticks, so the tick never changes it, cut from its cell of the texture.
// The blocks, the floor, the drone, the menus, the bar, the money tray and
// the help pictures are all set up this way.
#pragma once

#include "common/TextureCell.h"
#include "engine/EngineAllocator.h"
#include "sprites/Anime.h"

#include <memory>
#include <span>

// A new Anime on `texPath` with one slot per cell, registered in order.
std::unique_ptr<Anime> MakeStillAnime(const String &texPath, std::span<const TextureCell> cells,
                                      double viewX, double viewY, double viewW, double viewH);

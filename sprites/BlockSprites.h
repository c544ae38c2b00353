// Draws any block or ore item by its BlockID: six Anime objects, one per
// texture, with every sprite registered under its BlockID.
#pragma once

#include "engine/EngineObject.h"
#include "sprites/Anime.h"

#include <cstdint>
#include <memory>

class BlockSprites : public EngineObject {
public:
    // Nothing to set up before LoadGraphics.
    void Init() {}
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    // Layer 1 draws machines and their tops, layer 0 ore items; anything else
    // draws nothing.
    void DrawBlock(int64_t layer, int64_t blockID, int64_t time, double x, double y,
                   double halfW, double halfH, double viewX, double viewY);

    std::unique_ptr<Anime> blockAnime, conveyorAnime, minerAnime, oreAnime, sorterAnime,
        dronePortAnime;
};

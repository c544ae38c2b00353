/*
 * Sets up and draws the block sprites. LoadGraphics builds six still-picture Anime objects, one
 * per texture, from their cell tables. DrawBlock chooses one of them from the layer and the
 * block's base kind, then draws the sprite registered under blockID at the given tick. blockAnime
 * is loaded but no branch of DrawBlock selects it.
 */
#include "sprites/BlockSprites.h"

#include "common/BaseKind.h"
#include "common/BoardSheets.h"
#include "common/GameNumbers.h"
#include "sprites/StillSprites.h"

void BlockSprites::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    blockAnime = MakeStillAnime(u"block.qvtex", blockCells, viewX, viewY, viewW, viewH);
    conveyorAnime = MakeStillAnime(u"conveyor.qvtex", conveyorCells, viewX, viewY, viewW, viewH);
    minerAnime = MakeStillAnime(u"miner.qvtex", minerCells, viewX, viewY, viewW, viewH);
    oreAnime = MakeStillAnime(u"ore.qvtex", oreCells, viewX, viewY, viewW, viewH);
    sorterAnime = MakeStillAnime(u"sorter.qvtex", sorterCells, viewX, viewY, viewW, viewH);
    dronePortAnime = MakeStillAnime(u"droneport.qvtex", dronePortCells, viewX, viewY, viewW, viewH);
}

void BlockSprites::DrawBlock(int64_t layer, int64_t blockID, int64_t time, double x, double y,
                             double halfW, double halfH, double viewX, double viewY)
{
    Anime *anime = nullptr;
    // A blockID of 0 or below skips BaseKind and switches on 0 instead.
    if (layer == machineLayer) {
        // The base kind picks the machine; the plain block is never drawn.
        switch (blockID > 0 ? BaseKind(blockID) : 0) {
        case conveyorKind:
            anime = conveyorAnime.get();
            break;
        case minerKind:
            anime = minerAnime.get();
            break;
        case sorterKind:
            anime = sorterAnime.get();
            break;
        case dronePortKind:
            anime = dronePortAnime.get();
            break;
        default:
            break;
        }
    } else if (layer == oreLayer) {
        // Every positive ID on the ore layer uses the ore texture. An ID not registered there
        // logs, and the GetFrame fallback draws the first frame of slot 0.
        if (blockID > 0) {
            anime = oreAnime.get();
        }
    }
    if (!anime) {
        return;
    }
    // Drawn with no extra angle and at full alpha.
    anime->Draw(blockID, time, x, y, halfW, halfH, 0.0, 1.0, viewX, viewY);
}

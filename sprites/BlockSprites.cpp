#include "sprites/BlockSprites.h"

#include "common/BaseKind.h"
#include "common/GameNumbers.h"
#include "sprites/StillSprites.h"

#include <array>

namespace {

constexpr int64_t up = variantUp;
constexpr int64_t down = variantDown;
constexpr int64_t right = variantRight;
constexpr int64_t left = variantLeft;
constexpr int64_t top = topPicture;

constexpr std::array<StillSprite, 1> blockCells{{{plainKind, 0, 0, 256, 256}}};

// One column of 32-pixel cells: up, down, right, left; the bare conveyor
// shows the up cell.
constexpr std::array<StillSprite, 5> conveyorCells{{
    {conveyorKind, 0, 0, 32, 32},
    {conveyorKind + up, 0, 0, 32, 32},
    {conveyorKind + down, 0, 32, 32, 32},
    {conveyorKind + right, 0, 64, 32, 32},
    {conveyorKind + left, 0, 96, 32, 32},
}};

// Machines in the left column, their top pictures in the right.
constexpr std::array<StillSprite, 8> minerCells{{
    {minerKind, 0, 0, 256, 256},
    {minerKind + up, 0, 256, 256, 256},
    {minerKind + right, 0, 512, 256, 256},
    {minerKind + left, 0, 768, 256, 256},
    {minerKind + top, 256, 0, 256, 256},
    {minerKind + up + top, 256, 256, 256, 256},
    {minerKind + right + top, 256, 512, 256, 256},
    {minerKind + left + top, 256, 768, 256, 256},
}};

// Two columns of four, the first four kinds on the left.
constexpr std::array<StillSprite, 8> oreCells{{
    {OreID(0), 0, 0, 256, 256},
    {OreID(1), 0, 256, 256, 256},
    {OreID(2), 0, 512, 256, 256},
    {OreID(3), 0, 768, 256, 256},
    {OreID(4), 256, 0, 256, 256},
    {OreID(5), 256, 256, 256, 256},
    {OreID(6), 256, 512, 256, 256},
    {OreID(7), 256, 768, 256, 256},
}};

constexpr std::array<StillSprite, 2> sorterCells{{
    {sorterKind, 0, 0, 256, 256},
    {sorterKind + top, 256, 0, 256, 256},
}};

constexpr std::array<StillSprite, 4> dronePortCells{{
    {dronePortKind, 0, 0, 256, 256},
    {dronePortKind + down, 0, 256, 256, 256},
    {dronePortKind + right, 0, 512, 256, 256},
    {dronePortKind + left, 0, 768, 256, 256},
}};

} // namespace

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
        if (blockID > 0) {
            anime = oreAnime.get();
        }
    }
    if (!anime) {
        return;
    }
    anime->Draw(blockID, time, x, y, halfW, halfH, 0.0, 1.0, viewX, viewY);
}

#include "sprites/BlockSprites.h"

#include "sprites/StillSprites.h"

#include <array>

namespace {

constexpr std::array<StillSprite, 1> blockCells{{{100, 0, 0, 256, 256}}};

// One column of 32-pixel cells: up, down, right, left; the bare conveyor
// shows the up cell.
constexpr std::array<StillSprite, 5> conveyorCells{{
    {200, 0, 0, 32, 32},
    {210, 0, 0, 32, 32},
    {220, 0, 32, 32, 32},
    {230, 0, 64, 32, 32},
    {240, 0, 96, 32, 32},
}};

// Machines in the left column, their top pictures (ID + 5) in the right.
constexpr std::array<StillSprite, 8> minerCells{{
    {300, 0, 0, 256, 256},
    {310, 0, 256, 256, 256},
    {330, 0, 512, 256, 256},
    {340, 0, 768, 256, 256},
    {305, 256, 0, 256, 256},
    {315, 256, 256, 256, 256},
    {335, 256, 512, 256, 256},
    {345, 256, 768, 256, 256},
}};

constexpr std::array<StillSprite, 8> oreCells{{
    {1100, 0, 0, 256, 256},
    {1200, 0, 256, 256, 256},
    {1300, 0, 512, 256, 256},
    {1400, 0, 768, 256, 256},
    {1500, 256, 0, 256, 256},
    {1600, 256, 256, 256, 256},
    {1700, 256, 512, 256, 256},
    {1800, 256, 768, 256, 256},
}};

constexpr std::array<StillSprite, 2> sorterCells{{
    {400, 0, 0, 256, 256},
    {405, 256, 0, 256, 256},
}};

constexpr std::array<StillSprite, 4> dronePortCells{{
    {500, 0, 0, 256, 256},
    {520, 0, 256, 256, 256},
    {530, 0, 512, 256, 256},
    {540, 0, 768, 256, 256},
}};

} // namespace

void BlockSprites::Init()
{
}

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
    if (layer == 1) {
        if (blockID >= 200 && blockID <= 299) {
            anime = conveyorAnime.get();
        } else if (blockID >= 300 && blockID <= 399) {
            anime = minerAnime.get();
        } else if (blockID >= 400 && blockID <= 499) {
            anime = sorterAnime.get();
        } else if (blockID >= 500 && blockID <= 599) {
            anime = dronePortAnime.get();
        }
    } else if (layer == 0) {
        if (blockID > 0) {
            anime = oreAnime.get();
        }
    }
    if (!anime) {
        return;
    }
    anime->Draw(blockID, time, x, y, halfW, halfH, 0.0, 1.0, viewX, viewY);
}

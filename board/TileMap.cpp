#include "board/TileMap.h"

#include "common/BoardSheets.h"
#include "common/GameNumbers.h"
#include "engine/EngineTable.h"
#include "sprites/StillSprites.h"

#include <array>
#include <cmath>
#include <iterator>

namespace {

// The floor is the board with a rim of one tile round it: the rim's pieces
// frame the board. It is drawn from the corner of the drawing area, so the
// board has to begin one tile in.
constexpr int64_t gridW = boardColumns + 2;
constexpr int64_t gridH = boardRows + 2;
static_assert(boardLeft == tileSize && boardTop == tileSize);

// Kind k shows the picture of tileCells[k], and is an edge where tileEdges[k] says.
constexpr std::array<bool, std::size(tileCells)> tileEdges{false, true, true, true, true,
                                                           false, true, true, true, true};

// The kinds of one column: its top piece, the piece of every row beside the
// board, its bottom piece. The left column, the inner ones, the right column.
struct ColumnKinds {
    int64_t top;
    int64_t middle;
    int64_t bottom;
};
constexpr ColumnKinds leftColumn{7, 4, 1};
constexpr ColumnKinds innerColumn{8, 5, 2};
constexpr ColumnKinds rightColumn{9, 6, 3};
// Under the board lies the picture the asset generator paints as its floor.
static_assert(tileCells[innerColumn.middle].animeID == floorTileID);

} // namespace

void TileMap::Init()
{
    // The floor's tiles line up with the board's.
    tileW = tileSize;
    tileH = tileSize;
    grid.Init(gridW, gridH, 0.0, 0.0, tileW, tileH);

    kindNum = static_cast<int64_t>(std::size(tileCells));
    kindIDs = Array<int64_t>(std::size(tileCells));
    kindEdges = Array<bool>(tileEdges.size());
    for (size_t k = 0; k < std::size(tileCells); ++k) {
        kindIDs[k] = tileCells[k].animeID;
        kindEdges[k] = tileEdges[k];
    }
    grid.SetKinds(kindNum, kindIDs, kindEdges);

    const int64_t columns = grid.GetWidth();
    const int64_t rows = grid.GetHeight();
    Array<Array<int64_t>> map(static_cast<size_t>(columns));
    for (int64_t x = 0; x < columns; ++x) {
        const ColumnKinds &kinds =
            x == 0 ? leftColumn : (x == columns - 1 ? rightColumn : innerColumn);
        map[x] = Array<int64_t>(static_cast<size_t>(rows), kinds.middle);
        map[x][0] = kinds.top;
        map[x][rows - 1] = kinds.bottom;
    }
    grid.SetMap(map);
}

void TileMap::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    anime = MakeStillAnime(u"tile.qvtex", tileCells, viewX, viewY, viewW, viewH);
}

double TileMap::GetTileW() const
{
    return tileW;
}

double TileMap::GetTileH() const
{
    return tileH;
}

double TileMap::SnapX(double x, int64_t n) const
{
    // The engine's remainder has no answer for a NaN or an infinity.
    if (!std::isfinite(x)) {
        return x;
    }
    return x - engine.Mod(x, tileW) + static_cast<double>(n) * tileW;
}

double TileMap::SnapY(double y, int64_t n) const
{
    if (!std::isfinite(y)) {
        return y;
    }
    return y - engine.Mod(y, tileH) + static_cast<double>(n) * tileH;
}

int64_t TileMap::GetTileIDAt(double posX, double posY, int64_t dx, int64_t dy) const
{
    return grid.GetID(grid.PosToNumX(posX) + dx, grid.PosToNumY(posY) + dy);
}

bool TileMap::GetTileEdgeAt(double posX, double posY, int64_t dx, int64_t dy) const
{
    return grid.GetEdge(grid.PosToNumX(posX) + dx, grid.PosToNumY(posY) + dy);
}

void TileMap::Update()
{
}

void TileMap::Draw(double viewX, double viewY)
{
    if (!anime) {
        return;
    }
    const double tw = grid.GetTileW();
    const double th = grid.GetTileH();
    for (int64_t x = 0; x < grid.GetWidth(); ++x) {
        for (int64_t y = 0; y < grid.GetHeight(); ++y) {
            anime->Draw(grid.GetID(x, y), 0, tw * static_cast<double>(x) + tw * 0.5,
                        th * static_cast<double>(y) + th * 0.5, tw * 0.5, th * 0.5, 0.0, 1.0,
                        viewX, viewY);
        }
    }
}

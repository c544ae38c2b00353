/*
 * Holds one int64_t per board tile in a column-first grid and converts pixel positions to tile
 * numbers and back. Init must run first: it stores the geometry, derives the far edges endX and
 * endY, and sizes the grid. SetCells, SetValue and GetValue then index that grid. Positions map to
 * a tile only when strictly inside the board, and tile numbers given to SetValue and GetValue are
 * clamped onto the edge tiles.
 */
#include "board/TileTable.h"

#include "common/OpenInterval.h"

namespace {

// Which cell of a line of `count` cells, starting at `origin` and ending at
// `end`, holds `pos`; -1 off the line. The quiet comparisons keep a NaN
// position from trapping: it simply fails the test.
int64_t PosToNum(double pos, double origin, double end, double size)
{
    if (IsInsideOpen(pos, origin, end)) {
        // Since pos is above origin, the quotient is positive, so the cast truncates like a floor:
        // origin 100, size 100, pos 250 gives 150 / 100 = 1.5, which is cell 1.
        return static_cast<int64_t>((pos - origin) / size);
    }
    return -1;
}

} // namespace

void TileTable::Init(int64_t width, int64_t height, double originX, double originY, double tileW,
                     double tileH)
{
    this->width = width;
    this->height = height;
    this->originX = originX;
    this->originY = originY;
    this->tileW = tileW;
    this->tileH = tileH;
    // The far edge that PosToNumX tests against: 14 columns of 100 from 100 give endX = 1500.
    endX = originX + tileW * static_cast<double>(width);
    endY = originY + tileH * static_cast<double>(height);
    // Rebuilt on each call, so earlier values are dropped and every tile starts at 0.
    cells = Array<Array<int64_t>>(static_cast<size_t>(width), Array<int64_t>(static_cast<size_t>(height), 0));
}

void TileTable::SetCells(const Array<Array<int64_t>> &src)
{
    // Only the first width by height entries of src are read, so a larger src is fine.
    for (int64_t numX = 0; numX < width; ++numX) {
        for (int64_t numY = 0; numY < height; ++numY) {
            cells[numX][numY] = src[numX][numY];
        }
    }
}

void TileTable::SetValue(int64_t numX, int64_t numY, int64_t value)
{
    cells[ClampX(numX)][ClampY(numY)] = value;
}

int64_t TileTable::PosToNumX(double x) const
{
    return PosToNum(x, originX, endX, tileW);
}

int64_t TileTable::PosToNumY(double y) const
{
    return PosToNum(y, originY, endY, tileH);
}

double TileTable::NumToPosX(int64_t numX) const
{
    // The centre of the tile, not its corner: numX 2, origin 100, tileW 100 give 100 + 2.5 * 100 =
    // 350.
    return originX + (static_cast<double>(numX) + 0.5) * tileW;
}

double TileTable::NumToPosY(int64_t numY) const
{
    return originY + (static_cast<double>(numY) + 0.5) * tileH;
}

int64_t TileTable::GetValue(int64_t numX, int64_t numY) const
{
    return cells[ClampX(numX)][ClampY(numY)];
}

int64_t TileTable::ClampX(int64_t numX) const
{
    if (numX >= width) {
        return width - 1;
    }
    if (numX < 0) {
        return 0;
    }
    return numX;
}

int64_t TileTable::ClampY(int64_t numY) const
{
    if (numY >= height) {
        return height - 1;
    }
    if (numY < 0) {
        return 0;
    }
    return numY;
}

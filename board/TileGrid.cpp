#include "board/TileGrid.h"

#include <cmath>

namespace {

// Far past any grid, yet small enough that adding an offset cannot overflow.
constexpr double numLimit = 2147483648.0;

// Truncates toward zero as the game's conversions do. A NaN, an infinity or a
// huge value would trap in the conversion, so they are held to a number
// first; the quiet tests keep the NaN itself from trapping.
int64_t TruncToNum(double value)
{
    if (std::isnan(value)) {
        return -1;
    }
    if (std::isgreater(value, numLimit)) {
        return static_cast<int64_t>(numLimit);
    }
    if (std::isless(value, -numLimit)) {
        return -static_cast<int64_t>(numLimit);
    }
    return static_cast<int64_t>(value);
}

int64_t Clamp(int64_t num, int64_t count)
{
    if (num >= count) {
        return count - 1;
    }
    if (num < 0) {
        return 0;
    }
    return num;
}

} // namespace

void TileGrid::Init(int64_t width, int64_t height, double originX, double originY, double tileW,
                    double tileH)
{
    this->width = width;
    this->height = height;
    this->originX = originX;
    this->originY = originY;
    this->tileW = tileW;
    this->tileH = tileH;
    cells = Array<Array<TileCell>>(static_cast<size_t>(width),
                                   Array<TileCell>(static_cast<size_t>(height)));
}

bool TileGrid::SetKinds(int64_t num, const Array<int64_t> &ids, const Array<bool> &edges)
{
    if (num < 0 || static_cast<size_t>(num) > ids.size() ||
        static_cast<size_t>(num) > edges.size()) {
        return false;
    }
    kinds = Array<TileCell>(static_cast<size_t>(num));
    kindNum = num;
    for (int64_t k = 0; k < num; ++k) {
        kinds[k].id = ids[k];
        kinds[k].edge = edges[k];
    }
    return true;
}

bool TileGrid::SetMap(const Array<Array<int64_t>> &map)
{
    // Checked whole before any cell changes, so a bad map leaves the old one.
    if (map.size() < cells.size()) {
        return false;
    }
    for (size_t x = 0; x < cells.size(); ++x) {
        if (map[x].size() < cells[x].size()) {
            return false;
        }
        for (size_t y = 0; y < cells[x].size(); ++y) {
            if (map[x][y] < 0 || map[x][y] >= static_cast<int64_t>(kinds.size())) {
                return false;
            }
        }
    }
    for (size_t x = 0; x < cells.size(); ++x) {
        for (size_t y = 0; y < cells[x].size(); ++y) {
            const TileCell &kind = kinds[map[x][y]];
            cells[x][y].id = kind.id;
            cells[x][y].edge = kind.edge;
        }
    }
    return true;
}

int64_t TileGrid::PosToNumX(double posX) const
{
    return TruncToNum((posX - originX) / tileW);
}

int64_t TileGrid::PosToNumY(double posY) const
{
    return TruncToNum((posY - originY) / tileH);
}

int64_t TileGrid::GetID(int64_t numX, int64_t numY) const
{
    const TileCell *cell = CellAt(numX, numY);
    return cell ? cell->id : 0;
}

bool TileGrid::GetEdge(int64_t numX, int64_t numY) const
{
    const TileCell *cell = CellAt(numX, numY);
    return cell ? cell->edge : false;
}

const TileCell *TileGrid::CellAt(int64_t numX, int64_t numY) const
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return &cells[Clamp(numX, width)][Clamp(numY, height)];
}

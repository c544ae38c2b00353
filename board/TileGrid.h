// The tile map's grid: which tile kind lies at each cell, with the geometry
// that turns a pixel position into a cell. Lookups clamp onto the grid.
#pragma once

#include "board/TileCell.h"
#include "engine/EngineAllocator.h"

#include <cstdint>

class TileGrid {
public:
    void Init(int64_t width, int64_t height, double originX, double originY, double tileW,
              double tileH);
    // Replaces the kind table with the first num ids and edges; refused, with
    // nothing changed, when either array is shorter or num is negative.
    bool SetKinds(int64_t num, const Array<int64_t> &ids, const Array<bool> &edges);
    // Gives cell (x, y) the kind map[x][y]; refused, with nothing changed,
    // when the map is smaller than the grid or names a kind not in the table.
    bool SetMap(const Array<Array<int64_t>> &map);
    double GetTileW() const { return tileW; }
    double GetTileH() const { return tileH; }
    int64_t GetWidth() const { return width; }
    int64_t GetHeight() const { return height; }
    // The column or row holding the position, with no grid range test: off the
    // grid gives numbers past either end. A NaN position gives -1.
    int64_t PosToNumX(double posX) const;
    int64_t PosToNumY(double posY) const;
    // The cell's sprite and edge flag, the tile numbers clamped onto the grid.
    int64_t GetID(int64_t numX, int64_t numY) const;
    bool GetEdge(int64_t numX, int64_t numY) const;

    Array<Array<TileCell>> cells; // cells[numX][numY], column first
    int64_t width = 0;
    int64_t height = 0;
    double originX = 0.0;
    double originY = 0.0;
    double tileW = 0.0;
    double tileH = 0.0;
    Array<TileCell> kinds;
    int64_t kindNum = 0;

private:
    // The clamped cell, or null before the grid has cells.
    const TileCell *CellAt(int64_t numX, int64_t numY) const;
};

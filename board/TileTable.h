// One integer per board tile, with the geometry that turns pixel positions
// into tile numbers and back. The table gives the values no meaning; its
// owners keep BlockIDs in it, 0 for a free tile.
#pragma once

#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"

#include <cstdint>

class TileTable : public EngineObject {
public:
    // Stores the geometry and makes an all-zero grid; a second call replaces
    // the grid.
    void Init(int64_t width, int64_t height, double originX, double originY, double tileW,
              double tileH);
    // Copies src[numX][numY] over the whole grid; src must be at least as large.
    void SetCells(const Array<Array<int64_t>> &src);
    // Tile numbers past either end are clamped onto the edge tile.
    void SetValue(int64_t numX, int64_t numY, int64_t value);
    double GetTileW() const { return tileW; }
    double GetTileH() const { return tileH; }
    int64_t GetWidth() const { return width; }
    int64_t GetHeight() const { return height; }
    // The column or row holding the position, or -1 when the position is not
    // strictly inside the board (its outer edge and NaN are outside).
    int64_t PosToNumX(double x) const;
    int64_t PosToNumY(double y) const;
    // Centre of the column or row; computed for any number, on the board or not.
    double NumToPosX(int64_t numX) const;
    double NumToPosY(int64_t numY) const;
    // Tile numbers past either end are clamped onto the edge tile.
    int64_t GetValue(int64_t numX, int64_t numY) const;

    double tileW = 0.0;
    double tileH = 0.0;
    Array<Array<int64_t>> cells; // cells[numX][numY], column first
    int64_t width = 0;
    int64_t height = 0;
    double originX = 0.0;
    double originY = 0.0;
    double endX = 0.0;
    double endY = 0.0;

private:
    int64_t ClampX(int64_t numX) const;
    int64_t ClampY(int64_t numY) const;
};

// The tiled floor: the board's tiles and a rim of one tile round them, cut
// from one 3 by 3 sheet and laid out as a frame whose interior is the board.
#pragma once

#include "board/TileGrid.h"
#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"
#include "sprites/Anime.h"

#include <cstdint>
#include <memory>

class TileMap : public EngineObject {
public:
    void Init();
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    double GetTileW() const;
    double GetTileH() const;
    // The edge of the column holding x, moved by n columns.
    double SnapX(double x, int64_t n) const;
    double SnapY(double y, int64_t n) const;
    // The tile dx columns and dy rows from the one under the position,
    // clamped onto the grid.
    int64_t GetTileIDAt(double posX, double posY, int64_t dx, int64_t dy) const;
    bool GetTileEdgeAt(double posX, double posY, int64_t dx, int64_t dy) const;
    void Update();
    // All tiles, column by column, each column top to bottom.
    void Draw(double viewX, double viewY);

    TileGrid grid;
    int64_t kindNum = 0;
    Array<int64_t> kindIDs;
    Array<bool> kindEdges;
    double tileW = 0.0;
    double tileH = 0.0;
    std::unique_ptr<Anime> anime;
};

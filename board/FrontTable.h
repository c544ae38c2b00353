// The layer of ore items: a fixed pool of items, the ore kinds, a tile grid
// with the ore standing on (or stepping onto) each tile, and the items' motion.
// The board decides where each item goes; this layer steps it there, refuses a
// step off the board or back against its own direction, and lets a refused
// item pop, fall and vanish.
#pragma once

#include "board/FrontBlock.h"
#include "board/OreKind.h"
#include "board/TileTable.h"
#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"
#include "sprites/BlockSprites.h"

#include <cstdint>
#include <memory>

class FrontTable : public EngineObject {
public:
    void Init(double tileW, double tileH, int64_t width, int64_t height, double originX,
              double originY);
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    // Puts the item's centre on the centre of the tile; nothing else changes.
    void SnapToTile(int64_t index, int64_t numX, int64_t numY);
    // Spawns an item on the tile under the position; false off the board.
    bool GenBlock(double x, double y, int64_t oreID);
    // Spawns an item on the tile; false when the tile is marked or the pool full.
    bool GenFrontBlock(int64_t numX, int64_t numY, int64_t oreID);
    // The item starts to pop and stops counting for its tile.
    void DeadFrontBlock(int64_t index);
    // Frees the record at once; the tile mark is left as it is.
    void DeleteFrontBlock(int64_t index);
    // Either starts a one-tile step, or pops the item and returns false.
    bool Move(int64_t index, int64_t dir);
    // One tick: every item moves; finished pops are freed.
    void Update();
    void DrawDead(double viewX, double viewY);
    void Draw(double viewX, double viewY);

    Array<FrontBlock> blocks;
    int64_t blockNum = 0;
    Array<OreKind> oreKinds;
    int64_t oreKindNum = 0;
    std::unique_ptr<BlockSprites> blockSprites;
    std::unique_ptr<TileTable> table;
    double tileW = 0.0;
    double tileH = 0.0;
    double oreHalfW = 0.0;
    double oreHalfH = 0.0;
    int64_t moveFrames = 0;
    int64_t stepFrames = 0;
    int64_t fallFrames = 0;
    double stepX = 0.0;
    double stepY = 0.0;
    double gravity = 0.0;
    double popSpeedX = 0.0;
    double popSpeedY = 0.0;
    int64_t width = 0;
    int64_t height = 0;
    double originX = 0.0;
    double originY = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    int64_t oreRateSum = 0;

private:
    // Indexes come from the board; one that names no item is ignored rather
    // than read or written. A freed record's tile (-1, -1) would clamp to
    // tile (0, 0) and clear or overwrite another item's mark there.
    bool IsItem(int64_t index) const;
    // An item that still counts for its tile: a popping one has given up its
    // mark and takes no more steps.
    bool IsOnTile(int64_t index) const;
    // Draws the alive items that pop (popping) or the others, in index order.
    void DrawItems(bool popping, double viewX, double viewY);
};

// The layer of placed blocks: a pool of one record per tile, a tile grid with
// the BlockID standing on each tile, the drone ports' runner, and the lookups
// the board makes by pixel position and by tile. Drone-port sales are passed
// on through two take-counters.
#pragma once

#include "board/BackBlock.h"
#include "board/BackBlockKind.h"
#include "board/DronePort.h"
#include "board/TileTable.h"
#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"
#include "sprites/BlockSprites.h"

#include <cstdint>
#include <memory>

class BackTable : public EngineObject {
public:
    void Init(double tileW, double tileH, int64_t width, int64_t height, double originX,
              double originY);
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    // The record's tile, used or not; -1 for an index outside the pool.
    int64_t GetNumX(int64_t index);
    int64_t GetNumY(int64_t index);
    int64_t GetSystemIndexFromPos(double x, double y);
    int64_t GetSystemIndexFromTileNum(int64_t numX, int64_t numY);
    int64_t GetIndexFromPos(double x, double y);
    int64_t GetIndexFromTileNum(int64_t numX, int64_t numY);
    // Places a block on a free tile; its record index, or -1.
    int64_t GenBlock(double x, double y, int64_t blockID);
    int64_t GenBackBlock(int64_t numX, int64_t numY, int64_t blockID);
    // Removes the block found there; its record index, or -1.
    int64_t DeadBlock(double x, double y);
    int64_t DeadBlockFromTileNum(int64_t numX, int64_t numY);
    void DeadBackBlock(int64_t index);
    // The BlockID on the tile, 0 for none (off the board too).
    int64_t GetBlockID(int64_t numX, int64_t numY);
    // Offers an ore item to the store of the drone port on the tile.
    bool SendToDronePort(int64_t numX, int64_t numY, int64_t oreID);
    int64_t TakeMoney();
    int64_t TakeEarned();
    // Steps every placed drone port and gathers its sales at once.
    void UpdateDronePorts();
    // Tops of the machines, then the drone ports with their stores and drones.
    void DrawUpper(double viewX, double viewY);
    void Draw(double viewX, double viewY);

    Array<BackBlock> blocks;
    Array<BackBlockKind> kinds;
    std::unique_ptr<BlockSprites> blockSprites;
    std::unique_ptr<TileTable> table;
    std::unique_ptr<DronePort> dronePort;
    double tileW = 0.0;
    double tileH = 0.0;
    double blockHalfW = 0.0;
    double blockHalfH = 0.0;
    int64_t period = 0;
    int64_t width = 0;
    int64_t height = 0;
    double originX = 0.0;
    double originY = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    int64_t money = 0;
    int64_t earned = 0;
    int64_t lastMoney = 0;
    int64_t lastEarned = 0;

private:
    bool IsOffPos(double x, double y) const;
    bool IsOffTile(int64_t numX, int64_t numY) const;
    // The first used record on the tile, or -1.
    int64_t FindOnTile(int64_t numX, int64_t numY) const;
    // The lookups' checks: each failure logs `call` with "Error:" and the
    // reason, as in "GetIndexFromPosError:OutOfPos.".
    bool IsOnBoardPos(const char16_t *call, double x, double y) const;
    int64_t FindTile(const char16_t *call, int64_t numX, int64_t numY) const;
    bool IsDronePort(int64_t blockID) const;
    bool InPool(int64_t index) const;
};

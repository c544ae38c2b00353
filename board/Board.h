// The production board as the game scene sees it: the placed blocks, the ore
// items, the sorters with their menus and the board's own prices. It turns
// released mouse buttons into placing, buying, removing and menu edits, runs
// the machines and moves the ore every tick, gathers the money change and the
// sales in take-counters, and draws its layers back to front.
#pragma once

#include "board/BackTable.h"
#include "board/FrontTable.h"
#include "board/PriceTable.h"
#include "board/SorterTable.h"
#include "engine/EngineObject.h"
#include "sprites/BlockSprites.h"

#include <cstdint>
#include <memory>

class Board : public EngineObject {
public:
    void Init();
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    // True when no placed block stands at the position; off the board too.
    bool IsEmptyPos(double x, double y);
    bool IsSorterMenuEnable();
    // A released left button while the player holds blockID (-1 for none);
    // buy says the caller found the money. True when a block there or a
    // purchase attempt took the click.
    bool LeftClick(double x, double y, int64_t blockID, bool buy);
    // Steps an open menu back, or else removes the block there with a full
    // refund; true when a block was found and no menu was open.
    bool RightClick(double x, double y);
    int64_t TakeMoney();
    int64_t TakeEarned();
    void MoveOre();
    void MineOre();
    void Update();
    void Draw(double viewX, double viewY);

    std::unique_ptr<BlockSprites> blockSprites;
    std::unique_ptr<FrontTable> frontTable;
    std::unique_ptr<BackTable> backTable;
    std::unique_ptr<PriceTable> prices;
    std::unique_ptr<SorterTable> sorterTable;
    double tileW = 0.0;
    double tileH = 0.0;
    int64_t width = 0;
    int64_t height = 0;
    double originX = 0.0;
    double originY = 0.0;
    int64_t money = 0;
    int64_t earned = 0;
    int64_t oreRoll = 0;
    int64_t oreSum = 0;
    int64_t lastMoney = 0;
    int64_t lastEarned = 0;

private:
    // One weighted draw over the ore kinds, spawned on the miner's tile.
    void ProduceOre(const BackBlock &miner);
    // What the machine under item i does with it once its step is over.
    void StepOre(int64_t i);
    void SortOre(int64_t i);
    // Takes item i into the drone port under it; false when the store refuses.
    bool TakeIntoDronePort(int64_t i);
};

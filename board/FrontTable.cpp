/*
 * Sets everything up in Init, which must run before any other call: ten records per tile, the ore
 * kinds with their weights, the per-tick step and the board's far edges. Spawns claim the first
 * free record and mark its tile; Move shifts the mark as a step starts, and DeadFrontBlock clears
 * it as a pop starts. Update moves each alive item by its velocity, pulls popping items down and
 * frees them once their time reaches fallFrames.
 */
#include "board/FrontTable.h"

#include "common/GameNumbers.h"
#include "common/OpenInterval.h"
#include "engine/EngineText.h"

#include <iterator>

namespace {

// A 4 by 3 board gets 120 records.
constexpr int64_t itemsPerTile = 10;
// Weights in oreKinds order, summing to 160: the first kind's share of a draw is 60 in 160.
constexpr int64_t oreRates[] = {60, 30, 20, 20, 20, 4, 4, 2};
static_assert(std::size(oreRates) == oreKindCount);

} // namespace

void FrontTable::Init(double tileW, double tileH, int64_t width, int64_t height, double originX,
                      double originY)
{
    this->tileW = tileW;
    this->tileH = tileH;
    this->width = width;
    this->height = height;
    this->originX = originX;
    this->originY = originY;

    // Both come from the same constant: moveFrames sets the per-tick distance below, stepFrames
    // the step length each item is given.
    moveFrames = oreStepFrames;
    stepFrames = oreStepFrames;
    fallFrames = 100;
    gravity = 0.3;
    popSpeedX = 5.0;
    popSpeedY = 8.0;
    oreHalfW = oreHalfSize;
    oreHalfH = oreHalfSize;
    oreKindNum = oreKindCount;

    oreKinds = Array<OreKind>(static_cast<size_t>(oreKindNum));
    for (int64_t k = 0; k < oreKindNum; ++k) {
        oreKinds[k].oreID = OreID(k);
    }
    for (int64_t k = 0; k < oreKindNum; ++k) {
        oreKinds[k].rate = oreRates[k];
    }
    oreRateSum = 0;
    for (int64_t k = 0; k < oreKindNum; ++k) {
        oreRateSum += oreKinds[k].rate;
    }

    // With tileW 48 and moveFrames 12, an item moves 4 pixels a tick and crosses one tile in 12
    // ticks.
    stepX = tileW / static_cast<double>(moveFrames);
    stepY = tileH / static_cast<double>(moveFrames);
    // Far edges for GenBlock's open test: ten 48-pixel tiles from originX 16 end at 496.
    endX = tileW * static_cast<double>(width) + originX;
    endY = tileH * static_cast<double>(height) + originY;

    table = std::make_unique<TileTable>();
    table->Init(width, height, originX, originY, tileW, tileH);

    blockNum = width * height * itemsPerTile;
    blocks = Array<FrontBlock>(static_cast<size_t>(blockNum));
}

void FrontTable::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    blockSprites = std::make_unique<BlockSprites>();
    blockSprites->LoadGraphics(viewX, viewY, viewW, viewH);
}

void FrontTable::SnapToTile(int64_t index, int64_t numX, int64_t numY)
{
    if (!IsOnTile(index)) {
        return;
    }
    FrontBlock &block = blocks[index];
    // Adding 0.5 centres the item: tile 2 of 48-pixel tiles from origin 0 gives x 120.
    block.x = originX + tileW * (static_cast<double>(numX) + 0.5);
    block.y = originY + tileH * (static_cast<double>(numY) + 0.5);
}

bool FrontTable::GenBlock(double x, double y, int64_t oreID)
{
    // A point exactly on an edge is refused, so the tile lookup never sees a position on the
    // board's border.
    if (!IsInsideOpen(x, originX, endX) || !IsInsideOpen(y, originY, endY)) {
        DbgLog(u"GenBlockError:OutOfPos. PosX:" + FToS(x) + u", PosY: " + FToS(y));
        return false;
    }
    return GenFrontBlock(table->PosToNumX(x), table->PosToNumY(y), oreID);
}

bool FrontTable::GenFrontBlock(int64_t numX, int64_t numY, int64_t oreID)
{
    // Any nonzero mark blocks the spawn, whether from a standing item or one stepping in; a
    // popping item has already cleared its mark.
    if (table->GetValue(numX, numY) != 0) {
        DbgLog(u"FrontTableCollError");
        return false;
    }
    DbgLog(u"GenFrontBlock ID:" + IToS(oreID));
    for (FrontBlock &block : blocks) {
        if (block.alive) {
            continue;
        }
        block.x = table->NumToPosX(numX);
        block.y = table->NumToPosY(numY);
        block.vx = 0.0;
        block.vy = 0.0;
        block.numX = numX;
        block.numY = numY;
        block.dir = stepNone;
        block.oreID = oreID;
        block.time = 0;
        block.stepFrames = stepFrames;
        block.alive = true;
        // The mark is set only once a record is found, so a full pool leaves the tile unmarked.
        table->SetValue(numX, numY, oreID);
        block.halfW = oreHalfW;
        block.halfH = oreHalfH;
        return true;
    }
    DbgLog(u"FrontBlock EntityFullError");
    return false;
}

void FrontTable::DeadFrontBlock(int64_t index)
{
    if (!IsOnTile(index)) {
        return;
    }
    DbgLog(u"DeadFrontBlock");
    FrontBlock &block = blocks[index];
    // The record stays alive, so Update keeps moving it and DrawDead draws it until the fall ends.
    block.dead = itemPopping;
    // Two draws, x first: the pop flies sideways and upward (or not at all).
    block.vx = (engine.RndF() - 0.5) * popSpeedX;
    block.vy = -(engine.RndF()) * popSpeedY;
    table->SetValue(block.numX, block.numY, 0);
}

void FrontTable::DeleteFrontBlock(int64_t index)
{
    if (!IsItem(index)) {
        return;
    }
    DbgLog(u"DeleteFrontBlock");
    FrontBlock &block = blocks[index];
    // dead is reset here because GenFrontBlock does not set it when reusing the record.
    block.alive = false;
    block.dead = itemNotDead;
    block.x = removedPos;
    block.y = removedPos;
    block.vx = 0.0;
    block.vy = 0.0;
    block.numX = -1;
    block.numY = -1;
}

bool FrontTable::Move(int64_t index, int64_t dir)
{
    if (!IsOnTile(index)) {
        return false;
    }
    FrontBlock &block = blocks[index];

    // The edge test comes first, then the reversal test.
    bool refused = false;
    switch (dir) {
    case stepUp:
        // An item on row 0 asked to go up pops, and so does one that last stepped down and is now
        // asked up anywhere on the board.
        refused = block.numY == 0 || block.dir == stepDown;
        break;
    case stepDown:
        refused = block.numY == height - 1 || block.dir == stepUp;
        break;
    case stepLeft:
        refused = block.numX == 0 || block.dir == stepRight;
        break;
    case stepRight:
        refused = block.numX == width - 1 || block.dir == stepLeft;
        break;
    default:
        break;
    }
    if (refused) {
        DeadFrontBlock(index);
        return false;
    }

    int64_t toX = block.numX;
    int64_t toY = block.numY;
    double vx = 0.0;
    double vy = 0.0;
    switch (dir) {
    case stepUp:
        toY -= 1;
        vy = -stepY;
        break;
    case stepDown:
        toY += 1;
        vy = stepY;
        break;
    case stepLeft:
        toX -= 1;
        vx = -stepX;
        break;
    case stepRight:
        toX += 1;
        vx = stepX;
        break;
    default:
        break;
    }
    // The mark moves when the step starts, so GenFrontBlock sees the target as taken for the whole
    // step.
    if (dir >= stepUp && dir <= stepRight) {
        table->SetValue(block.numX, block.numY, 0);
        table->SetValue(toX, toY, block.oreID);
        block.numX = toX;
        block.numY = toY;
        block.vx = vx;
        block.vy = vy;
    } else if (dir == stepNone) {
        block.vx = 0.0;
        block.vy = 0.0;
    }

    // A stored stepNone matches no reversal test, so the next step may go any way.
    block.dir = dir;
    block.time = 0;
    block.stepFrames = stepFrames;
    return true;
}

void FrontTable::Update()
{
    for (int64_t i = 0; i < blockNum; ++i) {
        FrontBlock &block = blocks[i];
        if (!block.alive) {
            continue;
        }
        block.x += block.vx;
        block.y += block.vy;
        if (block.dead == itemPopping) {
            // time is advanced by the board, not here. Each tick adds 0.3 to vy, so a pop launched
            // at vy -6 stops rising after 20 ticks.
            if (block.time < fallFrames) {
                block.vy += gravity;
            } else {
                DeleteFrontBlock(i);
            }
        }
    }
}

void FrontTable::DrawDead(double viewX, double viewY)
{
    DrawItems(true, viewX, viewY);
}

void FrontTable::Draw(double viewX, double viewY)
{
    DrawItems(false, viewX, viewY);
}

bool FrontTable::IsItem(int64_t index) const
{
    return index >= 0 && index < static_cast<int64_t>(blocks.size()) && blocks[index].alive;
}

bool FrontTable::IsOnTile(int64_t index) const
{
    return IsItem(index) && blocks[index].dead == itemNotDead;
}

void FrontTable::DrawItems(bool popping, double viewX, double viewY)
{
    if (!blockSprites) {
        return;
    }
    for (const FrontBlock &block : blocks) {
        if (block.alive && (block.dead == itemPopping) == popping) {
            blockSprites->DrawBlock(oreLayer, block.oreID, block.time, block.x, block.y,
                                    block.halfW, block.halfH, viewX, viewY);
        }
    }
}

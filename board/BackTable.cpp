/*
 * Keeps one record per board tile for placed machines, a TileTable grid that stores the BlockID
 * standing on each tile (0 when the tile is free), and one DronePort runner shared by all drone
 * ports. Pixel positions are checked against the board's edges, turned into tile numbers by the
 * TileTable, and then matched to a record by a linear scan for a used record on that tile.
 * GenBackBlock and DeadBackBlock keep the pool and the grid in step, and they attach or detach a
 * drone entity when the block is a drone port. UpdateDronePorts collects the ports' sales into
 * money and earned, which TakeMoney and TakeEarned hand out and reset. Init must run before any
 * other call, and LoadGraphics must run before Draw draws any blocks.
 */
#include "board/BackTable.h"

#include "common/BaseKind.h"
#include "common/GameNumbers.h"
#include "common/OpenInterval.h"
#include "engine/EngineText.h"

#include <iterator>

namespace {

// This is the index of the drone-port row in the kinds array built by Init. IsDronePort reads
// kinds[dronePortRow], so reordering those rows changes which base type counts as a drone port.
constexpr int64_t dronePortRow = 3;

String PosText(double x, double y)
{
    return u"PosX:" + FToS(x) + u", PosY: " + FToS(y);
}

String NumText(int64_t numX, int64_t numY)
{
    return u"NumX:" + IToS(numX) + u", NumY: " + IToS(numY);
}

// The same without the blank after "NumY:".
String NumTextTight(int64_t numX, int64_t numY)
{
    return u"NumX:" + IToS(numX) + u", NumY:" + IToS(numY);
}

} // namespace

void BackTable::Init(double tileW, double tileH, int64_t width, int64_t height, double originX,
                     double originY)
{
    this->tileW = tileW;
    this->tileH = tileH;
    this->width = width;
    this->height = height;
    this->originX = originX;
    this->originY = originY;

    // Every placed block gets the same half size and tick period, whatever its type.
    blockHalfW = machineHalfSize;
    blockHalfH = machineHalfSize;
    period = minerPeriod;

    // The machines that have a top picture.
    const BackBlockKind rows[] = {
        {conveyorKind, false},
        {minerKind, true},
        {sorterKind, true},
        {dronePortKind, false},
    };
    // Only the base types listed here can get a top picture. A type with no row keeps hasTop
    // false.
    kinds = Array<BackBlockKind>(std::begin(rows), std::end(rows));

    // endX is the board's far edge. For example, tileW 32, width 10 and originX 0 give endX =
    // 32*10+0 = 320, and IsOffPos checks x against originX..endX with IsInsideOpen.
    endX = tileW * static_cast<double>(width) + originX;
    endY = tileH * static_cast<double>(height) + originY;

    table = std::make_unique<TileTable>();
    table->Init(width, height, originX, originY, tileW, tileH);

    dronePort = std::make_unique<DronePort>();
    dronePort->Init();

    // There is one record per tile, and every record starts unused because used defaults to false.
    blocks = Array<BackBlock>(static_cast<size_t>(width * height));
}

void BackTable::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    blockSprites = std::make_unique<BlockSprites>();
    blockSprites->LoadGraphics(viewX, viewY, viewW, viewH);
    dronePort->LoadGraphics(viewX, viewY, viewW, viewH);
}

int64_t BackTable::GetNumX(int64_t index)
{
    // A freed record keeps its old numX and numY, so this can return the tile of a block that has
    // been removed.
    return InPool(index) ? blocks[index].numX : -1;
}

int64_t BackTable::GetNumY(int64_t index)
{
    return InPool(index) ? blocks[index].numY : -1;
}

int64_t BackTable::GetSystemIndexFromPos(double x, double y)
{
    if (!IsOnBoardPos(u"GetSystemIndexFromPos", x, y)) {
        return -1;
    }
    return GetSystemIndexFromTileNum(table->PosToNumX(x), table->PosToNumY(y));
}

int64_t BackTable::GetSystemIndexFromTileNum(int64_t numX, int64_t numY)
{
    const int64_t index = FindTile(u"GetSystemIndexFromTileNum", numX, numY);
    return index < 0 ? -1 : blocks[index].systemIndex;
}

int64_t BackTable::GetIndexFromPos(double x, double y)
{
    if (!IsOnBoardPos(u"GetIndexFromPos", x, y)) {
        return -1;
    }
    return GetIndexFromTileNum(table->PosToNumX(x), table->PosToNumY(y));
}

int64_t BackTable::GetIndexFromTileNum(int64_t numX, int64_t numY)
{
    return FindTile(u"GetIndexFromTileNum", numX, numY);
}

int64_t BackTable::GenBlock(double x, double y, int64_t blockID)
{
    if (!IsOnBoardPos(u"GenBlock", x, y)) {
        return -1;
    }
    return GenBackBlock(table->PosToNumX(x), table->PosToNumY(y), blockID);
}

int64_t BackTable::GenBackBlock(int64_t numX, int64_t numY, int64_t blockID)
{
    if (IsOffTile(numX, numY)) {
        DbgLog(u"GenBlockError:OutOfNum. " + NumText(numX, numY));
        return -1;
    }
    // A nonzero value in the grid means another block already stands on the tile.
    if (table->GetValue(numX, numY) != 0) {
        DbgLog(u"BackTableCollError");
        return -1;
    }
    int64_t index = -1;
    // The lowest free record is reused, so record indices are not tied to tiles.
    for (int64_t i = 0; i < static_cast<int64_t>(blocks.size()); ++i) {
        if (!blocks[i].used) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        DbgLog(u"BackBlock EntityFullError");
        return -1;
    }
    DbgLog(u"GenBackBlock ID:" + IToS(blockID) + u", " + NumTextTight(numX, numY));

    BackBlock &block = blocks[index];
    // Reset marks the record used and sets time to 0 and systemIndex to -1 before the other fields
    // are filled in. A sorter's systemIndex is set afterwards by Board.
    block.Reset();
    block.x = table->NumToPosX(numX);
    block.y = table->NumToPosY(numY);
    block.numX = numX;
    block.numY = numY;
    block.blockID = blockID;
    block.period = period;
    table->SetValue(numX, numY, blockID);
    block.halfW = blockHalfW;
    block.halfH = blockHalfH;
    // A type without a row has no top, whatever the record held before.
    block.hasTop = false;
    for (const BackBlockKind &kind : kinds) {
        // Base types are compared, so the BlockID of a variant (such as 230) matches its base row.
        // If several rows match, the last one wins.
        if (BaseKind(kind.blockType) == BaseKind(blockID)) {
            block.hasTop = kind.hasTop;
        }
    }
    if (IsDronePort(blockID)) {
        // The drone entity is attached at the tile centre that was just computed.
        block.systemIndex = dronePort->AttachDrone(block.x, block.y);
    }
    return index;
}

int64_t BackTable::DeadBlock(double x, double y)
{
    // Its failure is logged under GenBlock's name.
    if (!IsOnBoardPos(u"GenBlock", x, y)) {
        return -1;
    }
    return DeadBlockFromTileNum(table->PosToNumX(x), table->PosToNumY(y));
}

int64_t BackTable::DeadBlockFromTileNum(int64_t numX, int64_t numY)
{
    const int64_t index = FindOnTile(numX, numY);
    if (index < 0) {
        DbgLog(u"BackBlock BlockNum Not Found. " + NumTextTight(numX, numY));
        return -1;
    }
    DeadBackBlock(index);
    return index;
}

void BackTable::DeadBackBlock(int64_t index)
{
    // A free record's tile and entity may belong to another block by now.
    if (!InPool(index) || !blocks[index].used) {
        return;
    }
    BackBlock &block = blocks[index];
    DbgLog(u"DeadBackBlock. " + NumTextTight(block.numX, block.numY));
    // Clearing used and the grid value frees the tile for GenBackBlock. numX, numY, blockID and
    // systemIndex stay in the record, which is why a caller can still read them right after
    // removal.
    block.used = false;
    block.x = removedPos;
    block.y = removedPos;
    table->SetValue(block.numX, block.numY, 0);
    if (IsDronePort(block.blockID)) {
        dronePort->DetachDrone(block.systemIndex);
    }
}

int64_t BackTable::GetBlockID(int64_t numX, int64_t numY)
{
    const int64_t index = FindOnTile(numX, numY);
    if (index < 0) {
        DbgLog(u"BackBlock BlockNum Not Found. " + NumTextTight(numX, numY));
        // 0 is the same value the grid holds for an empty tile.
        return 0;
    }
    return blocks[index].blockID;
}

bool BackTable::SendToDronePort(int64_t numX, int64_t numY, int64_t oreID)
{
    const int64_t index = FindOnTile(numX, numY);
    if (index < 0) {
        DbgLog(u"DronePortNotFound. " + IToS(numX) + u":" + IToS(numY));
        return false;
    }
    // The record's systemIndex is the drone entity that AttachDrone returned.
    return dronePort->StoreOre(blocks[index].systemIndex, oreID);
}

int64_t BackTable::TakeMoney()
{
    // A second call with no sales in between returns 0. lastMoney keeps the amount of the latest
    // take.
    lastMoney = money;
    money = 0;
    return lastMoney;
}

int64_t BackTable::TakeEarned()
{
    lastEarned = earned;
    earned = 0;
    return lastEarned;
}

void BackTable::UpdateDronePorts()
{
    for (const BackBlock &block : blocks) {
        if (!block.used || !IsDronePort(block.blockID)) {
            continue;
        }
        // Each port is stepped and then its own take is added at once, so sales from all ports add
        // up within one call.
        dronePort->UpdateEntity(block.systemIndex);
        money = money + dronePort->TakeMoney();
        earned = earned + dronePort->TakeEarned();
    }
}

void BackTable::DrawUpper(double viewX, double viewY)
{
    if (blockSprites) {
        for (const BackBlock &block : blocks) {
            if (block.used && block.hasTop) {
                // The top is drawn with BlockID blockID + topPicture and uses the record's tick
                // count, the same as the base picture in Draw.
                blockSprites->DrawBlock(machineLayer, block.blockID + topPicture, block.time,
                                        block.x, block.y, block.halfW, block.halfH, viewX, viewY);
            }
        }
    }
    dronePort->Draw(viewX, viewY);
}

void BackTable::Draw(double viewX, double viewY)
{
    // No blocks are drawn until LoadGraphics has created the sprites.
    if (!blockSprites) {
        return;
    }
    for (const BackBlock &block : blocks) {
        if (block.used) {
            blockSprites->DrawBlock(machineLayer, block.blockID, block.time, block.x, block.y,
                                    block.halfW, block.halfH, viewX, viewY);
        }
    }
}

bool BackTable::IsOffPos(double x, double y) const
{
    return !IsInsideOpen(x, originX, endX) || !IsInsideOpen(y, originY, endY);
}

bool BackTable::IsOffTile(int64_t numX, int64_t numY) const
{
    // Valid tile numbers run from 0 to width-1 and from 0 to height-1.
    return numX < 0 || numX >= width || numY < 0 || numY >= height;
}

bool BackTable::IsOnBoardPos(const char16_t *call, double x, double y) const
{
    if (IsOffPos(x, y)) {
        DbgLog(call + String(u"Error:OutOfPos. ") + PosText(x, y));
        return false;
    }
    return true;
}

int64_t BackTable::FindTile(const char16_t *call, int64_t numX, int64_t numY) const
{
    if (IsOffTile(numX, numY)) {
        DbgLog(call + String(u"Error:OutOfNum. ") + NumText(numX, numY));
        return -1;
    }
    const int64_t index = FindOnTile(numX, numY);
    if (index < 0) {
        DbgLog(call + String(u"Error:Not Found. ") + NumText(numX, numY));
    }
    return index;
}

int64_t BackTable::FindOnTile(int64_t numX, int64_t numY) const
{
    // The scan skips unused records, because a freed record still holds its old tile numbers.
    for (int64_t i = 0; i < static_cast<int64_t>(blocks.size()); ++i) {
        const BackBlock &block = blocks[i];
        if (block.used && block.numX == numX && block.numY == numY) {
            return i;
        }
    }
    return -1;
}

bool BackTable::IsDronePort(int64_t blockID) const
{
    // This depends on Init having filled kinds; an empty array here would be indexed out of range.
    return BaseKind(blockID) == kinds[dronePortRow].blockType;
}

bool BackTable::InPool(int64_t index) const
{
    return index >= 0 && index < static_cast<int64_t>(blocks.size());
}

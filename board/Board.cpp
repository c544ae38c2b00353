#include "board/Board.h"

#include "common/BaseKind.h"
#include "common/GameNumbers.h"
#include "engine/EngineTable.h"
#include "engine/EngineText.h"

namespace {

// A machine's variant as the step Move takes; any other variant has none.
int64_t VariantDir(int64_t blockID)
{
    switch (Variant(blockID)) {
    case variantUp:
        return stepUp;
    case variantDown:
        return stepDown;
    case variantRight:
        return stepRight;
    case variantLeft:
        return stepLeft;
    default:
        return stepNone;
    }
}

} // namespace

void Board::Init()
{
    tileW = tileSize;
    tileH = tileSize;
    width = boardColumns;
    height = boardRows;
    originX = boardLeft;
    originY = boardTop;

    frontTable = std::make_unique<FrontTable>();
    frontTable->Init(tileW, tileH, width, height, originX, originY);
    backTable = std::make_unique<BackTable>();
    backTable->Init(tileW, tileH, width, height, originX, originY);
    sorterTable = std::make_unique<SorterTable>();
    sorterTable->Init(width * height);
    prices = std::make_unique<PriceTable>();
    prices->Init();
}

void Board::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    blockSprites = std::make_unique<BlockSprites>();
    blockSprites->LoadGraphics(viewX, viewY, viewW, viewH);
    backTable->LoadGraphics(viewX, viewY, viewW, viewH);
    frontTable->LoadGraphics(viewX, viewY, viewW, viewH);
    sorterTable->LoadGraphics(viewX, viewY, viewW, viewH);
}

bool Board::IsEmptyPos(double x, double y)
{
    return backTable->GetIndexFromPos(x, y) == -1;
}

bool Board::IsSorterMenuEnable()
{
    return sorterTable->IsSorterMenuEnable();
}

bool Board::LeftClick(double x, double y, int64_t blockID, bool buy)
{
    // With nothing held a click reaches nothing, not even an open menu.
    if (blockID < 0) {
        return false;
    }
    if (sorterTable->IsSorterMenuEnable()) {
        DbgLog(u"SorterMenuEnable");
        sorterTable->ClickSorterMenu(x, y);
        return false;
    }

    const int64_t index = backTable->GetIndexFromPos(x, y);
    DbgLog(u"SorterMenuDisable" + IToS(index));
    if (index >= 0) {
        const BackBlock &block = backTable->blocks[index];
        if (BaseKind(block.blockID) == sorterKind) {
            DbgLog(u"SetSorterMenu");
            sorterTable->SetSorterMenu(block.systemIndex);
        }
        return true;
    }
    if (!buy) {
        return false;
    }

    DbgLog(u"GenBlock BlockID:" + IToS(blockID));
    const int64_t placed = backTable->GenBlock(x, y, blockID);
    if (placed != -1) {
        money = money - prices->GetBuyPlice(BaseKind(blockID));
        if (BaseKind(blockID) == sorterKind) {
            backTable->blocks[placed].systemIndex = sorterTable->SorterEntityAttach(x, y);
        }
    }
    // A refused purchase still took the click.
    return true;
}

bool Board::RightClick(double x, double y)
{
    if (sorterTable->IsSorterMenuEnable()) {
        DbgLog(u"SorterMenuDisable");
        sorterTable->BackSorterMenu(x, y);
        return false;
    }

    const int64_t index = backTable->GetIndexFromPos(x, y);
    if (index < 0) {
        return false;
    }
    const int64_t kind = BaseKind(backTable->blocks[index].blockID);
    const int64_t removed = backTable->DeadBlock(x, y);
    if (removed > -1) {
        BackBlock &block = backTable->blocks[removed];
        money = money + prices->GetBuyPlice(BaseKind(block.blockID));
        DbgLog(u"DetachList");
        if (block.systemIndex >= 0) {
            // A drone port's entity went with the block; a sorter's is ours.
            if (kind == sorterKind) {
                sorterTable->SorterEntityDetach(block.systemIndex, x, y);
            }
            block.systemIndex = -1;
        }
    }
    return true;
}

int64_t Board::TakeMoney()
{
    lastMoney = money;
    money = 0;
    return lastMoney;
}

int64_t Board::TakeEarned()
{
    lastEarned = earned;
    earned = 0;
    return lastEarned;
}

void Board::MoveOre()
{
    frontTable->Update();
    Array<FrontBlock> &items = frontTable->blocks;
    for (int64_t i = 0; i < static_cast<int64_t>(items.size()); ++i) {
        FrontBlock &item = items[i];
        if (!item.alive) {
            continue;
        }
        // A popping item only counts the ticks of its fall.
        if (item.time > item.stepFrames && item.dead == itemNotDead) {
            item.time = 0;
            StepOre(i);
        } else {
            item.time = item.time + 1;
        }
    }
}

void Board::MineOre()
{
    for (BackBlock &block : backTable->blocks) {
        if (!block.used) {
            continue;
        }
        if (block.time > block.period) {
            block.time = 0;
            if (BaseKind(block.blockID) == minerKind) {
                ProduceOre(block);
            }
        } else {
            block.time = block.time + 1;
        }
    }
    // Taken before the ports are stepped: a sale of this tick arrives with
    // the next one.
    money = money + backTable->TakeMoney();
    earned = earned + backTable->TakeEarned();
    backTable->UpdateDronePorts();
}

void Board::Update()
{
    MineOre();
    MoveOre();
}

void Board::Draw(double viewX, double viewY)
{
    backTable->Draw(viewX, viewY);
    frontTable->Draw(viewX, viewY);
    backTable->DrawUpper(viewX, viewY);
    frontTable->DrawDead(viewX, viewY);
    sorterTable->Draw(viewX, viewY);
}

void Board::ProduceOre(const BackBlock &miner)
{
    oreRoll = engine.Rnd(0, frontTable->oreRateSum);
    oreSum = 0;
    for (const OreKind &kind : frontTable->oreKinds) {
        if (oreSum + kind.rate >= oreRoll) {
            // Refused while an item holds the miner's tile: the ore is lost.
            frontTable->GenFrontBlock(miner.numX, miner.numY, kind.oreID);
            return;
        }
        oreSum = oreSum + kind.rate;
    }
    DbgLog(u"MineOreError!!!");
}

void Board::StepOre(int64_t i)
{
    const FrontBlock &item = frontTable->blocks[i];
    const int64_t numX = item.numX;
    const int64_t numY = item.numY;
    const int64_t blockID = backTable->GetBlockID(numX, numY);
    const int64_t dir = VariantDir(blockID);

    switch (BaseKind(blockID)) {
    case conveyorKind:
        frontTable->SnapToTile(i, numX, numY);
        break;
    case minerKind:
        // A miner never passes an item down, nor without a direction.
        if (dir == stepNone || dir == stepDown) {
            frontTable->DeadFrontBlock(i);
            return;
        }
        frontTable->SnapToTile(i, numX, numY);
        break;
    case dronePortKind:
        if (TakeIntoDronePort(i)) {
            return;
        }
        // A refused item is never passed up.
        frontTable->SnapToTile(i, numX, numY);
        if (dir == stepUp) {
            frontTable->DeadFrontBlock(i);
            return;
        }
        break;
    case sorterKind:
        SortOre(i);
        return;
    default:
        // No machine under the item: its block may have been removed.
        frontTable->DeadFrontBlock(i);
        return;
    }

    if (dir == stepNone) {
        frontTable->DeadFrontBlock(i);
        return;
    }
    // Move pops an item sent off the board or back against its own step.
    frontTable->Move(i, dir);
}

void Board::SortOre(int64_t i)
{
    const FrontBlock &item = frontTable->blocks[i];
    const int64_t numX = item.numX;
    const int64_t numY = item.numY;
    const int64_t oreID = item.oreID;
    frontTable->SnapToTile(i, numX, numY);
    const int64_t entity = backTable->GetSystemIndexFromTileNum(numX, numY);
    if (sorterTable->ChkUpList(entity, oreID)) {
        frontTable->Move(i, stepUp);
    } else if (sorterTable->ChkDownList(entity, oreID)) {
        frontTable->Move(i, stepDown);
    } else if (sorterTable->ChkRightList(entity, oreID)) {
        frontTable->Move(i, stepRight);
    } else if (sorterTable->ChkLeftList(entity, oreID)) {
        frontTable->Move(i, stepLeft);
    } else {
        frontTable->DeadFrontBlock(i);
    }
}

bool Board::TakeIntoDronePort(int64_t i)
{
    const FrontBlock &item = frontTable->blocks[i];
    const int64_t numX = item.numX;
    const int64_t numY = item.numY;
    if (!backTable->SendToDronePort(numX, numY, item.oreID)) {
        return false;
    }
    // The item leaves its tile here as it would by a step or a pop: a mark
    // left behind would keep a miner later placed on the tile from ever
    // producing.
    frontTable->table->SetValue(numX, numY, 0);
    frontTable->DeleteFrontBlock(i);
    return true;
}

#include "board/PriceTable.h"

#include "common/GameNumbers.h"
#include "engine/EngineText.h"

namespace {

constexpr int64_t entryNum = 20;

struct PriceRow {
    int64_t blockID;
    int64_t buy;
    int64_t sell;
};

// Machines cost money to place (and refund it on removal); ore earns money
// when a drone sells it.
constexpr PriceRow priceRows[] = {
    {conveyorKind, 100, 0}, {minerKind, 300, 0}, {sorterKind, 200, 0}, {dronePortKind, 400, 0},
    {OreID(0), 0, 10},      {OreID(1), 0, 20},   {OreID(2), 0, 50},    {OreID(3), 0, 50},
    {OreID(4), 0, 40},      {OreID(5), 0, 100},  {OreID(6), 0, 150},   {OreID(7), 0, 200},
};

} // namespace

void PriceTable::Init()
{
    entries = Array<PriceEntry>(entryNum);
    for (PriceEntry &entry : entries) {
        entry.Init();
    }
    for (const PriceRow &row : priceRows) {
        AddBlockID(row.blockID);
    }
    for (const PriceRow &row : priceRows) {
        SetPlice(row.blockID, row.buy, row.sell);
    }
}

void PriceTable::AddBlockID(int64_t blockID)
{
    for (PriceEntry &entry : entries) {
        if (entry.blockID == 0) {
            entry.blockID = blockID;
            return;
        }
    }
}

bool PriceTable::SetPlice(int64_t blockID, int64_t buy, int64_t sell)
{
    PriceEntry *entry = Find(blockID);
    if (!entry) {
        DbgLog(u"SetPliceError.BlockIdNotFound BlockId:" + IToS(blockID));
        return false;
    }
    entry->buyPlice = buy;
    entry->sellPlice = sell;
    return true;
}

int64_t PriceTable::GetBuyPlice(int64_t blockID)
{
    const PriceEntry *entry = Find(blockID);
    if (!entry) {
        DbgLog(u"GetBuyPliceError.BlockIdNotFound BlockId:" + IToS(blockID));
        return 0;
    }
    return entry->buyPlice;
}

int64_t PriceTable::GetSellPlice(int64_t blockID)
{
    const PriceEntry *entry = Find(blockID);
    if (!entry) {
        DbgLog(u"GetSellPliceError.BlockIdNotFound BlockId:" + IToS(blockID));
        return 0;
    }
    return entry->sellPlice;
}

PriceEntry *PriceTable::Find(int64_t blockID)
{
    for (PriceEntry &entry : entries) {
        if (entry.blockID == blockID) {
            return &entry;
        }
    }
    return nullptr;
}

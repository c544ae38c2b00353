#include "board/PriceTable.h"

#include "common/PriceList.h"
#include "engine/EngineText.h"

namespace {

constexpr int64_t entryNum = 20;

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
        SetPlice(row.blockID, row.buyPlice, row.sellPlice);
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

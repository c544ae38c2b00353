/*
 * Keeps a fixed table of price rows matched by block ID. Init frees every row, gives each id in
 * priceRows the first free row, then sets its prices. Every later read or write finds its row
 * through Find, a linear scan for the first match, and a miss is logged and answered with false or
 * 0.
 */
#include "board/PriceTable.h"

#include "common/PriceList.h"
#include "engine/EngineText.h"

namespace {

// Rows in the table; an id past the 20th finds no free row, so its SetPlice logs an error.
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
        // A blockID of 0 marks a free row; a repeated id takes a second row that Find never
        // reaches.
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
    return PliceOf(blockID, &PriceEntry::buyPlice, u"GetBuyPliceError");
}

int64_t PriceTable::GetSellPlice(int64_t blockID)
{
    return PliceOf(blockID, &PriceEntry::sellPlice, u"GetSellPliceError");
}

int64_t PriceTable::PliceOf(int64_t blockID, int64_t PriceEntry::*plice, const char16_t *errorName)
{
    const PriceEntry *entry = Find(blockID);
    if (!entry) {
        DbgLog(String(errorName) + u".BlockIdNotFound BlockId:" + IToS(blockID));
        return 0;
    }
    return entry->*plice;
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

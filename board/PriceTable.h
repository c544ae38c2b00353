// Buy and sell prices per base BlockID. Every owner fills its own table with
// the same constants at set-up; nothing changes them afterwards.
#pragma once

#include "board/PriceEntry.h"
#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"

#include <cstdint>

class PriceTable : public EngineObject {
public:
    void Init();
    // The first free row takes the id; a full table ignores it.
    void AddBlockID(int64_t blockID);
    // Sets both prices of the first row holding the id; false when none does.
    bool SetPlice(int64_t blockID, int64_t buy, int64_t sell);
    // Prices of the first row holding the id; 0 when none does.
    int64_t GetBuyPlice(int64_t blockID);
    int64_t GetSellPlice(int64_t blockID);

    Array<PriceEntry> entries;

private:
    // The first row whose blockID equals the id, or nullptr. A free row holds
    // 0, so looking up 0 finds the first free row.
    PriceEntry *Find(int64_t blockID);
    // One of the found row's prices; 0, logged under errorName, when none is found.
    int64_t PliceOf(int64_t blockID, int64_t PriceEntry::*plice, const char16_t *errorName);
};

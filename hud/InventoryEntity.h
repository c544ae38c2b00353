// One block type the short-cut bar offers, with its modes: BlockID offsets
// the player steps through (a conveyor's four directions).
#pragma once

#include "engine/EngineAllocator.h"

#include <cstdint>

struct InventoryEntity {
    double iconW = 0.0;
    double iconH = 0.0;
    int64_t blockID = 0;   // base BlockID; -1 for the "nothing" entry
    Array<int64_t> modes;  // element 0 is the offset of a type without modes
    int64_t time = 0;      // the icon's animation time
    bool hasMode = false;
    int64_t mode = 0;      // index into modes
    int64_t modeNum = 0;
    bool used = false;

    void Init() {}
};

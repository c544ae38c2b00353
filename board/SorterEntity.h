// The routing state of one placed sorter: four direction lists of ore kinds.
#pragma once

#include "engine/EngineAllocator.h"

#include <cstdint>

struct SorterEntity {
    // List index = menu row (upList to downList, common/MenuLayout.h). Each
    // slot holds an ore BlockID or 0; a list is packed from slot 0 in
    // ascending order.
    Array<Array<int64_t>> lists;
    bool used = false;

    // Nothing to set up: the sorter table gives the entity its lists.
    void Init() {}
};

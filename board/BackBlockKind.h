// One known base type of placed block and whether it has a top picture.
#pragma once

#include <cstdint>

struct BackBlockKind {
    int64_t blockType = 0;
    bool hasTop = false;

    void Init() {}
};

// Keyframed transform tracks keyed by AnimeID. The first key sets frame 0;
// every later key appends frames that move in equal steps towards it.
#pragma once

#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"
#include "sprites/MotionData.h"

#include <cstdint>

class Motion : public EngineObject {
public:
    Motion() = default;
    // curMotion points into this object's own table: a copy would point into
    // the original's.
    Motion(const Motion &) = delete;
    Motion &operator=(const Motion &) = delete;

    void InitMotion(int64_t motionNum);
    // Takes the lowest free slot, or reports the table full or the ID taken.
    void SetMotion(int64_t animeID, bool loop);
    // The angle moves by the size of its difference: up when `increase`,
    // down otherwise, whichever side of the last frame the key lies on.
    void AddKey(int64_t animeID, double offsetX, double offsetY, double centerX, double centerY,
                double angle, bool increase, int64_t steps);
    // The track of `animeID`, or slot 0's when it has none.
    const MotionData &GetMotion(int64_t animeID);
    int64_t GetMotionLength(int64_t animeID);

    Array<MotionData> motions;
    int64_t motionNum = 0;
    // The table's track the last visible draw used; an empty track after
    // InitMotion, null before it.
    const MotionData *curMotion = nullptr;
};

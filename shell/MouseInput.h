// Mouse buttons 0 and 1 and the pointer, as flags refreshed once per frame.
// Actions fire on a release: the count dropped since the previous Update.
#pragma once

#include "engine/EngineObject.h"

#include <cstdint>

class MouseInput : public EngineObject {
public:
    double x = 0.0;
    double y = 0.0;
    bool leftHeld = false;
    bool leftPressed = false;
    bool leftReleased = false;
    int64_t leftCount = 0;
    bool rightHeld = false;
    bool rightPressed = false;
    bool rightReleased = false;
    int64_t rightCount = 0;
    // A third button is declared but not polled, so these stay false and 0.
    bool middleHeld = false;
    bool middlePressed = false;
    bool middleReleased = false;
    int64_t middleCount = 0;

    // Nothing to set up: every flag and count starts at 0.
    void Init() {}
    void Update();
    bool LeftHeld() const { return leftHeld; }
    bool LeftReleased() const { return leftReleased; }
    bool LeftPressed() const { return leftPressed; }
    bool RightHeld() const { return rightHeld; }
    bool RightReleased() const { return rightReleased; }
    bool RightPressed() const { return rightPressed; }
    bool MiddleHeld() const { return middleHeld; }
    bool MiddleReleased() const { return middleReleased; }
    bool MiddlePressed() const { return middlePressed; }
    double GetX() const { return x; }
    double GetY() const { return y; }
};

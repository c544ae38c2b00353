// One flag per polled button of pad 0, in polling order (not code order).
#pragma once

#include "engine/EngineObject.h"

class PadFlags : public EngineObject {
public:
    bool button14 = false;
    bool button15 = false;
    bool button12 = false;
    bool button13 = false;
    bool button0 = false;
    bool button1 = false;
    bool button2 = false;
    bool button3 = false;
    bool button4 = false;
    bool button5 = false;
};

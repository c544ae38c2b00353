#include "shell/MouseInput.h"

#include "engine/EngineTable.h"
#include "shell/ButtonCount.h"

void MouseInput::Update()
{
    // Each flag asks the engine again; the count only changes in Act, so all
    // four see the same value. Released compares with the previous count.
    leftHeld = IsHeld(engine.Mouse(0));
    leftPressed = IsFirstFrame(engine.Mouse(0));
    leftReleased = engine.Mouse(0) < leftCount;
    leftCount = engine.Mouse(0);

    rightHeld = IsHeld(engine.Mouse(1));
    rightPressed = IsFirstFrame(engine.Mouse(1));
    rightReleased = engine.Mouse(1) < rightCount;
    rightCount = engine.Mouse(1);

    x = engine.MouseX();
    y = engine.MouseY();
}

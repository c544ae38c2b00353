/*
 * Polls ten buttons of pad 0 once a frame into held, pressed and released flags, keeping each
 * button's last hold count so that a release shows as a drop. Init creates the four records that
 * Update writes through, so it must run first.
 */
#include "shell/PadInput.h"

#include "engine/EngineTable.h"
#include "shell/ButtonCount.h"

void PadInput::Init()
{
    released = std::make_unique<PadFlags>();
    held = std::make_unique<PadFlags>();
    pressed = std::make_unique<PadFlags>();
    counts = std::make_unique<PadCounts>();
}

void PadInput::Update()
{
    // Polling order: 14, 15, 12, 13, then 0 to 5.
    UpdateButton(14, held->button14, pressed->button14, released->button14, counts->button14);
    UpdateButton(15, held->button15, pressed->button15, released->button15, counts->button15);
    UpdateButton(12, held->button12, pressed->button12, released->button12, counts->button12);
    UpdateButton(13, held->button13, pressed->button13, released->button13, counts->button13);
    UpdateButton(0, held->button0, pressed->button0, released->button0, counts->button0);
    UpdateButton(1, held->button1, pressed->button1, released->button1, counts->button1);
    UpdateButton(2, held->button2, pressed->button2, released->button2, counts->button2);
    UpdateButton(3, held->button3, pressed->button3, released->button3, counts->button3);
    UpdateButton(4, held->button4, pressed->button4, released->button4, counts->button4);
    UpdateButton(5, held->button5, pressed->button5, released->button5, counts->button5);
}

void PadInput::UpdateButton(int64_t code, bool &heldFlag, bool &pressedFlag, bool &releasedFlag,
                            int64_t &count)
{
    heldFlag = IsHeld(engine.Pad(0, code));
    pressedFlag = IsFirstFrame(engine.Pad(0, code));
    // Released compares with the count kept from the previous Update, so count is overwritten
    // last: a count of 5 followed by 0 sets releasedFlag.
    releasedFlag = engine.Pad(0, code) < count;
    count = engine.Pad(0, code);
}

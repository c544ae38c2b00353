// Ten buttons of pad 0 as flags refreshed once per frame. Pad actions fire on
// the first frame of a press.
#pragma once

#include "engine/EngineObject.h"
#include "shell/PadCounts.h"
#include "shell/PadFlags.h"

#include <cstdint>
#include <memory>

// Ten buttons, 0 to 5 and 12 to 15, each with a held, a pressed and a released flag, one in each
// of the three PadFlags records.
class PadInput : public EngineObject {
public:
    // The records exist from construction, so Update and the accessors are
    // safe before Init; Init starts them afresh.
    std::unique_ptr<PadFlags> released = std::make_unique<PadFlags>();
    // The accessors only read these records. A value read during a frame is whatever the last
    // Update or Init left in it.
    std::unique_ptr<PadFlags> held = std::make_unique<PadFlags>();
    std::unique_ptr<PadFlags> pressed = std::make_unique<PadFlags>();
    // A fourth record, of PadCounts, owned and created the same way as the flag records.
    std::unique_ptr<PadCounts> counts = std::make_unique<PadCounts>();

    void Init();
    // Call it once per frame before reading any accessor. Otherwise the accessors report the state
    // from the previous frame.
    void Update();

    // Each Pressed accessor reads one button's flag from the pressed record.
    bool Pressed12() const { return pressed->button12; }
    bool Pressed13() const { return pressed->button13; }
    bool Pressed14() const { return pressed->button14; }
    bool Pressed15() const { return pressed->button15; }
    bool Pressed0() const { return pressed->button0; }
    bool Pressed1() const { return pressed->button1; }
    bool Pressed2() const { return pressed->button2; }
    bool Pressed3() const { return pressed->button3; }
    bool Pressed4() const { return pressed->button4; }
    bool Pressed5() const { return pressed->button5; }

    // The held accessors cover the same ten buttons as the other two groups, but list them in a
    // different order.
    bool Held14() const { return held->button14; }
    bool Held15() const { return held->button15; }
    bool Held12() const { return held->button12; }
    bool Held13() const { return held->button13; }
    bool Held0() const { return held->button0; }
    bool Held1() const { return held->button1; }
    bool Held2() const { return held->button2; }
    bool Held3() const { return held->button3; }
    bool Held4() const { return held->button4; }
    bool Held5() const { return held->button5; }

    // The Released accessors read the released record for the same buttons.
    bool Released12() const { return released->button12; }
    bool Released13() const { return released->button13; }
    bool Released14() const { return released->button14; }
    bool Released15() const { return released->button15; }
    bool Released0() const { return released->button0; }
    bool Released1() const { return released->button1; }
    bool Released2() const { return released->button2; }
    bool Released3() const { return released->button3; }
    bool Released4() const { return released->button4; }
    bool Released5() const { return released->button5; }

private:
    // Takes one button's code and writes that button's three flags and its counter through
    // references. This lets one routine serve every button over the shared records.
    void UpdateButton(int64_t code, bool &heldFlag, bool &pressedFlag, bool &releasedFlag,
                      int64_t &count);
};

// A pass over the board's tables at the end of every frame of the game scene.
// The game itself runs without one (MakeFrameCheck gives null); the checked
// test build, trellwick_checked, links a checker that ends the run at the
// first broken rule.
#pragma once

#include "engine/EngineObject.h"

#include <cstdint>
#include <memory>

class BackTable;
class FrontTable;
class SorterTable;

class FrameCheck : public EngineObject {
public:
    virtual ~FrameCheck() = default;
    // `trayMoney`: the money the money tray holds after this frame's update.
    virtual void EndOfFrame(const BackTable &back, const FrontTable &front,
                            const SorterTable &sorters, int64_t trayMoney) = 0;
};

// Null in the game; the checked build supplies its own. Each executable
// links exactly one definition.
std::unique_ptr<FrameCheck> MakeFrameCheck();

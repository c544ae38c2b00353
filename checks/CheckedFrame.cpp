// The checked build's frame check: every rule, every frame.
#include "checks/InvariantChecker.h"

std::unique_ptr<FrameCheck> MakeFrameCheck()
{
    return std::make_unique<InvariantChecker>();
}

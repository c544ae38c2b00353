// The game's frame check: none. This file holds nothing else, so that a build
// linking its own MakeFrameCheck (trellwick_checked) never pulls it from the
// game library.
#include "shell/FrameCheck.h"

std::unique_ptr<FrameCheck> MakeFrameCheck()
{
    return nullptr;
}

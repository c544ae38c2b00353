// The game's frame check: none. Not part of the game library: each program
// lists its own frame check, the game this one and the checked build
// checks/CheckedFrame.cpp.
#include "shell/FrameCheck.h"

std::unique_ptr<FrameCheck> MakeFrameCheck()
{
    return nullptr;
}

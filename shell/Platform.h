// The few operating-system calls the start-up makes, under the names the game
// knows them by.
#pragma once

#include "vostrel/Vostrel.h"

#include <cstdint>

namespace platform {

// The program's one icon resource, the window icon.
constexpr int64_t windowIconResource = 101;

// The running program's own module handle (`name` must be null).
void *GetModuleHandleW(const char16_t *name);

// The icon of resource `resourceID`, as the engine loads it; null when the
// program has no such icon.
const VostrelIcon *LoadIconW(void *instance, int64_t resourceID);

// Ends the process at once with `code`, after flushing standard output.
[[noreturn]] void ExitProcess(int code);

} // namespace platform

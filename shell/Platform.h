// The few operating-system calls the start-up makes, under the names the game
// knows them by.
#pragma once

#include "vostrel/Vostrel.h"

#include <cstdint>

namespace platform {

// The running program's own module handle (`name` must be null).
void *GetModuleHandleW(const char16_t *name);

// The icon of resource `resourceID`, as the engine loads it; null when the
// program has no such icon.
const VostrelIcon *LoadIconW(void *instance, int64_t resourceID);

// Ends the process at once with `code`, after flushing standard output.
[[noreturn]] void ExitProcess(int code);

} // namespace platform

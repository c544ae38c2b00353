// How the long walks of reading a Data file (reading it, checking it,
// decoding it) see that reading ahead was asked to stop: a look at the flag
// between steps of a bounded size, so that a stop ends any of them soon.
#pragma once

#include <atomic>
#include <cstddef>

namespace vostrel {

// Bytes walked between two looks at the flag.
inline constexpr size_t stopStepBytes = size_t{1} << 20;

// The flag is set; none (work asked for by the game) is never set.
inline bool StopAsked(const std::atomic<bool> *stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

} // namespace vostrel

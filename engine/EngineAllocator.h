// Game storage comes from the engine's AllocMem/FreeMem. EngineAllocator is
// the standard-library allocator over them; String and Array are the game's
// text and fixed-array types.
#pragma once

#include "engine/EngineTable.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

template <class T>
class EngineAllocator {
public:
    using value_type = T;

    EngineAllocator() noexcept = default;
    template <class U>
    EngineAllocator(const EngineAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t n)
    {
        if (n > SIZE_MAX / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T *>(engine.AllocMem(static_cast<int64_t>(n * sizeof(T)), 0));
    }

    void deallocate(T *block, std::size_t) noexcept { engine.FreeMem(block); }

    template <class U>
    bool operator==(const EngineAllocator<U> &) const noexcept
    {
        return true;
    }
};

// A counted UTF-16 text.
using String = std::basic_string<char16_t, std::char_traits<char16_t>, EngineAllocator<char16_t>>;

// A fixed-length array: made whole at set-up, never resized during play.
template <class T>
using Array = std::vector<T, EngineAllocator<T>>;

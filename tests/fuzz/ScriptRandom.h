// A small seeded generator with its own arithmetic, so that a seed gives the
// same script on every compiler and library.
#pragma once

#include <cstdint>

class ScriptRandom {
public:
    explicit ScriptRandom(uint64_t seed) : state(seed) {}

    uint64_t Next()
    {
        // splitmix64
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // An integer in [low, high].
    int64_t Between(int64_t low, int64_t high)
    {
        const uint64_t span = static_cast<uint64_t>(high - low) + 1;
        return low + static_cast<int64_t>(Next() % span);
    }
    // True with `percent` in 100.
    bool Chance(int64_t percent) { return Between(0, 99) < percent; }

private:
    uint64_t state;
};

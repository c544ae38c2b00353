/*
 * Integer and real draws through UniformInt and UniformReal, from either one process-wide Mersenne
 * Twister (Rnd, RndF) or engines of their own made by MakeRndSeed and released through their
 * header (GetRnd, GetRndF). The shared engine is made on first use, seeded from VOSTREL_SEED or
 * else from std::random_device.
 */
#include "Random.h"

#include "Runtime.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace vostrel {

namespace {

// The header must stay the first member: MakeRndSeed hands out its address, and GetRnd, GetRndF
// and ReleaseRng cast it back to the whole object.
struct RngObject {
    VostrelRng header;
    std::mt19937_64 source;
};

void ReleaseRng(VostrelObject *self)
{
    delete reinterpret_cast<RngObject *>(self);
}

} // namespace

int64_t UniformInt(std::mt19937_64 &source, int64_t min, int64_t max)
{
    if (min > max) {
        std::swap(min, max);
    }
    // Unsigned subtraction wraps, so negative bounds work: min -1, max 1 gives span 2.
    const uint64_t span = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    // The full int64 range would make count wrap to 0, so every raw draw is used as it is.
    if (span == UINT64_MAX) {
        return static_cast<int64_t>(source());
    }
    const uint64_t count = span + 1;
    // Draws past the last whole multiple of `count` would favour small values.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % count + 1) % count;
    uint64_t draw = source();
    while (draw > limit) {
        draw = source();
    }
    return static_cast<int64_t>(static_cast<uint64_t>(min) + draw % count);
}

double UniformReal(std::mt19937_64 &source)
{
    // The top 53 bits scaled by 2^-53 give at most 1 - 2^-53, never 1.
    return static_cast<double>(source() >> 11) * 0x1.0p-53;
}

namespace {

// The VOSTREL_SEED value, when set; a bad value ends the process.
bool SeedInEnvironment(uint64_t &seed)
{
    const char *text = std::getenv("VOSTREL_SEED");
    if (!text || !*text) {
        return false;
    }
    const std::string_view value(text);
    int64_t parsed = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (result.ec != std::errc() || result.ptr != value.data() + value.size()) {
        Fail("VOSTREL_SEED: not an integer: \"" + std::string(value) + "\"");
    }
    seed = static_cast<uint64_t>(parsed);
    return true;
}

} // namespace

std::mt19937_64 &SharedSource()
{
    static std::mt19937_64 source = [] {
        uint64_t seed = 0;
        if (!SeedInEnvironment(seed)) {
            std::random_device device;
            // Two 32-bit draws fill the 64-bit seed.
            seed = (static_cast<uint64_t>(device()) << 32) ^ device();
        }
        return std::mt19937_64(seed);
    }();
    return source;
}

void SeedFromEnvironment()
{
    uint64_t seed = 0;
    if (SeedInEnvironment(seed)) {
        // Reseeding restarts the sequence even after earlier draws.
        SharedSource().seed(seed);
    }
}

} // namespace vostrel

using namespace vostrel;

extern "C" {

int64_t Rnd(int64_t min, int64_t max)
{
    return UniformInt(SharedSource(), min, max);
}

double RndF(void)
{
    return UniformReal(SharedSource());
}

VostrelRng *MakeRndSeed(int64_t seed)
{
    auto *rng = new RngObject{{{1, &ReleaseRng}}, std::mt19937_64(static_cast<uint64_t>(seed))};
    return &rng->header;
}

int64_t GetRnd(VostrelRng *rng, int64_t min, int64_t max)
{
    // A null rng gives min as passed, unswapped.
    if (!rng) {
        return min;
    }
    return UniformInt(reinterpret_cast<RngObject *>(rng)->source, min, max);
}

double GetRndF(VostrelRng *rng)
{
    if (!rng) {
        return 0.0;
    }
    return UniformReal(reinterpret_cast<RngObject *>(rng)->source);
}

} // extern "C"

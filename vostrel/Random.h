// Random numbers: Rnd and RndF draw from one shared source, MakeRndSeed
// makes sources of their own. All integer arithmetic, so the game's
// floating-point mode cannot change a result.
#pragma once

#include <cstdint>
#include <random>

namespace vostrel {

// Uniform in [min, max], both ends included, without modulo bias.
int64_t UniformInt(std::mt19937_64 &source, int64_t min, int64_t max);
// Uniform in [0, 1): 53 random bits scaled exactly.
double UniformReal(std::mt19937_64 &source);

// The source behind Rnd, RndF and Shuffle.
std::mt19937_64 &SharedSource();
// Seeds the shared source from VOSTREL_SEED when it is set; a bad value
// ends the process.
void SeedFromEnvironment();

} // namespace vostrel

// The one random generator of the whole program (range 0..32767).
#pragma once

#include <cstdint>

namespace Platform {

constexpr int RandMax = 32767;

// Seeds the generator. main seeds it from the clock; the particle emitters
// and the computer opponent reseed it themselves.
void Srand(std::uint32_t seed);

// The next number in 0..RandMax. A linear congruential generator in unsigned
// 32-bit arithmetic, so the same seed gives the same numbers everywhere.
int Rand();

}  // namespace Platform

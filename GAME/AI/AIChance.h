// The computer opponent's seeded chance draw and the arithmetic behind it.
#pragma once

#include <cstdint>

namespace ECS::AIComponent {

// Shared by every AI component and never reset during a run, so the draws of
// one opponent follow on from those of the last.
struct ChanceState {
  std::int32_t counter = 0;
  std::int32_t seed = 0;
};
ChanceState& GetChanceState();

// Truncates toward zero; anything outside the signed 32-bit range (and NaN)
// becomes INT32_MIN, the value x86's float-to-int instruction gives for such
// input, so the seeds stay the same on every compiler and machine.
std::int32_t TruncateToInt32(float value);

// The seed of one draw: (int32(float(counter) * float(frame) + 3850) +
// previousSeed) remainder 32919, with the addition wrapping. The remainder
// keeps the dividend's sign, so a seed may be negative.
std::int32_t MixChanceSeed(std::int32_t counter, std::uint32_t frame, std::int32_t previousSeed);

// Advances the shared counter, reseeds the program's generator from the
// current frame and tells whether p beats the normalised draw. Chance(0) is
// never true but still reseeds.
bool DrawChance(float p);

// Test support: both shared values back to 0.
void ResetChanceForTests();

}  // namespace ECS::AIComponent

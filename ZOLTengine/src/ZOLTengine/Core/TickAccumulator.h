// Turning the elapsed real time of a main-loop pass into fixed ticks.
#pragma once

#include <cstdint>

// One tick of the accumulator, in nanoseconds.
inline constexpr std::int64_t TickPeriodNs = 16'666'667;
inline constexpr std::int64_t MaxAccumulatedNs = 1'000'000'000;

// The time bookkeeping of the normal (not sync-test) pass, kept apart from
// the clock so it can be checked on its own.
struct TickAccumulator {
  std::int64_t ns = 0;

  // The elapsed time goes through float seconds before it is added, so the
  // tick count follows the single-precision timing every other system steps
  // with; this loses precision on long frames.
  static std::int64_t ThroughFloatSeconds(std::int64_t elapsedNs);

  // Adds one pass' elapsed time and returns how many ticks to run now.
  // While a scene change is pending nothing accumulates and no tick runs;
  // a second or more of backlog is dropped rather than caught up.
  int Advance(std::int64_t elapsedNs, bool changePending);
};

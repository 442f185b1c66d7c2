// Tick accumulation.
#include "ZOLTengine/Core/TickAccumulator.h"

std::int64_t TickAccumulator::ThroughFloatSeconds(std::int64_t elapsedNs) {
  const float seconds = static_cast<float>(elapsedNs) / 1e9f;
  const float back = seconds * 1e9f;
  return static_cast<std::int64_t>(back);
}

int TickAccumulator::Advance(std::int64_t elapsedNs, bool changePending) {
  ns += ThroughFloatSeconds(elapsedNs);
  if (changePending) {
    ns = 0;
    return 0;
  }
  // Exactly one second already counts as too much, and the whole backlog goes, not just the
  // excess.
  if (ns >= MaxAccumulatedNs) {
    ns = 0;
    return 0;
  }
  int ticks = 0;
  // The remainder carries over to the next pass: 40,000,000 ns gives 2 ticks and leaves 6,666,666.
  while (ns >= TickPeriodNs) {
    ++ticks;
    ns -= TickPeriodNs;
    if (ns > MaxAccumulatedNs) {
      ns = 0;
      break;
    }
  }
  return ticks;
}

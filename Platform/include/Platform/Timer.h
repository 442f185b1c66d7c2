// Millisecond timer and Sleep, as the game's pacing code expects them.
#pragma once

#include <cstdint>

namespace Platform {

// Milliseconds on a steady clock, in 32 bits: it wraps after about 49 days,
// so compare two readings through their signed difference (TimeReached).
std::uint32_t TimeGetTime();

// True when `now` is at or past `target`, also across the 32-bit wrap.
inline bool TimeReached(std::uint32_t now, std::uint32_t target) {
  return static_cast<std::int32_t>(now - target) >= 0;
}

void Sleep(std::uint32_t milliseconds);

}  // namespace Platform

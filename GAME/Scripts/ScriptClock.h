// The clock of the timed scene scripts (the splash cards, the round
// countdown): real seconds on a steady clock, so a change of the wall clock
// neither stalls nor skips them. Tests put a clock of their own in its place.
#pragma once

#include <functional>

namespace Scripts {

// Seconds since an arbitrary fixed point.
double ScriptClockNow();

// Replaces the clock (empty: the steady clock again).
void SetScriptClock(std::function<double()> clock);

}  // namespace Scripts

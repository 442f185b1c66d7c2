// The scene scripts' clock.
#include "Scripts/ScriptClock.h"

#include <chrono>
#include <utility>

namespace Scripts {
namespace {
std::function<double()>& Clock() {
  static std::function<double()> clock;
  return clock;
}
}  // namespace

double ScriptClockNow() {
  // An empty function selects the steady clock below.
  if (Clock()) return Clock()();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(now).count();
}

// Start times already taken are not shifted, so swap clocks before a script's set-up reads one.
void SetScriptClock(std::function<double()> clock) { Clock() = std::move(clock); }

}  // namespace Scripts

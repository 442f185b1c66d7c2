// The scene scripts' clock.
#include "Scripts/ScriptClock.h"

#include <chrono>
#include <utility>

#include "ZOLTengine/Core/AreaState.h"

namespace Scripts {
namespace {
// A test's stand-in clock; empty for the steady clock.
struct ScriptClockState {
  std::function<double()> clock;
};

std::function<double()>& Clock() { return AreaState<ScriptClockState>("Script clock").clock; }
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

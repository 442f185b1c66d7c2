// Frame counter and window focus.
#include "ZOLTengine/Core/FrameCounter.h"

#include "ZOLTengine/Core/AreaState.h"

namespace {
struct FrameState {
  std::uint32_t frameCounter = 0;  // unsigned, so it wraps without undefined behaviour
  bool windowFocused = false;
};

FrameState& Frame() { return AreaState<FrameState>("Frame counter"); }
}  // namespace

std::int32_t GetCurrentFrame() { return static_cast<std::int32_t>(Frame().frameCounter); }
void AdvanceFrameCounter() { ++Frame().frameCounter; }
bool IsWindowFocused() { return Frame().windowFocused; }
void SetWindowFocused(bool focused) { Frame().windowFocused = focused; }

void ResetFrameCounterForTests() { Frame() = FrameState{}; }

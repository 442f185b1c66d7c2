// Frame counter and window focus.
#include "ZOLTengine/Core/FrameCounter.h"

namespace {
std::uint32_t g_frameCounter = 0;  // unsigned, so it wraps without undefined behaviour
bool g_windowFocused = false;
}  // namespace

std::int32_t GetCurrentFrame() { return static_cast<std::int32_t>(g_frameCounter); }
void AdvanceFrameCounter() { ++g_frameCounter; }
bool IsWindowFocused() { return g_windowFocused; }
void SetWindowFocused(bool focused) { g_windowFocused = focused; }

void ResetFrameCounterForTests() {
  g_frameCounter = 0;
  g_windowFocused = false;
}

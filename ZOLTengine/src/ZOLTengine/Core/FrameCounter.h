// The frame counter and the window-focus flag that gates the tick.
#pragma once

#include <cstdint>

// Rises by 2 per local tick: once in the pass before the tick, once inside.
// Compared for equality and mixed into seeds, never used as a time.
std::int32_t GetCurrentFrame();
void AdvanceFrameCounter();

// Set only by the sound manager's per-frame update, from the window.
bool IsWindowFocused();
void SetWindowFocused(bool focused);

void ResetFrameCounterForTests();

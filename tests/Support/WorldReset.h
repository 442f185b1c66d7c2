// The one reset of the world between test cases.
#pragma once

#include <utility>

// Puts every piece of global state a test can touch back to how a fresh
// program starts: slots (all empty), entities, component managers,
// listeners (permanent ones too), input devices and history, the debug
// keys, timers' warning marks, the frame counter and main-loop clock, the
// window focus (off), the random generator, the base-layer freeze, the
// physics settings, the sound focus, the fight's winner record, the match
// record, the computer opponent's chance counter, online play's switches
// and the training settings.
void ResetWorld();

// Gives a slot a test's provider in place of any it had (the world reset
// empties it again).
template <typename SlotType, typename Function>
void ProvideForTest(SlotType& slot, Function&& function) {
  slot.Empty();
  slot.Provide("Test", std::forward<Function>(function));
}

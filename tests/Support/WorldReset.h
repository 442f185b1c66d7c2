// The one reset of the world between test cases.
#pragma once

#include <utility>

// Puts every piece of global state a test can touch back to how a fresh
// program starts: slots (all empty), entities, component managers,
// listeners (permanent ones too), the base-layer freeze, every area's state
// that was used since the program started (each through the reset it
// registered beside it, Core/AreaState.h) and the random generator.
void ResetWorld();

// Gives a slot a test's provider in place of any it had (the world reset
// empties it again).
template <typename SlotType, typename Function>
void ProvideForTest(SlotType& slot, Function&& function) {
  slot.Empty();
  slot.Provide("Test", std::forward<Function>(function));
}

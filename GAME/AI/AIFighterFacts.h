// What the computer opponent reads of a fighter, in one place.
#pragma once

#include <string>

#include "Fight/Fighter.h"
#include "Fight/FighterData.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"

namespace ECS::AIComponent::Facts {

inline std::string StateOf(const ECS::Fight::Fighter& f) { return f.GetBaseStateName(); }

// Ticks the fighter has spent in its current base state.
inline int TicksInState(const ECS::Fight::Fighter& f) {
  return f.states ? f.states->layers[ECS::Behaviors::BaseLayer].frameCounter : 0;
}

// The third body box is the one the reach test measures against; a fighter
// without one counts as having no width.
inline float ThirdBodyBoxWidth(const ECS::Fight::Fighter& f) {
  if (f.hurtBoxes.size() < 3 || !f.hurtBoxes[2]) return 0.0f;
  return f.hurtBoxes[2]->size.x;
}

inline bool CurrentMoveUnblockable(const ECS::Fight::Fighter& f) {
  const ECS::Fight::FightMove* move = ECS::Fight::GetCurrentMove(f.data);
  return move && move->IsUnblockable();
}

}  // namespace ECS::AIComponent::Facts

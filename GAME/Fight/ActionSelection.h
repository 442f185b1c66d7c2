// Choosing a fighter's next action from its input: the candidate list and
// the requirement a move's key stands for.
#pragma once

#include "Fight/MoveRegistry.h"
#include "ZOLTengine/Input/MoveRequirements.h"

namespace ECS::Fight {

class Fighter;

// Refills the fighter's candidates: with condition 0 every affordable,
// ordinary move that input can pick; in any other condition only the moves
// a cancel option opened for that condition; none while busy.
void BuildCandidateList(Fighter& fighter);

// The button and stick requirement filed in a move's key.
InputRequirement RequirementOf(const MoveInputKey& key);

}  // namespace ECS::Fight

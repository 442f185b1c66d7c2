// BehaviorState constructors.
#include "ZOLTengine/Behaviors/BehaviorState.h"

#include <utility>

namespace ECS::Behaviors {

// Builds a state by moving its by-value arguments into the members; the shorter constructor
// delegates here.
BehaviorState::BehaviorState(std::string stateName, std::int32_t stateDuration, std::string next, StateCallback enter,
                             StateCallback update, StateCallback exit)
    : name(std::move(stateName)),
      nextState(std::move(next)),
      duration(stateDuration),
      onEnter(std::move(enter)),
      onUpdate(std::move(update)),
      onExit(std::move(exit)) {}

// The duration of -1 meets the "duration <= 0" test in BehaviorTree::TickLayer, so the state keeps
// updating until SetState switches away.
BehaviorState::BehaviorState(std::string stateName, StateCallback enter, StateCallback update, StateCallback exit)
    : BehaviorState(std::move(stateName), -1, std::string(), std::move(enter), std::move(update), std::move(exit)) {}

}  // namespace ECS::Behaviors

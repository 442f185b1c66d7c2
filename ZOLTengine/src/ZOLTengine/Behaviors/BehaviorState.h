// BehaviorState: one named state of a BehaviorTree with its callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ECS::Behaviors {

using StateCallback = std::function<void()>;

struct BehaviorState {
  BehaviorState() = default;
  BehaviorState(std::string name, std::int32_t duration, std::string nextState, StateCallback onEnter,
                StateCallback onUpdate, StateCallback onExit);
  // A state that never ends by itself and has no successor.
  BehaviorState(std::string name, StateCallback onEnter, StateCallback onUpdate, StateCallback onExit);

  std::string name;
  std::string nextState;
  std::int32_t duration = -1;  // ticks; 0 or less never ends by itself
  StateCallback onEnter;
  StateCallback onUpdate;
  StateCallback onExit;
};

}  // namespace ECS::Behaviors

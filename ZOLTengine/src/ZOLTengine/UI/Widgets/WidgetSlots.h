// What the widgets ask of the game, as a slot of the engine's join
// mechanism: the fighter's hitstop, which a ghost bar waits for.
#pragma once

#include <optional>

#include "ZOLTengine/Core/Slot.h"

namespace ECS {
class ZOLTEntity;
}

namespace UI {

struct WidgetSlots {
  using Need = Join::Need;
  template <typename Signature>
  using Slot = Join::Slot<Signature>;

  // Asked by a reactive meter (the ghost bar) each time it updates its fill:
  // whether the entity's fighter is in hitstop. Provided by the fighter;
  // empty, and for an entity with no fighter: none, and the bar is never
  // held by hitstop.
  Slot<std::optional<bool>(const ECS::ZOLTEntity&)> hitstop{"widgets", "hitstop", Need::Shipped};
};

WidgetSlots& GetWidgetSlots();

}  // namespace UI

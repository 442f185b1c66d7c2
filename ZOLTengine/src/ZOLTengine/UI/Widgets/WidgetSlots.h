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

  // Whether the entity's fighter is in hitstop; none when it has no fighter
  // (a ghost bar is then never held by hitstop).
  Slot<std::optional<bool>(const ECS::ZOLTEntity&)> hitstop{"widgets", "hitstop", Need::Shipped};
};

WidgetSlots& GetWidgetSlots();

}  // namespace UI

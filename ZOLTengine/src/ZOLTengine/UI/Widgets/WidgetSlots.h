// What the widgets ask of the UI manager, the scene manager, the object
// loader and the fighter area, as slots of the engine's join mechanism.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ZOLTengine/Core/Slot.h"

namespace ECS {
class ZOLTEntity;
}

namespace UI {

class Button;

struct WidgetSlots {
  using Need = Join::Need;
  template <typename Signature>
  using Slot = Join::Slot<Signature>;

  // The program is quitting: presses are no longer acted on (empty: no).
  Slot<bool()> quitting{"widgets", "quitting", Need::Shipped};
  // One selection for both players (empty: on, as the UI manager starts).
  Slot<bool()> sharedMode{"widgets", "sharedMode", Need::Shipped, [] { return true; }};
  // The first button (or scroller) of its manager: the UI manager's first
  // selection slot becomes (0, it), without selecting it.
  Slot<void(const std::shared_ptr<Button>&)> firstWidget{"widgets", "firstWidget", Need::Shipped};
  // The object loader: a scroller's option object.
  Slot<void(const std::shared_ptr<ECS::ZOLTEntity>&, const std::string& objectName)> loadObject{"widgets", "loadObject",
                                                                                                Need::Shipped};
  // Whether the entity's fighter is in hitstop; none when it has no fighter
  // (a ghost bar is then never held by hitstop).
  Slot<std::optional<bool>(const ECS::ZOLTEntity&)> hitstop{"widgets", "hitstop", Need::Shipped};
};

WidgetSlots& GetWidgetSlots();

}  // namespace UI

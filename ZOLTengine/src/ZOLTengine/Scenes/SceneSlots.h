// What scene files and overlay menus ask of the game, as a slot of the
// engine's join mechanism: whether the game flow is in training.
#pragma once

#include "ZOLTengine/Core/Slot.h"

namespace Scenes {

struct SceneSlots {
  using Need = Join::Need;
  template <typename Signature>
  using Slot = Join::Slot<Signature>;

  // Whether a training fight is being set up or played. Asked by the side
  // selection overlay (the dummy's caption), the pause key (which menu
  // opens), the UI manager's side swap key and the selection screen's leave
  // sound, whenever they act. Provided by the game flow; empty: never
  // training.
  Slot<bool()> trainingMode{"scenes", "trainingMode", Need::Shipped};
};

SceneSlots& GetSceneSlots();

}  // namespace Scenes

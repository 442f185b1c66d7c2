// The object loader's entries that other areas read: the widgets, particle
// emitters, transitions, the fighter, and the game flow's shadows, hit
// pop-ups and training settings. Each area provides its reader in its
// installer; while a reader is missing, the loader skips that entry of an
// object file with a message naming the file and the entry.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ZOLTengine/Core/Slot.h"

namespace ECS {
class ZOLTEntity;
}

namespace Objects {

// Reads one entry of an object file into the entity: `entry` is the value
// of the entry's key, `objectFile` the path the loader opened (for the
// reader's messages). Entries earlier in the chain are already applied.
using EntryReader = void(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                         const std::string& objectFile);

struct ObjectSlots {
  using Need = Join::Need;
  template <typename Signature>
  using Slot = Join::Slot<Signature>;

  // In the order the loader applies them (the chain also holds the entries
  // it reads itself, between these).
  Slot<EntryReader> fighterData{"objects", "fighterData", Need::Shipped};          // "FighterData"
  Slot<EntryReader> particleEmitter{"objects", "particleEmitter", Need::Shipped};  // "ParticleEmitter"
  Slot<EntryReader> button{"objects", "button", Need::Shipped};                    // "Button"
  Slot<EntryReader> spinner{"objects", "spinner", Need::Shipped};                  // "Spinner"
  Slot<EntryReader> startTransition{"objects", "startTransition", Need::Shipped};  // "Start Transition"
  Slot<EntryReader> exitTransition{"objects", "exitTransition", Need::Shipped};    // "Exit Transition"
  // "Screen Space" true, on an entity the loader has checked has a transform.
  Slot<EntryReader> screenSpace{"objects", "screenSpace", Need::Shipped};
  Slot<EntryReader> hitPopup{"objects", "hitPopup", Need::Shipped};                  // "HitPopup"
  Slot<EntryReader> trainingSettings{"objects", "trainingSettings", Need::Shipped};  // "TrainingSettings"
  Slot<EntryReader> scroller{"objects", "scroller", Need::Shipped};                  // "Scroller"
  Slot<EntryReader> shadow{"objects", "shadow", Need::Shipped};                      // "Shadow"
};

ObjectSlots& GetObjectSlots();

}  // namespace Objects

// What the object loader asks of the game: the readers of the entries the
// game owns (the fighter, the shadows, the hit pop-ups and the training
// settings). Each area provides its part in its installer; while a reader is
// missing, the loader skips that entry of an object file with a message
// naming the file and the entry.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ZOLTengine/Core/Slot.h"

namespace ECS {
class ZOLTEntity;
}
namespace UI {
class Button;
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
  Slot<EntryReader> fighterData{"objects", "fighterData", Need::Shipped};            // "FighterData"
  Slot<EntryReader> hitPopup{"objects", "hitPopup", Need::Shipped};                  // "HitPopup"
  Slot<EntryReader> trainingSettings{"objects", "trainingSettings", Need::Shipped};  // "TrainingSettings"
  Slot<EntryReader> shadow{"objects", "shadow", Need::Shipped};                      // "Shadow"
};

ObjectSlots& GetObjectSlots();

}  // namespace Objects

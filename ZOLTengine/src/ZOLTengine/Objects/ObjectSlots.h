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

  // Called by the object loader, each time an object file holding the
  // entry is loaded, in this order (the chain also holds the entries it
  // reads itself, between these). Empty: the entry is skipped with a
  // message naming the file and the entry.

  // "FighterData": the fighter and its data file. Provided by the game's
  // object readers (GAME/Objects).
  Slot<EntryReader> fighterData{"objects", "fighterData", Need::Shipped};
  // "HitPopup": the hit pop-up. Provided by the fight behaviours.
  Slot<EntryReader> hitPopup{"objects", "hitPopup", Need::Shipped};
  // "TrainingSettings": the training settings. Provided by training.
  Slot<EntryReader> trainingSettings{"objects", "trainingSettings", Need::Shipped};
  // "Shadow": the shadow that follows its entity. Provided by the fight
  // behaviours.
  Slot<EntryReader> shadow{"objects", "shadow", Need::Shipped};
};

ObjectSlots& GetObjectSlots();

}  // namespace Objects

// The fighter's entry of the object files.
#include "Objects/ObjectsArea.h"

#include <iostream>

#include "Fight/Fighter.h"
#include "Fight/FighterDataReader.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Objects/EntryFields.h"

namespace Objects {
namespace {

void ReadFighterData(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                     const std::string& objectFile) {
  EntryFields fields(entry, objectFile, "FighterData");
  const auto moveSet = fields.String("Move Set");
  if (!moveSet) return;
  // A fighter without its data would act on nothing; the reader has named
  // the file's problem already.
  const auto data = ECS::Fight::LoadFighterData(*moveSet);
  if (!data) {
    fields.Fail("names the fighter data \"" + *moveSet + "\", which cannot be loaded");
    return;
  }
  entity->AddComponent<ECS::Fight::Fighter>()->SetFighterData(*data);
}

}  // namespace

void InstallObjectsArea() { GetEngineSlots().objects.fighterData.Provide("Objects", ReadFighterData); }

}  // namespace Objects

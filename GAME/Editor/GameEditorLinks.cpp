// The game's answers to the editor's slots.
#include "Editor/GameEditorLinks.h"

#include "Editor/FighterDataEditor.h"
#include "Fight/Fighter.h"
#include "Fight/FighterDataReader.h"
#include "Netplay/Netplay.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Editor/EditorSlots.h"
#include "ZOLTengine/Render/Animation/AnimEventTag.h"

namespace Editor {
namespace {

std::optional<FighterDebugState> FighterStateOf(const ECS::ZOLTEntity& entity) {
  auto fighter = entity.GetComponent<ECS::Fight::Fighter>();
  if (!fighter || !fighter->states) return std::nullopt;
  using ECS::Render::Animation::AnimEventTag;
  return FighterDebugState{
      fighter->states->GetCurrentStateName(),
      fighter->states->GetCurrentState(true).name,
      std::string(ECS::Render::Animation::AnimEventTagName(static_cast<AnimEventTag>(fighter->lastEventTag))),
  };
}

void OpenFighterDataFile(const std::string& name) {
  if (auto data = ECS::Fight::LoadFighterData(name)) OpenFighterData(*data, name);
}

}  // namespace

void InstallGameEditorLinks() {
  auto& editor = GetEditorSlots();
  editor.fighterDataWindow.Provide("Game", DrawFighterDataEditor);
  editor.openFighterData.Provide("Game", OpenFighterDataFile);
  editor.fighterDebug.Provide("Game", FighterStateOf);
  editor.networkingEnabled.Provide("Netplay", Netplay::IsNetworkingEnabled);
  editor.sessionRunning.Provide("Netplay", [] { return Netplay::GetSession() != nullptr; });
  editor.setSyncTest.Provide("Netplay", Netplay::SetSyncTest);
}

}  // namespace Editor

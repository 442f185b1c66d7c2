// The shipped game's areas in their slots.
#include "GameAreas.h"

#include "AI/AI.h"
#include "Behaviors/FightBehaviorsArea.h"
#include "Editor/GameEditorLinks.h"
#include "Fight/FightArea.h"
#include "Fight/FightSlots.h"
#include "Flow/GameFlow.h"
#include "Netplay/Netplay.h"
#include "Objects/ObjectsArea.h"
#include "Scripts/FightScript.h"
#include "Scripts/SceneScripts.h"
#include "Scripts/SelectAndSplashArea.h"
#include "Training/TrainingSettings.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Editor/EditorSlots.h"
#include "ZOLTengine/Objects/ObjectSlots.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Scenes/SceneSlots.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/WidgetSlots.h"

namespace {
// The model shader starts with the scan colours and the first Kickboxer's
// palette, so a sprite drawn before any fighter sets its own is coloured.
void BindStartupPalettes(Assets::Shaders::Shader& modelShader) {
  if (auto scan = Assets::Palettes::GetOrLoadPalette("ScanningPalette")) scan->ApplyToShader(&modelShader, true);
  if (auto key = Assets::Palettes::GetOrLoadPalette("Kickboxer1")) key->ApplyToShader(&modelShader, false);
}
}  // namespace

void InstallGameAreas() {
  // Every slot table is built first, so the start-up report also names the
  // slots of an area that nothing installed.
  GetEngineSlots();
  ECS::Fight::GetFightSlots();
  Particles::GetParticleSlots();
  UI::GetWidgetSlots();
  Objects::GetObjectSlots();
  Scenes::GetSceneSlots();
  SceneManager::GetFlowSlots();
  Editor::GetEditorSlots();

  Netplay::InstallNetplayArea();
  ECS::Fight::InstallFightArea();
  ECS::AIComponent::InstallAIArea();
  ECS::InstallFightBehaviorsArea();
  Objects::InstallObjectsArea();
  Editor::InstallGameEditorLinks();
  InstallScriptsArea();
  InstallScenesArea();
  InstallFlowArea();
  InstallSelectAndSplashScripts();
  InstallFightScriptArea();
  InstallTrainingArea();

  auto& slots = GetEngineSlots();
  slots.app.firstScene.Provide("Game", [] { return std::string("PreMainMenu"); });
  slots.startup.palettes.Provide("Game", BindStartupPalettes);
}

// The shipped game's areas in their slots.
#include "GameAreas.h"

#include "AI/AI.h"
#include "Behaviors/FightBehaviorsArea.h"
#include "Editor/GameEditorLinks.h"
#include "Fight/FightArea.h"
#include "Flow/GameFlow.h"
#include "Netplay/Netplay.h"
#include "Objects/ObjectsArea.h"
#include "Scripts/FightScript.h"
#include "Scripts/SceneScripts.h"
#include "Scripts/SelectAndSplashArea.h"
#include "Training/TrainingSettings.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {
// The model shader starts with the scan colours and the first Kickboxer's
// palette, so a sprite drawn before any fighter sets its own is coloured.
void BindStartupPalettes(Assets::Shaders::Shader& modelShader) {
  if (auto scan = Assets::Palettes::GetOrLoadPalette("ScanningPalette")) scan->ApplyToShader(&modelShader, true);
  if (auto key = Assets::Palettes::GetOrLoadPalette("Kickboxer1")) key->ApplyToShader(&modelShader, false);
}
}  // namespace

void InstallGameAreas() {
  // The slot table is built first, so the start-up report also names the
  // slots of an area that nothing installed.
  GetEngineSlots();

  Netplay::InstallNetplayArea();
  ECS::Fight::InstallFightArea();
  ECS::AIComponent::InstallAIArea();
  ECS::InstallFightBehaviorsArea();
  Objects::InstallObjectsArea();
  Editor::InstallGameEditorLinks();
  InstallScriptsArea();
  InstallFlowArea();
  InstallSelectAndSplashScripts();
  InstallFightScriptArea();
  InstallTrainingArea();

  auto& slots = GetEngineSlots();
  slots.game.firstScene.Provide("Game", [] { return std::string("PreMainMenu"); });
  slots.game.palettes.Provide("Game", BindStartupPalettes);
}

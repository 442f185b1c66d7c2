// The shipped game's areas in their slots.
#include "GameAreas.h"

#include "AI/AI.h"
#include "Editor/GameEditorLinks.h"
#include "Fight/FightArea.h"
#include "Netplay/Netplay.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Core/EngineAreas.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Editor/EditorArea.h"

namespace {
// The model shader starts with the scan colours and the first Kickboxer's
// palette, so a sprite drawn before any fighter sets its own is coloured.
void BindStartupPalettes(Assets::Shaders::Shader& modelShader) {
  if (auto scan = Assets::Palettes::GetOrLoadPalette("ScanningPalette")) scan->ApplyToShader(&modelShader, true);
  if (auto key = Assets::Palettes::GetOrLoadPalette("Kickboxer1")) key->ApplyToShader(&modelShader, false);
}
}  // namespace

void InstallGameAreas() {
  InstallEngineAreas();
  Netplay::InstallNetplayArea();
  ECS::Fight::InstallFightArea();
  ECS::AIComponent::InstallAIArea();
  Editor::InstallEditorArea();
  Editor::InstallGameEditorLinks();

  auto& slots = GetEngineSlots();
  slots.app.firstScene.Provide("Game", [] { return std::string("PreMainMenu"); });
  slots.startup.palettes.Provide("Game", BindStartupPalettes);
}

// The splash and the character selection in the scene manager's slots.
#include "Scripts/SelectAndSplashArea.h"

#include "Scripts/CharacterSelectScript.h"
#include "Scripts/SceneScripts.h"
#include "Scripts/SplashScript.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Scenes/SceneManager.h"

// Registers two scene set-ups in the engine's slots, and the splash's tick in the by-name table
// that RunSceneTick searches.
void InstallSelectAndSplashScripts() {
  constexpr const char* provider = "SelectAndSplash";
  auto& scripts = GetEngineSlots().scripts;
  scripts.setupPreMainMenu.Provide(provider, Scripts::SetupPreMainMenu);
  scripts.setupCharacterSelect.Provide(provider, Scripts::SetupCharacterSelectScene);
  // The key must equal the running scene's name exactly; otherwise RunSceneTick finds no entry and
  // the cards never advance.
  Scripts::SetSceneTick("PreMainMenu", Scripts::RunSplashSequence);
}

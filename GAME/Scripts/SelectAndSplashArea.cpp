// The splash and the character selection in the scene manager's slots.
#include "Scripts/SelectAndSplashArea.h"

#include "Scripts/CharacterSelectScript.h"
#include "Scripts/SceneScripts.h"
#include "Scripts/SplashScript.h"
#include "ZOLTengine/Scenes/SceneManager.h"

void InstallSelectAndSplashScripts() {
  constexpr const char* provider = "SelectAndSplash";
  auto& flow = SceneManager::GetFlowSlots();
  // This set-up stores the start time from which RunSplashSequence measures its cards.
  flow.setupPreMainMenu.Provide(provider, Scripts::SetupPreMainMenu);
  flow.setupCharacterSelect.Provide(provider, Scripts::SetupCharacterSelectScene);
  // RunSceneTick looks the script up by the current scene's exact name; with another spelling the
  // cards would never advance.
  Scripts::SetSceneTick("PreMainMenu", Scripts::RunSplashSequence);
}

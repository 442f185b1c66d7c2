// The dispatch of the scene scripts' per-tick parts.
#include "Scripts/SceneScripts.h"

#include <map>
#include <utility>

#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Scenes/SceneManager.h"

namespace Scripts {
namespace {
// Each scene script's per-tick part, by scene name.
struct SceneTicks {
  std::map<std::string, std::function<void()>> ticks;
};

std::map<std::string, std::function<void()>>& Ticks() { return AreaState<SceneTicks>("Scene script ticks").ticks; }
}  // namespace

// A second call for the same scene replaces its script.
void SetSceneTick(const std::string& sceneName, std::function<void()> tick) { Ticks()[sceneName] = std::move(tick); }

void RunSceneTick() {
  const auto found = Ticks().find(SceneManager::GetCurrentScene().name);
  // Scenes without an entry are passed over, as is an empty function, whose call would throw.
  if (found != Ticks().end() && found->second) found->second();
}

}  // namespace Scripts

void InstallScriptsArea() { GetEngineSlots().scripts.sceneScript.Provide("Scripts", Scripts::RunSceneTick); }

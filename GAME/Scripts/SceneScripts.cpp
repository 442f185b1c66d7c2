// The dispatch of the scene scripts' per-tick parts.
#include "Scripts/SceneScripts.h"

#include <map>
#include <utility>

#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Scenes/SceneManager.h"

namespace Scripts {
namespace {
std::map<std::string, std::function<void()>>& Ticks() {
  static std::map<std::string, std::function<void()>> ticks;
  return ticks;
}
}  // namespace

void SetSceneTick(const std::string& sceneName, std::function<void()> tick) { Ticks()[sceneName] = std::move(tick); }

void RunSceneTick() {
  const auto found = Ticks().find(SceneManager::GetCurrentScene().name);
  if (found != Ticks().end() && found->second) found->second();
}

}  // namespace Scripts

void InstallScriptsArea() { GetEngineSlots().scripts.sceneScript.Provide("Scripts", Scripts::RunSceneTick); }

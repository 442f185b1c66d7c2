// The engine's hook table and its default answers.
#include "ZOLTengine/Core/EngineHooks.h"


// Keeps one table of optional callbacks, built on the first call. Each query tests its callback
// before use, because calling an empty std::function throws std::bad_function_call.
EngineHooks& GetEngineHooks() {
  static EngineHooks hooks;
  return hooks;
}

bool IsScenePaused() {
  auto& h = GetEngineHooks();
  return h.isPaused ? h.isPaused() : false;
}

bool IsSceneChangePending() {
  auto& h = GetEngineHooks();
  return h.isChangePending ? h.isChangePending() : false;
}

std::string GetCurrentSceneName() {
  auto& h = GetEngineHooks();
  return h.currentSceneName ? h.currentSceneName() : std::string();
}

void RequestQuit() {
  auto& h = GetEngineHooks();
  if (h.quit) h.quit();
}

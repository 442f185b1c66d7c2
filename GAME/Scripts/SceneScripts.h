// The per-tick part of the scene scripts: the running scene's script, if it
// has one (the splash cards in "PreMainMenu", the round countdown in
// "Fight"), runs at the tick's scene-script step.
#pragma once

#include <functional>
#include <string>

namespace Scripts {

// Sets the per-tick script of the scene `sceneName` (one per scene).
void SetSceneTick(const std::string& sceneName, std::function<void()> tick);
// Runs the current scene's per-tick script.
void RunSceneTick();

}  // namespace Scripts

// Puts the scene scripts (set-ups and per-tick parts) in their slots.
void InstallScriptsArea();

// Menus: a whole change of scene through the scene manager, and one UI tick
// with a menu open, on the shipped content with textures already cached.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Objects/ObjectsArea.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transitions/TransitionManager.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {

// The transitions step on a clock of their own; here it moves one step per
// pass, so a change costs its work and not the real time its fades take.
struct SteppedClock {
  TransitionManager::Clock::time_point at{};
  int passes = 0;
};
SteppedClock& Clock() {
  static SteppedClock clock;
  return clock;
}

void InstallOnce() {
  static const bool installed = [] {
    ECS::SubscribeComponentManagers();
    Objects::InstallObjectsArea();
    UIManager::Get().SubscribeEvents();
    SceneManager::LoadAdditiveScenes();
    TransitionManager::Get().now = [] {
      auto& clock = Clock();
      clock.at += std::chrono::nanoseconds(16'666'667);
      ++clock.passes;
      return clock.at;
    };
    return true;
  }();
  (void)installed;
}

// Render passes from the request until the new scene is set up (its closing
// fade then plays on the game's ticks).
void Enter(const char* scene) {
  SceneManager::RequestScene(scene);
  while (SceneManager::IsChangePending()) SceneManager::Update();
}

void BM_SceneSwitchMainMenuToCharacterSelection(benchmark::State& state) {
  RecordingGL gl;
  InstallOnce();
  Enter("MainMenu");
  Enter("CharacterSelection");  // every texture of both scenes in the cache
  Enter("MainMenu");
  if (SceneManager::GetCurrentScene().name != "MainMenu") {
    state.SkipWithError("the main menu did not load (run from the repository root)");
    return;
  }
  int passes = 0;
  for (auto _ : state) {
    Clock().passes = 0;
    Enter("CharacterSelection");
    passes = Clock().passes;
    state.PauseTiming();
    Enter("MainMenu");
    gl.calls.clear();
    state.ResumeTiming();
  }
  state.counters["render_passes"] = passes;
}
BENCHMARK(BM_SceneSwitchMainMenuToCharacterSelection)->Unit(benchmark::kMillisecond);

void BM_UITickWithSettingsOpen(benchmark::State& state) {
  RecordingGL gl;
  InstallOnce();
  Enter("MainMenu");
  SceneManager::OpenAdditiveScene("Settings", 0, true);
  if (!SceneManager::IsAdditiveSceneOpen("Settings")) {
    state.SkipWithError("the settings menu did not open (run from the repository root)");
    return;
  }
  for (auto _ : state) UIManager::Get().Update();
  state.counters["menus"] = static_cast<double>(UIManager::Get().menus.size());
}
BENCHMARK(BM_UITickWithSettingsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

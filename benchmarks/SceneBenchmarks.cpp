// Scene loading: the "Fight" scene's objects and both fighters built from
// their object files, with every texture already in the cache.
#include <benchmark/benchmark.h>

#include "Objects/ObjectsArea.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Scenes/SceneFiles.h"

namespace {

// Unloads everything the way a scene change does.
void UnloadScene() {
  ECS::EntityManager::Get().Clear();
  Event(EventNames::ClearAllComponents, 0).Send();
  EventSender::Get().RemoveSceneListeners();
}

// Run from the repository root. Meshes are read anew on every load, as the
// game does; textures come from the cache after the first load.
void BM_LoadFightScene(benchmark::State& state) {
  RecordingGL gl;
  ECS::SubscribeComponentManagers();
  Scenes::LoadScene("Fight");
  UnloadScene();
  for (auto _ : state) {
    Scenes::LoadScene("Fight");
    state.PauseTiming();
    UnloadScene();
    gl.calls.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadFightScene)->Unit(benchmark::kMillisecond);

void BM_LoadBothFighters(benchmark::State& state) {
  RecordingGL gl;
  ECS::SubscribeComponentManagers();
  Objects::InstallObjectsArea();
  auto load = [] {
    for (const char* name : {"Kickboxer", "Boxer"}) {
      Objects::LoadObject(ECS::EntityManager::Get().CreateEntityUnnamed(), name);
    }
  };
  load();
  UnloadScene();
  for (auto _ : state) {
    load();
    state.PauseTiming();
    UnloadScene();
    gl.calls.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadBothFighters)->Unit(benchmark::kMillisecond);

}  // namespace

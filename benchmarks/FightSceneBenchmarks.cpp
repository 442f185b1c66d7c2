// The fight scene as the game runs it, on a recording GL: one whole tick of
// the loaded "Fight" scene (fighters, HUD meters, round timer, shadows,
// pop-ups, particles, UI) and the change from one round to the next, which
// reloads the scene.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Fight/Fighter.h"
#include "FightHarness.h"
#include "Flow/GameFlow.h"
#include "GameAreas.h"
#include "Scripts/ScriptClock.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Timers/TimerBehavior.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {

constexpr std::uint32_t A = 1, B = 2, C = 4, Left = 64, Right = 128;

// The game's areas on a recording GL, with the script clock in the
// benchmark's hand, and a first round loaded from the character selection's
// choices.
class FightScene {
 public:
  FightScene() {
    ResetWorld();
    SceneManager::ResetForTests();
    // The sound engine as the game starts it, so posting the fight's sounds
    // costs what it costs in play.
    sound = SoundManager::Get().Init();
    if (sound) SoundManager::Get().LoadBanks();
    SetWindowFocused(true);
    InstallGameAreas();
    UIManager::Get().SubscribeEvents();
    Scripts::SetScriptClock([this] { return now; });
    GameFlow& flow = GameFlow::Get();
    flow.ResetForTests();
    flow.character[0] = "Kickboxer";
    flow.character[1] = "Boxer";
    flow.palette[0] = "Kickboxer2";
    flow.palette[1] = "Boxer1";
    flow.side[0] = 1;
    flow.side[1] = 2;
    ChangeRound();
  }
  ~FightScene() {
    Scripts::SetScriptClock(nullptr);
    GameFlow::Get().ResetForTests();
    SceneManager::ResetForTests();
    ResetWorld();
    if (sound) SoundManager::Get().Term();
  }
  FightScene(const FightScene&) = delete;
  FightScene& operator=(const FightScene&) = delete;

  // Asks for "Fight" and carries the change out as the render passes do.
  void ChangeRound() {
    SceneManager::RequestScene("Fight");
    for (int pass = 0; pass < 1000 && SceneManager::IsChangePending(); ++pass) SceneManager::Update();
  }
  // Past the countdown: the round runs.
  void StartRound() {
    now += 4.0;
    Tick(0, 0);
  }
  void Tick(std::uint32_t first, std::uint32_t second) {
    InputDevice::Get(1).ApplyInputWord(first);
    InputDevice::Get(2).ApplyInputWord(second);
    AdvanceFrameCounter();
    LocalSimulationStep();
  }
  // The recorder keeps every GL call (the bars upload their quads when they
  // change); emptied now and then so its memory does not grow with the run.
  void ForgetGLCalls() { gl.ClearCalls(); }
  bool Loaded() const { return GameFlow::Get().GetPlayerEntity(0) && GameFlow::Get().GetPlayerEntity(1); }

  double now = 100.0;
  bool sound = false;

 private:
  RecordingGL gl;
};

// Walking in, trading light attacks, blocking and guarding, over and over.
std::vector<std::pair<std::uint32_t, std::uint32_t>> Exchange() {
  return FightTest::ExpandScript({
      {25, Right, Left},
      {1, A, 0},
      {18, 0, Left},
      {1, 0, B},
      {24, Left, 0},
      {12, C, Right},
      {1, B, A},
      {30, 0, 0},
  });
}

void BM_FightSceneTick(benchmark::State& state) {
  FightScene scene;
  if (!scene.Loaded()) {
    state.SkipWithError("the fight scene did not load (run from the repository root)");
    return;
  }
  scene.StartRound();
  std::shared_ptr<ECS::Fight::Fighter> fighters[2] = {ECS::Fight::FindFighter(*GameFlow::Get().GetPlayerEntity(0)),
                                                      ECS::Fight::FindFighter(*GameFlow::Get().GetPlayerEntity(1))};
  const auto timerEntity = ECS::EntityManager::Get().FindByName("RoundTimer");
  const auto timer = timerEntity->GetComponent<ECS::TimerBehaviorComponent::TimerBehavior>();
  const auto words = Exchange();
  std::size_t next = 0;
  for (auto _ : state) {
    scene.Tick(words[next].first, words[next].second);
    next = (next + 1) % words.size();
    // The round never ends: health and time come back before they run out.
    for (const auto& fighter : fighters)
      if (fighter->health < 60.0f) fighter->health = fighter->data.health;
    if (timer->time < 20.0f) timer->time = 60.9f;
    if (next == 0) scene.ForgetGLCalls();
    benchmark::DoNotOptimize(fighters[0]->health);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["sound"] = scene.sound ? 1 : 0;
}
BENCHMARK(BM_FightSceneTick);

// From "Fight" to "Fight": the unload, the scene file's objects, both
// fighters and the HUD built again, with the textures already cached.
void BM_FightRoundChange(benchmark::State& state) {
  FightScene scene;
  if (!scene.Loaded()) {
    state.SkipWithError("the fight scene did not load (run from the repository root)");
    return;
  }
  for (auto _ : state) scene.ChangeRound();
  state.counters["loaded"] = scene.Loaded() ? 1 : 0;
}
BENCHMARK(BM_FightRoundChange)->Unit(benchmark::kMillisecond);

}  // namespace

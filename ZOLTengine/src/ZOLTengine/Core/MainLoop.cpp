// Main loop pass, tick and render pass.
#include "ZOLTengine/Core/MainLoop.h"

#include <GLFW/glfw3.h>

#include <chrono>

#include "Platform/MessagePump.h"
#include "Platform/Random.h"
#include "Platform/Timer.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Editor/DebugWindow.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {
using SteadyClock = std::chrono::steady_clock;

// The normal pass' clock: the last pass' stamp and the time not yet ticked.
// The first pass of a run waits on the start-up scene change, which drops
// whatever time came before it.
struct PassClock {
  SteadyClock::time_point lastStamp = SteadyClock::now();
  TickAccumulator accumulator;
};

PassClock& LoopClock() { return AreaState<PassClock>("Main loop clock"); }

// How long a pass may wait before the next tick is due.
double SecondsToNextTick() {
  const std::int64_t sinceStamp =
      std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - LoopClock().lastStamp).count();
  const std::int64_t left = TickPeriodNs - LoopClock().accumulator.ns - sinceStamp;
  return left > 0 ? static_cast<double>(left) / 1e9 : 0.0;
}

void RunNormalTiming(GLFWwindow* window) {
  const auto now = SteadyClock::now();
  const std::int64_t elapsed =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now - LoopClock().lastStamp).count();
  LoopClock().lastStamp = now;

  GetEngineSlots().online.idle(5);

  const bool pending = IsSceneChangePending();
  if (pending) LoopClock().lastStamp = SteadyClock::now();
  const int ticks = LoopClock().accumulator.Advance(elapsed, pending);
  for (int i = 0; i < ticks; ++i) {
    AdvanceFrameCounter();
    SimulationTick(window);
  }
}

// Sync test: paced on the millisecond timer, one tick at most every 16 ms,
// rendering on every pass of this inner loop, until the window closes.
void RunSyncTestLoop(GLFWwindow* window) {
  auto& online = GetEngineSlots().online;
  std::uint32_t nextTick = Platform::TimeGetTime();
  while (!glfwWindowShouldClose(window)) {
    if (!Platform::PumpMessages(window)) return;
    const std::uint32_t now = Platform::TimeGetTime();
    const std::int32_t wait = static_cast<std::int32_t>(nextTick - now) - 1;
    online.idle(wait >= 0 ? wait : 0);
    if (Platform::TimeReached(now, nextTick) && !IsSceneChangePending()) {
      AdvanceFrameCounter();
      SimulationTick(window);
      nextTick = now + 16;
    }
    RenderPass(window);
  }
}
}  // namespace

void MainLoopPass(GLFWwindow* window) {
  // A minimised game has nothing to draw: rather than rendering frames as
  // fast as the driver takes them, the pass waits for the window system
  // until the next tick is due, so ticks (and an online session) keep their
  // pace.
  const double wait = IsWindowMinimised(window) ? SecondsToNextTick() : 0.0;
  if (!Platform::PumpMessages(window, wait)) return;
  if (GetEngineSlots().online.syncTest()) {
    RunSyncTestLoop(window);
  }
  RunNormalTiming(window);
  RenderPass(window);
}

void SimulationTick(GLFWwindow* window) {
  auto& slots = GetEngineSlots();
  if (slots.online.active()) {
    slots.online.tick(window);
    return;
  }
  UpdateDebugKeys(window);
  std::uint32_t words[2] = {ReadPlayerInput(window, 1), ReadPlayerInput(window, 2)};
  for (int side = 0; side < 2; ++side) {
    if (Editor::GetRandomInputFlag(side)) {
      // An addition, not an OR: the carry can reach higher bits.
      words[side] += static_cast<std::uint32_t>(Platform::Rand() % 512);
    }
  }
  InputDevice::Get(1).ApplyInputWord(words[0]);
  InputDevice::Get(2).ApplyInputWord(words[1]);
  AdvanceFrameCounter();
  LocalSimulationStep();
}

// The tick's order. Every fight depends on it: the golden fight test runs
// through this function, so a change of order shows there.
void LocalSimulationStep() {
  // 0. Nothing moves while the window is in the background.
  if (!IsWindowFocused()) return;
  auto& game = GetEngineSlots();

  UpdateSceneCamera();                                        // 1. the scene camera's lerps
  game.scripts.sceneScript();                                 // 2. the running scene's script
  ECS::Behaviors::UpdateBehaviorTrees();                      // 3. behaviour trees
  ECS::Physics::UpdatePhysics(FixedStep);                     // 4. physics
  ECS::Transforms::UpdateTransforms(FixedStep);               // 5. transforms
  game.fightBehaviors.afterMovement(FixedStep);               // 6. followers (shadows)
  Particles::UpdateParticleEmitters();                        // 7. particle emitters
  ECS::Collisions::RunCollisionPass();                        // 8. collisions
  ECS::Render::Animation::UpdateAnimators(FixedStep);         // 9. animators and their frame events
  game.fight.actors();                                        // 10. the fighters
  game.ai.controllers(FixedStep);                             // 11. the computer opponent
  UIManager::Get().Update();                                  // 12. menus
  if (IsScenePaused()) UIManager::Get().UpdateScreenSpace();  // 13. screen-space menus while paused
}

void RenderPass(GLFWwindow* window) {
  if (!IsWindowMinimised(window)) RenderFrame(window);  // nobody would see it
  SoundManager::Get().Update();
  SceneManager::Update();  // the pending scene change
}

void ResetMainLoopForTests() {
  ResetFrameCounterForTests();
  LoopClock() = PassClock{};
}

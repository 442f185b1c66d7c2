// Main loop pass, tick and render pass.
#include "ZOLTengine/Core/MainLoop.h"

#include <GLFW/glfw3.h>

#include <chrono>

#include "Platform/MessagePump.h"
#include "Platform/Random.h"
#include "Platform/Timer.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/Core/EngineHooks.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {
using SteadyClock = std::chrono::steady_clock;

SteadyClock::time_point g_lastStamp = SteadyClock::now();
TickAccumulator g_accumulator;

void RunNormalTiming(GLFWwindow* window) {
  const auto now = SteadyClock::now();
  const std::int64_t elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - g_lastStamp).count();
  g_lastStamp = now;

  auto& hooks = GetEngineHooks();
  if (hooks.netplayIdle) hooks.netplayIdle(5);

  const bool pending = IsSceneChangePending();
  if (pending) g_lastStamp = SteadyClock::now();
  const int ticks = g_accumulator.Advance(elapsed, pending);
  for (int i = 0; i < ticks; ++i) {
    AdvanceFrameCounter();
    SimulationTick(window);
  }
}

// Sync test: paced on the millisecond timer, one tick at most every 16 ms,
// rendering on every pass of this inner loop, until the window closes.
void RunSyncTestLoop(GLFWwindow* window) {
  auto& hooks = GetEngineHooks();
  std::uint32_t nextTick = Platform::TimeGetTime();
  while (!glfwWindowShouldClose(window)) {
    if (!Platform::PumpMessages(window)) return;
    const std::uint32_t now = Platform::TimeGetTime();
    const std::int32_t wait = static_cast<std::int32_t>(nextTick - now) - 1;
    if (hooks.netplayIdle) hooks.netplayIdle(wait >= 0 ? wait : 0);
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
  if (!Platform::PumpMessages(window)) return;
  auto& hooks = GetEngineHooks();
  if (hooks.isSyncTest && hooks.isSyncTest()) {
    RunSyncTestLoop(window);
  }
  RunNormalTiming(window);
  RenderPass(window);
}

void SimulationTick(GLFWwindow* window) {
  auto& hooks = GetEngineHooks();
  if (hooks.isOnlineTick && hooks.isOnlineTick()) {
    if (hooks.onlineTick) hooks.onlineTick(window);
    return;
  }
  UpdateDebugKeys(window);
  std::uint32_t words[2] = {ReadPlayerInput(window, 1), ReadPlayerInput(window, 2)};
  for (int side = 0; side < 2; ++side) {
    if (hooks.randomInputFlag && hooks.randomInputFlag(side)) {
      // An addition, not an OR: the carry can reach higher bits.
      words[side] += static_cast<std::uint32_t>(Platform::Rand() % 512);
    }
  }
  InputDevice::Get(1).ApplyInputWord(words[0]);
  InputDevice::Get(2).ApplyInputWord(words[1]);
  AdvanceFrameCounter();
  LocalSimulationStep();
}

void LocalSimulationStep() {
  if (!IsWindowFocused()) return;
  auto& hooks = GetEngineHooks();

  UpdateSceneCamera();
  const std::string scene = GetCurrentSceneName();
  if (scene == "Fight") {
    if (hooks.runRoundCountdown) hooks.runRoundCountdown();
  } else if (scene == "PreMainMenu") {
    if (hooks.runSplashSequence) hooks.runSplashSequence();
  }
  ECS::Behaviors::UpdateBehaviorTrees();
  ECS::Physics::UpdatePhysics(FixedStep);
  ECS::Transforms::UpdateTransforms(FixedStep);
  if (hooks.updateShadows) hooks.updateShadows(FixedStep);
  if (hooks.updateParticleEmitters) hooks.updateParticleEmitters();
  ECS::Collisions::RunCollisionPass();
  if (hooks.updateAnimators) hooks.updateAnimators(FixedStep);
  if (hooks.updateFighters) hooks.updateFighters();
  if (hooks.updateAI) hooks.updateAI(FixedStep);
  if (hooks.uiUpdate) hooks.uiUpdate();
  if (IsScenePaused() && hooks.uiUpdateScreenSpace) hooks.uiUpdateScreenSpace();
}

void RenderPass(GLFWwindow* window) {
  RenderFrame(window);
  SoundManager::Get().Update();
  auto& hooks = GetEngineHooks();
  if (hooks.sceneUpdate) hooks.sceneUpdate();
}

void ResetMainLoopForTests() {
  ResetFrameCounterForTests();
  g_lastStamp = SteadyClock::now();
  g_accumulator = TickAccumulator{};
}

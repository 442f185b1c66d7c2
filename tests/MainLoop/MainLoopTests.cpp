// The tick: the focus gate, the order of the systems and the frame counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZOLTengine/Core/EngineHooks.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {
// Replaces the engine's hooks with lambdas that append a name to a log, so a test can compare the
// order in which one tick calls the systems. The scene name and the pause state are read from the
// fixture at call time, which lets a test change them between ticks. SetUp saves the real hooks
// and TearDown restores them; otherwise the lambdas, which hold `this`, would be called after the
// fixture is gone.
class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMainLoopForTests();
    auto& h = GetEngineHooks();
    saved = h;
    h.currentSceneName = [this] { return scene; };
    h.isPaused = [this] { return paused; };
    h.runRoundCountdown = [this] { log.push_back("countdown"); };
    h.runSplashSequence = [this] { log.push_back("splash"); };
    // A wrong time step is logged under another name, so the order comparison catches it too.
    h.updateShadows = [this](float dt) { log.push_back(dt == FixedStep ? "shadows" : "shadows: bad step"); };
    h.updateParticleEmitters = [this] { log.push_back("particles"); };
    h.updateAnimators = [this](float) { log.push_back("animators"); };
    h.updateFighters = [this] { log.push_back("fighters"); };
    h.updateAI = [this](float) { log.push_back("ai"); };
    h.uiUpdate = [this] { log.push_back("ui"); };
    h.uiUpdateScreenSpace = [this] { log.push_back("screen space"); };
  }
  void TearDown() override {
    GetEngineHooks() = saved;
    ECS::EntityManager::Get().Clear();
    Event("ClearAllComponents", 0).Send();
    ResetMainLoopForTests();
  }
  EngineHooks saved;
  std::vector<std::string> log;
  std::string scene = "PreMainMenu";
  bool paused = false;
};
}  // namespace

TEST_F(MainLoopTest, NothingRunsWithoutTheWindowFocus) {
  // Relies on the reset in SetUp leaving the window without focus.
  LocalSimulationStep();
  EXPECT_TRUE(log.empty());
}

TEST_F(MainLoopTest, SystemsRunInTheirOrder) {
  SetWindowFocused(true);
  LocalSimulationStep();
  EXPECT_EQ(log, (std::vector<std::string>{"splash", "shadows", "particles", "animators", "fighters", "ai", "ui"}));

  log.clear();
  scene = "Fight";
  paused = true;
  LocalSimulationStep();
  // Fight replaces the splash with the countdown and adds the screen-space UI at the end. Being
  // paused holds back none of these hooks.
  EXPECT_EQ(log, (std::vector<std::string>{"countdown", "shadows", "particles", "animators", "fighters", "ai", "ui",
                                           "screen space"}));

  log.clear();
  scene = "MainMenu";
  paused = false;
  LocalSimulationStep();
  EXPECT_EQ(log.front(), "shadows") << "only Fight and PreMainMenu have a script";
}

TEST_F(MainLoopTest, PausedGameKeepsTransformsStill) {
  SetWindowFocused(true);
  auto e = ECS::EntityManager::Get().CreateEntity("Mover");
  auto t = e->AddComponent<ECS::Transforms::Transform2D>();
  t->position = {10, 0};
  paused = true;
  LocalSimulationStep();
  // The paused step leaves previousPosition at 0 although position is already 10; the unpaused
  // step below catches up.
  EXPECT_EQ(t->previousPosition.x, 0);
  paused = false;
  LocalSimulationStep();
  EXPECT_EQ(t->previousPosition.x, 10);
}

TEST_F(MainLoopTest, EachTickAddsTwoToTheFrameAndAppliesInputUnfocused) {
  // The device is shared and may already hold frames from other tests, so the check is relative
  // and capped at InputHistoryLimit.
  const auto before = InputDevice::Get(1).history.size();
  for (int i = 0; i < 5; ++i) {
    AdvanceFrameCounter();  // as the pass does before each tick
    SimulationTick(nullptr);
  }
  // Five passes of 2 frames each, counted from the reset in SetUp.
  EXPECT_EQ(GetCurrentFrame(), 10);
  EXPECT_TRUE(log.empty()) << "no system runs without focus";
  EXPECT_EQ(InputDevice::Get(1).history.size(), std::min<std::size_t>(before + 5, InputHistoryLimit))
      << "input words are still applied";
}

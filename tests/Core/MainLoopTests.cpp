// The tick: the focus gate, the order of the systems and the frame counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/WorldTest.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {
class MainLoopTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& slots = GetEngineSlots();
    auto& tick = slots.tick;
    const std::string test = "MainLoopTest";
    slots.scripts.sceneScript.Provide(test, [this] { log.push_back("script"); });
    slots.fightBehaviors.afterMovement.Provide(
        test, [this](float dt) { log.push_back(dt == FixedStep ? "shadows" : "bad step"); });
    slots.fight.actors.Provide(test, [this] { log.push_back("fighters"); });
    slots.ai.controllers.Provide(test, [this](float) { log.push_back("ai"); });
    tick.ui.Provide(test, [this] { log.push_back("ui"); });
    tick.uiWhilePaused.Provide(test, [this] { log.push_back("screen space"); });
  }
  std::vector<std::string> log;
};
}  // namespace

TEST_F(MainLoopTest, NothingRunsWithoutTheWindowFocus) {
  LocalSimulationStep();
  EXPECT_TRUE(log.empty());
}

TEST_F(MainLoopTest, SystemsRunInTheirOrder) {
  SetWindowFocused(true);
  LocalSimulationStep();
  EXPECT_EQ(log, (std::vector<std::string>{"script", "shadows", "fighters", "ai", "ui"}));

  log.clear();
  SceneManager::SetPaused(true);
  LocalSimulationStep();
  EXPECT_EQ(log, (std::vector<std::string>{"script", "shadows", "fighters", "ai", "ui", "screen space"}));
}

TEST_F(MainLoopTest, PausedGameKeepsTransformsStill) {
  SetWindowFocused(true);
  auto e = ECS::EntityManager::Get().CreateEntity("Mover");
  auto t = e->AddComponent<ECS::Transforms::Transform2D>();
  t->position = {10, 0};
  SceneManager::SetPaused(true);
  LocalSimulationStep();
  EXPECT_EQ(t->previousPosition.x, 0);
  SceneManager::SetPaused(false);
  LocalSimulationStep();
  EXPECT_EQ(t->previousPosition.x, 10);
}

TEST_F(MainLoopTest, EachTickAddsTwoToTheFrameAndAppliesInputUnfocused) {
  const auto before = InputDevice::Get(1).history.size();
  for (int i = 0; i < 5; ++i) {
    AdvanceFrameCounter();  // as the pass does before each tick
    SimulationTick(nullptr);
  }
  EXPECT_EQ(GetCurrentFrame(), 10);
  EXPECT_TRUE(log.empty()) << "no system runs without focus";
  EXPECT_EQ(InputDevice::Get(1).history.size(), std::min<std::size_t>(before + 5, InputHistoryLimit))
      << "input words are still applied";
}

// The tick: the focus gate, the order of the systems and the frame counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/WorldTest.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/ScreenSpace.h"

namespace {
class MainLoopTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& slots = GetEngineSlots();
    const std::string test = "MainLoopTest";
    slots.scripts.sceneScript.Provide(test, [this] { log.push_back("script"); });
    slots.fightBehaviors.afterMovement.Provide(
        test, [this](float dt) { log.push_back(dt == FixedStep ? "shadows" : "bad step"); });
    slots.fight.actors.Provide(test, [this] { log.push_back("fighters"); });
    slots.ai.controllers.Provide(test, [this](float) { log.push_back("ai"); });
    // The menus' turn shows as the press it hears, which also knocks a
    // screen-space link off its place; only the screen-space placement puts
    // it back, so a link found in place ran after the menus.
    auto hud = ECS::EntityManager::Get().CreateEntity("Hud");
    link = hud->AddComponent<UI::ScreenSpace>();
    link->targetTransform = hud->AddComponent<ECS::Transforms::Transform2D>();
    link->offset = Offset;
    // A press is searched for only once the history fills the input window.
    for (int i = 0; i < 20; ++i) InputDevice::Get(1).ApplyInputWord(0);
    Bus::Listen(EventNames::ButtonPress, [this] {
      log.push_back("ui");
      link->targetTransform->position = {0, 0};
    });
  }
  // One tick with player one's select freshly pressed, as a menu hears it;
  // "screen space" closes the log when the link ended the tick in its place.
  void Step() {
    InputDevice::Get(1).ApplyInputWord(0);
    InputDevice::Get(1).ApplyInputWord(INPUT_SELECT);
    LocalSimulationStep();
    if (link->targetTransform->position == Offset) log.push_back("screen space");
  }
  static constexpr glm::vec2 Offset{40, 30};
  std::vector<std::string> log;
  std::shared_ptr<UI::ScreenSpace> link;
};
}  // namespace

TEST_F(MainLoopTest, NothingRunsWithoutTheWindowFocus) {
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(MainLoopTest, SystemsRunInTheirOrder) {
  SetWindowFocused(true);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"script", "shadows", "fighters", "ai", "ui"}));

  log.clear();
  SceneManager::SetPaused(true);
  Step();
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
    // Five rounds of this call plus a tick bring the counter to 10, two per round.
    AdvanceFrameCounter();  // as the pass does before each tick
    SimulationTick(nullptr);
  }
  EXPECT_EQ(GetCurrentFrame(), 10);
  EXPECT_TRUE(log.empty()) << "no system runs without focus";
  // The history has a size limit, so the expected length is capped for the case where it was
  // nearly full beforehand.
  EXPECT_EQ(InputDevice::Get(1).history.size(), std::min<std::size_t>(before + 5, InputHistoryLimit))
      << "input words are still applied";
}

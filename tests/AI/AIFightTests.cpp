// The opponent in a real fight: the dummy, driven through the whole tick,
// against the first player's scripted attacks.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AI/AI.h"
#include "AI/AIChance.h"
#include "FightHarness.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Transforms/Transform2D.h"

using namespace ECS::AIComponent;

namespace {

constexpr std::uint32_t Jab = INPUT_A;

class AIFightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetChanceForTests();
    ResetMainLoopForTests();
  }
  void TearDown() override {
    ai.reset();
    harness.reset();
    SetUp();
  }

  // The test fighter against itself, 200 apart, the dummy with its opponent
  // in the computer's place of the tick, after 20 idle ticks.
  void MakeFight(int mode, int blockMode, int blockType) {
    const std::string data = std::string(TORVANE_SOURCE_DIR) + "/tests/Fight/fixtures/TestFighter.fd";
    harness = std::make_unique<FightTest::FightHarness>(FightTest::FighterSetup{"Tester", data, -100.0f, 1},
                                                        FightTest::FighterSetup{"Tester", data, 100.0f, 2});
    ASSERT_TRUE(harness->Ok());
    ai = harness->Entity(1)->AddComponent<AI>();
    InstallAIArea();
    harness->Tick(0, 0);  // the opponent takes the device over in this tick
    ai->SetMode(mode);
    ai->blockMode = blockMode;
    ai->blockType = blockType;
    Run(0, 19);
  }

  // The second player keeps typing: none of it may reach the dummy.
  void Run(std::uint32_t word, int ticks) {
    for (int i = 0; i < ticks; ++i) harness->Tick(word, INPUT_A);
  }

  // A jab, then time for it to play out; the dummy's state and health after.
  std::pair<std::string, float> Exchange() {
    Run(Jab, 1);
    std::string worst = "Idle";
    for (int i = 0; i < 12; ++i) {
      Run(0, 1);
      const std::string state = harness->Fighter(1).GetBaseStateName();
      if (state != "Idle" && state != "WalkBackward" && state != "GGLoop" && state != "GGBegin" && state != "GGEnd") {
        worst = state;
      }
    }
    return {worst, harness->Fighter(1).health};
  }

  // The hit's pushback carries the dummy out of reach: the attacker steps
  // back in to 200 apart.
  void CloseIn() {
    const auto mine = harness->Fighter(0).GetTransform();
    const auto theirs = harness->Fighter(1).GetTransform();
    mine->position.x = theirs->position.x - 200.0f;
    mine->previousPosition = mine->position;
  }

  std::unique_ptr<FightTest::FightHarness> harness;
  std::shared_ptr<AI> ai;
};

TEST_F(AIFightTest, TheDummyAnswersAJabAsItsModeSays) {
  struct Case {
    const char* what;
    int mode, blockMode, blockType;
    const char* state;  // what the jab leaves the dummy in
    float health;
  };
  const Case cases[] = {
      {"standing dummy", ModeDummy, BlockAlways, 0, "Hitstun_Medium", 90.0f},
      {"block, no block mode", ModeBlock, -1, 0, "Hitstun_Medium", 90.0f},
      {"block by holding back", ModeBlock, BlockAlways, 0, "Blockstun_Medium", 98.0f},
      {"block back or C", ModeBlock, BlockAlways, BlockTypeBackOrC, "Blockstun_Medium", 98.0f},
      {"block with C", ModeBlock, BlockAlways, BlockTypePressC, "GGBlock", 100.0f},
  };
  for (const Case& c : cases) {
    MakeFight(c.mode, c.blockMode, c.blockType);
    const auto [state, health] = Exchange();
    EXPECT_EQ(state, c.state) << c.what;
    EXPECT_EQ(health, c.health) << c.what;
    TearDown();
  }
}

TEST_F(AIFightTest, AfterHitBlockingTakesTheFirstJabAndBlocksTheNext) {
  MakeFight(ModeBlock, BlockAfterHit, 0);
  ai->SetMode(ModeBlockAfterHit);
  EXPECT_EQ(Exchange().first, "Hitstun_Medium");
  Run(0, 10);
  CloseIn();
  EXPECT_EQ(Exchange().first, "Blockstun_Medium");
  // Well after the window has closed, it is hit again.
  Run(0, 120);
  CloseIn();
  EXPECT_EQ(Exchange().first, "Hitstun_Medium");
}

TEST_F(AIFightTest, TheSameFightGivesTheSameDigest) {
  auto run = [this] {
    MakeFight(ModeBlock, BlockAlways, BlockTypeBackOrC);
    for (int round = 0; round < 6; ++round) {
      Exchange();
      Run(round % 2 ? std::uint32_t{INPUT_B} : 0u, 15);
    }
    const std::string text = harness->DigestText();
    TearDown();
    return text;
  };
  const std::string first = run();
  EXPECT_EQ(first, run());
}

}  // namespace

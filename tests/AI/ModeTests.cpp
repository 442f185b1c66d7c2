// Set-up and modes: the links made on the first tick, the device's polling
// switch, the states entered and the frames pushed.
#include <gtest/gtest.h>

#include "AI/AIChance.h"
#include "AITestSupport.h"
#include "Flow/GameFlow.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Scenes/SceneManager.h"

using namespace ECS::AIComponent;

namespace {

using ModeTest = AITest;

TEST_F(ModeTest, FirstTickLinksTheDummyAndTakesOverItsDevice) {
  MakeFight();
  EXPECT_EQ(ai->GetName(), "AI");
  EXPECT_EQ(dummy->GetOwner()->AddComponent<AI>(), ai) << "a second opponent on one fighter";
  EXPECT_EQ(ai->fighter.lock(), dummy);
  EXPECT_EQ(ai->opponent.lock(), attacker);
  EXPECT_EQ(ai->device, &InputDevice::Get(2));
  EXPECT_EQ(DummyDevice().joystickId, -2);
  EXPECT_EQ(ai->GetStateName(), "Dummy");
  EXPECT_EQ(ai->blockMode, -1);
  EXPECT_EQ(ai->blockType, 0);
  // Its own tree sits after the fighter's on the entity.
  EXPECT_EQ(dummy->GetOwner()->GetComponent<ECS::Behaviors::BehaviorTree>(0), dummy->states);
  EXPECT_EQ(dummy->GetOwner()->GetComponent<ECS::Behaviors::BehaviorTree>(1), ai->behavior);
  // The first frame is pushed on that same tick.
  EXPECT_EQ(DummyDevice().history.size(), 1u);
  // The player's own input no longer reaches the device.
  DummyDevice().ApplyInputWord(INPUT_A);
  EXPECT_EQ(DummyDevice().history.size(), 1u);
}

TEST_F(ModeTest, ModeSequencesTable) {
  struct Step {
    int mode;
    int side;  // the second player's side
    const char* state;
    int joystickId;
    bool pushes;
  };
  const std::vector<std::vector<Step>> sequences = {
      // Controlled: the keyboard on entry, polling off again on the way out.
      {{-1, 2, "Controlled", -1, false}, {0, 2, "Dummy", -2, true}},
      {{-1, 1, "Controlled", -1, false}, {2, 1, "Block", -2, true}},
      // Controlled again while current: the second player's pad by side.
      {{-1, 2, "Controlled", -1, false}, {-1, 2, "Controlled", 1, false}},
      {{-1, 1, "Controlled", -1, false}, {-1, 1, "Controlled", 0, false}},
      {{-1, 0, "Controlled", -1, false}, {-1, 0, "Controlled", 0, false}},
      // 3 only changes the block fields: from Dummy it stands, from Block it blocks.
      {{3, 2, "Dummy", -2, true}},
      {{2, 2, "Block", -2, true}, {3, 2, "Block", -2, true}},
      {{-1, 2, "Controlled", -1, false}, {3, 2, "Controlled", -2, true}},
      // The walker keeps the state; the moods go to Neutral.
      {{1, 2, "Dummy", -2, true}},
      {{4, 2, "Neutral", -2, true}, {0, 2, "Dummy", -2, true}},
      {{5, 2, "Neutral", -2, true}},
      {{6, 2, "Neutral", -2, true}},
      // Unknown modes change nothing but the record.
      {{7, 2, "Dummy", -2, true}},
      {{2, 2, "Block", -2, true}, {-4, 2, "Block", -2, true}},
  };
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    ResetWorld();
    MakeFight();
    for (const Step& step : sequences[s]) {
      GameFlow::Get().side[1] = step.side;
      ai->SetMode(step.mode);
      const std::size_t before = DummyDevice().history.size();
      Tick();
      const bool pushed = DummyDevice().history.size() > before;
      EXPECT_EQ(ai->mode, step.mode) << "sequence " << s;
      EXPECT_EQ(ai->GetStateName(), step.state) << "sequence " << s << ", mode " << step.mode;
      EXPECT_EQ(DummyDevice().joystickId, step.joystickId) << "sequence " << s << ", mode " << step.mode;
      EXPECT_EQ(pushed, step.pushes) << "sequence " << s << ", mode " << step.mode;
    }
  }
}

TEST_F(ModeTest, ControlledHandsTheDummyToTheSecondPlayersDevice) {
  MakeFight();
  ai->SetMode(ModeBlock);
  ai->blockMode = BlockAlways;
  AttackAt(4);
  Tick();
  ASSERT_EQ(Current(), Answer::Back);

  ai->SetMode(ModeControlled);
  EXPECT_EQ(Current(), Answer::Nothing);  // the entry clears the frame
  const std::size_t before = DummyDevice().history.size();
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(DummyDevice().history.size(), before) << "the opponent pushed frames while controlled";
  // The second player's word now drives the dummy's device.
  DummyDevice().ApplyInputWord(INPUT_B);
  ASSERT_EQ(DummyDevice().history.size(), before + 1);
  EXPECT_EQ(DummyDevice().history.back().cells[InputCellIndex(INPUT_B)].state, 1);
  // The first player's device is untouched throughout.
  EXPECT_NE(InputDevice::Get(1).joystickId, -2);
}

TEST_F(ModeTest, DummyStandsStillAndKeepsTheLastFrameWritten) {
  MakeFight();
  for (int i = 0; i < 3; ++i) Tick();
  for (const InputFrame& frame : DummyDevice().history) {
    for (const InputCell& cell : frame.cells) EXPECT_EQ(cell.state, -1);
  }

  // Switched from Block while it holds back (the menu is opened mid-attack):
  // the dummy writes nothing new, so the frame it had goes on being pushed.
  ai->SetMode(ModeBlock);
  ai->blockMode = BlockAlways;
  AttackAt(4);
  Tick();
  ASSERT_EQ(Current(), Answer::Back);
  ai->SetMode(ModeDummy);
  for (int i = 0; i < 3; ++i) {
    Tick();
    EXPECT_EQ(Current(), Answer::Back);
  }
}

TEST_F(ModeTest, PausedGameKeepsPushingTheLastFrameAndDrawing) {
  MakeFight();
  ai->SetMode(ModeBlock);
  ai->blockMode = BlockAlways;
  AttackAt(4);
  Tick();
  ASSERT_EQ(Current(), Answer::Back);

  SceneManager::SetPaused(true);
  AttackAt(20);  // out of the window: a running block state would let go
  const std::int32_t draws = GetChanceState().counter;
  UpdateAI(FixedStep);
  UpdateAI(FixedStep);
  EXPECT_EQ(Current(), Answer::Back);
  EXPECT_EQ(DummyDevice().history.back().cells[InputCellIndex(INPUT_RIGHT)].state, 2);
  EXPECT_EQ(GetChanceState().counter, draws + 2) << "one interval draw per tick";
}

TEST_F(ModeTest, ReachableModesDrawOnceEveryTick) {
  MakeFight();
  for (int m : {ModeDummy, ModeBlock, ModeControlled}) {
    ai->SetMode(m);
    for (int i = 0; i < 10; ++i) {
      const std::int32_t before = GetChanceState().counter;
      Tick();
      EXPECT_EQ(GetChanceState().counter, before + 1) << "mode " << m;
      EXPECT_GE(ai->decisionInterval, FixedStep);
    }
  }
}

TEST_F(ModeTest, WithoutAFighterNothingIsLinkedOrPushedAndStatesAreBuiltOnce) {
  const auto entity = ECS::EntityManager::Get().CreateEntity("Lonely");
  ai = entity->AddComponent<AI>();
  ai->SetMode(ModeBlock);  // before set-up: recorded only
  EXPECT_EQ(ai->mode, ModeBlock);
  ai->Update(FixedStep);
  EXPECT_EQ(ai->GetStateName(), "Dummy");
  EXPECT_EQ(ai->device, nullptr);
  const std::size_t trees = ECS::ComponentManager<ECS::Behaviors::BehaviorTree>::Instance.components.size();
  for (int i = 0; i < 5; ++i) ai->Update(FixedStep);
  EXPECT_EQ(ECS::ComponentManager<ECS::Behaviors::BehaviorTree>::Instance.components.size(), trees);
  ai->SetMode(ModeBlock);
  ai->blockMode = BlockAlways;
  ai->behavior->Update();
  ai->SetMode(4);
  for (int i = 0; i < 5; ++i) {
    ai->behavior->Update();
    ai->Update(FixedStep);
  }
  EXPECT_EQ(ai->GetStateName(), "Neutral");
  EXPECT_TRUE(ai->fighter.expired());
}

TEST_F(ModeTest, AnOpponentThatArrivesLaterIsFound) {
  dummy = MakeFighter("KickboxerP2", 1, 160.0f, &InputDevice::Get(2));
  ai = dummy->GetOwner()->AddComponent<AI>();
  ai->Update(FixedStep);
  EXPECT_EQ(ai->fighter.lock(), dummy);
  EXPECT_TRUE(ai->opponent.expired());
  EXPECT_EQ(DummyDevice().history.size(), 1u) << "the device is driven already";

  attacker = MakeFighter("BoxerP1", 0, 0.0f, &InputDevice::Get(1));
  ai->Update(FixedStep);
  EXPECT_EQ(ai->opponent.lock(), attacker);
  EXPECT_EQ(dummy->GetOwner()->GetComponent<ECS::Behaviors::BehaviorTree>(2), nullptr) << "states built twice";
}

TEST_F(ModeTest, AGoneFighterIsNeverTouched) {
  MakeFight();
  ai->SetMode(ModeBlock);
  ai->blockMode = BlockAlways;
  // The scene's entities go first; the component lives on in the list until
  // the components are cleared.
  std::erase(ECS::Fight::GetFighterManager().components, dummy);
  std::erase(ECS::Fight::GetFighterManager().components, attacker);
  dummy->GetOwner()->components.clear();
  attacker->GetOwner()->components.clear();
  dummy.reset();
  attacker.reset();
  ECS::EntityManager::Get().Clear();
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_TRUE(ai->fighter.expired());
  EXPECT_TRUE(ai->opponent.expired());
}

TEST_F(ModeTest, TheSystemRunsEveryComponentActiveOrNot) {
  MakeFight();
  const auto other = MakeFighter("Spare", 1, 400.0f, nullptr)->GetOwner()->AddComponent<AI>();
  other->active = false;
  const float timer = ai->decisionTimer;
  InstallAIArea();
  ASSERT_EQ(GetEngineSlots().ai.controllers.Provider(), "AI");
  GetEngineSlots().ai.controllers(FixedStep);
  EXPECT_FLOAT_EQ(ai->decisionTimer, timer + FixedStep);
  EXPECT_FLOAT_EQ(other->decisionTimer, FixedStep);
  EXPECT_EQ(other->GetStateName(), "Dummy");
}

}  // namespace

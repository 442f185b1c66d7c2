// The training settings: the menu's handlers, the start places, the refill
// and the set-up's care with what a scene lacks.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Flow/GameFlow.h"
#include "Support/WorldReset.h"
#include "TrainingTestSupport.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventDef.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Timers/TimerBehavior.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

using namespace ECS::AIComponent;

TEST_F(TrainingFightTest, TheMenuOptionsSetTheDummysModeAndBlockingAndDisableTheBlockOptions) {
  struct Case {
    std::vector<MenuStep> steps;
    // A block mode of -1 is what the dummy has when no block mode is in force, as in the rows that
    // never choose one.
    int mode, blockMode, blockType;
    const char* state;
    int blockOptionsOff;  // "EnableBlockOptions" false sent this many times
  };
  // Mode and state are separate: option 3 alone leaves the state at Dummy, but after option 2 it
  // leaves it at Block, since after-hit blocking changes the mode and not the state. An option
  // outside the menu, such as 9, ends as the plain dummy and still switches the block options off.
  const Case cases[] = {
      {{{EventNames::ChangeAIMode, 0}}, ModeDummy, -1, 0, "Dummy", 1},
      {{{EventNames::ChangeAIMode, 1}}, ModeControlled, -1, 0, "Controlled", 0},
      {{{EventNames::ChangeAIMode, 2}}, ModeBlock, BlockAlways, BlockTypeBackOrC, "Block", 1},
      {{{EventNames::ChangeAIMode, 3}}, ModeBlockAfterHit, BlockAfterHit, BlockTypeBackOrC, "Dummy", 1},
      {{{EventNames::ChangeAIMode, 2}, {EventNames::ChangeAIMode, 3}},
       ModeBlockAfterHit,
       BlockAfterHit,
       BlockTypeBackOrC,
       "Block",
       2},
      {{{EventNames::ChangeAIMode, 9}}, ModeDummy, -1, 0, "Dummy", 1},
      {{{EventNames::ChangeBlockMode, 0}}, ModeDummy, -1, 0, "Dummy", 0},
      {{{EventNames::ChangeBlockMode, 1}}, ModeDummy, BlockAlways, 0, "Dummy", 0},
      {{{EventNames::ChangeBlockMode, 2}}, ModeDummy, BlockAfterHit, 0, "Dummy", 0},
      {{{EventNames::ChangeAIMode, 2}, {EventNames::ChangeBlockType, 1}},
       ModeBlock,
       BlockAlways,
       BlockTypePressC,
       "Block",
       1},
      {{{EventNames::ChangeAIMode, 2}, {EventNames::ChangeBlockType, 0}}, ModeBlock, BlockAlways, 0, "Block", 1},
  };
  for (const Case& c : cases) {
    // Each row gets a new fight, so no choice from the row before is left in the dummy.
    Start();
    std::vector<bool> sent;
    // Listening begins after the start, so events from the set-up are not counted. The listener
    // holds a reference to the vector, which lives for one row only.
    Bus::Listen(EventNames::EnableBlockOptions, [&sent](bool flag) { sent.push_back(flag); });
    const std::string what = Choose(c.steps);
    const auto ai = DummyAI();
    ASSERT_TRUE(ai) << what;
    EXPECT_EQ(ai->mode, c.mode) << what;
    EXPECT_EQ(ai->blockMode, c.blockMode) << what;
    EXPECT_EQ(ai->blockType, c.blockType) << what;
    EXPECT_EQ(ai->GetStateName(), c.state) << what;
    // This checks count and value together: 2 expects two false flags, and 0 expects that nothing
    // was sent, not even true.
    EXPECT_EQ(sent, std::vector<bool>(static_cast<std::size_t>(c.blockOptionsOff), false)) << what;
    // The test framework calls TearDown once more after the test body, so it has to work on a
    // fixture that is already empty.
    TearDown();
  }
}

TEST_F(TrainingFightTest, EachPresetPutsBothFightersAtItsPlacesForEitherSide) {
  struct Case {
    int preset;
    int side;  // the first player's
    float first, second;
  };
  // Presets 3 to 5 are presets 0 to 2 with the fighters' places exchanged, and side 2 exchanges
  // them again: preset 1 gives -850 and -200 on side 1, but -200 and -850 on side 2.
  const Case cases[] = {
      {0, 1, -300, 300}, {1, 1, -850, -200}, {2, 1, 850, 200}, {3, 1, 300, -300}, {4, 1, -200, -850}, {5, 1, 200, 850},
      {0, 2, 300, -300}, {1, 2, -200, -850}, {2, 2, 200, 850}, {3, 2, -300, 300}, {4, 2, -850, -200}, {5, 2, 850, 200},
  };
  for (const Case& c : cases) {
    Start(c.side);
    // Neither 17 nor 42 is a preset's place, so a fighter that was not moved shows up; the low
    // health does the same for the refill.
    PlaceFighters(17.0f, 42.0f);
    First().health = 3.0f;
    Training().ResetPositions(c.preset);
    const std::string what = "preset " + std::to_string(c.preset) + " side " + std::to_string(c.side);
    EXPECT_EQ(First().GetTransform()->position, glm::vec2(c.first, -100.0f)) << what;
    EXPECT_EQ(Dummy().GetTransform()->position, glm::vec2(c.second, -100.0f)) << what;
    EXPECT_EQ(First().health, First().data.health) << what;
    TearDown();
  }
}

// The reset directions are the stick's own, whichever way the fighter faces;
// the jab the same press starts does not keep the reset from happening.
TEST_F(TrainingFightTest, HoldingResetAndPressingADownLeftChoosesPresetFour) {
  for (const int side : {1, 2}) {
    Start(side);
    Run(INPUT_RESET, 3);
    Run(INPUT_RESET | INPUT_DOWN | INPUT_LEFT, 1);
    Run(INPUT_RESET | INPUT_DOWN | INPUT_LEFT | INPUT_A, 1);
    // These are the places of preset 4 in the table above. The stick input is the same for both
    // sides; only the places are exchanged.
    const float first = side == 1 ? -200.0f : -850.0f;
    const float dummy = side == 1 ? -850.0f : -200.0f;
    EXPECT_EQ(First().GetTransform()->position, glm::vec2(first, -100.0f)) << "side " << side;
    EXPECT_EQ(Dummy().GetTransform()->position, glm::vec2(dummy, -100.0f)) << "side " << side;
    TearDown();
  }
}

// The refill, one training step at a time on fighters that stand still.
TEST_F(TrainingFightTest, HealthStaysAboveZeroAfterAHitThenRefillsToExactlyTheMaximum) {
  Start();
  const float maximum = Dummy().data.health;
  // The countdown starts at zero, so that the hold seen below can only come from the hit event
  // sent here.
  Training().noKOCountdown = 0.0f;
  Dummy().health = -7.0f;
  First().health = maximum - 2.0f;
  Bus::Send(EventNames::PlayerHit, 2);
  Training().Update();
  EXPECT_EQ(Dummy().health, 1.0f);
  // The first fighter lacks 2 health and gets none back yet: the refill waits for the hold to run
  // out.
  EXPECT_EQ(First().health, maximum - 2.0f);

  // While the first fighter is stunned nothing moves on.
  First().stunFrames = 4;
  for (int i = 0; i < 100; ++i) Training().Update();
  // Only the update before the stun took a step off the hold; the hundred updates during the stun
  // took none.
  EXPECT_EQ(Training().noKOCountdown, TrainingSettings::NoKOHold - FixedStep);
  EXPECT_EQ(Dummy().health, 1.0f);
  First().stunFrames = 0;

  std::vector<float> climb;
  // Only changes of health are recorded, so updates spent waiting for the hold add no further
  // entries.
  for (int i = 0; i < 80; ++i) {
    Training().Update();
    if (climb.empty() || climb.back() != Dummy().health) climb.push_back(Dummy().health);
  }
  ASSERT_GE(climb.size(), 3u);
  EXPECT_EQ(climb.back(), maximum);
  // The last step is left out because the maximum may cut it short: with a maximum of 100, say,
  // the climb would go 1, 6, 11 and so on to 96, then only 4 more to 100.
  for (std::size_t i = 1; i + 1 < climb.size(); ++i) EXPECT_EQ(climb[i] - climb[i - 1], 5.0f) << i;
  // It lacked 2, less than the dummy's step of 5, and has to end on the maximum without passing
  // it.
  EXPECT_EQ(First().health, maximum);
}

TEST_F(TrainingFightTest, ABeatenDummySendsNoDeathAndStandsWithOneHealthInTheSameTick) {
  Start();
  Training().noKOCountdown = 10.0f;
  Dummy().health = 2.0f;
  Run(INPUT_A, 1);
  bool hit = false;
  // The loop ends with the tick that reports the hit, so the health below is read in that same
  // tick, before any later one could correct it.
  for (int i = 0; i < 12 && !hit; ++i) {
    Run(0, 1);
    for (const std::string& event : harness->tickEvents) hit = hit || event == "hit:2";
    for (const std::string& event : harness->tickEvents) EXPECT_NE(event, "died:2");
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(Dummy().health, 1.0f);
}

TEST_F(TrainingFightTest, RoundStartStopsTheRoundClock) {
  Start();
  const auto timerEntity = ECS::EntityManager::Get().CreateEntity("RoundTimer");
  const auto timer = timerEntity->AddComponent<ECS::TimerBehaviorComponent::TimerBehavior>();
  timer->SetTime(60.9f);
  timer->Init();
  // The clock is put into its running state first, so that Paused can only be the work of the
  // round start event.
  timer->SetState("Countdown");
  Bus::Send(EventNames::RoundStart);
  EXPECT_EQ(timer->behavior->GetCurrentStateName(), "Paused");
}

TEST_F(TrainingFightTest, ASecondSetUpKeepsOneSetOfResetInputs) {
  Start();
  // Start has already run the set-up once. If the second run added to the list instead of
  // rebuilding it, there would be twelve entries and not six.
  Training().Init();
  const std::vector<StickReq> sticks = {StickReq::Neutral, StickReq::Backward,     StickReq::Forward,
                                        StickReq::Down,    StickReq::DownBackward, StickReq::DownForward};
  ASSERT_EQ(Training().resetSelections.size(), sticks.size());
  // The order matters too: DownBackward stands at index 4, and down-left with A leads to the
  // places of preset 4.
  for (std::size_t i = 0; i < sticks.size(); ++i) {
    EXPECT_EQ(Training().resetSelections[i].buttonReq, ButtonReq::A);
    EXPECT_EQ(Training().resetSelections[i].stickReq, sticks[i]);
  }
}

// This fixture has no fighters and no fight harness, so the tests can run the set-up in a scene
// that lacks them.
class TrainingSetUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    InstallTrainingArea();
  }
  void TearDown() override {
    // The tests switch training on in the shared game flow, which has to be undone for the next
    // test.
    GameFlow::Get().ResetForTests();
    ResetWorld();
  }
  // This calls the engine slot directly, as a stand-alone object entry would, and makes a new
  // panel entity each time.
  void ReadEntry() {
    const auto entity = ECS::EntityManager::Get().CreateEntity("Panel");
    GetEngineSlots().training.trainingSettings(entity, true, "Assets/Objects/Training/Panel.json");
  }
  // As a member it exists before SetUp and outlives TearDown, so both world resets run with it in
  // place.
  RecordingGL gl;
};

TEST_F(TrainingSetUpTest, TheObjectEntrySetsTrainingUpOnlyInATrainingFight) {
  ReadEntry();
  EXPECT_EQ(EventSender::Get().ListenerCount(EventNames::RoundStart), 0u);
  EXPECT_FALSE(ECS::EntityManager::Get().FindByName("DataDisplayP1"));

  // In training it sets up even before the fighters exist.
  GameFlow::Get().training = true;
  ReadEntry();
  EXPECT_EQ(EventSender::Get().ListenerCount(EventNames::RoundStart), 1u);
  EXPECT_TRUE(ECS::EntityManager::Get().FindByName("DataDisplayP1"));
  // An update without fighters has to pass quietly and leave the reference to the first one empty.
  TrainingSettings::Get().Update();
  EXPECT_TRUE(TrainingSettings::Get().firstFighter.expired());
}

TEST_F(TrainingSetUpTest, TheMenuLeavesADummyThatIsGoneAlone) {
  GameFlow& flow = GameFlow::Get();
  flow.training = true;
  // The entities below are named after the character with P1 or P2 added, and that is how the
  // set-up finds them.
  flow.character[0] = flow.character[1] = "Stand";
  auto first = ECS::EntityManager::Get().CreateEntity("StandP1");
  auto second = ECS::EntityManager::Get().CreateEntity("StandP2");
  TrainingSettings::Get().Init();
  ASSERT_FALSE(TrainingSettings::Get().dummyAI.expired());

  // The dummy goes with its components; the listeners stay.
  second->components.clear();
  for (ECS::BaseComponentManager* manager : ECS::AllComponentManagers()) manager->OnClearAllComponents();
  ECS::EntityManager::Get().Clear();
  // These two pointers are owners as well, so the weak references can expire only after they are
  // released.
  first.reset();
  second.reset();
  EXPECT_TRUE(TrainingSettings::Get().dummyAI.expired());
  for (const auto& event : {EventNames::ChangeAIMode, EventNames::ChangeBlockMode, EventNames::ChangeBlockType}) {
    Bus::Send(event, 2);
  }
  // The update has to cope with the missing fighters just as the three menu handlers do.
  TrainingSettings::Get().Update();
  EXPECT_TRUE(TrainingSettings::Get().secondFighter.expired());
}

}  // namespace

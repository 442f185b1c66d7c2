// The fighter component: set-up, facing and the stage clamp, the attack's
// run through its states, the round's end and the grit guard.
#include <functional>
#include <vector>

#include "FightTestSupport.h"
#include "Flow/GameFlow.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace FightTest {
namespace {

using ECS::Collisions::ColliderType;
using ECS::Fight::StageHalfWidth;

class FighterStates : public FightFixture {};

TEST_F(FighterStates, InitBuildsBoxesStatesAndKeys) {
  MakeFight();
  auto& f = P1();
  // The inspector and object saving key components by this name.
  EXPECT_EQ(f.GetName(), "Base Component");
  ASSERT_EQ(f.hurtBoxes.size(), 5u);
  ASSERT_EQ(f.hitBoxes.size(), 5u);
  for (const auto& box : f.hurtBoxes) EXPECT_EQ(box->GetType(), ColliderType::CharacterBox);
  for (const auto& box : f.hitBoxes) EXPECT_EQ(box->GetType(), ColliderType::AttackBox);
  ASSERT_TRUE(f.bodyBox);
  EXPECT_FALSE(f.bodyBox->isTrigger);
  EXPECT_EQ(f.bodyBox->GetType(), ColliderType::BlockMovement);
  EXPECT_EQ(f.states->states.size(), 15u);
  EXPECT_EQ(f.GetBaseStateName(), "Idle");
  EXPECT_EQ(f.health, 100.0f);
  for (const auto& key : f.allKeys) EXPECT_GE(key.inputPriority, 0);
  // Walks, Idle, GGBegin and every attack; none of the state-only moves.
  EXPECT_EQ(f.allKeys.size(), 4u + 7u);
}

TEST_F(FighterStates, FacingFollowsPositions) {
  struct Case {
    float x0, x1;
    bool mirrored0, mirrored1;
  };
  const std::vector<Case> cases = {
      {-100.0f, 100.0f, false, true},
      {100.0f, -100.0f, true, false},
      {0.0f, 0.0f, false, true},  // equal: nobody turns from the start facing
  };
  for (const Case& c : cases) {
    MakeFight(-100.0f, 100.0f);
    P1().GetTransform()->position.x = c.x0;
    P2().GetTransform()->position.x = c.x1;
    ECS::Fight::UpdateFighters();
    EXPECT_EQ(P1().mirrored, c.mirrored0) << c.x0 << " " << c.x1;
    EXPECT_EQ(P2().mirrored, c.mirrored1) << c.x0 << " " << c.x1;
  }
}

TEST_F(FighterStates, StageEdgeClampsAndCorners) {
  MakeFight(-100.0f, 100.0f);
  P2().GetTransform()->position.x = 900.0f;
  Tick();
  EXPECT_EQ(P2().GetTransform()->position.x, 825.0f);
  EXPECT_TRUE(P2().cornered);
  Tick(0, 0, 3);
  EXPECT_TRUE(P2().cornered) << "standing at the edge";
  EXPECT_FALSE(P1().cornered);
}

// However a fighter leaves the edge, it is no longer cornered there: a
// stale corner turns every later hit's pushback onto the attacker.
TEST_F(FighterStates, LeavingTheEdgeByAnyMeansEndsTheCorner) {
  struct Case {
    const char* how;
    const char* character;
    std::function<void()> leave;
  };
  const std::vector<Case> cases = {
      {"walking forward", "Boxer", [this] { Tick(Right, 0, 10); }},
      {"a move that travels", "Kickboxer",
       [this] {
         Tick(C | Right);
         ASSERT_TRUE(Happened("move:1:Demon Knee"));
         Tick(0, 0, 60);
       }},
      {"a push", "Boxer",
       [this] {
         P1().GetPhysics()->velocity = {4.0f, 0.0f};
         Tick(0, 0, 5);
         P1().GetPhysics()->velocity = {0.0f, 0.0f};
         Tick();
       }},
      {"a reset for the round", "Boxer",
       [this] {
         P1().GetTransform()->position.x = -300.0f;
         P1().ResetForRound();
         EXPECT_FALSE(P1().cornered) << "before the next tick";
         Tick();
       }},
      {"placed elsewhere", "Boxer",
       [this] {
         P1().GetTransform()->position.x = -300.0f;
         Tick();
       }},
  };
  for (const Case& c : cases) {
    MakeShippedFight(c.character, -900.0f, "Boxer", 600.0f);
    ASSERT_TRUE(P1().cornered) << c.how;
    c.leave();
    EXPECT_GT(P1().GetTransform()->position.x, -StageHalfWidth) << c.how;
    EXPECT_FALSE(P1().cornered) << c.how;
  }
}

TEST_F(FighterStates, CornerBoxCornersOnlyWhileTouched) {
  MakeFight(-400.0f, 400.0f);
  const auto corner = ECS::EntityManager::Get().CreateEntity("Corner");
  corner->AddComponent<ECS::Transforms::Transform2D>()->position = {400.0f, 0.0f};
  const auto box = corner->AddComponent<ECS::Collisions::Collider>();
  box->isTrigger = true;
  box->SetSize(300.0f, 600.0f);
  box->SetType("Corner");
  box->SetActive(true);
  Tick(0, 0, 3);
  EXPECT_TRUE(P2().cornered) << "touching the corner box";
  EXPECT_FALSE(P1().cornered);
  box->SetActive(false);
  Tick();
  EXPECT_FALSE(P2().cornered) << "the box no longer touched";
}

TEST_F(FighterStates, AttackRunsOutThroughHitstunToIdle) {
  MakeFight(-400.0f, 400.0f);
  int cleared = 0;
  EventSender::Get().AddListener(
      EventNames::ClearRecentAttackID, [&](const Event&) { ++cleared; }, true);
  Tick(A);
  EXPECT_TRUE(Happened("move:1:Jab"));
  EXPECT_EQ(P1().GetBaseStateName(), "Attack");
  EXPECT_EQ(P1().condition, ECS::Fight::ConditionBusy);
  EXPECT_TRUE(P1().counterWindow);
  // Twelve frames; the state ends on the tick after the last.
  Tick(0, 0, 12);
  EXPECT_EQ(P1().GetBaseStateName(), "Attack");
  EXPECT_TRUE(P1().punishWindow);
  EXPECT_FALSE(P1().counterWindow);
  Tick();
  EXPECT_EQ(P1().GetBaseStateName(), "Idle");
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(P1().actionPhase, ECS::Fight::ActionPhaseFree);
  EXPECT_FALSE(P1().punishWindow);
  EXPECT_EQ(P1().data.attackData.activation, 0);
}

TEST_F(FighterStates, HitstunWithoutStunPassesStraightToIdle) {
  MakeFight();
  P1().stunFrames = 0;
  P1().states->EnterState("Hitstun_Medium");
  EXPECT_EQ(P1().GetBaseStateName(), "Idle");
}

TEST_F(FighterStates, KnockOutEndsTheRoundOnce) {
  MakeFight(-400.0f, 400.0f);
  RecordingGL gl;  // the win text's object
  const GameFlow& flow = GameFlow::Get();

  Event::EventWithPayload(EventNames::PlayerDied, 0, 2).Send();
  EXPECT_EQ(P2().GetBaseStateName(), "Dead");
  EXPECT_EQ(P1().GetBaseStateName(), "Win");
  EXPECT_EQ(ECS::Fight::RoundWinnerRecord(), 0);
  EXPECT_TRUE(flow.roundWins[0][0]);
  EXPECT_FALSE(flow.roundWins[1][0]);
  EXPECT_TRUE(ECS::EntityManager::Get().FindByName("Player1WinsText"));

  // Dead lasts the Death clip (10), Win 300 ticks; then each marks the round.
  Tick(0, 0, 11);
  EXPECT_TRUE(flow.roundOver[1]);
  EXPECT_FALSE(flow.roundOver[0]);
  EXPECT_FALSE(SceneManager::IsChangePending());
  // The Win clip plays once and runs out: no clip is left, which must read
  // as "no frame" in the win step. The winner's mark ends the round: its
  // sound plays once and the next round's scene is asked for.
  Tick(0, 0, 300);
  EXPECT_EQ(SceneManager::GetPendingSceneName(), "Fight");
  const std::string digest = harness->DigestText();
  std::size_t roundEnds = 0;
  for (std::size_t at = digest.find(" snd:5A9B7897"); at != std::string::npos;
       at = digest.find(" snd:5A9B7897", at + 1))
    ++roundEnds;
  EXPECT_EQ(roundEnds, 1u);

  // A second entry into Win in the same round shows and counts nothing.
  P1().states->SetState("Idle");
  P1().states->SetState("Win");
  EXPECT_FALSE(flow.roundWins[0][1]);
}

TEST_F(FighterStates, GritGuardHoldsWhileCIsDownAndEndsIntoIdle) {
  MakeFight(-400.0f, 400.0f);
  Tick(C);
  EXPECT_EQ(P1().GetBaseStateName(), "GGBegin");
  EXPECT_TRUE(P1().gritGuard);
  EXPECT_TRUE(Happened("snd:E22F4ECF"));
  Tick(C, 0, 4);
  EXPECT_EQ(P1().GetBaseStateName(), "GGLoop");
  EXPECT_EQ(P1().condition, ECS::Fight::ConditionGritGuardLoop);
  EXPECT_EQ(P1().data.stamina.drain, 0.5f);
  Tick(C, 0, 20);
  EXPECT_EQ(P1().GetBaseStateName(), "GGLoop");
  EXPECT_LT(P1().data.stamina.current, 100.0f);

  // Out of stamina and C let go in one tick: the loop ends once, and GGEnd
  // plays its four frames before Idle.
  P1().data.stamina.current = 0.0f;
  InputDevice::Get(1).ClearHistory();
  Tick(0);
  EXPECT_TRUE(Happened("snd:FAFA614F"));
  EXPECT_EQ(P1().GetBaseStateName(), "GGEnd");
  EXPECT_FALSE(P1().gritGuard);
  Tick(0, 0, 3);
  EXPECT_EQ(P1().GetBaseStateName(), "GGEnd");
  Tick(0);
  EXPECT_EQ(P1().GetBaseStateName(), "Idle");
  EXPECT_EQ(P1().data.stamina.drain, 0.0f);
}

// Letting go of C drops the guard on that tick, however long C was held
// while the guard rose, and GGEnd plays whole: a jab pressed meanwhile
// starts on the tick GGEnd ends.
TEST_F(FighterStates, ReleasingTheGritGuardDropsItAtOnceAndCostsTheWholeGGEnd) {
  for (const int held : {5, 6, 12}) {
    SCOPED_TRACE(held);
    MakeFight(-400.0f, 400.0f);
    Tick(C, 0, held);
    ASSERT_EQ(P1().GetBaseStateName(), "GGLoop");
    Tick(0);
    EXPECT_EQ(P1().GetBaseStateName(), "GGEnd");
    EXPECT_FALSE(P1().gritGuard);
    Tick(A);
    Tick(0, 0, 2);
    EXPECT_EQ(P1().GetBaseStateName(), "GGEnd") << "nothing starts before the clip ends";
    Tick(0);
    EXPECT_EQ(P1().GetBaseStateName(), "Attack");
    EXPECT_EQ(P1().data.currentMove->GetName(), "Jab");
    TearDown();
    SetUp();
  }
}

TEST_F(FighterStates, RoundResetClearsTheGritGuard) {
  MakeFight(-400.0f, 400.0f);
  Tick(C, 0, 6);
  ASSERT_TRUE(P1().gritGuard);
  P1().health = 3.0f;
  P1().ResetForRound();
  EXPECT_FALSE(P1().gritGuard);
  EXPECT_EQ(P1().data.stamina.drain, 0.0f);
  EXPECT_EQ(P1().data.stamina.current, 100.0f);
  EXPECT_EQ(P1().health, 100.0f);
  EXPECT_EQ(P1().GetBaseStateName(), "Idle");
}

// However an attack ends, and at a new round, no counter or punish window
// stays open to turn the next hit taken into a counter or a punish.
TEST_F(FighterStates, CounterAndPunishWindowsCloseWithTheAttackAndTheRound) {
  MakeFight(-400.0f, 400.0f);
  Tick(A);
  ASSERT_EQ(P1().GetBaseStateName(), "Attack");
  ASSERT_TRUE(P1().counterWindow);
  P1().states->SetState("Idle");  // cut short before its recovery began
  EXPECT_FALSE(P1().counterWindow);
  EXPECT_FALSE(P1().punishWindow);
  // What an attack thrown in the Win pose leaves behind.
  P1().counterWindow = true;
  P1().punishWindow = true;
  P1().ResetForRound();
  EXPECT_FALSE(P1().counterWindow);
  EXPECT_FALSE(P1().punishWindow);
}

TEST_F(FighterStates, PlayingAClipStartsAtItsFirstFrame) {
  MakeFight(-400.0f, 400.0f);
  auto* jab = P1().data.moves.FindByName("Jab");
  ASSERT_NE(jab, nullptr);
  jab->GetAnimation().currentFrame = 7;  // where an earlier use left it
  Tick(A);
  EXPECT_EQ(P1().GetAnimator()->clip, &jab->GetAnimation());
  EXPECT_EQ(jab->GetAnimation().currentFrame, 0);
}

}  // namespace
}  // namespace FightTest

// Stamina, timed movement, pushback at the stage edge and under the grit
// guard, and the afterimage trail.
#include <vector>

#include "Fight/FighterMechanics.h"
#include "FightTestSupport.h"
#include "Flow/GameFlow.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace FightTest {
namespace {

using ECS::Fight::StaminaResource;

// Checks stamina, timed movement, pushback and the afterimage trail, mostly by setting a fighter's
// fields and calling a single step directly, so that no other part of a tick interferes.
// Regeneration runs on a bare StaminaResource with round numbers and needs no fight. The jabbing
// test and the pushback state test run whole ticks instead, because there the result depends on
// states and positions working together. Loops that call MakeFight do so to give each case a new
// fight.
StaminaResource ExampleStamina(float current) {
  StaminaResource s;
  s.maximum = 100.0f;
  s.minimum = 0.0f;
  s.current = current;
  s.generation = 1.0f;
  s.enhancedThreshold = 30.0f;
  s.enhancedMultiplier = 2.0f;
  s.exhaustedThreshold = 10.0f;
  s.exhaustedMultiplier = 3.0f;
  return s;
}

class FighterMechanics : public FightFixture {};

TEST_F(FighterMechanics, RegenerationRunsExhaustedThenEnhanced) {
  StaminaResource s = ExampleStamina(5.0f);
  std::vector<float> seen;
  for (int i = 0; i < 14; ++i) {
    // From 5 the first call adds 3 and gives 8. That is still under the exhausted threshold of 10,
    // yet the next call adds 2, so the exhausted rate is not repeated. At 30 the gain is still 2,
    // giving 32, and after that it is 1.
    ECS::Fight::RegenerateStamina(s);
    seen.push_back(s.current);
  }
  // +3 (exhausted) once, then +2 while at or below 30, then the plain rate.
  const std::vector<float> expected = {8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 33};
  EXPECT_EQ(seen, expected);

  StaminaResource drained = ExampleStamina(50.0f);
  // The drain is taken off the gain: 50 + 1 - 0.5 = 50.5.
  drained.drain = 0.5f;
  ECS::Fight::RegenerateStamina(drained);
  EXPECT_EQ(drained.current, 50.5f);
  StaminaResource top = ExampleStamina(99.5f);
  // 99.5 + 1 would be 100.5, so the maximum cuts it to 100.
  ECS::Fight::RegenerateStamina(top);
  EXPECT_EQ(top.current, 100.0f);
}

TEST_F(FighterMechanics, RegenerationWaitsForTheCountdown) {
  GameFlow::Get().countdownActive = true;
  StaminaResource s = ExampleStamina(5.0f);
  ECS::Fight::RegenerateStamina(s);
  // Without the countdown one call would have raised 5 to 8.
  EXPECT_EQ(s.current, 5.0f);
  EXPECT_FALSE(s.enhanced);
}

TEST_F(FighterMechanics, SpendingAndGainingStayWithinBounds) {
  MakeFight(-500.0f, 500.0f);
  struct Case {
    const char* resource;
    float start, spend, gain, expected;
    bool enhanced;
  };
  // Spending 50 of 30 stops at 0 and leaves the enhanced flag clear, while spending 10 lands on 20
  // and sets it. Gaining 30 on 90 stops at 100. The last row names another resource, so stamina
  // must stay as it was.
  const std::vector<Case> cases = {
      {"Stamina", 30.0f, 50.0f, 0.0f, 0.0f, false},
      {"Stamina", 30.0f, 10.0f, 0.0f, 20.0f, true},
      {"Stamina", 90.0f, 0.0f, 30.0f, 100.0f, false},
      {"Health", 30.0f, 10.0f, 10.0f, 30.0f, false},
  };
  for (const Case& c : cases) {
    auto& s = P1().data.stamina;
    s.current = c.start;
    // The cases share one fighter, so a flag set by the row before has to be cleared.
    s.enhanced = false;
    P1().SpendResource(c.resource, c.spend);
    P1().GainResource(c.resource, c.gain);
    EXPECT_EQ(s.current, c.expected) << c.resource << " " << c.start;
    EXPECT_EQ(s.enhanced, c.enhanced) << c.resource << " " << c.start;
  }
}

TEST_F(FighterMechanics, MovementRunsItsFramesUnlessTheOpponentIsCorneredClose) {
  for (const float gap : {150.0f, 250.0f}) {
    MakeFight(-500.0f, 500.0f);
    // Set by hand and used before any tick, because a tick works out the corner again from the
    // position.
    P2().cornered = true;
    P2().GetTransform()->position.x = P1().GetTransform()->position.x + gap;
    P1().StartMovement(2.0f, 4);
    EXPECT_EQ(P1().data.attackData.moveFrames, gap < 200.0f ? 0 : 4) << gap;
  }
  MakeFight(-500.0f, 500.0f);
  P1().StartMovement(2.0f, 4);
  // Copied because the field falls back to 0 once the last of the four steps has run.
  const float speed = P1().data.attackData.moveSpeed;
  // The expected 30 fits 2 * 60 / 4.
  EXPECT_NEAR(speed, 30.0f, 1e-3f);
  for (int i = 0; i < 4; ++i) {
    P1().MovementStep();
    EXPECT_EQ(P1().GetPhysics()->velocity.x, speed);
  }
  EXPECT_EQ(P1().data.attackData.moveSpeed, 0.0f);
  P1().GetPhysics()->velocity.x = 7.0f;
  P1().MovementStep();
  EXPECT_EQ(P1().GetPhysics()->velocity.x, 7.0f) << "afterwards the physics has the velocity";

  P1().StartMovement(2.0f, 4);
  P1().frozen = true;
  P1().MovementStep();
  EXPECT_EQ(P1().GetPhysics()->velocity.x, 0.0f);
  EXPECT_EQ(P1().data.attackData.moveFrames, 4) << "hitstop holds the count";

  // A count of zero must give no speed rather than a division by zero, and it also replaces the
  // four frames still left over from the frozen movement.
  P1().StartMovement(2.0f, 0);
  EXPECT_EQ(P1().data.attackData.moveSpeed, 0.0f);
  EXPECT_EQ(P1().data.attackData.moveFrames, 0);
}

TEST_F(FighterMechanics, PushbackMovesWhoeverIsFreeToGiveWay) {
  struct Case {
    const char* what;
    bool defenderCornered, attackerCornered, gritGuard;
    bool pushesDefender;
  };
  // The defender gives way unless it is cornered or guarding, and then the attacker is pushed the
  // opposite way. A guarded hit from a cornered attacker goes back to the defender, as the
  // attacker has no room behind it.
  const std::vector<Case> cases = {
      {"open stage", false, false, false, true},
      {"defender in the corner", true, false, false, false},
      {"grit guard", false, false, true, false},
      {"grit guard, attacker in the corner", false, true, true, true},
  };
  for (const Case& c : cases) {
    MakeFight(-500.0f, 500.0f);
    auto& defender = P2();
    defender.cornered = c.defenderCornered;
    P1().cornered = c.attackerCornered;
    defender.gritGuard = c.gritGuard;
    defender.pushbackVelocity = {6.0f, 0.0f};
    // With no build-up the speed applied is exactly the 6 set above.
    defender.pushbackBuildUp = 0.0f;
    defender.GetPhysics()->velocity = {0.0f, 0.0f};
    P1().GetPhysics()->velocity = {0.0f, 0.0f};
    defender.ApplyPushback();
    EXPECT_EQ(defender.GetPhysics()->velocity.x, c.pushesDefender ? 6.0f : 0.0f) << c.what;
    EXPECT_EQ(P1().GetPhysics()->velocity.x, c.pushesDefender ? 0.0f : -6.0f) << c.what;
  }
}

// The attacker's back at the wall and the defender moved off the other
// side's edge in front of it: jabbing every 15 ticks must push the defender
// out of reach, not hold it there until it falls.
TEST_F(FighterMechanics, JabbingFromTheWallPushesTheDefenderOutOfReach) {
  struct Case {
    const char* attacker;
    const char* defender;
  };
  const std::vector<Case> cases = {{"Boxer", "Kickboxer"}, {"Kickboxer", "Boxer"}};
  for (const Case& c : cases) {
    const std::string what = std::string(c.attacker) + " on " + c.defender;
    // The defender starts beyond the stage edge, so the idle ticks of the set-up clamp it there
    // and corner it.
    MakeShippedFight(c.attacker, -600.0f, c.defender, 900.0f);
    ASSERT_TRUE(P2().cornered) << what;
    // Both moved as a position reset places them.
    P1().GetTransform()->position.x = -ECS::Fight::StageHalfWidth;
    P2().GetTransform()->position.x = -ECS::Fight::StageHalfWidth + 200.0f;
    int hits = 0;
    int lastHit = -1;
    for (int jab = 0; jab < 40; ++jab) {
      for (int t = 0; t < 15; ++t) {
        // The button is down on the first of the 15 ticks only, which makes each jab a new press.
        Tick(t == 0 ? A : 0);
        // Happened looks at the current tick alone, so it has to be asked after every single tick.
        if (Happened("hit:2")) {
          ++hits;
          lastHit = jab;
        }
      }
    }
    EXPECT_LE(hits, 5) << what;
    // Jabs 0 to 9 may hit; the 30 after them must all miss.
    EXPECT_LT(lastHit, 10) << what << ": still in reach";
    EXPECT_GT(P2().health, 0.5f * P2().data.health) << what;
    // The defender began 200 from the edge, so it must have been moved at least 50 further. A run
    // without a single hit would pass the three checks above but not this one.
    EXPECT_GT(P2().GetTransform()->position.x, -ECS::Fight::StageHalfWidth + 250.0f) << what;
  }
}

TEST_F(FighterMechanics, PushbackActsOnEveryTickOfItsFramesWithTheBuildUp) {
  MakeFight(-500.0f, 500.0f);
  auto& f = P2();
  f.pushbackVelocity = {-5.0f, 0.0f};
  f.pushbackFrames = 8;
  f.pushbackBuildUp = 3.0f;
  const float start = f.GetTransform()->position.x;
  f.states->SetState("Pushback", true, ECS::Behaviors::OverlayLayer);
  // Twelve ticks outlast the eight frames, so this also shows that the push stops: the distance
  // stays at 72.
  Tick(0, 0, 12);
  // The enter and eight updates push by |-5| + 3 each.
  EXPECT_EQ(f.GetTransform()->position.x, start - 9.0f * 8.0f);
  EXPECT_EQ(f.pushbackFrames, 0);
  EXPECT_EQ(f.pushbackBuildUp, 0.0f);
}

TEST_F(FighterMechanics, AfterimageTrailKeepsSixteenAndFadesRenewIt) {
  MakeFight(-500.0f, 500.0f);
  auto& f = P1();
  f.TriggerNonParticleFX("Afterimage");
  ASSERT_TRUE(f.afterimageOn);
  for (int i = 0; i < 10; ++i) f.AfterimageStep();
  f.TriggerNonParticleFX("AfterimageFade");
  // With the ten before the fade this makes 25 steps, yet 16 images are held, so the oldest have
  // been dropped.
  for (int i = 0; i < 15; ++i) f.AfterimageStep();
  EXPECT_TRUE(f.afterimageOn);
  EXPECT_EQ(f.afterimages.size(), 16u);
  f.AfterimageStep();
  EXPECT_FALSE(f.afterimageOn) << "16 ticks after the last fade";
  EXPECT_TRUE(f.afterimages.empty());

  DisableAfterImageShader();
  f.TriggerNonParticleFX("Afterimage");
  EXPECT_FALSE(f.afterimageOn) << "the setting is off";
  // The shader setting is shared by the whole process, so it has to be restored or later tests
  // would run with the trail off.
  Assets::Shaders::ResetShadersForTests();
}

}  // namespace
}  // namespace FightTest

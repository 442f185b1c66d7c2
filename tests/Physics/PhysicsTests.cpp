// PhysicsObject2D: timed forces, friction, the per-tick system and its JSON.
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "Support/ComponentTestSupport.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Transforms/Transform2D.h"

using ECS::Physics::PhysicsObject2D;
using ECS::Physics::TimedForce;
using ECS::Transforms::Transform2D;

namespace {

// The float nearest to 1/60 lies slightly above it, yet 60 times this value rounds back to exactly
// 1.0f. A magnitude of 60 therefore gives a push of one unit per tick, which keeps the expected
// numbers below short.
constexpr float Step = 0.016666668f;

// The countdown starts full: framesLeft is set to the duration, so a force built here has not
// acted yet. The offset keeps its default unless the test sets it.
TimedForce Force(glm::vec2 direction, float magnitude, int duration) {
  TimedForce force;
  force.direction = direction;
  force.magnitude = magnitude;
  force.duration = duration;
  force.framesLeft = duration;
  return force;
}

class PhysicsTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    entity = MakeEntity("Body");
    transform = entity->AddComponent<Transform2D>();
    physics = entity->AddComponent<PhysicsObject2D>();
  }

  std::shared_ptr<ECS::ZOLTEntity> entity;
  std::shared_ptr<Transform2D> transform;
  std::shared_ptr<PhysicsObject2D> physics;
};

// The numbers fix the order inside a tick: push, move, then friction. On tick 3 the velocity goes
// from 2 to 3, the position from 3 to 6, and only then does friction scale 3 by 0.75 to 2.25. On
// tick 4 there is no push, so the body moves by 2.25 and slows to 1.6875.
TEST_F(PhysicsTest, TimedForceTrajectoryWithFrictionAfterItRunsOut) {
  // 60 per second over 1/60 s: one unit of push per tick for three ticks.
  physics->AddForce(Force({1.0f, 0.0f}, 60.0f, 3));
  struct Tick {
    float position, velocity, forceDelta;
    std::size_t forcesLeft;
  };
  const std::vector<Tick> expected = {
      {1.0f, 1.0f, 1.0f, 1},
      {3.0f, 2.0f, 1.0f, 1},
      {6.0f, 2.25f, 1.0f, 0},  // the force ends on this tick, so friction already applies
      {8.25f, 1.6875f, 0.0f, 0},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("tick " + std::to_string(i + 1));
    ECS::Physics::UpdatePhysics(Step);
    EXPECT_FLOAT_EQ(transform->position.x, expected[i].position);
    EXPECT_FLOAT_EQ(physics->velocity.x, expected[i].velocity);
    EXPECT_FLOAT_EQ(physics->forceDelta.x, expected[i].forceDelta);
    EXPECT_EQ(physics->forces.size(), expected[i].forcesLeft);
  }
  // The previous values lag one tick behind: after tick 4 they hold what tick 3 left, its damped
  // velocity and its push.
  EXPECT_FLOAT_EQ(physics->previousVelocity.x, 2.25f);
  EXPECT_FLOAT_EQ(physics->previousForceDelta.x, 1.0f);  // the third tick's push
}

// Each tick keeps three quarters of the x velocity: 0.002, 0.0015, 0.001125. The next product
// would be 0.00084375, but the velocity becomes zero instead of shrinking for ever. The y velocity
// stays at -1, so four ticks move the body by -4.
TEST_F(PhysicsTest, FrictionDampsOnlyXAndSettlesToExactlyZero) {
  physics->SetVelocity(0.002f, -1.0f);
  const std::vector<float> expectedX = {0.0015f, 0.001125f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < expectedX.size(); ++i) {
    ECS::Physics::UpdatePhysics(Step);
    EXPECT_FLOAT_EQ(physics->velocity.x, expectedX[i]) << "tick " << i + 1;
  }
  EXPECT_EQ(physics->velocity.x, 0.0f);
  EXPECT_EQ(physics->velocity.y, -1.0f);
  EXPECT_FLOAT_EQ(transform->position.y, -4.0f);
}

TEST_F(PhysicsTest, ForceDurationsAndExpiryKeepTheFollowingForce) {
  // A duration of 0 behaves like 1, because the force acts before its expiry is decided. Negative
  // durations are still in the list after 50 ticks.
  struct Case {
    int duration;
    int ticks;
    std::size_t forcesLeft;
    float pushes;  // ticks on which the force acted
  };
  const std::vector<Case> cases = {
      {0, 3, 0, 1.0f},                                          // acts once
      {1, 3, 0, 1.0f},    {2, 3, 0, 2.0f}, {-1, 50, 1, 50.0f},  // never runs out
      {-7, 50, 1, 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("duration " + std::to_string(c.duration));
    ResetScene();
    auto body = MakeEntity("Body");
    body->AddComponent<Transform2D>();
    auto object = body->AddComponent<PhysicsObject2D>();
    object->AddForce(Force({0.0f, 1.0f}, 60.0f, c.duration));  // y: no friction to blur the sum
    for (int i = 0; i < c.ticks; ++i) ECS::Physics::UpdatePhysics(Step);
    EXPECT_EQ(object->forces.size(), c.forcesLeft);
    // Each push adds one unit to y and nothing damps it, so the velocity equals the number of
    // ticks on which the force acted.
    EXPECT_FLOAT_EQ(object->velocity.y, c.pushes);
  }

  // The first force expires on this tick; the one after it still acts.
  ResetScene();
  auto body = MakeEntity("Body");
  body->AddComponent<Transform2D>();
  auto object = body->AddComponent<PhysicsObject2D>();
  object->AddForce(Force({1.0f, 0.0f}, 60.0f, 1));
  object->AddForce(Force({0.0f, 1.0f}, 60.0f, 5));
  ECS::Physics::UpdatePhysics(Step);
  // Both pushes must arrive on the same tick. If removing the first force made the loop step over
  // its neighbour, y would be 0 here and framesLeft would still be 5.
  EXPECT_FLOAT_EQ(object->forceDelta.x, 1.0f);
  EXPECT_FLOAT_EQ(object->forceDelta.y, 1.0f);
  ASSERT_EQ(object->forces.size(), 1u);
  EXPECT_EQ(object->forces[0].framesLeft, 4);
}

TEST_F(PhysicsTest, SystemSkipsPausedInactiveAndUnplacedObjects) {
  // Friction leaves y alone, so any tick that is not skipped would move the body by exactly one
  // unit.
  physics->SetVelocity(0.0f, 1.0f);

  SetPaused(true);
  ECS::Physics::UpdatePhysics(Step);
  EXPECT_EQ(transform->position.y, 0.0f);
  SetPaused(false);

  physics->active = false;
  ECS::Physics::UpdatePhysics(Step);
  EXPECT_EQ(transform->position.y, 0.0f);
  physics->active = true;

  // A body without a transform is left alone, with one message however long
  // it stays that way.
  auto loose = MakeEntity("Loose")->AddComponent<PhysicsObject2D>();
  loose->AddForce(Force({1.0f, 0.0f}, 60.0f, 3));
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) ECS::Physics::UpdatePhysics(Step);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountOccurrences(errors, "\"Loose\" has no Transform"), 1) << errors;
  // Three ticks would have used up this force of duration 3. That it is still listed shows that a
  // body without a transform does not count its forces down either.
  EXPECT_EQ(loose->forces.size(), 1u);
  EXPECT_EQ(transform->position.y, 3.0f);  // the other body moved on as usual
}

// The duration is written as an unsigned 32-bit number, so -1 appears as 4294967295. A force
// without an offset still writes both offset members, as zeros.
TEST_F(PhysicsTest, ToJsonListsMassAndForces) {
  physics->mass = 2.5f;
  TimedForce push = Force({0.5f, -1.0f}, 4.0f, 12);
  push.offset = {3.0f, 0.25f};
  physics->AddForce(push);
  physics->AddForce(Force({1.0f, 0.0f}, 1.0f, -1));

  const auto json = physics->ToJson();
  // Comparing the dumped text also fixes the order of the keys, which comparing parsed values
  // might not.
  EXPECT_EQ(
      json.dump(),
      R"({"Mass":2.5,"Forces":2,)"
      R"("Force 0":{"Norm Dir X":0.5,"Norm Dir Y":-1.0,"Offset X":3.0,"Offset Y":0.25,"Magnitude":4.0,"Duration":12},)"
      R"("Force 1":{"Norm Dir X":1.0,"Norm Dir Y":0.0,"Offset X":0.0,"Offset Y":0.0,"Magnitude":1.0,"Duration":4294967295}})");
  // The component's data must hold the same JSON as the call returned.
  EXPECT_EQ(physics->data.Get(), json);
}

}  // namespace

// Colliders and the collision pass: overlaps, solid pushes and fight events.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/CompilerQuirks.h"
#include "Support/ComponentTestSupport.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Collisions/CollisionInstance.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Physics/PhysicsSettings.h"
#include "ZOLTengine/Transforms/Transform2D.h"

using ECS::Collisions::Collider;
using ECS::Collisions::ColliderType;
using ECS::Collisions::CollisionInstance;
using ECS::Physics::PhysicsObject2D;
using ECS::Transforms::Transform2D;

namespace {

struct Body {
  std::shared_ptr<ECS::ZOLTEntity> entity;
  std::shared_ptr<Transform2D> transform;
  std::shared_ptr<Collider> box;
};

// Tests build bodies with MakeBody, register Record for the events of interest, run a pass and
// compare the events as text. The order of creation matters: in the pairs tested here the box made
// earlier becomes collider A and so comes first in the text.
class CollisionTest : public ComponentTest {
 protected:
  // An entity at `position` with one box of the given size and kind.
  static Body MakeBody(const std::string& name, glm::vec2 position, glm::vec2 size,
                       ColliderType type = ColliderType::OtherType, bool trigger = true) {
    Body body;
    body.entity = MakeEntity(name);
    body.transform = body.entity->AddComponent<Transform2D>();
    body.transform->position = position;
    body.box = body.entity->AddComponent<Collider>();
    body.box->SetSize(size.x, size.y);
    body.box->type = type;
    body.box->isTrigger = trigger;
    return body;
  }

  // Records every event of these names, in order, as "name:A-entity/B-entity".
  void Record(const std::vector<std::string>& names) {
    // Listeners add up. A second call to Record keeps the earlier names and writes to the same
    // list, so a test that wants a fresh list clears events first.
    for (const auto& name : names) {
      EventSender::Get().AddListener(
          name,
          [this, name](const Event& e) {
            std::string line = name;
            // The payload decides the text: a CollisionInstance adds both owners' names, an int
            // adds the player number as in "PlayerCornered:2", and other payloads leave the bare
            // event name.
            if (const auto* instance = std::any_cast<CollisionInstance>(&e.payload)) {
              // GCC 12 false alarm: -Wrestrict on a literal put before a temporary string.
              GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
              line +=
                  ":" + instance->colliderA->GetOwner()->GetName() + "/" + instance->colliderB->GetOwner()->GetName();
              GCC12_FALSE_ALARM_END
            } else if (const auto* player = std::any_cast<int>(&e.payload)) {
              line += ":" + std::to_string(*player);
            }
            events.push_back(line);
          },
          true);
    }
  }

  std::vector<std::string> events;
};

TEST_F(CollisionTest, OverlapVectorUsesTheSecondBoxSize) {
  struct Case {
    const char* what;
    glm::vec2 posA, sizeA, posB, sizeB;
    glm::vec2 expected;
  };
  // Boxes meet when the distance between centres is at most half the sum of their sizes on both
  // axes, but the result is that distance minus the second box's full size. For boxes 50 and 200
  // wide, 120 apart, the limit is 125; x becomes 120 - 200 = -80, and with the boxes swapped 120 -
  // 50 = 70. So a positive value can still be an overlap, and the order of the arguments matters.
  const std::vector<Case> cases = {
      {"50 then 200, 120 apart", {0, 0}, {50, 10}, {120, 0}, {200, 10}, {-80, -10}},
      {"200 then 50, 120 apart", {0, 0}, {200, 10}, {120, 0}, {50, 10}, {70, -10}},
      {"edges touching in x", {0, 0}, {100, 20}, {100, 5}, {100, 20}, {0, -15}},
      {"just apart in x", {0, 0}, {100, 20}, {100.5f, 0}, {100, 20}, {0, 0}},
      {"apart in y only", {0, 0}, {100, 20}, {0, 21}, {100, 20}, {0, 0}},
      {"corners touching: the zero vector is no overlap", {0, 0}, {10, 10}, {10, 10}, {10, 10}, {0, 0}},
      {"same centre", {5, 5}, {30, 40}, {5, 5}, {10, 10}, {-10, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScene();
    auto a = MakeBody("A", c.posA, c.sizeA);
    auto b = MakeBody("B", c.posB, c.sizeB);
    const glm::vec2 overlap = ECS::Collisions::ComputeOverlap(*a.box, *b.box);
    EXPECT_FLOAT_EQ(overlap.x, c.expected.x);
    EXPECT_FLOAT_EQ(overlap.y, c.expected.y);
  }
}

TEST_F(CollisionTest, BoxesArePlacedByOwnerPlusOffsetAndNeverOverlapTheirOwnOwner) {
  auto a = MakeBody("A", {0, 0}, {10, 10});
  auto b = MakeBody("B", {100, 0}, {10, 10});
  EXPECT_EQ(ECS::Collisions::ComputeOverlap(*a.box, *b.box), glm::vec2(0, 0));
  // The box now sits at 95, 5 from B's centre: 5 - 10 = -5 in x and 0 - 10 = -10 in y.
  a.box->SetOffset(95.0f, 0.0f);
  EXPECT_EQ(ECS::Collisions::ComputeOverlap(*a.box, *b.box), glm::vec2(-5, -10));

  // Large enough to cover both bodies, and given a type that makes a fight pair with A's first
  // box, so only the shared owner keeps those two from meeting.
  auto second = a.entity->AddComponent<Collider>();
  second->SetSize(500, 500);
  second->type = ColliderType::CharacterBox;
  a.box->type = ColliderType::AttackBox;
  EXPECT_EQ(ECS::Collisions::ComputeOverlap(*a.box, *second), glm::vec2(0, 0));
  Record({EventNames::Collision});
  // The boxes pair in creation order: A's first, B's, then A's second. The last pair therefore has
  // B's box as collider A and reads B/A.
  ECS::Collisions::RunCollisionPass();
  // Only the pairs across owners: A's boxes never meet each other.
  EXPECT_EQ(events, std::vector<std::string>({"Collision:A/B", "Collision:B/A"}));
}

TEST_F(CollisionTest, SolidPushUsesEachOwnersMassAndPushFactor) {
  struct Case {
    const char* what;
    float overlapX;
    float side;
    std::optional<float> massA, massB;  // empty: that owner has no physics object
    int iterations;
    float expectedMoveA, expectedMoveB;
  };
  // With 20 iterations, -26 gives 5 a pass and 100 in all, -300 is held to the same 5, and -6
  // gives 1 a pass and 20 in all. The push is divided by the owner's mass: 100 / 4 = 25. Side 1
  // moves A to the right and B to the left, -1 the other way round. An owner without physics, or
  // with mass 0, stays where it is.
  const std::vector<Case> cases = {
      {"deep overlap, clamped to 5 per pass", -26, 1, 1.0f, 1.0f, 20, 100, -100},
      {"very deep overlap is clamped too", -300, -1, 1.0f, 1.0f, 20, -100, 100},
      {"shallow overlap", -6, 1, 1.0f, 1.0f, 20, 20, -20},
      {"overlap of -1 gives no push", -1, 1, 1.0f, 1.0f, 20, 0, 0},
      {"positive overlap gives no push", 4, 1, 1.0f, 1.0f, 20, 0, 0},
      {"both mass 2", -26, 1, 2.0f, 2.0f, 20, 50, -50},
      {"light A, heavy B", -26, -1, 1.0f, 4.0f, 20, -100, 25},
      {"heavy A, light B", -26, 1, 4.0f, 1.0f, 20, 25, -100},
      {"only A has physics", -26, 1, 1.0f, std::nullopt, 20, 100, 0},
      {"only B has physics", -26, 1, std::nullopt, 2.0f, 20, 0, -50},
      {"neither has physics", -26, 1, std::nullopt, std::nullopt, 20, 0, 0},
      {"no iterations", -26, 1, 1.0f, 1.0f, 0, 0, 0},
      {"negative iterations", -26, 1, 1.0f, 1.0f, -3, 0, 0},
      {"B of mass 0 is not thrown to infinity", -26, 1, 1.0f, 0.0f, 20, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScene();
    ECS::Physics::GetPositionIterations() = c.iterations;
    auto a = MakeBody("A", {0, 0}, {10, 10}, ColliderType::BlockMovement, false);
    auto b = MakeBody("B", {0, 0}, {10, 10}, ColliderType::BlockMovement, false);
    // Built by hand with only the colliders, overlap and side, so the resolver has to reach
    // transforms and physics through the boxes' owners. The overlap is read from this record and
    // not measured again between iterations, or the push would shrink as the bodies part.
    CollisionInstance instance;
    instance.colliderA = a.box;
    instance.colliderB = b.box;
    instance.overlap = {c.overlapX, -10};
    instance.side = c.side;
    if (c.massA) a.entity->AddComponent<PhysicsObject2D>()->mass = *c.massA;
    if (c.massB) b.entity->AddComponent<PhysicsObject2D>()->mass = *c.massB;

    ECS::Collisions::ResolveSolidCollision(instance);
    EXPECT_FLOAT_EQ(a.transform->position.x, c.expectedMoveA);
    EXPECT_FLOAT_EQ(b.transform->position.x, c.expectedMoveB);
    EXPECT_EQ(a.transform->position.y, 0.0f);
  }

  // The push factor scales only its own side.
  ResetScene();
  // These boxes are triggers and still get pushed: ResolveSolidCollision itself does not go by
  // type or trigger flag, so its caller has to pick the solid pairs.
  auto a = MakeBody("A", {0, 0}, {10, 10});
  auto b = MakeBody("B", {0, 0}, {10, 10});
  a.entity->AddComponent<PhysicsObject2D>()->pushFactor = 0.5f;
  b.entity->AddComponent<PhysicsObject2D>();
  CollisionInstance instance;
  instance.colliderA = a.box;
  instance.colliderB = b.box;
  instance.overlap = {-26, -10};
  instance.side = 1.0f;
  ECS::Collisions::ResolveSolidCollision(instance);
  EXPECT_FLOAT_EQ(a.transform->position.x, 50.0f);
  EXPECT_FLOAT_EQ(b.transform->position.x, -100.0f);
}

TEST_F(CollisionTest, PassAnnouncesEveryPairBeforeAnyPushAndFillsTheRecord) {
  // Two solid bodies 34 apart (overlap x = 34 - 60 = -26: 5 units a pass),
  // and a trigger pair.
  auto left = MakeBody("Left", {0, 0}, {60, 50}, ColliderType::BlockMovement, false);
  auto right = MakeBody("Right", {34, 0}, {60, 50}, ColliderType::BlockMovement, false);
  auto leftPhysics = left.entity->AddComponent<PhysicsObject2D>();
  right.entity->AddComponent<PhysicsObject2D>();
  auto hit = MakeBody("Hit", {500, 0}, {10, 10}, ColliderType::AttackBox);
  auto hurt = MakeBody("Hurt", {505, 0}, {10, 10}, ColliderType::CharacterBox);

  // A push made as soon as its pair was announced would show here as a second value other than 0.
  std::vector<float> leftXAtEachCollision;
  std::optional<CollisionInstance> first;
  EventSender::Get().AddListener(
      EventNames::Collision,
      [&](const Event& e) {
        leftXAtEachCollision.push_back(left.transform->position.x);
        if (!first) first = *PayloadAs<CollisionInstance>(e);
      },
      true);
  Record({EventNames::Collision, EventNames::FightCollEvent});

  ECS::Collisions::RunCollisionPass();

  EXPECT_EQ(events,
            std::vector<std::string>({"Collision:Left/Right", "Collision:Hit/Hurt", "FightCollEvent:Hit/Hurt"}));
  EXPECT_EQ(leftXAtEachCollision, std::vector<float>({0.0f, 0.0f}));
  // Five units a pass over 20 iterations is 100: left goes from 0 to -100, right from 34 to 134.
  EXPECT_FLOAT_EQ(left.transform->position.x, -100.0f);
  EXPECT_FLOAT_EQ(right.transform->position.x, 134.0f);

  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->GetCollider(1), left.box);
  EXPECT_EQ(first->GetCollider(2), right.box);
  EXPECT_EQ(first->overlap, glm::vec2(-26, -50));
  EXPECT_EQ(first->side, -1.0f);
  EXPECT_EQ(first->transformA, left.transform);
  EXPECT_EQ(first->transformB, right.transform);
  EXPECT_EQ(first->physicsA, leftPhysics);
  EXPECT_NE(first->physicsB, nullptr);

  // Nothing at all happens while the game is paused.
  events.clear();
  // After the push Left and Right are 234 apart and no longer meet, but Hit and Hurt still
  // overlap, so the empty list is due to the pause.
  SetPaused(true);
  ECS::Collisions::RunCollisionPass();
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(left.transform->position.x, -100.0f);
}

TEST_F(CollisionTest, ABoxSwitchedOffByAListenerGetsNoFurtherEventsThatPass) {
  // Made first, so the attack box is collider A in both its pairs and the listener below finds it
  // with GetCollider(1). The boxes are 50 wide and at most 20 apart, so without the switch-off
  // Second would be hit too.
  auto attack = MakeBody("Attacker", {0, 0}, {50, 50}, ColliderType::AttackBox);
  auto first = MakeBody("First", {10, 0}, {50, 50}, ColliderType::CharacterBox);
  auto second = MakeBody("Second", {-10, 0}, {50, 50}, ColliderType::CharacterBox);
  Record({EventNames::FightCollEvent});
  // The fighter's way: a landed hit switches its attack boxes off.
  EventSender::Get().AddListener(
      EventNames::FightCollEvent,
      [](const Event& e) {
        if (const auto* instance = PayloadAs<CollisionInstance>(e)) {
          instance->GetCollider(1)->SetActive(false);
        }
      },
      true);

  ECS::Collisions::RunCollisionPass();
  // The active flag is read again for the later pair in the same pass, not once at the start.
  EXPECT_EQ(events, std::vector<std::string>({"FightCollEvent:Attacker/First"}));

  // Inactive from the start: it takes part in no pair at all.
  events.clear();
  Record({EventNames::Collision});
  ECS::Collisions::RunCollisionPass();
  EXPECT_EQ(events, std::vector<std::string>({"Collision:First/Second"}));
}

TEST_F(CollisionTest, CornerContactAsksTheFighterLookupForThePlayerNumber) {
  struct Case {
    const char* what;
    bool cornerFirst;
    bool withLookup;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"character box first", false, true, {"PlayerCornered:2"}},
      {"corner box first", true, true, {"PlayerCornered:2"}},
      {"no fighter code yet", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScene();
    Body corner, fighter;
    // Creation order decides which box is collider A, so the rows try both. The fighter is 10 from
    // the wall, within the limit of (20 + 40) / 2 = 30.
    if (c.cornerFirst) corner = MakeBody("WallRight", {100, 0}, {20, 400}, ColliderType::Corner);
    fighter = MakeBody("BoxerP2", {90, 0}, {40, 100}, ColliderType::CharacterBox);
    if (!c.cornerFirst) corner = MakeBody("WallRight", {100, 0}, {20, 400}, ColliderType::Corner);
    // Also a corner touching an entity without a fighter: no event for it.
    MakeBody("Crate", {110, 0}, {10, 10}, ColliderType::CharacterBox);
    if (c.withLookup) {
      // The collision code learns the player number through this slot. An empty optional means the
      // entity is no fighter, which is the crate's case; with the slot unfilled no event is sent
      // at all.
      ProvideForTest(GetEngineSlots().fight.playerNumber, [](const ECS::ZOLTEntity& e) -> std::optional<int> {
        if (e.GetName() == "BoxerP2") return 2;
        return std::nullopt;
      });
    }
    // The list belongs to the fixture and outlives ResetScene, so the last row's lines are removed
    // here. Record has to follow the reset, which drops the listeners; one left over would record
    // the event twice.
    events.clear();
    Record({EventNames::PlayerCornered});
    ECS::Collisions::RunCollisionPass();
    EXPECT_EQ(events, c.expected);
  }
}

TEST_F(CollisionTest, BoxesThatCannotBePlacedAreSkippedWithOneMessage) {
  auto placed = MakeBody("Placed", {0, 0}, {100, 100}, ColliderType::CharacterBox);
  auto bare = MakeEntity("Bare");  // a box but no transform
  auto bareBox = bare->AddComponent<Collider>();
  bareBox->SetSize(1000, 1000);
  bareBox->type = ColliderType::AttackBox;
  auto ownerless = ECS::ComponentManager<Collider>::Instance.Create();
  ownerless->SetSize(1000, 1000);
  auto gone = MakeBody("Gone", {0, 0}, {100, 100}, ColliderType::AttackBox);
  ECS::EntityManager::Get().Clear();  // the listed entities go; "Gone" dies with its handle
  // gone.box stays held, so the collider is still alive with no owner behind it. placed.entity is
  // held too and survives the Clear.
  gone.entity.reset();
  gone.transform.reset();

  Record({EventNames::Collision, EventNames::FightCollEvent});
  testing::internal::CaptureStderr();
  ECS::Collisions::RunCollisionPass();
  ECS::Collisions::RunCollisionPass();
  const std::string errors = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(events.empty());
  EXPECT_EQ(CountOccurrences(errors, "\"Bare\" has no Transform"), 1) << errors;
  // One for the box made without an owner and one for the box of Gone; the second pass repeats
  // neither.
  EXPECT_EQ(CountOccurrences(errors, "has no owner entity"), 2) << errors;
  EXPECT_EQ(ECS::Collisions::ComputeOverlap(*placed.box, *bareBox), glm::vec2(0, 0));
}

TEST_F(CollisionTest, MatchTypesAndTypeNames) {
  auto a = MakeBody("A", {0, 0}, {1, 1}, ColliderType::AttackBox);
  auto b = MakeBody("B", {0, 0}, {1, 1}, ColliderType::CharacterBox);
  CollisionInstance instance;
  instance.colliderA = a.box;
  instance.colliderB = b.box;
  // 1 means the boxes have the types in the order asked, 2 that they are swapped, 0 that they do
  // not match. A result other than 0 can go to GetCollider to get the box of the first type asked.
  EXPECT_EQ(instance.MatchTypes(ColliderType::AttackBox, ColliderType::CharacterBox), 1);
  EXPECT_EQ(instance.MatchTypes(ColliderType::CharacterBox, ColliderType::AttackBox), 2);
  EXPECT_EQ(instance.MatchTypes(ColliderType::Corner, ColliderType::CharacterBox), 0);
  b.box->type = ColliderType::AttackBox;
  EXPECT_EQ(instance.MatchTypes(ColliderType::AttackBox, ColliderType::AttackBox), 1);
  // One inactive box is enough for no match, even when the types fit.
  b.box->SetActive(false);
  EXPECT_EQ(instance.MatchTypes(ColliderType::AttackBox, ColliderType::AttackBox), 0);

  const std::vector<std::pair<std::string, ColliderType>> names = {{"AttackBox", ColliderType::AttackBox},
                                                                   {"CharacterBox", ColliderType::CharacterBox},
                                                                   {"BlockMovement", ColliderType::BlockMovement},
                                                                   {"Corner", ColliderType::Corner},
                                                                   {"OtherType", ColliderType::OtherType}};
  for (const auto& [name, type] : names) {
    a.box->SetType(name);
    EXPECT_EQ(a.box->GetType(), type) << name;
  }
  testing::internal::CaptureStderr();
  // Names are matched by exact case. An unknown one is reported on stderr and the box ends up as
  // OtherType.
  a.box->SetType("characterbox");
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(a.box->GetType(), ColliderType::OtherType);
  EXPECT_NE(errors.find("\"characterbox\" is not one of"), std::string::npos) << errors;
}

}  // namespace

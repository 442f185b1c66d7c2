// Fighter shadows: which fighter a shadow follows, which events hide and
// show it, and the follow step over a fight's ticks, paused or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Behaviors/FightBehaviorsArea.h"
#include "Behaviors/ShadowBehavior.h"
#include "Fight/FightHarness.h"
#include "Fight/Fighter.h"
#include "Flow/GameFlow.h"
#include "Support/ComponentTestSupport.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

using ECS::Render::RenderModels::RenderModel;
using ECS::ShadowBehaviorComponent::ShadowBehavior;
using ECS::Transforms::Transform2D;
using Json = nlohmann::ordered_json;

// A shadow object as the fight scene loads it, through its "Shadow" entry.
std::shared_ptr<ShadowBehavior> MakeShadow(const Json& entry, glm::vec2 at = {5.0f, -40.0f}) {
  RecordingGL gl;  // the shadow's program is compiled on its creation
  auto entity = ECS::EntityManager::Get().CreateEntity("Shadow");
  entity->AddComponent<Transform2D>()->position = at;
  entity->AddComponent<RenderModel>();
  ECS::ShadowBehaviorComponent::ReadShadow(entity, entry, "Shadow.json");
  // Null when ReadShadow refused the entry. The test of broken entries checks for that; the other
  // callers pass a whole number and use the pointer at once.
  return entity->GetComponent<ShadowBehavior>();
}

std::shared_ptr<ShadowBehavior> MakeShadow(int playerNumber) {
  return MakeShadow(Json{{"Player Number", playerNumber}});
}

std::shared_ptr<RenderModel> ModelOf(const ShadowBehavior& shadow) {
  return shadow.GetOwner()->GetComponent<RenderModel>();
}

glm::vec2 PositionOf(const ShadowBehavior& shadow) { return shadow.ownTransform->position; }

// The payload travels in a std::any, which gives a value back only as the exact type put in. The
// literal 1 goes out as an int; a player number sent as a long would not be found by a listener
// asking for an int.
template <typename T>
void Send(const char* name, T payload) {
  SendEventImmediately(Event::EventWithPayload(name, 0, std::move(payload)));
}

// Two fighters stand 300 either side of the middle, named as the shadows look them up: the
// character's name, then P and the player's number, so "Kickboxer" of player one is "KickboxerP1".
// A shadow links on PlayersLoaded, so names and entities must be in place before a test sends it.
class ShadowTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    GameFlow::Get().character[0] = "Kickboxer";
    GameFlow::Get().character[1] = "Boxer";
    fighters[0] = MakeFighter("KickboxerP1", 0, {-300.0f, 0.0f});
    fighters[1] = MakeFighter("BoxerP2", 1, {300.0f, 0.0f});
  }
  static std::shared_ptr<ECS::Fight::Fighter> MakeFighter(const std::string& name, int index, glm::vec2 at) {
    auto entity = MakeEntity(name);
    entity->AddComponent<Transform2D>()->position = at;
    auto fighter = entity->AddComponent<ECS::Fight::Fighter>();
    fighter->playerIndex = index;
    return fighter;
  }

  std::shared_ptr<ECS::Fight::Fighter> fighters[2];
};

TEST_F(ShadowTest, EachShadowFollowsItsPlayersFighterOnceBothAreLoaded) {
  // Number 1 picks the first fighter and the other numbers tried pick the second. The link also
  // rewrites the number, so 7 and 0 both become 2, and later events for player 2 reach those
  // shadows.
  const struct {
    int number;
    int fighter;
    int numberAfter;
  } cases[] = {{1, 0, 1}, {2, 1, 2}, {7, 1, 2}, {0, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const auto shadow = MakeShadow(c.number);
    ASSERT_TRUE(shadow);
    ECS::ShadowBehaviorComponent::UpdateShadows(FixedStep);
    EXPECT_EQ(PositionOf(*shadow), glm::vec2(5.0f, -40.0f));

    Send(EventNames::PlayersLoaded);
    EXPECT_EQ(shadow->fighter, fighters[c.fighter]);
    EXPECT_EQ(shadow->playerNumber, c.numberAfter);
    // Switched off as an entity, the shadow still has to follow: the step does not go by the
    // active flag.
    shadow->GetOwner()->SetActive(false);
    // Unusual values, so that a step copying the whole transform instead of its position would
    // show up below.
    auto& own = *shadow->ownTransform;
    own.scale = {512.0f, 512.0f, 1.0f};
    own.rotation = 5.0f;
    own.previousPosition = {1.0f, 2.0f};
    ECS::ShadowBehaviorComponent::UpdateShadows(FixedStep);
    EXPECT_EQ(own.position, fighters[c.fighter]->GetOwner()->GetComponent<Transform2D>()->position);
    // The follow step copies the place only.
    EXPECT_EQ(own.scale, glm::vec3(512.0f, 512.0f, 1.0f));
    EXPECT_EQ(own.rotation, 5.0f);
    EXPECT_EQ(own.previousPosition, glm::vec2(1.0f, 2.0f));
  }
}

TEST_F(ShadowTest, HideAndShowActOnlyOnTheShadowOfThePlayerNamedOnceLinked) {
  using UsedMove = std::pair<int, ECS::Fight::FightMove*>;
  // Shadow 7 answers to player 2 because linking renumbered it. Without a link the number alone is
  // not enough: shadow 1 ignores DisableShadow for player 1 and stays visible.
  const struct {
    int shadowNumber;
    const char* event;
    int player;
    bool linked;
    bool visibleBefore;
    bool visibleAfter;
  } cases[] = {
      {1, EventNames::DisableShadow, 1, true, true, false},    {1, EventNames::DisableShadow, 2, true, true, true},
      {2, EventNames::DisableShadow, 2, true, true, false},    {7, EventNames::DisableShadow, 2, true, true, false},
      {1, EventNames::DisableShadow, 1, false, true, true},    {1, EventNames::EnableShadow, 1, true, false, true},
      {1, EventNames::EnableShadow, 2, true, false, false},    {1, EventNames::EnableShadow, 1, false, false, false},
      {2, EventNames::PlayerUsedMove, 2, true, false, true},   {2, EventNames::PlayerUsedMove, 1, true, false, false},
      {2, EventNames::PlayerUsedMove, 2, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.player) + " to shadow " +
                 std::to_string(c.shadowNumber) + (c.linked ? " linked" : " unlinked"));
    SetUp();
    const auto shadow = MakeShadow(c.shadowNumber);
    const auto model = ModelOf(*shadow);
    if (c.linked) Send(EventNames::PlayersLoaded);
    model->active = c.visibleBefore;
    // A marker: it survives only if the event leaves the model alone, while a change stamps the
    // current frame over it.
    model->activationFrame = -5;
    AdvanceFrameCounter();
    if (std::string(c.event) == EventNames::PlayerUsedMove) {
      Send(c.event, UsedMove{c.player, nullptr});
    } else {
      Send(c.event, c.player);
    }
    EXPECT_EQ(model->active, c.visibleAfter);
    // In these rows an event that acts is one that flips the visibility, so the marker must be
    // gone exactly there. DisableShadow for player 2 sent to shadow 1 flips nothing and leaves -5.
    const bool acted = c.linked && c.visibleAfter != c.visibleBefore;
    EXPECT_EQ(model->activationFrame, acted ? GetCurrentFrame() : -5);
    EXPECT_TRUE(shadow->GetOwner()->IsActive());
  }
}

TEST_F(ShadowTest, HidingAHiddenShadowStampsTheFrameAgain) {
  const auto shadow = MakeShadow(1);
  Send(EventNames::PlayersLoaded);
  Send(EventNames::DisableShadow, 1);
  // Without a new frame the first hide's stamp would already equal the current frame, and the
  // check below could not tell whether the second one stamped.
  AdvanceFrameCounter();
  Send(EventNames::DisableShadow, 1);
  EXPECT_FALSE(ModelOf(*shadow)->active);
  EXPECT_EQ(ModelOf(*shadow)->activationFrame, GetCurrentFrame());
}

TEST_F(ShadowTest, AnEntityWithoutAFighterLeavesTheShadowUnlinked) {
  // The entity keeps its name, so it is still found as "BoxerP2", but has no Fighter. The
  // fixture's own pointer keeps the removed component alive, which is why GetOwner still works on
  // the next line.
  fighters[1]->GetOwner()->components.clear();
  fighters[1]->GetOwner()->AddComponent<Transform2D>()->position = {300.0f, 0.0f};
  const auto shadow = MakeShadow(9);
  Send(EventNames::PlayersLoaded);
  EXPECT_FALSE(shadow->fighter);
  // The number is rewritten only when a link is made: 9 would have become 2 had a fighter been
  // found.
  EXPECT_EQ(shadow->playerNumber, 9);
  Send(EventNames::DisableShadow, 9);
  ECS::ShadowBehaviorComponent::UpdateShadows(FixedStep);
  EXPECT_TRUE(ModelOf(*shadow)->active);
  EXPECT_EQ(PositionOf(*shadow), glm::vec2(5.0f, -40.0f));
}

TEST_F(ShadowTest, PlayersLoadedWithoutTheFightersEntitiesChangesNothing) {
  // With an empty character name the lookup no longer gives "KickboxerP1", although that entity
  // still exists.
  GameFlow::Get().character[0].clear();
  const auto shadow = MakeShadow(1);
  Send(EventNames::PlayersLoaded);
  EXPECT_FALSE(shadow->fighter);
  EXPECT_FALSE(shadow->followedTransform);
}

TEST_F(ShadowTest, ABrokenEntryIsSkippedWithAMessageNamingTheFile) {
  // The number has to be a whole JSON number. Neither 1.5 nor the text "1" is converted; the entry
  // is refused, and the message names the key.
  const struct {
    const char* what;
    Json entry;
    const char* message;
  } cases[] = {
      {"no number", Json::object(), "\"Player Number\""},
      {"a number that is not whole", Json{{"Player Number", 1.5}}, "\"Player Number\""},
      {"a number as text", Json{{"Player Number", "1"}}, "\"Player Number\""},
      {"not an object", Json::array(), "\"Player Number\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    const auto shadow = MakeShadow(c.entry);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(shadow);
    EXPECT_NE(err.find("Shadow.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }

  testing::internal::CaptureStderr();
  const auto bare = MakeEntity("Shadow");
  ECS::ShadowBehaviorComponent::ReadShadow(bare, Json{{"Player Number", 1}}, "Shadow.json");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(bare->GetComponent<ShadowBehavior>());
  EXPECT_NE(err.find("\"Transform\""), std::string::npos) << err;
}

TEST_F(ShadowTest, TheShippedShadowsBelongToPlayersOneAndTwo) {
  RecordingGL gl;
  ECS::InstallFightBehaviorsArea();
  for (int number : {1, 2}) {
    SCOPED_TRACE(number);
    const auto entity = ECS::EntityManager::Get().CreateEntityUnnamed();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Objects::LoadObject(entity, "Shadow" + std::to_string(number));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const auto shadow = entity->GetComponent<ShadowBehavior>();
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->playerNumber, number);
    const auto model = ModelOf(*shadow);
    ASSERT_TRUE(model->texture);
    EXPECT_EQ(model->texture->name, "Stage/FighterShadow");
    // Under the fighter, drawn behind it.
    EXPECT_LT(model->offsetTransform->position.y, 0.0f);
    EXPECT_GT(model->zLayer, 20);
  }
}

// In a fight the shadows take their fighters' places after the bodies move,
// rising and falling with them, hidden or not, and while paused too.
TEST(ShadowFightTest, ShadowsFollowTheFightersOverTheTicks) {
  FightTest::FightHarness fight({"Boxer", "", -300.0f, 1}, {"Kickboxer", "", 300.0f, 2});
  ASSERT_TRUE(fight.Ok());
  // Installed before the Wrap below, which takes the step already in afterMovement and puts a new
  // one round it.
  ECS::InstallFightBehaviorsArea();
  GameFlow::Get().character[0] = "Boxer";
  GameFlow::Get().character[1] = "Kickboxer";
  const std::shared_ptr<ShadowBehavior> shadows[2] = {MakeShadow(1), MakeShadow(2)};
  Send(EventNames::PlayersLoaded);
  Send(EventNames::DisableShadow, 2);

  // Where each fighter stood when the shadows took their step.
  glm::vec2 seen[2];
  // The wrapper notes both places just before the real step, the moment the shadows copy them;
  // read after the tick, a place changed later in it would not match. The returned function
  // outlives this call, so step is captured by value.
  GetEngineSlots().fightBehaviors.afterMovement.Wrap("Test", [&](std::function<void(float)> step) {
    return [&, step](float dt) {
      for (int i = 0; i < 2; ++i) seen[i] = fight.Entity(i)->GetComponent<Transform2D>()->position;
      step(dt);
    };
  });

  const glm::vec2 start = fight.Entity(0)->GetComponent<Transform2D>()->position;
  // Counts the ticks with the shadow above the start height. Were it 0, the comparisons in the
  // loop would have held without a rise being tested.
  int raised = 0;
  // Thirty ticks with right held for the first player. Tick 13 has remainder 3, so the fighter is
  // lifted by 40; tick 17 has 7 and puts it back at the start height.
  for (const auto& [first, second] : FightTest::ExpandScript({{30, INPUT_RIGHT, 0}})) {
    // Lifted as a launch would lift it, and let down again.
    fight.Entity(0)->GetComponent<Transform2D>()->position.y = start.y + (fight.tick % 10 < 5 ? 40.0f : 0.0f);
    fight.Tick(first, second);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(PositionOf(*shadows[i]), seen[i]) << "tick " << fight.tick;
    if (PositionOf(*shadows[0]).y > start.y) ++raised;
  }
  EXPECT_GT(PositionOf(*shadows[0]).x, start.x);
  EXPECT_GT(raised, 0);
  EXPECT_FALSE(ModelOf(*shadows[1])->active);

  // The hidden shadow is back, in its place, once its fighter attacks.
  for (int tick = 0; tick < 10 && !ModelOf(*shadows[1])->active; ++tick)
    fight.Tick(0, tick < 2 ? std::uint32_t{INPUT_A} : 0u);
  // The loop stops at the first tick that shows the shadow, and ten ticks without it fail here. A
  // is held for two of them, which starts the attack whose PlayerUsedMove brings the shadow back.
  EXPECT_TRUE(ModelOf(*shadows[1])->active);
  EXPECT_EQ(PositionOf(*shadows[1]), seen[1]);

  // Paused, nothing moves, but a shadow moved by hand is put back.
  SceneManager::SetPaused(true);
  const glm::vec2 held = fight.Entity(1)->GetComponent<Transform2D>()->position;
  // Away from the held place, so the shadow can only match again if the follow step runs during
  // the pause.
  shadows[1]->ownTransform->position = {0.0f, 0.0f};
  fight.Tick(INPUT_RIGHT, INPUT_RIGHT);
  EXPECT_EQ(fight.Entity(1)->GetComponent<Transform2D>()->position, held);
  EXPECT_EQ(PositionOf(*shadows[1]), held);
}

}  // namespace

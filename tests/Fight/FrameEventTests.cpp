// Frame events: what each tag writes, box placement, the own-animator rule,
// malformed events and starting effects on the emitters.
#include <vector>

#include "Fight/FrameEvents.h"
#include "FightTestSupport.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace FightTest {
namespace {

using ECS::Render::Animation::AnimEventArg;
using ECS::Render::Animation::AnimEventList;
using ECS::Render::Animation::AnimEventTag;

// Runs hand-made lists of frame events on a fighter and reads back what they wrote to its attack
// data, its boxes and its particle emitters. Most tests call ExecuteFrameEvents directly. The
// animator test sends the list through the event system instead, and the activation test lets a
// real jab play first. Every test starts in a fight with the fighters far apart, the first facing
// right and the second facing left, so no hit disturbs the values.
AnimEventList Events(std::vector<std::pair<AnimEventTag, std::vector<AnimEventArg>>> list) {
  return AnimEventList(list.begin(), list.end());
}

class FrameEvents : public FightFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since MakeFight builds on the clean world it leaves.
    FightFixture::SetUp();
    MakeFight(-500.0f, 500.0f);
  }
};

TEST_F(FrameEvents, TagsWriteTheAttackData) {
  auto& f = P1();
  f.ExecuteFrameEvents(Events({
      {AnimEventTag::Damage1, {12}},
      {AnimEventTag::CounterDamage, {18}},
      {AnimEventTag::Hitstun1, {14}},
      {AnimEventTag::Blockstun2, {9}},
      {AnimEventTag::CounterHitstop, {0}},
      {AnimEventTag::HitType, {std::string("Unblockable")}},
      {AnimEventTag::PushbackOnHit, {30.0f, 10}},
      {AnimEventTag::PushbackOnBlock, {1.5f, 0}},  // no frames: no speed, reported
      {AnimEventTag::ResetsPBScaling, {true}},
      {AnimEventTag::AttackIntensity, {std::string("HEAVY")}},
      {AnimEventTag::CancelOption, {std::string("Kick"), 3}},
      {AnimEventTag::CancelOption, {std::string("Kick"), 4}},
  }));
  const auto& attack = f.data.attackData;
  EXPECT_EQ(attack.damage, 12u);
  EXPECT_EQ(attack.counterDamage, 18u);
  EXPECT_EQ(attack.hitstun, 14u);
  EXPECT_EQ(attack.blockstun, 9u);
  EXPECT_EQ(attack.counterHitstop, 0u);
  EXPECT_EQ(attack.hitType, ECS::Fight::HitType::Unblockable);
  // The speed fits 30 * 60 / 10 = 180, stored with a negative sign although the event gives a
  // positive 30.
  EXPECT_NEAR(attack.pushbackOnHitSpeed, -180.0f, 1e-3f);
  EXPECT_EQ(attack.pushbackOnHitFrames, 10u);
  // Zero frames must not lead to a division by zero, so both speed and count stay 0.
  EXPECT_EQ(attack.pushbackOnBlockSpeed, 0.0f);
  EXPECT_EQ(attack.pushbackOnBlockFrames, 0u);
  EXPECT_TRUE(attack.resetsPushbackScaling);
  EXPECT_EQ(attack.intensity, 2);
  // The intensity is kept twice, in the attack data and in the fighter's data; the effect test
  // below sets the second one to choose an effect.
  EXPECT_EQ(f.data.intensity, 2);
  EXPECT_TRUE(Happened("sw:930C3049=A9D28BB0"));
  const auto [first, last] = f.cancelOptions.equal_range("Kick");
  // Both entries for Kick are kept, in the order they were added. This has to be an ASSERT,
  // because the next lines dereference two entries.
  ASSERT_EQ(std::distance(first, last), 2);
  EXPECT_EQ(first->second, 3);
  EXPECT_EQ(std::next(first)->second, 4);
  EXPECT_EQ(f.lastEventTag, static_cast<int>(AnimEventTag::CancelOption));
}

TEST_F(FrameEvents, IntensityTextIsReadWithoutCase) {
  const std::vector<std::pair<std::string, int>> cases = {{"heavy", 2}, {"HEAVY", 2},  {"Medium", 1},
                                                          {"light", 0}, {"strong", 0}, {"", 0}};
  // A word that is not known, such as "strong", gives 0 just as "light" does, so the result alone
  // cannot tell the two apart.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ECS::Fight::IntensityFromText(text), expected) << text;
}

TEST_F(FrameEvents, BoxesFollowTheFacingWhenPlacedOnly) {
  auto& f = P2();  // faces left
  ASSERT_TRUE(f.mirrored);
  // The attack box event gives the box index, width, height and offset; the collision box event
  // has no index.
  f.ExecuteFrameEvents(Events({{AnimEventTag::AdjustAttackBox, {2, 60.0f, 40.0f, 30.0f, 10.0f}},
                               {AnimEventTag::AdjustCollisionBox, {150.0f, 200.0f, 5.0f, 0.0f}}}));
  EXPECT_EQ(f.hitBoxes[2]->GetSize(), glm::vec2(60.0f, 40.0f));
  // Facing left negates x, so 30 becomes -30, while y and the size are kept as given.
  EXPECT_EQ(f.hitBoxes[2]->GetOffsetTransform()->position, glm::vec2(-30.0f, 10.0f));
  EXPECT_EQ(f.bodyBox->GetOffsetTransform()->position, glm::vec2(-5.0f, 0.0f));
  f.Turn();
  // Turning does not move a box that is already placed: x stays at -30 until another event places
  // the box.
  EXPECT_EQ(f.hitBoxes[2]->GetOffsetTransform()->position, glm::vec2(-30.0f, 10.0f));
}

TEST_F(FrameEvents, MalformedEventsAreSkippedAndTheRestRun) {
  auto& f = P1();
  const auto before = f.hitBoxes[0]->GetSize();
  // The valid Hitstop comes last on purpose: its 7 shows that the bad events before it were passed
  // over and did not end the list. The indexes 7 and -1 lie outside the five hit and hurt boxes.
  f.ExecuteFrameEvents(Events({
      {AnimEventTag::Damage1, {std::string("lots")}},                // wrong type
      {AnimEventTag::Hitstun1, {}},                                  // missing
      {AnimEventTag::Blockstop, {-3}},                               // a negative count
      {AnimEventTag::AdjustAttackBox, {7, 1.0f, 1.0f, 0.0f, 0.0f}},  // no box 7
      {AnimEventTag::ToggleCharacterBox, {-1, false}},
      {AnimEventTag::HitType, {std::string("Sideways")}},
      {AnimEventTag::PlayVFX, {std::string("Attack"), 1.0f}},
      {AnimEventTag::Hitstop, {7}},  // still runs
  }));
  EXPECT_EQ(f.data.attackData.damage, 0u);
  EXPECT_EQ(f.data.attackData.hitstun, 0u);
  // A negative count must be refused, because -3 stored as an unsigned number would turn into a
  // huge one.
  EXPECT_EQ(f.data.attackData.blockstop, 0u);
  EXPECT_EQ(f.hitBoxes[0]->GetSize(), before);
  EXPECT_EQ(f.data.attackData.hitType, ECS::Fight::HitType::Normal);
  EXPECT_EQ(f.data.attackData.hitstop, 7u);
}

TEST_F(FrameEvents, OnlyTheOwnAnimatorsEventsCount) {
  auto list = std::make_shared<AnimEventList>(Events({{AnimEventTag::Damage1, {33}}}));
  // The payload names the second fighter's animator. That alone decides who takes the damage, so
  // the first fighter must stay at 0.
  const ECS::Render::Animation::AnimEventPayload payload{{list}, P2().GetAnimator()};
  Event::EventWithPayload(EventNames::AnimEvent, 1, payload).Send();
  EXPECT_EQ(P1().data.attackData.damage, 0u);
  EXPECT_EQ(P2().data.attackData.damage, 33u);
  // There is nothing to compare here: a payload of the wrong type has to be ignored, and an
  // exception from a handler would fail the test.
  Event::EventWithPayload(EventNames::AnimEvent, 1, std::string("not a frame")).Send();
}

TEST_F(FrameEvents, MakeActiveCountsActivations) {
  Tick(A);
  auto& f = P1();
  ASSERT_NE(f.data.currentMove, nullptr);
  // Three more ticks bring the jab to its own MakeActive, which counts as the first activation and
  // records the move's name.
  Tick(0, 0, 3);
  EXPECT_EQ(f.data.attackData.activation, 1);
  EXPECT_EQ(f.data.attackData.attackId, "Jab");
  f.ExecuteFrameEvents(Events({{AnimEventTag::MakeActive, {}}}));
  // The field is a count and not a flag, which lets a second window in the same attack be told
  // from the first.
  EXPECT_EQ(f.data.attackData.activation, 2) << "a second window after a whiff cannot hit";
}

TEST_F(FrameEvents, SpawnPreparesMatchingEmittersAndSendsTheBurst) {
  // Has to be in place before the emitters are made, so that their GL calls are recorded and need
  // no driver.
  RecordingGL gl;
  auto& f = P1();
  std::vector<std::shared_ptr<Particles::ParticleEmitter>> emitters;
  // The order matters: the checks below use the positions 0 for Attack, 1 for Block, 3 for
  // StaminaLoss and 4 for HitMarker.
  for (const char* name : {"Attack", "Block", "GuardBreak", "StaminaLoss", "HitMarker", "CounterHit", "GritGuard",
                           "Danger", "AfterSmoke"}) {
    emitters.push_back(f.GetOwner()->AddComponent<Particles::ParticleEmitter>());
    emitters.back()->Init(name);
  }
  const auto effectOf = [&](std::size_t n) { return emitters[n]->behavior->GetCurrentStateName(); };
  // Copied before the spawn, to compare with afterwards.
  const glm::vec2 ownScale = emitters[0]->particleScale;
  f.data.intensity = 2;
  f.ExecuteFrameEvents(Events({{AnimEventTag::PlayVFX, {std::string("Attack"), 5.0f, 6.0f, 1.0f, 1.0f, true}}}));
  // The state is chosen from the effect's name and the intensity set above: Attack with 2 gives
  // HeavyAttack.
  EXPECT_EQ(effectOf(0), "HeavyAttack");
  EXPECT_EQ(emitters[0]->offset, glm::vec2(5.0f, 6.0f));
  EXPECT_TRUE(emitters[0]->extraFlip);
  EXPECT_EQ(emitters[0]->particleScale, ownScale) << "a scale of 1 keeps the emitter's own";
  EXPECT_EQ(emitters[0]->attackIntensity, 2);
  EXPECT_TRUE(Happened("fx:1:Attack"));

  f.SpawnVFX(f, "Block", {1.0f, 2.0f}, false, 2, {1.5f, 1.5f});
  EXPECT_EQ(emitters[1]->variant, 2);
  EXPECT_EQ(effectOf(1), "Block");
  // The 1.5 passed in is ignored for a block effect, whereas the hit marker below does take it.
  EXPECT_EQ(emitters[1]->particleScale, f.data.blockEffectScale) << "a block effect takes the fighter's block scale";
  f.SpawnVFX(f, "HitMarker", {1.0f, 2.0f}, false, 0, {1.5f, 1.5f});
  EXPECT_EQ(emitters[4]->particleScale, glm::vec2(1.5f));
  EXPECT_EQ(effectOf(4), "HitMarker");
  const std::string staminaBefore = effectOf(3);
  f.SpawnVFX(f, "StaminaLoss", {0.0f, 100.0f}, false, 0, {0.0f, 0.0f});
  EXPECT_EQ(effectOf(3), staminaBefore) << "the stamina emitter runs its own set-up";
  // The burst is still sent although the emitter's state did not change.
  EXPECT_TRUE(Happened("fx:1:StaminaLoss"));
}

}  // namespace
}  // namespace FightTest

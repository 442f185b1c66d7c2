// Particle effect presets: the frame lists an emitter loads, the fallback
// lists, clip reuse, the block and grit-guard steps and the layer settings.
#include <string>
#include <vector>

#include "ParticleTestSupport.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Transforms/Transform2D.h"

using Particles::EffectFrames;
using Particles::ParticleEmitter;

namespace {

// Checks which frame lists, clips, layers and preset values an emitter holds after SetEffect,
// reading the emitter's public state rather than anything drawn. The tests that need an emitter
// attach it to an object under an effect name, which decides the lists it loads, and then enter
// effects that may or may not be its own. The block frames and the grit-guard anchor are worked
// out in behavior trees, so those tests call UpdateBehaviorTrees between setting the input and
// reading the result. TextureNames turns a clip into plain strings and writes an unloaded sprite
// as "(none:...)", so a failed comparison shows which frame is missing.
std::vector<std::string> TextureNames(const std::deque<ECS::Render::Animation::AnimationFrame>& frames) {
  std::vector<std::string> names;
  for (const auto& f : frames) names.push_back(f.sprite ? f.sprite->name : "(none:" + f.spriteName + ")");
  return names;
}

TEST_F(ParticleTest, EveryEffectTextureLoads) {
  // The cast relies on the EffectFrames values running from 0 without gaps up to
  // EffectFrameListCount; a list added below the count is then covered with no change here.
  for (int i = 0; i < static_cast<int>(Particles::EffectFrameListCount); ++i) {
    const auto which = static_cast<EffectFrames>(i);
    for (const auto& list : {Particles::EffectTextureNames(which), Particles::FallbackTextureNames(which)}) {
      // An empty list would let the loop below pass without checking a texture, so it has to fail
      // by itself.
      ASSERT_FALSE(list.empty());
      for (const std::string& name : list) EXPECT_NE(Assets::Textures::GetOrLoadTexture(name), nullptr) << name;
    }
  }
}

TEST_F(ParticleTest, AnAttackEmitterHoldsTheThreeAttackListsAndSwitchesBetweenThem) {
  auto boxer = MakeObject("Boxer");
  auto emitter = AddEmitter(boxer, "Attack");
  EXPECT_EQ(emitter->FrameList(EffectFrames::LightAttack).size(), 4u);
  EXPECT_EQ(emitter->FrameList(EffectFrames::HeavyAttack).size(), 4u);
  // Lists are loaded for the effect the emitter was added with, so an attack emitter has nothing
  // for Block.
  EXPECT_TRUE(emitter->FrameList(EffectFrames::Block).empty());

  emitter->SetEffect("LightAttack");
  EXPECT_EQ(emitter->GetCurrentClip().name, "lightParticleFrames");
  // Gives the switch below a live particle to remove; otherwise the final emptiness check would
  // hold trivially.
  emitter->SpawnParticle();
  emitter->SetEffect("MediumAttack");
  EXPECT_EQ(emitter->GetCurrentClip().name, "mediumParticleFrames");
  EXPECT_EQ(TextureNames(emitter->GetCurrentClip().frames),
            (std::vector<std::string>{"P_MedImpact01", "P_MedImpact02", "P_MedImpact03", "P_MedImpact04"}));
  EXPECT_TRUE(emitter->particles.empty());
}

TEST_F(ParticleTest, AnEffectEnteredWithoutItsOwnListShowsTheFallbackList) {
  auto boxer = MakeObject("Boxer");
  auto smoke = AddEmitter(boxer, "AfterSmoke");
  auto other = AddEmitter(boxer, "HitMarker");
  smoke->SetEffect("AfterSmoke");
  other->SetEffect("AfterSmoke");
  // Both emitters enter the same effect, and the frame count tells the lists apart: 27 frames from
  // the emitter's own list, 50 from the fallback used by the HitMarker emitter.
  EXPECT_EQ(smoke->GetCurrentClip().frames.size(), 27u);
  EXPECT_EQ(other->GetCurrentClip().frames.size(), 50u);

  auto shield = AddEmitter(boxer, "Block");
  shield->SetEffect("Block");
  other->SetEffect("Block");
  // Index 4 is where the two block lists differ, so one name is enough to show which list was
  // used.
  EXPECT_EQ(TextureNames(shield->GetCurrentClip().frames)[4], "P_ShieldRed02");
  EXPECT_EQ(TextureNames(other->GetCurrentClip().frames)[4], "P_ShieldRed01");
}

// Each level picks a pair of frames, the first for a young particle and the second for an old one:
// level 0 uses 0 and 1, level 1 uses 2 and 3, level 2 uses 3 and 4. Levels outside that range,
// here 5 and -1, fall back to the pair of level 0.
TEST_F(ParticleTest, BlockShowsTheFramePairOfItsLevelByHalfLife) {
  auto boxer = MakeObject("Boxer");
  MakeFighter(boxer, 0, std::nullopt, {120.0f, 90.0f});
  auto emitter = AddEmitter(boxer, "Block");
  emitter->SetEffect("Block");
  // Entering Block sizes the particles from the fighter's own dimensions, given to MakeFighter
  // above.
  EXPECT_EQ(emitter->particleScale, glm::vec2(120.0f, 90.0f));
  struct Case {
    int variant;
    float life;
    int frame;
  };
  const Case cases[] = {{0, 0.4f, 0}, {0, 0.1f, 1}, {1, 0.4f, 2}, {1, 0.1f, 3},
                        {2, 0.4f, 3}, {2, 0.1f, 4}, {5, 0.1f, 1}, {-1, 0.4f, 0}};
  // One particle serves all cases. Its life is set by hand and the emitter itself is never
  // updated, so the frame can only come from the behavior tree.
  emitter->SpawnParticle();
  for (const Case& c : cases) {
    emitter->SetVariant(c.variant);
    emitter->particles.front()->life = c.life;
    ECS::Behaviors::UpdateBehaviorTrees();
    EXPECT_EQ(emitter->particles.front()->frame, c.frame) << c.variant << " at " << c.life;
  }
  // Frame 3 is shared, being the second frame of level 1 and the first of level 2, which is why
  // five textures cover three pairs.
  const auto& frames = emitter->GetCurrentClip().frames;
  EXPECT_EQ(frames[3].sprite->name, "P_ShieldYellow02");
  EXPECT_EQ(frames[4].sprite->name, "P_ShieldRed02");
}

TEST_F(ParticleTest, EnteringTheSameEffectAgainAfterNoneKeepsItsClip) {
  auto boxer = MakeObject("Boxer", {7.0f, 8.0f});
  auto emitter = AddEmitter(boxer, "HitMarker");
  emitter->SetEffect("HitMarker");
  emitter->currentClip.currentFrame = 5;  // marks this clip
  emitter->SetEffect("HitMarker");        // already current: nothing
  EXPECT_EQ(emitter->currentClip.currentFrame, 5);

  emitter->emitting = true;
  // Moves the owner after the emitter took its anchor, so the check below proves that entering
  // None reads the position again.
  boxer->GetComponent<ECS::Transforms::Transform2D>()->position = {70.0f, 80.0f};
  emitter->SetEffect("None");
  EXPECT_FALSE(emitter->emitting);
  EXPECT_EQ(emitter->anchor, glm::vec2(70.0f, 80.0f));
  // A value the preset does not use; finding 1.0 afterwards shows that the preset ran although the
  // clip was kept.
  emitter->lifetime = 3.0f;
  emitter->SetEffect("HitMarker");
  EXPECT_EQ(emitter->currentClip.currentFrame, 5);
  EXPECT_FLOAT_EQ(emitter->lifetime, 1.0f);  // the preset's values applied again

  // A real effect in between replaces the clip, unlike None, so HitMarker gets a new one and the
  // mark of 5 is gone.
  emitter->SetEffect("CounterHit");
  emitter->SetEffect("HitMarker");
  EXPECT_EQ(emitter->GetCurrentClip().name, "markerParticleFrames");
  EXPECT_EQ(emitter->currentClip.currentFrame, 0);
}

TEST_F(ParticleTest, AnUnknownEffectOnlyEndsTheCurrentOnesParticles) {
  auto boxer = MakeObject("Boxer");
  auto emitter = AddEmitter(boxer, "HitMarker");
  emitter->SetEffect("HitMarker");
  emitter->SpawnParticle();
  // The name matches no effect. The particles are dropped all the same, while the behavior stays
  // in its former state.
  emitter->SetEffect("HitMarkr");
  EXPECT_TRUE(emitter->particles.empty());
  EXPECT_EQ(emitter->behavior->GetCurrentStateName(), "HitMarker");
}

TEST_F(ParticleTest, PresetsSetTheirValues) {
  auto boxer = MakeObject("Boxer", {11.0f, 12.0f});
  auto emitter = AddEmitter(boxer, "GuardBreak");
  // These values all differ from the preset's or from the owner's position, so each check below
  // can tell a written value from one left alone.
  emitter->SetOffset({30.0f, 40.0f});
  emitter->emitting = true;
  emitter->GetEmitRate() = 4;
  emitter->anchor = {0.0f, 0.0f};
  emitter->SetEffect("GuardBreak");
  EXPECT_FALSE(emitter->emitting);
  EXPECT_EQ(emitter->emitRate, 1);
  EXPECT_EQ(emitter->directionMode, 3);
  EXPECT_FLOAT_EQ(emitter->acceleration, 0.0f);
  EXPECT_FLOAT_EQ(emitter->lifetime, 0.75f);
  EXPECT_EQ(emitter->zLayer, 2);
  EXPECT_EQ(emitter->spread, glm::vec2(5.0f, 5.0f));
  EXPECT_EQ(emitter->offset, glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(emitter->anchor, glm::vec2(0.0f, 0.0f));  // not taken for a guard break
  EXPECT_EQ(emitter->GetCurrentClip().name, "guardBreakFrames");

  // CounterHit is the opposite case: it leaves the emitting flag as it was and moves the anchor to
  // the owner.
  emitter->emitting = true;
  emitter->SetEffect("CounterHit");
  EXPECT_TRUE(emitter->emitting);
  EXPECT_EQ(emitter->zLayer, 10);
  EXPECT_EQ(emitter->anchor, glm::vec2(11.0f, 12.0f));
}

TEST_F(ParticleTest, TheGritGuardGlowLeansTowardAFarOpponent) {
  struct Case {
    // Signed x distance of the owner from its opponent, who stands at the origin.
    float gap;
    float anchorX;
  };
  // At 600 on either side the glow sits 60 units nearer to the opponent (600 to 540, -600 to
  // -540); at 499 it stays on its owner. Only x shifts.
  for (const Case c : {Case{600.0f, 540.0f}, Case{499.0f, 499.0f}, Case{-600.0f, -540.0f}}) {
    NewScene();
    auto boxer = MakeObject("Boxer", {c.gap, 30.0f});
    MakeFighter(boxer, 0, glm::vec2{0.0f, 0.0f});
    auto glow = AddEmitter(boxer, "GritGuard");
    glow->SetEffect("GritGuard");
    EXPECT_EQ(glow->particleScale, glm::vec2(275.0f, 275.0f));
    ECS::Behaviors::UpdateBehaviorTrees();
    EXPECT_FLOAT_EQ(glow->anchor.x, c.anchorX) << c.gap;
    EXPECT_FLOAT_EQ(glow->anchor.y, 30.0f);
  }
  // Without an opponent it sits on its owner.
  fighters.clear();
  auto lone = MakeObject("Lone", {800.0f, 0.0f});
  MakeFighter(lone, 0, std::nullopt);
  auto glow = AddEmitter(lone, "GritGuard");
  glow->SetEffect("GritGuard");
  ECS::Behaviors::UpdateBehaviorTrees();
  EXPECT_FLOAT_EQ(glow->anchor.x, 800.0f);
}

TEST_F(ParticleTest, LayerSettingsPlaceAttacksAndTheGritGuard) {
  // Must be written before the emitters are added, since the layers are read at that point. "high"
  // is not a number, so HeavyAttack is reported on stderr and keeps the default of 40.
  WriteSettings(R"({"Particle Z Layers": {"LightAttack": 30, "MediumAttack": 1, "HeavyAttack": "high",
                    "GritGuard P1": 6, "GritGuard P2": 8, "Danger": 25}})");
  auto boxer = MakeObject("Boxer");
  auto kick = MakeObject("Kickboxer");
  MakeFighter(boxer, 0, std::nullopt);
  MakeFighter(kick, 1, std::nullopt);
  testing::internal::CaptureStderr();
  auto attack = AddEmitter(boxer, "Attack");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("HeavyAttack"), std::string::npos);
  auto danger = AddEmitter(boxer, "Danger");
  auto glow1 = AddEmitter(boxer, "GritGuard");
  auto glow2 = AddEmitter(kick, "GritGuard");
  EXPECT_EQ(danger->zLayer, 25);  // its own member
  // The settings hold no entry named "Attack", so the emitter starts at the default and takes a
  // layer when it enters one of its attacks.
  EXPECT_EQ(attack->zLayer, 40);
  EXPECT_EQ(attack->heavyAttackLayer, 40);
  EXPECT_EQ(attack->gritGuardLayerP1, 40);  // read only for grit-guard emitters

  const auto& list = Particles::GetEmitterList().components;
  // This does not reorder the list either: sorted at layer 1, attack would stand behind danger,
  // yet danger is still last below.
  attack->SetEffect("MediumAttack");
  EXPECT_EQ(attack->zLayer, 1);
  danger->SetEffect("Danger");  // a fixed layer: set, list left as it was
  EXPECT_EQ(danger->zLayer, 2);
  EXPECT_EQ(list.back(), danger);
  attack->SetEffect("LightAttack");  // the setting: set and sorted
  EXPECT_EQ(attack->zLayer, 30);

  // The fighter's index picks the key, 0 for "GritGuard P1" and 1 for "GritGuard P2". The list is
  // sorted again, ending as 30, 8, 6, 2, which puts attack in front and danger last.
  glow1->SetEffect("GritGuard");
  glow2->SetEffect("GritGuard");
  EXPECT_EQ(glow1->zLayer, 6);
  EXPECT_EQ(glow2->zLayer, 8);
  EXPECT_EQ(list.front(), attack);
  EXPECT_EQ(list.back(), danger);
}

TEST_F(ParticleTest, WithoutTheLayerSettingsEveryLayerStaysForty) {
  // Valid settings without the layer section: the default holds both when the emitter is added and
  // after the effect is entered.
  WriteSettings(R"({"Volume": 50})");
  auto boxer = MakeObject("Boxer");
  auto glow = AddEmitter(boxer, "GritGuard");
  EXPECT_EQ(glow->zLayer, 40);
  glow->SetEffect("GritGuard");
  EXPECT_EQ(glow->zLayer, 40);
}

}  // namespace

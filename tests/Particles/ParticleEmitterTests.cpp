// Particle emitters: bursts and their addressing, spawning, scatter, flips,
// slot reuse, frame stepping, drawing and the emitter list.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "ParticleTestSupport.h"
#include "Platform/Random.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Transforms/Transform2D.h"

using Particles::EmitMode;
using Particles::ParticleEmitter;

namespace {

// Particles spawned on each of `ticks` ticks.
std::vector<int> SpawnsPerTick(ParticleEmitter& emitter, int ticks) {
  // Counts the growth of the particle vector, not the spawns themselves. A spawn that reuses a
  // dead slot would not show, so the ticks must be few enough that no particle dies meanwhile.
  std::vector<int> spawned;
  for (int t = 0; t < ticks; ++t) {
    const std::size_t before = emitter.particles.size();
    emitter.Update();
    spawned.push_back(static_cast<int>(emitter.particles.size() - before));
  }
  return spawned;
}

TEST_F(ParticleTest, CountBurstSpawnsItsAmountAtTheEmitRate) {
  struct Case {
    float amount;
    int rate;
    // Expected new particles on each of four ticks; the trailing zeros show that the burst has
    // ended.
    std::vector<int> spawns;
  };
  // Each tick spawns the emit rate or what is left of the amount, whichever is smaller: 4 at rate
  // 3 gives 3, then 1. A rate of 0 spawns nothing.
  const Case cases[] = {
      {1.0f, 1, {1, 0, 0, 0}}, {3.0f, 1, {1, 1, 1, 0}}, {1.0f, 3, {1, 0, 0, 0}},
      {3.0f, 3, {3, 0, 0, 0}}, {4.0f, 3, {3, 1, 0, 0}}, {1.0f, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    NewScene();
    auto fighter = MakeObject("Boxer", {10.0f, 20.0f});
    auto emitter = AddEmitter(fighter, "HitMarker");
    emitter->GetEmitRate() = c.rate;
    SendCountBurst(c.amount, fighter, "HitMarker");
    EXPECT_EQ(emitter->emitMode, EmitMode::CountBurst);
    EXPECT_EQ(SpawnsPerTick(*emitter, 4), c.spawns) << c.amount << " at rate " << c.rate;
  }
}

TEST_F(ParticleTest, CountBurstReachesEmittersByNameAndTarget) {
  auto boxer = MakeObject("Boxer");
  auto kickboxer = MakeObject("Kickboxer");
  auto boxerMarker = AddEmitter(boxer, "HitMarker");
  auto boxerSmoke = AddEmitter(boxer, "AfterSmoke");
  auto kickMarker = AddEmitter(kickboxer, "HitMarker");
  // A rate below the amount of 3 makes the two kinds of burst differ: one counted down for its own
  // target would give 2, then 1, while the untargeted one at the end stops after a single tick of
  // 2.
  for (auto* e : {boxerMarker.get(), boxerSmoke.get(), kickMarker.get()}) e->GetEmitRate() = 2;

  // Named and addressed: only that emitter.
  SendCountBurst(3.0f, boxer, "HitMarker");
  EXPECT_TRUE(boxerMarker->emitting);
  EXPECT_FALSE(boxerSmoke->emitting);
  EXPECT_FALSE(kickMarker->emitting);
  // No tick runs here to end the burst, so the flag is cleared by hand; left set, it would hide
  // whether the next burst reached this emitter.
  boxerMarker->emitting = false;

  // No name: every emitter of the target.
  SendCountBurst(3.0f, boxer, "");
  EXPECT_TRUE(boxerMarker->emitting && boxerSmoke->emitting);
  EXPECT_FALSE(kickMarker->emitting);
  boxerMarker->emitting = boxerSmoke->emitting = false;

  // No target: every emitter of that effect, each spawning one tick's worth,
  // since the recorded target is not its owner.
  SendCountBurst(3.0f, nullptr, "HitMarker");
  EXPECT_EQ(SpawnsPerTick(*boxerMarker, 3), (std::vector<int>{2, 0, 0}));
  EXPECT_EQ(SpawnsPerTick(*kickMarker, 3), (std::vector<int>{2, 0, 0}));
  EXPECT_FALSE(boxerSmoke->emitting);
}

TEST_F(ParticleTest, TimedBurstCountsDownOnlyForItsOwnTarget) {
  auto boxer = MakeObject("Boxer");
  auto other = MakeObject("Kickboxer");
  auto emitter = AddEmitter(boxer, "AfterSmoke");

  // The effect name fits but the target is another entity, so the emitter must not start.
  SendTimedBurst(0.0f, other, "AfterSmoke");
  EXPECT_FALSE(emitter->emitting);
  EXPECT_FLOAT_EQ(emitter->burstAmount, 0.0f);  // recorded all the same

  // A duration of 0 still emits for one tick, because the spawn comes before the burst is ended;
  // then the mode returns to Continuous with nothing more spawned.
  SendTimedBurst(0.0f, boxer, "AfterSmoke");
  EXPECT_EQ(emitter->emitMode, EmitMode::TimedBurst);
  EXPECT_EQ(SpawnsPerTick(*emitter, 3), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(emitter->emitMode, EmitMode::Continuous);

  // A later burst addressed elsewhere overwrites the target: the countdown
  // no longer runs and the emitter keeps emitting.
  SendTimedBurst(0.0f, boxer, "AfterSmoke");
  SendCountBurst(1.0f, other, "AfterSmoke");
  EXPECT_EQ(SpawnsPerTick(*emitter, 3), (std::vector<int>{1, 1, 1}));
}

// A NaN compares false with every number and an infinite time never runs down, so a burst with
// either amount would have no end. Both are refused before the emitter starts, as is an event of
// the right name that carries no burst.
TEST_F(ParticleTest, BurstsThatCouldNeverEndOrAreNoBurstsAreIgnoredWithAMessage) {
  auto boxer = MakeObject("Boxer");
  auto emitter = AddEmitter(boxer, "HitMarker");
  testing::internal::CaptureStderr();
  // The payload is a bare string instead of a burst, which is reported under the event's name.
  Event::EventWithPayload(EventNames::ParticleCountBurst, 0, std::string("HitMarker")).Send();
  SendCountBurst(std::nanf(""), boxer, "HitMarker");
  SendTimedBurst(INFINITY, boxer, "HitMarker");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(emitter->emitting);
  EXPECT_NE(err.find("ParticleCountBurst"), std::string::npos);
  EXPECT_NE(err.find("\"ParticleTimedBurst\" for effect \"HitMarker\": the amount is not a finite number"),
            std::string::npos);
}

TEST_F(ParticleTest, CountBurstTakesTheOwnersPositionExceptForTheGritGuard) {
  auto boxer = MakeObject("Boxer", {5.0f, 6.0f});
  auto marker = AddEmitter(boxer, "HitMarker");
  auto glow = AddEmitter(boxer, "GritGuard");
  EXPECT_EQ(marker->anchor, glm::vec2(5.0f, 6.0f));  // taken when added
  // The owner moves after both emitters took their anchors, so an anchor at the new place can only
  // come from the burst.
  boxer->GetComponent<ECS::Transforms::Transform2D>()->position = {50.0f, 60.0f};
  // The empty name reaches both emitters with one event, so the differing anchors come from the
  // effect alone. The grit guard's anchor is placed by its behavior step instead.
  SendCountBurst(1.0f, boxer, "");
  EXPECT_EQ(marker->anchor, glm::vec2(50.0f, 60.0f));
  EXPECT_EQ(glow->anchor, glm::vec2(5.0f, 6.0f));
}

// The scatter stays strictly below the whole part of the spread, and the sign of the spread does
// not matter: 5 and -5.7 both give the whole numbers from -4 to 4, while 0.5 and -0.9 truncate to
// 0 and give no scatter.
TEST_F(ParticleTest, ScatterUsesTheWholePartOfTheSpreadAndNothingBelowOne) {
  auto boxer = MakeObject("Boxer");
  auto emitter = AddEmitter(boxer, "HitMarker");
  emitter->directionMode = 3;
  struct Case {
    glm::vec2 spread;
    float limit;
  };
  for (const Case c : {Case{{5.0f, 5.0f}, 4.0f}, Case{{-5.7f, 5.2f}, 4.0f}, Case{{0.5f, -0.9f}, 0.0f}}) {
    emitter->spread = c.spread;
    std::set<float> seen;
    // With 800 samples over at most nine values, missing one of them by chance is practically
    // ruled out, which lets the count below be exact.
    for (int i = 0; i < 400; ++i) {
      // With the vector emptied, front() is the particle just spawned rather than an older one.
      emitter->particles.clear();
      emitter->SpawnParticle();
      const glm::vec2 p = emitter->particles.front()->position;
      for (float v : {p.x, p.y}) {
        EXPECT_LE(std::fabs(v), c.limit);
        EXPECT_EQ(v, std::trunc(v));
        seen.insert(v);
      }
    }
    // All values from -limit to limit must turn up: 2 * 4 + 1 = 9 for a spread of 5, and just 0
    // for a spread below one.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(2 * c.limit + 1)) << c.spread.x;
  }
}

TEST_F(ParticleTest, DirectionModesGiveTheirVelocities) {
  auto boxer = MakeObject("Boxer");
  auto emitter = AddEmitter(boxer, "HitMarker");
  emitter->spread = {0.0f, 0.0f};
  struct Case {
    int mode;
    float minX, maxX, minY, maxY;
  };
  // Mode 0 drifts up to half a unit either way on both axes; modes 1 and 2 shift that range by one
  // to the right or left. Mode 3 stands still, and so does a mode with no meaning of its own, here
  // 9.
  const Case cases[] = {{0, -0.5f, 0.5f, -0.5f, 0.5f},
                        {1, 0.5f, 1.5f, -0.5f, 0.5f},
                        {2, -1.5f, -0.5f, -0.5f, 0.5f},
                        {3, 0.0f, 0.0f, 0.0f, 0.0f},
                        {9, 0.0f, 0.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    emitter->directionMode = c.mode;
    // The velocities are random, so each mode is drawn repeatedly and held to its bounds; for
    // modes 3 and 9 the bounds allow nothing but zero.
    for (int i = 0; i < 50; ++i) {
      emitter->particles.clear();
      emitter->SpawnParticle();
      const glm::vec2 v = emitter->particles.front()->velocity;
      EXPECT_TRUE(v.x >= c.minX && v.x <= c.maxX && v.y >= c.minY && v.y <= c.maxY) << c.mode;
    }
  }
}

TEST_F(ParticleTest, FlipsNegateTheScaleAndTwoFlipsCancel) {
  auto boxer = MakeObject("Boxer");
  auto emitter = AddEmitter(boxer, "HitMarker");
  emitter->SetParticleScale({3.0f, 4.0f});
  struct Case {
    bool facing, extra;
    float x;
  };
  // The two flags act as an exclusive or on the sign of x: one alone gives -3, both together give
  // 3 again. The y scale of 4 is never mirrored.
  for (const Case c :
       {Case{false, false, 3.0f}, Case{true, false, -3.0f}, Case{false, true, -3.0f}, Case{true, true, 3.0f}}) {
    // Both flags are set before the spawn, because the check reads the scale a new particle starts
    // with.
    emitter->facingFlip = c.facing;
    emitter->SetFlip(c.extra);
    emitter->particles.clear();
    emitter->SpawnParticle();
    EXPECT_EQ(emitter->particles.front()->scale, glm::vec3(c.x, 4.0f, 1.0f));
  }
}

TEST_F(ParticleTest, ParticlesMoveOnlyWithVelocityAndAcceleration) {
  auto boxer = MakeObject("Boxer");
  auto emitter = AddEmitter(boxer, "HitMarker");
  emitter->spread = {0.0f, 0.0f};
  emitter->directionMode = 1;
  emitter->SpawnParticle();
  auto& p = *emitter->particles.front();
  // A 3-4-5 triangle gives a speed of exactly 5, so the growth along the motion is easy to check.
  p.velocity = {3.0f, 4.0f};
  emitter->Update();
  // Speed 5 grows by 0.5 / 60 along the motion.
  EXPECT_NEAR(glm::length(p.velocity), 5.0f + 0.5f / 60.0f, 1e-5f);
  // Velocity is accelerated first and then added whole, not scaled by the tick's length: from 0
  // the particle moves to about 3.005, the new x velocity.
  EXPECT_NEAR(p.position.x, p.velocity.x, 1e-6f);
  // Without acceleration the particle does not move at all, even though its velocity is still
  // about 5.
  emitter->acceleration = 0.0f;
  const glm::vec2 before = p.position;
  emitter->Update();
  EXPECT_EQ(p.position, before);
}

TEST_F(ParticleTest, NewParticlesTakeTheFirstDeadSlot) {
  auto boxer = MakeObject("Boxer");
  auto emitter = AddEmitter(boxer, "HitMarker");
  for (int i = 0; i < 3; ++i) emitter->SpawnParticle();
  // A life of exactly 0 already counts as dead for reuse, so slots 1 and 2 are both free and the
  // lower one is taken; slot 0 is still alive.
  emitter->particles[0]->life = 0.2f;
  emitter->particles[1]->life = 0.0f;
  emitter->particles[2]->life = -0.1f;
  // Kept to prove that the living particle is the same object afterwards, not a replacement in its
  // slot.
  Particles::Particle* alive = emitter->particles[0].get();
  emitter->SpawnParticle();
  ASSERT_EQ(emitter->particles.size(), 3u);
  EXPECT_EQ(emitter->particles[0].get(), alive);
  EXPECT_FLOAT_EQ(emitter->particles[1]->life, emitter->lifetime);
  EXPECT_FLOAT_EQ(emitter->particles[2]->life, -0.1f);

  // A particle at exactly 0 still ages once more; one below 0 no longer does.
  emitter->particles[1]->life = 0.0f;
  emitter->Update();
  EXPECT_LT(emitter->particles[1]->life, 0.0f);
  EXPECT_FLOAT_EQ(emitter->particles[2]->life, -0.1f);
}

TEST_F(ParticleTest, FramesFollowTheParticlesAgeInEqualSpans) {
  auto boxer = MakeObject("Boxer");
  auto emitter = AddEmitter(boxer, "HitMarker");
  // Only the number of frames matters for stepping, so blank ones will do.
  emitter->currentClip.frames.resize(4);
  emitter->lifetime = 0.5f;
  struct Case {
    float life;
    int frame;
  };
  // Four frames over 0.5 give spans of 0.125. At life 0.3 the age is 0.2, and 0.2 / 0.125 = 1.6
  // selects frame 1; at life 0.2 it is 2.4, so frame 2. At life 0 the result would be 4 and below
  // 0 higher still, so both are held at the last frame, 3.
  const Case cases[] = {{0.5f, 0}, {0.49f, 0}, {0.3f, 1}, {0.2f, 2}, {0.1f, 3}, {0.0f, 3}, {-0.2f, 3}};
  for (const Case& c : cases) {
    emitter->particles.clear();
    emitter->SpawnParticle();
    emitter->particles.front()->life = c.life;
    emitter->StepFrames();
    EXPECT_EQ(emitter->particles.front()->frame, c.frame) << c.life;
  }
  // Nothing to divide: no lifetime shows the last frame, no frames changes nothing.
  emitter->lifetime = 0.0f;
  emitter->StepFrames();
  EXPECT_EQ(emitter->particles.front()->frame, 3);
  emitter->currentClip.frames.clear();
  // Set to something other than the 3 left from before, so that an untouched frame can be told
  // from one written again.
  emitter->particles.front()->frame = 2;
  emitter->StepFrames();
  EXPECT_EQ(emitter->particles.front()->frame, 2);
}

// Of four particles only the first meets every condition: alive, with an existing frame index, and
// with a loaded sprite. The other three each break one of them and must be skipped without ending
// the loop.
TEST_F(ParticleTest, DrawMakesOneDrawPerLiveParticleWithAFrameTexture) {
  const auto shader = Assets::Shaders::GetOrLoadShader("vshad_ModelRendering", "fshad_TextureApplicator");
  auto boxer = MakeObject("Boxer", {100.0f, 50.0f});
  auto emitter = AddEmitter(boxer, "HitMarker");
  emitter->SetZLayer(7);
  emitter->SetOffset({1.0f, 2.0f});
  emitter->spread = {0.0f, 0.0f};
  // The frame indices used below depend on this size: 2 is the last valid one and 9 lies outside.
  ASSERT_EQ(emitter->currentClip.frames.size(), 3u);
  for (int i = 0; i < 4; ++i) emitter->SpawnParticle();
  emitter->particles[0]->position = {10.0f, 20.0f};
  emitter->particles[1]->life = 0.0f;  // dead
  emitter->particles[2]->frame = 9;    // no such frame
  emitter->particles[3]->frame = 2;
  emitter->currentClip.frames[2].sprite = nullptr;  // did not load

  gl.ClearCalls();
  Particles::DrawParticleEmitters(*shader);
  ASSERT_EQ(gl.Count("DrawElements"), 1u);
  const auto models = gl.FindUniform("model");
  ASSERT_EQ(models.size(), 1u);
  // The matrix is stored by columns, so elements 12 to 14 are the translation. It adds up offset,
  // anchor and the particle's own position: 1 + 100 + 10 = 111 in x and 2 + 50 + 20 = 72 in y.
  // Depth lies between the emitter's layer and the next one.
  const auto& m = models.front()->floats;
  EXPECT_FLOAT_EQ(m[12], 1.0f + 100.0f + 10.0f);
  EXPECT_FLOAT_EQ(m[13], 2.0f + 50.0f + 20.0f);
  EXPECT_GE(m[14], 7.0f);
  EXPECT_LE(m[14], 8.0f);
  const auto binds = gl.Find("BindTexture");
  ASSERT_EQ(binds.size(), 1u);
  // The second argument of glBindTexture is the texture, the first being the target.
  EXPECT_EQ(static_cast<GLuint>(binds.front()->ints[1]), emitter->currentClip.frames[0].sprite->id);

  // An inactive emitter is not drawn.
  boxer->SetActive(false);
  gl.ClearCalls();
  Particles::DrawParticleEmitters(*shader);
  EXPECT_EQ(gl.Count("DrawElements"), 0u);
}

TEST_F(ParticleTest, TheEmitterListRunsFromTheHighestLayer) {
  auto boxer = MakeObject("Boxer");
  auto low = AddEmitter(boxer, "HitMarker");
  auto high = AddEmitter(boxer, "CounterHit");
  low->SetZLayer(3);
  high->SetZLayer(30);
  // A reference to the live list, so the later layer change shows up without fetching it again.
  const auto& list = Particles::GetEmitterList().components;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], high);
  // Changing a layer sorts the list at once: 31 passes 30, and the two emitters swap places.
  low->SetZLayer(31);
  EXPECT_EQ(list[0], low);
}

TEST_F(ParticleTest, AFighterRightOfItsOpponentFlipsTheEffect) {
  auto right = MakeObject("Boxer", {300.0f, 0.0f});
  auto left = MakeObject("Kickboxer", {-300.0f, 0.0f});
  auto onRight = AddEmitter(right, "HitMarker");
  auto onLeft = AddEmitter(left, "HitMarker");
  // Stands furthest right of all but gets no fighter, so position alone must not flip it.
  auto prop = AddEmitter(MakeObject("Prop", {900.0f, 0.0f}), "HitMarker");
  MakeFighter(right, 0, glm::vec2{-300.0f, 0.0f});
  MakeFighter(left, 1, glm::vec2{300.0f, 0.0f});
  for (auto* e : {onRight.get(), onLeft.get(), prop.get()}) {
    // The offset has to be set first, because entering the effect is what mirrors it: 40 becomes
    // -40 for the fighter on the right, and y stays 5.
    e->SetOffset({40.0f, 5.0f});
    e->SetEffect("HitMarker");
  }
  EXPECT_TRUE(onRight->facingFlip);
  EXPECT_EQ(onRight->offset, glm::vec2(-40.0f, 5.0f));
  EXPECT_FALSE(onLeft->facingFlip);
  EXPECT_EQ(onLeft->offset, glm::vec2(40.0f, 5.0f));
  EXPECT_FALSE(prop->facingFlip);  // no fighter
}

TEST_F(ParticleTest, EffectEmittersAreFoundByTheirPositionOnTheEntity) {
  auto boxer = MakeObject("Boxer");
  auto first = AddEmitter(boxer, "Attack");
  auto second = AddEmitter(boxer, "Block");
  // Positions count the entity's emitters in the order they were added, from 0; one past the end
  // or a negative position gives null.
  EXPECT_EQ(Particles::EffectEmitterAt(*boxer, 0), first);
  EXPECT_EQ(Particles::EffectEmitterAt(*boxer, 1)->GetEffectName(), "Block");
  EXPECT_EQ(Particles::EffectEmitterAt(*boxer, 2), nullptr);
  EXPECT_EQ(Particles::EffectEmitterAt(*boxer, -1), nullptr);
}

TEST_F(ParticleTest, AnEmitterDoesNotOutliveItsSceneThroughItsBurstTarget) {
  std::weak_ptr<ECS::ZOLTEntity> gone;
  std::weak_ptr<ParticleEmitter> emitterGone;
  {
    auto boxer = MakeObject("Boxer");
    auto emitter = AddEmitter(boxer, "HitMarker");
    // Makes the emitter record its own owner as the target. If that record kept the entity alive,
    // entity and emitter would hold each other and neither would ever be freed.
    SendCountBurst(1.0f, boxer, "HitMarker");
    emitter->SetEffect("HitMarker");
    // Weak pointers watch both objects without owning them; the test's own shared pointers end
    // with this block, so whatever survives is held by the engine.
    gone = boxer;
    emitterGone = emitter;
  }
  ECS::EntityManager::Get().Clear();
  Event(EventNames::ClearAllComponents, 0).Send();
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(emitterGone.expired());
  // A burst before the scene's listeners are dropped finds no emitter.
  SendCountBurst(1.0f, nullptr, "HitMarker");
  // Nothing is checked after this call: it must simply run without reaching for the emitter that
  // is gone.
  ECS::Behaviors::UpdateBehaviorTrees();
}

}  // namespace

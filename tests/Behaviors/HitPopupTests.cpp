// Hit pop-ups: the timing of the slide, retriggers, the UI switch, the
// signs and the object-file entry.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Behaviors/FightBehaviorsArea.h"
#include "Behaviors/HitPopupBehavior.h"
#include "Support/ComponentTestSupport.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/UI/ScreenSpace.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {

using ECS::HitPopupBehaviorComponent::HitPopupBehavior;
using ECS::Render::RenderModels::RenderModel;
using Texture = Assets::Textures::Texture;

// A texture with a name and a size but no pixel data, enough for tests that tell signs apart by
// pointer or by name.
std::shared_ptr<Texture> MakeTexture(const std::string& name, int width) {
  auto texture = std::make_shared<Texture>();
  texture->name = name;
  texture->width = width;
  texture->height = 100;
  return texture;
}

// Holds the parts of the pop-up made last. Each call of MakePopup overwrites entity, model and
// link, so TicksUntilHidden watches the newest sign.
class HitPopupTest : public ComponentTest {
 protected:
  void TearDown() override {
    // The UI switch lives in a singleton that outlasts the test, so a test that turns it off would
    // otherwise stop the pop-ups of the tests after it.
    UIManager::Get().uiVisible = true;
    ComponentTest::TearDown();
  }

  // A pop-up as the fight scene has it, lingering 0.5 s and leaving in 0.25 s.
  std::shared_ptr<HitPopupBehavior> MakePopup(float in, float out = 0.25f, float linger = 0.5f) {
    entity = MakeEntity("HitSplashL");
    model = entity->AddComponent<RenderModel>();
    link = entity->AddComponent<UI::ScreenSpace>();
    auto popup = entity->AddComponent<HitPopupBehavior>();
    // The path is 400 wide and 40 high, so its middle is (-600, 120); the expected offsets further
    // down are worked out from these two points.
    popup->from = {-800.0f, 100.0f};
    popup->to = {-400.0f, 140.0f};
    popup->inDuration = in;
    popup->outDuration = out;
    popup->lingerDuration = linger;
    // The order matters: the counter sign gets index 0 and the punish sign index 1, which is what
    // SetTexture and TriggerHitPopup are given.
    popup->AddTexture(counter);
    popup->AddTexture(punish);
    // Runs last, once the lengths, the signs and the sibling components are in place; after it the
    // tree must stand in Idle with the model hidden.
    popup->Init();
    return popup;
  }

  std::string State(const HitPopupBehavior& popup) const { return popup.behavior->GetCurrentStateName(); }
  // Steps the behaviour trees directly, without the main loop. The tick counts in these tests take
  // one call as 1/60 s.
  static void Tick() { ECS::Behaviors::UpdateBehaviorTrees(); }

  // Ticks until the sign is hidden again (at most `limit` ticks).
  int TicksUntilHidden(int limit = 1000) {
    // Counting from 1 makes the result include the tick that hides the sign. A sign that outlasts
    // the limit gives -1, which no expected count matches.
    for (int tick = 1; tick <= limit; ++tick) {
      Tick();
      if (!model->active) return tick;
    }
    return -1;
  }

  std::shared_ptr<Texture> counter = MakeTexture("HitPopup/Counter", 400);
  std::shared_ptr<Texture> punish = MakeTexture("HitPopup/Punish", 300);
  std::shared_ptr<ECS::ZOLTEntity> entity;
  std::shared_ptr<RenderModel> model;
  std::shared_ptr<UI::ScreenSpace> link;
};

TEST_F(HitPopupTest, StartsHiddenAndIdle) {
  const auto popup = MakePopup(0.5f);
  EXPECT_EQ(State(*popup), "Idle");
  EXPECT_FALSE(model->active);
  // Only the model is switched off; the entity itself stays active while the sign is hidden.
  EXPECT_TRUE(entity->IsActive());
}

// Each phase ends on the first tick its time exceeds its length, after the
// single-precision sum of 1/60 steps; a length of 0 or less ends it at once
// and puts the sign at the phase's end, never at a division by zero.
TEST_F(HitPopupTest, TheSlideInEndsOnTheTickItsTimeIsExceeded) {
  // lastTickOfIn is the tick that ends the slide. For 0.5 s the rounded sum of 30 steps is already
  // above the length, while for 0.25 s 15 steps are not, so a 16th is needed.
  const struct {
    float in;
    int lastTickOfIn;
  } cases[] = {{0.5f, 30}, {0.25f, 16}, {0.0f, 1}, {-1.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // The cases share one test and each builds an entity called "HitSplashL", so the scene is
    // reset before the next one is made.
    ResetScene();
    const auto popup = MakePopup(c.in);
    popup->Trigger();
    // Checked before the first tick: Trigger itself shows the sign and puts it at its starting
    // point.
    EXPECT_TRUE(model->active);
    EXPECT_EQ(link->offset, popup->from);
    // Stops one tick short of the end. With lastTickOfIn at 1 the loop does not run, so even a
    // zero or negative length is seen in In right after Trigger.
    for (int tick = 1; tick < c.lastTickOfIn; ++tick) Tick();
    EXPECT_EQ(State(*popup), "In");
    Tick();
    EXPECT_EQ(State(*popup), "Linger");
    // Compared exactly: on the tick that ends the slide the offset has to be `to` itself, not a
    // rounded value near it or one beyond it.
    EXPECT_EQ(link->offset, popup->to);
  }
}

TEST_F(HitPopupTest, AQuarterOfTheWayInTheSignHasCoveredHalfTheDistance) {
  // 0.4 s: a quarter is exactly six ticks.
  const auto popup = MakePopup(0.4f);
  popup->Trigger();
  for (int tick = 0; tick < 6; ++tick) Tick();
  // Half of the way is -800 + 200 = -600 and 100 + 20 = 120. An even motion would only have
  // reached (-700, 110), so this pins down the fast start of the slide.
  EXPECT_NEAR(link->offset.x, -600.0f, 0.05f);
  EXPECT_NEAR(link->offset.y, 120.0f, 0.01f);
}

TEST_F(HitPopupTest, TheSignLeavesEvenlyAndIsHiddenAtTheEnd) {
  const auto popup = MakePopup(0.25f, 0.25f, 0.1f);
  popup->Trigger();
  while (State(*popup) != "Out") Tick();
  // The tick that enters Out does not move the sign yet; the way back starts with the next tick.
  EXPECT_EQ(link->offset, popup->to);
  // An even motion back to `from`; 15 steps of 1/60 s do not exceed 0.25 s
  // in single precision, so the sign leaves on the 16th tick.
  for (int tick = 0; tick < 3; ++tick) Tick();
  // Three ticks are 0.05 s, a fifth of 0.25 s, so the sign is 80 of the 400 back: -400 - 80 =
  // -480. After six ticks it is 160 back, at -560.
  EXPECT_NEAR(link->offset.x, -480.0f, 0.05f);
  for (int tick = 0; tick < 3; ++tick) Tick();
  EXPECT_NEAR(link->offset.x, -560.0f, 0.05f);
  // Six ticks of Out are already spent, so ten more make the 16th.
  EXPECT_EQ(TicksUntilHidden(), 10);
  EXPECT_EQ(State(*popup), "Idle");

  // A sign chosen afterwards does not bring it back.
  popup->SetTexture(1);
  EXPECT_FALSE(model->active);
  // The texture changes even on a hidden sign: choosing a sign and showing it are separate steps.
  EXPECT_EQ(model->texture, punish);
}

TEST_F(HitPopupTest, AZeroLengthLeaveHidesTheSignOnItsFirstTick) {
  const auto popup = MakePopup(0.25f, 0.0f, 0.1f);
  popup->Trigger();
  while (State(*popup) != "Out") Tick();
  Tick();
  EXPECT_FALSE(model->active);
  // The offset is checked as well, because a division by the zero length could leave a NaN there
  // that a hidden sign would not reveal.
  EXPECT_FALSE(std::isnan(link->offset.x) || std::isnan(link->offset.y));
}

// A second hit while sliding in changes nothing; one while the sign stays or
// leaves starts it again from `from`, with its whole stay.
TEST_F(HitPopupTest, ASecondHitRestartsTheSignUnlessItIsStillSlidingIn) {
  // The length of an undisturbed run, from Trigger to hidden, is measured rather than written
  // down, so the cases below do not depend on how the phases round.
  const int cycle = [&] {
    MakePopup(0.25f)->Trigger();
    return TicksUntilHidden();
  }();
  // A -1 from TicksUntilHidden would make the tick count of the "Out" case negative and the
  // comparisons meaningless.
  ASSERT_GT(cycle, 0);

  // 20 ticks are past the 16 of the slide in but still within the stay of 0.5 s; cycle - 3 is
  // three ticks before the sign would be hidden.
  const struct {
    const char* phase;
    int ticksBefore;
    bool restarts;
  } cases[] = {{"In", 5, false}, {"Linger", 20, true}, {"Out", cycle - 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    ResetScene();
    const auto popup = MakePopup(0.25f);
    popup->Trigger();
    for (int tick = 0; tick < c.ticksBefore; ++tick) Tick();
    // Makes sure the tick count really lands in the phase the case is about, before the second hit
    // is judged.
    ASSERT_EQ(State(*popup), c.phase);
    const glm::vec2 before = link->offset;
    popup->Trigger();
    EXPECT_TRUE(model->active);
    EXPECT_EQ(State(*popup), "In");
    EXPECT_EQ(link->offset, c.restarts ? popup->from : before);
    // After a restart a whole cycle must still follow the second hit. Without one the total stays
    // at one cycle, so a hit after 5 ticks leaves cycle - 5 to run.
    EXPECT_EQ(c.ticksBefore + TicksUntilHidden(), c.restarts ? c.ticksBefore + cycle : cycle);
  }
}

TEST_F(HitPopupTest, NothingStartsWhileTheUIIsSwitchedOff) {
  const auto popup = MakePopup(0.5f);
  UIManager::Get().uiVisible = false;
  popup->Trigger();
  // The tick shows that the trigger is dropped, not kept waiting for the next update.
  Tick();
  EXPECT_EQ(State(*popup), "Idle");
  EXPECT_FALSE(model->active);
}

TEST_F(HitPopupTest, WhilePausedTheSignStaysWhereItIs) {
  const auto popup = MakePopup(0.5f);
  popup->Trigger();
  // Ten of the 30 ticks put the sign in mid-slide, where any time that passed would show as a
  // changed offset.
  for (int tick = 0; tick < 10; ++tick) Tick();
  const glm::vec2 held = link->offset;
  SetPaused(true);
  for (int tick = 0; tick < 100; ++tick) Tick();
  EXPECT_EQ(link->offset, held);
  EXPECT_TRUE(model->active);
  EXPECT_EQ(State(*popup), "In");
}

TEST_F(HitPopupTest, TheSignIsChosenOnlyByAnIndexInTheList) {
  // "Start" is the texture the model has beforehand, so seeing it afterwards means the index was
  // refused. The last case uses an index that is valid only for the longer list.
  const struct {
    int index;
    bool punishList;  // the list has both signs; else only the counter sign
    const char* shown;
  } cases[] = {{0, true, "HitPopup/Counter"},
               {1, true, "HitPopup/Punish"},
               {-1, true, "Start"},
               {2, true, "Start"},
               {1, false, "Start"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ResetScene();
    const auto popup = MakePopup(0.5f);
    if (!c.punishList) popup->textures.pop_back();
    model->SetTexture(MakeTexture("Start", 200));
    popup->SetTexture(c.index);
    EXPECT_EQ(model->texture->name, c.shown);
    EXPECT_EQ(State(*popup), "Idle");
  }
}

// What the hit resolution calls on a counter hit or a punish.
TEST_F(HitPopupTest, TheFightShowsItsSignOnThePopupNamed) {
  using ECS::HitPopupBehaviorComponent::TriggerHitPopupOn;
  const auto popup = MakePopup(0.5f);
  TriggerHitPopupOn("HitSplashR", 1);
  EXPECT_EQ(State(*popup), "Idle");
  TriggerHitPopupOn("HitSplashL", 1);
  EXPECT_EQ(State(*popup), "In");
  EXPECT_EQ(model->texture, punish);
  // An entity of that name without a pop-up is passed over.
  MakeEntity("HitSplashR");
  TriggerHitPopupOn("HitSplashR", 0);
}

using HitPopupEntryTest = HitPopupTest;

TEST_F(HitPopupEntryTest, ReadsTheFieldsAndTheSignsInOrder) {
  RecordingGL gl;
  const auto entry = nlohmann::ordered_json::parse(R"({
    "LingerDuration": 0.8, "OutDuration": 0.25, "InDuration": 0.2,
    "FromX": -820, "FromY": 140, "ToX": -470, "ToY": 150,
    "Textures": ["HitPopup/Counter", "HitPopup/Punish"]})");
  // Built by hand instead of with MakePopup, because the reader has to add the pop-up itself and
  // expects the model and the screen-space link to be there already.
  entity = MakeEntity("HitSplashL");
  model = entity->AddComponent<RenderModel>();
  link = entity->AddComponent<UI::ScreenSpace>();
  ECS::HitPopupBehaviorComponent::ReadHitPopup(entity, entry, "HitSplashL.json");
  const auto popup = entity->GetComponent<HitPopupBehavior>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->from, glm::vec2(-820.0f, 140.0f));
  EXPECT_EQ(popup->to, glm::vec2(-470.0f, 150.0f));
  EXPECT_FLOAT_EQ(popup->inDuration, 0.2f);
  EXPECT_FLOAT_EQ(popup->outDuration, 0.25f);
  EXPECT_FLOAT_EQ(popup->lingerDuration, 0.8f);
  ASSERT_EQ(popup->textures.size(), 2u);
  ASSERT_TRUE(popup->textures[0] && popup->textures[1]);
  EXPECT_EQ(popup->textures[0]->name, "HitPopup/Counter");
  EXPECT_EQ(popup->textures[1]->name, "HitPopup/Punish");
  // No Init is called here, so the reader has to leave the pop-up ready for use, idle and hidden.
  EXPECT_EQ(State(*popup), "Idle");
  EXPECT_FALSE(model->active);
}

TEST_F(HitPopupEntryTest, ABrokenEntryIsSkippedWithAMessageNamingTheFile) {
  const auto good = nlohmann::ordered_json::parse(R"({
    "LingerDuration": 0.8, "OutDuration": 0.25, "InDuration": 0.2,
    "FromX": 0, "FromY": 0, "ToX": 1, "ToY": 1, "Textures": []})");
  // Each case breaks one thing in an otherwise complete entry. In the second, a valid name stands
  // before the number 3, so one bad element must reject the whole entry.
  const struct {
    const char* what;
    const char* removed;
    const char* textures;
    bool screenSpace;
    const char* message;
  } cases[] = {
      {"no in length", "InDuration", "[]", true, "\"InDuration\""},
      {"a sign that is no name", "", "[\"HitPopup/Counter\", 3]", true, "\"Textures\""},
      {"no sign list", "Textures", "[]", true, "\"Textures\""},
      {"no screen-space link", "", "[]", false, "\"Screen Space\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScene();
    auto entry = good;
    // Set before the erase below, so that the case without a sign list can take the key out again.
    entry["Textures"] = nlohmann::ordered_json::parse(c.textures);
    if (*c.removed) entry.erase(c.removed);
    entity = MakeEntity("Sign");
    entity->AddComponent<RenderModel>();
    if (c.screenSpace) entity->AddComponent<UI::ScreenSpace>();
    testing::internal::CaptureStderr();
    ECS::HitPopupBehaviorComponent::ReadHitPopup(entity, entry, "Sign.json");
    const std::string err = testing::internal::GetCapturedStderr();
    // A rejected entry must not leave a half-filled pop-up on the entity.
    EXPECT_FALSE(entity->GetComponent<HitPopupBehavior>());
    EXPECT_NE(err.find("Sign.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

// The fight scene's two pop-ups: both signs load, and each slides in from
// beyond its side of the screen towards the middle.
TEST_F(HitPopupEntryTest, TheShippedPopupsLoadWithBothSigns) {
  RecordingGL gl;
  ECS::InstallFightBehaviorsArea();
  for (const char* name : {"HitSplashL", "HitSplashR"}) {
    SCOPED_TRACE(name);
    entity = ECS::EntityManager::Get().CreateEntityUnnamed();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Objects::LoadObject(entity, name);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const auto popup = entity->GetComponent<HitPopupBehavior>();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->textures.size(), 2u);
    for (const auto& sign : popup->textures) EXPECT_TRUE(sign && sign->width > 0);
    EXPECT_GT(std::abs(popup->from.x), std::abs(popup->to.x));
    EXPECT_FALSE(entity->GetComponent<RenderModel>()->active);
  }
}

}  // namespace

// The fight scene's set-up and HUD: where each fighter stands and which
// meters follow it, faces and counters, the round number and its sounds, and
// HUD set-ups that come again (training's reset) or find fighters missing.
#include <gtest/gtest.h>

#include <string>

#include "FightSceneFixture.h"
#include "Flow/FightScene.h"
#include "Flow/GameFlow.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Timers/TimerBehavior.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/Widgets/Meter.h"
#include "ZOLTengine/UI/Widgets/ReactiveMeter.h"

namespace {

constexpr std::uint32_t MatchStartSound = 0xF6CE1EBFu;

// Null means that either the entity or its component is absent. Each call looks the meter up
// afresh, so comparing a later result with a pointer kept from before shows whether the same
// component is still in place.
template <typename MeterType>
std::shared_ptr<MeterType> MeterOf(const std::string& entityName) {
  const auto entity = ECS::EntityManager::Get().FindByName(entityName);
  return entity ? entity->GetComponent<MeterType>() : nullptr;
}

std::shared_ptr<ECS::TimerBehaviorComponent::TimerBehavior> RoundTimer() {
  const auto entity = ECS::EntityManager::Get().FindByName("RoundTimer");
  return entity ? entity->GetComponent<ECS::TimerBehaviorComponent::TimerBehavior>() : nullptr;
}

}  // namespace

// Screen position, emitter offset, faces and meters follow the chosen side, while entity names and
// playerIndex follow the player. Both sides are loaded in turn so that a mix-up of player and side
// fails in one of them.
TEST_F(FightSceneTest, EachFighterTakesItsSideOfTheScreenAndItsMeters) {
  struct Case {
    int firstSide;
    float firstX, secondX, firstOffset, secondOffset;
    int firstFighterSide;
    const char* leftFace;
    const char* rightFace;
  };
  // In the second row the first player, Kickboxer2, stands at x 300, so KBR2 becomes the right
  // face and BXR3 the left one.
  const Case cases[] = {
      {1, -300.0f, 300.0f, -10.0f, 10.0f, 1, "HealthUI/KBR2", "HealthUI/BXR3"},
      {2, 300.0f, -300.0f, 10.0f, -10.0f, 2, "HealthUI/BXR3", "HealthUI/KBR2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("first player on side " + std::to_string(c.firstSide));
    Choose("Kickboxer", "Boxer", c.firstSide);
    GameFlow::Get().palette[0] = "Kickboxer2";
    GameFlow::Get().palette[1] = "Boxer3";
    LoadFight();
    const auto first = FighterOf(0);
    const auto second = FighterOf(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetOwner()->GetName(), "KickboxerP1");
    EXPECT_EQ(second->GetOwner()->GetName(), "BoxerP2");
    EXPECT_EQ(first->GetTransform()->position, glm::vec2(c.firstX, -100.0f));
    EXPECT_EQ(second->GetTransform()->position, glm::vec2(c.secondX, -100.0f));
    EXPECT_EQ(first->GetOwner()->GetComponent<Particles::ParticleEmitter>()->offset, glm::vec2(c.firstOffset, 0.0f));
    EXPECT_EQ(second->GetOwner()->GetComponent<Particles::ParticleEmitter>()->offset, glm::vec2(c.secondOffset, 0.0f));
    EXPECT_EQ(first->side, c.firstFighterSide);
    EXPECT_EQ(second->side, 3 - c.firstFighterSide);
    EXPECT_EQ(first->playerIndex, 0);
    EXPECT_EQ(second->playerIndex, 1);
    EXPECT_TRUE(second->IsMirrored() != first->IsMirrored());
    EXPECT_EQ(TextureOf("LeftFace"), c.leftFace);
    EXPECT_EQ(TextureOf("RightFace"), c.rightFace);

    // The meters belong to a half of the screen, so the fighters are sorted by side first. With
    // the first player on side 2, `left` is the second player's fighter.
    const auto& left = c.firstSide == 1 ? first : second;
    const auto& right = c.firstSide == 1 ? second : first;
    struct Bound {
      const char* entity;
      const char* name;
      const ECS::Fight::Fighter* fighter;
      bool stamina;
    };
    const Bound bound[] = {
        {"Player1HealthMeter", "Health Meter 1", left.get(), false},
        {"Player2HealthMeter", "Health Meter 2", right.get(), false},
        {"Player1StaminaMeter", "Stamina Meter 1", left.get(), true},
        {"Player2StaminaMeter", "Stamina Meter 2", right.get(), true},
    };
    for (const Bound& b : bound) {
      const auto meter = MeterOf<UI::Meter>(b.entity);
      ASSERT_TRUE(meter) << b.entity;
      EXPECT_EQ(meter->name, b.name);
      // Addresses are compared, not values: the meter has to point at the live field of the right
      // fighter, and both fighters could hold equal health at this moment.
      EXPECT_EQ(meter->watched, b.stamina ? &b.fighter->data.stamina.current : &b.fighter->health) << b.entity;
    }
    for (int s = 1; s <= 2; ++s) {
      const auto ghost = MeterOf<UI::ReactiveMeter>("Player" + std::to_string(s) + "HealthGhostMeter");
      const auto& fighter = s == 1 ? left : right;
      ASSERT_TRUE(ghost);
      EXPECT_EQ(ghost->name, "Health Meter " + std::to_string(s) + " Background");
      EXPECT_EQ(ghost->watched, &fighter->health);
      EXPECT_EQ(ghost->holdWatched, &fighter->stunFrames);
      EXPECT_EQ(ghost->fighterEntity.lock(), fighter->GetOwner());
    }
    // The round count and choices live in the game flow beyond a load, so they are cleared before
    // the next side is tried.
    GameFlow::Get().ResetForTests();
  }
}

// The code joins a prefix for the character with the palette's number. A palette that is Default,
// empty or of the other character gives 1, so Boxer with Kickboxer2 yields BXR1. Pixel with
// Kickboxer3 yields KBR3, so that character shares the Kickboxer's portraits.
TEST(FightScenePortraits, CodeByCharacterAndColour) {
  struct Case {
    const char* character;
    const char* palette;
    const char* code;
  };
  const Case cases[] = {
      {"Boxer", "Boxer1", "BXR1"},
      {"Boxer", "Boxer2", "BXR2"},
      {"Boxer", "Boxer3", "BXR3"},
      {"Boxer", "Default", "BXR1"},
      {"Boxer", "", "BXR1"},
      {"Kickboxer", "Kickboxer2", "KBR2"},
      {"Kickboxer", "Kickboxer3", "KBR3"},
      {"Kickboxer", "Default", "KBR1"},
      {"Pixel", "Kickboxer3", "KBR3"},
      {"Boxer", "Kickboxer2", "BXR1"},
      {"Kickboxer", "Boxer2", "KBR1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortraitCode(c.character, c.palette), c.code) << c.character << " " << c.palette;
}

// The game flow is not reset between the two loads, so roundNumber climbs from 1 to 2. The log is
// cleared, because its counts are meant for one load each.
TEST_F(FightSceneTest, EveryRoundCountsAndOnlyTheFirstPlaysTheMatchStart) {
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    log.clear();
    LoadFight();
    EXPECT_EQ(GameFlow::Get().roundNumber, round);
    EXPECT_EQ(Count("snd:" + std::to_string(MatchStartSound)), round == 1 ? 1 : 0);
    // back() on an empty vector is undefined, hence the assertion. The event has to be the last
    // entry, so no sound of the set-up may follow the announcement.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Players Loaded");
    EXPECT_EQ(Count("Players Loaded"), 1);
    const auto timer = RoundTimer();
    ASSERT_TRUE(timer);
    EXPECT_FLOAT_EQ(timer->time, 60.9f);
    EXPECT_EQ(timer->eventName, "TimeOver");
    // The first fighter is drawn one layer off the second.
    EXPECT_EQ(FighterOf(0)->GetRenderModel()->zLayer, FighterOf(1)->GetRenderModel()->zLayer + 1);
    EXPECT_GE(FighterOf(1)->GetRenderModel()->zLayer, 3) << "in front of the particles' layers";
    EXPECT_EQ(FighterOf(0)->actionPhase, ECS::Fight::ActionPhaseCommitted);
  }
}

// A round ends once both fighters have reported, so flags left from the round before would upset
// the new one. The load has to clear them and put roundWinner back to -1, which stands for no
// winner.
TEST_F(FightSceneTest, TheRoundEndOfTheLastRoundIsForgotten) {
  GameFlow::Get().roundOver[0] = GameFlow::Get().roundOver[1] = true;
  GameFlow::Get().roundWinner = 1;
  LoadFight();
  EXPECT_FALSE(GameFlow::Get().roundOver[0]);
  EXPECT_FALSE(GameFlow::Get().roundOver[1]);
  EXPECT_EQ(GameFlow::Get().roundWinner, -1);
}

TEST_F(FightSceneTest, CountersShowEachPlayersMarksOnItsSide) {
  struct Case {
    int firstSide;
    int firstMarks, secondMarks;
    const char* left;
    const char* right;
  };
  // Marks are given by player and textures by side. In the second row the first player has one
  // mark on side 2, so the right counter shows 1 and the left one the second player's 2.
  const Case cases[] = {
      {1, 1, 2, "HealthUI/WinCounterLeft1Wins", "HealthUI/WinCounterRight2Wins"},
      {2, 1, 2, "HealthUI/WinCounterLeft2Wins", "HealthUI/WinCounterRight1Wins"},
      {1, 0, 0, "HealthUI/WinCounterLeft0Wins", "HealthUI/WinCounterRight0Wins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstMarks) + ":" + std::to_string(c.secondMarks) + " first on side " +
                 std::to_string(c.firstSide));
    Choose("Kickboxer", "Boxer", c.firstSide);
    for (int m = 0; m < 3; ++m) {
      GameFlow::Get().roundWins[0][m] = m < c.firstMarks;
      GameFlow::Get().roundWins[1][m] = m < c.secondMarks;
    }
    LoadFight();
    EXPECT_EQ(TextureOf("LeftRound"), c.left);
    EXPECT_EQ(TextureOf("RightRound"), c.right);
  }
}

TEST_F(FightSceneTest, AHudSetUpOnDamagedFightersRefillsTheSameMeters) {
  LoadFight();
  const auto health = MeterOf<UI::Meter>("Player1HealthMeter");
  const auto ghost = MeterOf<UI::ReactiveMeter>("Player1HealthGhostMeter");
  const auto stamina = MeterOf<UI::Meter>("Player1StaminaMeter");
  const auto fighter = FighterOf(0);
  // Health at a quarter and stamina at 1 differ from the maxima, so a set-up that took the present
  // values for the maximum would fail below.
  fighter->health = fighter->data.health * 0.25f;
  fighter->data.stamina.current = 1.0f;
  InputDevice::GetSideSwapFlag() = true;

  SetupFightHud();
  EXPECT_FALSE(InputDevice::GetSideSwapFlag());
  EXPECT_EQ(MeterOf<UI::Meter>("Player1HealthMeter"), health) << "no second meter";
  EXPECT_EQ(MeterOf<UI::ReactiveMeter>("Player1HealthGhostMeter"), ghost);
  EXPECT_EQ(MeterOf<UI::Meter>("Player1StaminaMeter"), stamina);
  // Two health and two stamina meters make 4, and one ghost for each side makes 2; a set-up that
  // added meters instead of reusing them would raise these counts.
  EXPECT_EQ(UI::GetMeterManager().components.size(), 4u);
  EXPECT_EQ(UI::GetReactiveMeterManager().components.size(), 2u);
  EXPECT_EQ(health->maximum, fighter->data.health);
  EXPECT_EQ(ghost->maximum, fighter->data.health);
  EXPECT_EQ(stamina->maximum, fighter->data.stamina.maximum);
  // The bars are full again after the reset, never above full.
  health->UpdateFill();
  EXPECT_FLOAT_EQ(health->model->mesh->fillPercent, 1.0f);
}

TEST_F(FightSceneTest, AHudSetUpWithoutFightersArmsTheTimerAndTouchesNothingElse) {
  // The empty set-up replaces the default one, so the scene loads without fighters and the round
  // count of 1 comes from the direct call to SetupFightHud.
  LoadFight([] {});
  ASSERT_FALSE(FighterOf(0));
  SetupFightHud();
  EXPECT_EQ(GameFlow::Get().roundNumber, 1);
  ASSERT_TRUE(RoundTimer());
  EXPECT_FLOAT_EQ(RoundTimer()->time, 60.9f);
  EXPECT_FALSE(MeterOf<UI::Meter>("Player1HealthMeter"));
}

TEST_F(FightSceneTest, ASetUpWithoutChoicesBuildsNoFighterAndStillAnnouncesItself) {
  // With an empty character name the entity names shrink to P1 and P2, which is what the test
  // looks for.
  Choose("", "");
  LoadFight();
  EXPECT_FALSE(Entity("P1"));
  EXPECT_FALSE(Entity("P2"));
  EXPECT_EQ(GameFlow::Get().roundNumber, 1);
  EXPECT_EQ(Count("Players Loaded"), 1);
}

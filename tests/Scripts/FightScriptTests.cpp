// The fight script: the countdown's pictures and the start of the round on a
// clock of the test's own, a round whose first tick comes late, the
// match-point banner, and the move lists of the pause menu.
#include <gtest/gtest.h>

#include <string>

#include "FightSceneFixture.h"
#include "Flow/GameFlow.h"
#include "Scripts/FightScript.h"
#include "Scripts/ScriptClock.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Timers/TimerBehavior.h"

namespace {

class FightScriptTest : public FightSceneTest {
 protected:
  void SetUp() override {
    FightSceneTest::SetUp();
    Scripts::SetScriptClock([this] { return now; });
    InstallFightScriptArea();
  }
  void TearDown() override {
    Scripts::SetScriptClock(nullptr);
    FightSceneTest::TearDown();
  }
  // A fight set-up at the time `start`.
  void Start() {
    now = start;
    LoadFight(Scripts::SetupFightScript);
  }
  // The countdown's tick at `seconds` after the set-up.
  void TickAt(double seconds) {
    now = start + seconds;
    Scripts::RunRoundCountdown();
  }
  static void Send(const char* name) { Event(name, 0).Send(); }
  static bool Active(const std::string& name) {
    const auto entity = Entity(name);
    return entity && entity->IsActive();
  }
  static std::string TimerState() {
    const auto timer = Entity("RoundTimer")->GetComponent<ECS::TimerBehaviorComponent::TimerBehavior>();
    return timer && timer->behavior ? timer->behavior->GetCurrentStateName() : "";
  }

  double start = 1000.0;
  double now = start;
};

}  // namespace

TEST_F(FightScriptTest, TheCountdownShowsThreeTwoOneFightAndThenStartsTheRoundOnce) {
  Start();
  EXPECT_TRUE(GameFlow::Get().countdownActive);
  EXPECT_TRUE(IsInputLocked());
  EXPECT_EQ(Count("snd:" + std::to_string(Scripts::FightSetupSound)), 1);

  struct Step {
    double t;
    const char* picture;  // on "RoundCountdown"; "" once it is hidden
    bool started;
  };
  const Step timeline[] = {
      {0.0, "Countdown/3", false},
      {1.0, "Countdown/3", false},
      {1.01, "Countdown/2", false},
      {2.0, "Countdown/2", false},
      {2.5, "Countdown/1", false},
      {3.0, "Countdown/1", false},
      {3.2, "Countdown/Fight", false},
      {3.5, "Countdown/Fight", false},
      {3.51, "", true},
      {4.0, "", true},
      {60.0, "", true},
  };
  for (const Step& step : timeline) {
    SCOPED_TRACE("t = " + std::to_string(step.t));
    // Presses made during the countdown are not kept for the round.
    InputDevice::Get(1).history.emplace_back();
    InputDevice::Get(2).history.emplace_back();
    TickAt(step.t);
    EXPECT_EQ(Active("RoundCountdown"), !step.started);
    if (!step.started) {
      EXPECT_EQ(TextureOf("RoundCountdown"), step.picture);
    }
    EXPECT_EQ(IsInputLocked(), !step.started);
    EXPECT_EQ(GameFlow::Get().countdownActive, !step.started);
    EXPECT_EQ(Count("Round Start"), step.started ? 1 : 0);
    EXPECT_EQ(FighterOf(0)->actionPhase, step.started ? ECS::Fight::ActionPhaseFree : ECS::Fight::ActionPhaseCommitted);
    EXPECT_EQ(FighterOf(1)->actionPhase, FighterOf(0)->actionPhase);
    EXPECT_EQ(TimerState() == "Countdown", step.started);
    if (step.t == 3.51) {
      EXPECT_TRUE(InputDevice::Get(1).history.empty());
      EXPECT_TRUE(InputDevice::Get(2).history.empty());
    }
  }
}

TEST_F(FightScriptTest, ARoundWhoseFirstTickComesLateStillStarts) {
  Start();
  TickAt(4.0);
  ASSERT_EQ(Count("Round Start"), 1);
  // The next round's first tick comes only after the countdown's length
  // (the window had lost its focus during the load).
  start = 2000.0;
  Start();
  TickAt(5.0);
  EXPECT_EQ(Count("Round Start"), 2);
  EXPECT_FALSE(Active("RoundCountdown"));
  EXPECT_FALSE(GameFlow::Get().countdownActive);
}

TEST_F(FightScriptTest, TheMatchPointBannerShowsWhenAPlayerHasTwoMarks) {
  struct Case {
    int firstMarks, secondMarks;
    bool banner;
  };
  const Case cases[] = {{1, 1, false}, {2, 0, true}, {0, 2, true}, {2, 2, true}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstMarks) + ":" + std::to_string(c.secondMarks));
    for (int m = 0; m < 3; ++m) {
      GameFlow::Get().roundWins[0][m] = m < c.firstMarks;
      GameFlow::Get().roundWins[1][m] = m < c.secondMarks;
    }
    Start();
    TickAt(2.0);
    EXPECT_EQ(Active("MatchPoint"), c.banner);
    TickAt(3.6);
    EXPECT_FALSE(Active("MatchPoint")) << "hidden once the round starts";
    EXPECT_EQ(Entity("MatchPoint") != nullptr, c.banner);
  }
}

TEST_F(FightScriptTest, ThePauseMenuShowsAndHidesBothMoveLists) {
  Choose("Boxer", "Kickboxer");
  Start();
  Send(EventNames::Resume);
  EXPECT_FALSE(Entity("BoxerP1MoveList")) << "nothing to hide before the first look";

  struct Step {
    const char* event;
    bool shown;
  };
  const Step steps[] = {
      {EventNames::ViewMovelist, true},    {EventNames::ViewMovelist, false}, {EventNames::ViewMovelist, true},
      {EventNames::Resume, false},         {EventNames::ViewMovelist, true},  {EventNames::TrainingResume, false},
      {EventNames::TrainingResume, false},
  };
  for (const Step& step : steps) {
    Send(step.event);
    EXPECT_EQ(Active("BoxerP1MoveList"), step.shown) << step.event;
    EXPECT_EQ(Active("KickboxerP2MoveList"), step.shown) << step.event;
  }
  EXPECT_FALSE(Entity("KickboxerP1MoveList"));
  EXPECT_FALSE(Entity("BoxerP2MoveList"));

  // The pause key closes the pause menu without its Resume button; the lists
  // must not stay over the running fight, however the pause ends.
  SceneManager::SetPaused(true);
  Send(EventNames::ViewMovelist);
  ASSERT_TRUE(Active("BoxerP1MoveList"));
  SceneManager::SetPaused(false);
  EXPECT_FALSE(Active("BoxerP1MoveList"));
  EXPECT_FALSE(Active("KickboxerP2MoveList"));

  // Leaving the fight forgets the lists: the next fight makes its own.
  GetEngineSlots().scripts.releaseMoveLists();
  Choose("Kickboxer", "Boxer");
  Start();
  Send(EventNames::ViewMovelist);
  EXPECT_TRUE(Active("KickboxerP1MoveList"));
  EXPECT_TRUE(Active("BoxerP2MoveList"));
}

TEST_F(FightScriptTest, CheatsChangeHealth) {
  Start();
  const auto first = FighterOf(0);
  const float full = first->data.health;
  Send(EventNames::CheatLoseHealth1);
  EXPECT_FLOAT_EQ(first->health, full - 5.0f);
  Send(EventNames::CheatRestoreHealth1);
  Send(EventNames::CheatRestoreHealth1);
  EXPECT_FLOAT_EQ(first->health, full) << "never above the maximum";
  Send(EventNames::CheatLoseHealth2);
  EXPECT_FLOAT_EQ(FighterOf(1)->health, FighterOf(1)->data.health - 5.0f);
}

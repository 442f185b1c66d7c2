// TimerBehavior: the countdown, its low-time warning and its end event.
#include <string>

#include "Support/RenderTestSupport.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Timers/TimerBehavior.h"

using ECS::TimerBehaviorComponent::TimerBehavior;

namespace {

// The warning goes to the sound engine, which is not started here, so every
// post is reported as a failed play naming the event's id in decimal.
const std::string WarningId = std::to_string(ECS::TimerBehaviorComponent::LowTimeSoundEvent);

class TimerTest : public RenderSceneTest {
 protected:
  void SetUp() override {
    RenderSceneTest::SetUp();
    ECS::TimerBehaviorComponent::ResetWarningMarksForTests();
    EventSender::Get().AddListener(
        "TimeOver", [this](const Event&) { ++timeOvers; }, true);
  }

  std::shared_ptr<TimerBehavior> MakeTimer(float seconds, bool withText = true) {
    entity = MakeEntity("RoundTimer");
    if (withText) text = entity->AddComponent<ECS::Render::Text::TextRenderer>();
    auto timer = entity->AddComponent<TimerBehavior>();
    timer->SetTime(seconds);
    timer->SetEventName("TimeOver");
    timer->Init();
    return timer;
  }

  // Ticks until `done` or `limit`; returns the ticks run and the warnings posted.
  struct Run {
    int ticks = 0;
    int warnings = 0;
  };
  Run TickUntil(const std::function<bool()>& done, int limit) {
    Run run;
    testing::internal::CaptureStderr();
    while (run.ticks < limit && !done()) {
      ECS::Behaviors::UpdateBehaviorTrees();
      ++run.ticks;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    for (std::size_t at = err.find(WarningId); at != std::string::npos; at = err.find(WarningId, at + 1))
      ++run.warnings;
    return run;
  }

  std::shared_ptr<ECS::ZOLTEntity> entity;
  std::shared_ptr<ECS::Render::Text::TextRenderer> text;
  int timeOvers = 0;
};

TEST_F(TimerTest, RoundTimerEndsOnTick3601WithOneWarningOnTick3295) {
  auto timer = MakeTimer(60.9f);
  EXPECT_EQ(text->text, "60");
  EXPECT_EQ(text->justification, 1);
  timer->SetState("Countdown");

  // The first countdown of the program also spends tick 3235 on the 7-second mark.
  Run beforeWarning = TickUntil([] { return false; }, 3294);
  EXPECT_EQ(beforeWarning.warnings, 0);
  Run warning = TickUntil([] { return false; }, 1);
  EXPECT_EQ(warning.warnings, 1);
  EXPECT_EQ(text->text, "5");

  Run toEnd = TickUntil([&] { return timeOvers > 0; }, 1000);
  EXPECT_EQ(3295 + toEnd.ticks, 3601);
  EXPECT_EQ(toEnd.warnings, 0);
  EXPECT_EQ(timeOvers, 1);
  EXPECT_NEAR(timer->time, 0.884f, 1e-3);
  EXPECT_EQ(text->text, "0");
  EXPECT_EQ(timer->behavior->GetCurrentStateName(), "Paused");

  // Paused now: nothing more counts or fires.
  TickUntil([] { return false; }, 100);
  EXPECT_EQ(timeOvers, 1);
  EXPECT_NEAR(timer->time, 0.884f, 1e-3);
}

TEST_F(TimerTest, SevenSecondMarkCostsOneTickOnlyInTheFirstCountdown) {
  struct Case {
    int warningTick;
  };
  // Countdown 1 sets the 7-second mark on its first tick; countdown 2 finds it set.
  for (const Case& c : {Case{2}, Case{1}}) {
    auto timer = MakeTimer(5.0f);
    timer->SetState("Countdown");
    int tick = 0, at = 0;
    while (tick < 400 && timeOvers == 0) {
      ++tick;
      if (TickUntil([] { return false; }, 1).warnings) {
        EXPECT_EQ(at, 0) << "warned twice";
        at = tick;
      }
    }
    EXPECT_EQ(at, c.warningTick);
    EXPECT_EQ(timeOvers, 1);
    timeOvers = 0;
    // The next round's scene: the marks are the program's, not the scene's.
    ECS::EntityManager::Get().Clear();
    Event(EventNames::ClearAllComponents, 0).Send();
    EventSender::Get().RemoveSceneListeners();
    EventSender::Get().AddListener(
        "TimeOver", [this](const Event&) { ++timeOvers; }, true);
  }
}

TEST_F(TimerTest, PausingKeepsTheTimeAndSendsNothing) {
  auto timer = MakeTimer(10.5f);
  timer->SetState("Countdown");
  TickUntil([] { return false; }, 30);
  timer->SetState("Paused");
  const float left = timer->time;
  TickUntil([] { return false; }, 30);
  EXPECT_EQ(timer->time, left);
  EXPECT_EQ(timeOvers, 0);
  timer->SetState("Countdown");
  TickUntil([] { return false; }, 1);
  EXPECT_FLOAT_EQ(timer->time, left - 0.016666668f);

  // The whole game's pause stops it too.
  SetPaused(true);
  TickUntil([] { return false; }, 30);
  EXPECT_FLOAT_EQ(timer->time, left - 0.016666668f);
}

TEST_F(TimerTest, InfiniteShowsInfAndDoesNotCount) {
  auto timer = MakeTimer(3.0f);
  timer->SetState("Infinite");
  TickUntil([] { return false; }, 300);
  EXPECT_EQ(text->text, "Inf");
  EXPECT_EQ(timer->time, 3.0f);
  EXPECT_EQ(timeOvers, 0);
  EXPECT_EQ(timer->GetName(), "TimerBehavior");
}

TEST_F(TimerTest, OnePerEntityAndATimerWithoutTextIsSkipped) {
  auto timer = MakeTimer(2.0f);
  const std::size_t managed = ECS::ComponentManager<TimerBehavior>::Instance.components.size();
  EXPECT_EQ(entity->AddComponent<TimerBehavior>(), timer);
  EXPECT_EQ(ECS::ComponentManager<TimerBehavior>::Instance.components.size(), managed);

  testing::internal::CaptureStderr();
  auto silent = MakeTimer(1.0f, false);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("RoundTimer"), std::string::npos) << err;
  silent->SetState("Countdown");
  TickUntil([] { return false; }, 120);
  EXPECT_EQ(silent->time, 1.0f);
  EXPECT_EQ(timeOvers, 0);
}

}  // namespace

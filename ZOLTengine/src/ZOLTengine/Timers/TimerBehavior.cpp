// TimerBehavior states, the countdown tick and its warning marks.
#include "ZOLTengine/Timers/TimerBehavior.h"

#include <iostream>

#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Sound/SoundManager.h"

namespace ECS::TimerBehaviorComponent {
namespace {

// Shared by every timer. The 7-second mark is set once in the program's
// life; the 6-second mark lasts one countdown.
struct WarningMarks {
  // While this is clear, the tick that sets it cannot also give the 6-second warning. A first
  // countdown started at 5 s sets this mark on its first tick and sounds on its second; later
  // countdowns from 5 s sound on their first.
  bool sevenSecondMark = false;
  // Shared, so one timer entering "Countdown" also lets another running timer warn again.
  bool sixSecondMark = false;
};

WarningMarks& Marks() { return AreaState<WarningMarks>("Timer warning marks"); }

}  // namespace

void ResetWarningMarksForTests() {
  Marks().sevenSecondMark = false;
  Marks().sixSecondMark = false;
}

TimerBehavior::~TimerBehavior() {
  // The tree may outlive this timer in its manager's list; its callbacks
  // point at this timer.
  if (behavior) behavior->ForgetOwner();
}

void TimerBehavior::Init() {
  auto entity = GetOwner();
  if (!entity) {
    std::cerr << "TimerBehavior: Init without an owner entity; the timer does not run.\n";
    return;
  }
  behavior = entity->AddComponent<ECS::Behaviors::BehaviorTree>();
  text = entity->GetComponent<ECS::Render::Text::TextRenderer>();
  // Without a text the states are still built, but CountdownTick returns early, so the time never
  // falls and the event is not sent.
  if (text) {
    text->SetJustification(1);
  } else {
    std::cerr << "TimerBehavior on \"" << entity->GetName()
              << "\": the object has no \"Text\" entry, so the timer has nothing to show and does not run.\n";
  }

  using ECS::Behaviors::BehaviorState;
  behavior->AddState(BehaviorState("Paused", -1, "", nullptr, nullptr, nullptr));
  behavior->AddState(BehaviorState(
      "Countdown", -1, "Paused",
      [this] {
        Marks().sixSecondMark = false;
        ShowTime();
      },
      [this] { CountdownTick(); }, [this] { CountdownExit(); }));
  behavior->AddState(BehaviorState(
      "Infinite", -1, "",
      [this] {
        if (text) text->SetText("Inf");
      },
      nullptr, nullptr));
  behavior->AddState(BehaviorState("LowTime", -1, "", nullptr, nullptr, nullptr));
  ShowTime();
}

void TimerBehavior::SetState(const std::string& name) {
  if (behavior) behavior->SetState(name, false, ECS::Behaviors::BaseLayer);
}

void TimerBehavior::ShowTime() {
  // The cast drops the fraction: 6.99 shows as 6, and anything under 1 shows as 0.
  if (text) text->SetText(std::to_string(static_cast<int>(time)));
}

void TimerBehavior::CountdownTick() {
  if (!text) return;
  time -= FixedStep;
  ShowTime();
  if (!Marks().sevenSecondMark && time <= 7.0f) {
    Marks().sevenSecondMark = true;
  } else if (!Marks().sixSecondMark && time <= 6.0f) {
    Marks().sixSecondMark = true;
    TriggerEvent(LowTimeSoundEvent);
  }
  // Ending below 0.9 rather than at zero keeps "0" on screen only briefly. The comparison is made
  // in double, as in CountdownExit, so both agree at the limit: 0.9f is slightly less than 0.9 and
  // counts as run out.
  if (static_cast<double>(time) < 0.9) behavior->AdvanceState(ECS::Behaviors::BaseLayer);
}

void TimerBehavior::CountdownExit() {
  // Leaving early, say for "Paused" with 30 s left, sends no event. The time is not reset here, so
  // set a new one before counting down again; otherwise the next tick ends the countdown and sends
  // the event again.
  if (static_cast<double>(time) >= 0.9) return;
  Marks().sixSecondMark = false;
  Send(Bus::Named<void>(eventName));
}

}  // namespace ECS::TimerBehaviorComponent

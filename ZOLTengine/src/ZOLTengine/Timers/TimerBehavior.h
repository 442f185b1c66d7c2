// TimerBehavior: a countdown in whole seconds on its owner's text, with a
// low-time warning sound and an event when it runs out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ZOLTengine/ECS/Component.h"

namespace ECS::Render::Text {
class TextRenderer;
}
namespace ECS::Behaviors {
class BehaviorTree;
}

namespace ECS::TimerBehaviorComponent {

// The warning sound, posted on the first tick of a countdown at or below 6 s.
inline constexpr std::uint32_t LowTimeSoundEvent = 0x67712521u;

class TimerBehavior : public ECS::Component {
 public:
  // An entity has one timer: adding a second returns the first.
  static constexpr bool OnePerEntity = true;

  TimerBehavior() = default;
  ~TimerBehavior() override;
  TimerBehavior(const TimerBehavior&) = delete;
  TimerBehavior& operator=(const TimerBehavior&) = delete;

  void SetTime(float seconds) { time = seconds; }
  void SetEventName(const std::string& name) { eventName = name; }
  // Adds the timer's tree to the owner, takes the owner's first text
  // (centred) and builds the states "Paused", "Countdown", "Infinite" and
  // "LowTime"; no state is entered. Set the time and event name first.
  void Init();
  // Base-layer switch, not forced.
  void SetState(const std::string& name);
  std::string GetName() override { return "TimerBehavior"; }

  float time = 0.0f;
  std::string eventName;
  std::shared_ptr<ECS::Render::Text::TextRenderer> text;
  std::shared_ptr<ECS::Behaviors::BehaviorTree> behavior;

 private:
  void ShowTime();
  void CountdownTick();
  void CountdownExit();
};

// Tests only: clears the program-wide 7- and 6-second warning marks.
void ResetWarningMarksForTests();

}  // namespace ECS::TimerBehaviorComponent

// The transition manager: starts the exit transitions of a scene change,
// steps them on its own clock while the tick is halted, and unloads the
// scene once every transition that holds the change has ended.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Transitions {
class Transition;
}  // namespace Transitions

class TransitionManager {
 public:
  using Clock = std::chrono::steady_clock;
  // One step of the transitions' trees per 1/60 s gathered.
  static constexpr std::int64_t StepNanoseconds = 16'666'667;

  static TransitionManager& Get();

  // Starts the scene change: with a scene-waiting transition unfinished,
  // finishes the start transitions and starts the exit ones; otherwise ends
  // the change at once (unloading when an unload is pending).
  void BeginExit();
  // Once per render pass during a scene change: at most one step.
  void Step();
  void ResetClock();
  void OnTransitionFinished(Transitions::Transition& transition);

  void Register(const std::shared_ptr<Transitions::Transition>& transition);
  // Tests only: no transitions, no unload pending, the clock back on the
  // steady clock.
  void ResetForTests();

  bool unloadPending = false;
  std::vector<std::shared_ptr<Transitions::Transition>> transitions;

  // The step clock; tests put a clock of their own in place.
  std::function<Clock::time_point()> now = [] { return Clock::now(); };
  Clock::time_point lastStep;
  std::int64_t accumulated = 0;

 private:
  TransitionManager();
  bool SceneWaitPending() const;
  void EndChange();
};

// The transition manager: exit start, the stepping clock and the unload
// once the scene-waiting transitions have ended.
#include "ZOLTengine/Transitions/TransitionManager.h"

#include <algorithm>

#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transitions/Transition.h"

TransitionManager& TransitionManager::Get() {
  static TransitionManager manager;
  static const StateResetRegistration registration("Transitions", [] { Get().ResetForTests(); });
  return manager;
}

TransitionManager::TransitionManager() : lastStep(Clock::now()) {}

void TransitionManager::Register(const std::shared_ptr<Transitions::Transition>& transition) {
  transitions.push_back(transition);
}

bool TransitionManager::SceneWaitPending() const {
  return std::any_of(transitions.begin(), transitions.end(),
                     [](const auto& t) { return !t->finished && t->sceneWait; });
}

void TransitionManager::EndChange() { SceneManager::EndTransition(); }

void TransitionManager::ResetForTests() {
  transitions.clear();
  unloadPending = false;
  accumulated = 0;
  now = [] { return Clock::now(); };
  lastStep = now();
}

void TransitionManager::BeginExit() {
  if (SceneWaitPending()) {
    lastStep = now();
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      const std::shared_ptr<Transitions::Transition> t = transitions[i];
      if (t->isStartTransition) {
        if (!t->finished) {
          t->running = false;
          t->Finish();
        }
      } else if (const auto tree = t->behavior.lock()) {
        tree->SetState(t->stateName, false, ECS::Behaviors::BaseLayer);
      }
      // Finishing the last scene-waiting transition has unloaded the scene.
      if (transitions.empty()) break;
    }
    return;
  }
  EndChange();
  if (unloadPending) {
    SceneManager::UnloadCurrentScene();
    transitions.clear();
    unloadPending = false;
  }
}

void TransitionManager::Step() {
  const Clock::time_point stamp = now();
  const float seconds = std::chrono::duration<float>(stamp - lastStep).count();
  accumulated += static_cast<std::int64_t>(static_cast<double>(seconds) * 1e9);
  lastStep = stamp;
  if (accumulated < StepNanoseconds) return;

  // An entity with a start and an exit transition shares one tree: it is
  // stepped once, like every other tree.
  std::vector<const ECS::Behaviors::BehaviorTree*> stepped;
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const std::shared_ptr<Transitions::Transition> t = transitions[i];
    const auto tree = t->behavior.lock();
    if (!tree || std::find(stepped.begin(), stepped.end(), tree.get()) != stepped.end()) continue;
    stepped.push_back(tree.get());
    tree->Update();
    // The step ended the last scene-waiting transition and the scene is gone:
    // the time left over is kept for the next change's first step.
    if (transitions.empty()) return;
  }
  accumulated = 0;
}

void TransitionManager::ResetClock() { lastStep = now(); }

void TransitionManager::OnTransitionFinished(Transitions::Transition& transition) {
  transition.finished = true;
  transition.running = false;
  if (transition.destroyOwner) {
    if (const auto entity = transition.owner.lock()) entity->SetActive(false);
  }
  if (SceneWaitPending()) return;
  EndChange();
  if (!unloadPending) return;
  ECS::Behaviors::FreezeBaseLayers();
  SceneManager::UnloadCurrentScene();
  transitions.clear();
  unloadPending = false;
}

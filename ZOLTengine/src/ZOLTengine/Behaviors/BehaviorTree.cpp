// BehaviorTree state switching, ticking and the per-tick system.
#include "ZOLTengine/Behaviors/BehaviorTree.h"

#include <iostream>

#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/ComponentManager.h"

namespace ECS::Behaviors {
namespace {
bool g_baseLayersFrozen = false;

bool IsValidLayer(int layer) { return layer == BaseLayer || layer == OverlayLayer; }

void ReportBadLayer(const char* operation, int layer) {
  std::cerr << "BehaviorTree::" << operation << ": layer " << layer
            << " is neither 0 (base) nor 1 (overlay); ignored.\n";
}
}  // namespace

void FreezeBaseLayers() { g_baseLayersFrozen = true; }
bool AreBaseLayersFrozen() { return g_baseLayersFrozen; }

void BehaviorTree::OnAddedToEntity(ECS::ZOLTEntity&, const std::shared_ptr<BehaviorTree>&) {
  g_baseLayersFrozen = false;
}

void BehaviorTree::AddState(const BehaviorState& state) { states[state.name] = std::make_shared<BehaviorState>(state); }

void BehaviorTree::SetState(const std::string& name, bool force, int layer) {
  if (!IsValidLayer(layer)) {
    ReportBadLayer("SetState", layer);
    return;
  }
  Layer& target = layers[layer];

  const auto found = states.find(name);
  if (found == states.end()) {
    // The fighter relies on this: an action that is not one of its states
    // still ends the current one's business through its exit.
    if (!force && target.currentState && target.currentState->onExit) {
      const auto leaving = target.currentState;
      leaving->onExit();
    }
    return;
  }
  if (target.currentState && name == target.currentStateName) return;

  // Held here so that callbacks replacing states or switching again cannot
  // pull either state out from under us.
  const std::shared_ptr<BehaviorState> entering = found->second;
  const std::shared_ptr<BehaviorState> leaving = target.currentState;

  // A base switch restarts the overlay's count too; an overlay switch leaves
  // the base alone.
  target.frameCounter = 0;
  layers[OverlayLayer].frameCounter = 0;

  if (leaving && leaving->onExit && !force) leaving->onExit();

  target.currentStateName = name;
  target.currentState = entering;
  if (entering->onEnter) entering->onEnter();
}

void BehaviorTree::EnterState(const std::string& name) {
  Layer& base = layers[BaseLayer];
  if (base.currentState && name == base.currentStateName) {
    base.frameCounter = 0;
    const auto current = base.currentState;
    if (current->onEnter) current->onEnter();
    return;
  }
  SetState(name, false, BaseLayer);
}

void BehaviorTree::AdvanceState(int layer) {
  if (!IsValidLayer(layer)) {
    ReportBadLayer("AdvanceState", layer);
    return;
  }
  const auto current = layers[layer].currentState;
  if (!current || current->nextState.empty()) return;
  SetState(current->nextState, false, layer);
}

BehaviorState BehaviorTree::GetCurrentState(bool preferOverlay) const {
  if (preferOverlay && layers[OverlayLayer].currentState) return *layers[OverlayLayer].currentState;
  if (layers[BaseLayer].currentState) return *layers[BaseLayer].currentState;
  return BehaviorState{};
}

void BehaviorTree::TickLayer(int layer, bool countTicks) {
  const std::shared_ptr<BehaviorState> state = layers[layer].currentState;
  if (!state) return;
  if (layers[layer].frameCounter < state->duration || state->duration <= 0) {
    if (state->onUpdate) state->onUpdate();
    if (countTicks) ++layers[layer].frameCounter;
  } else {
    // An empty or unknown next state keeps this one current, and its exit
    // runs again on every later tick until something else switches.
    SetState(state->nextState, false, layer);
  }
}

void BehaviorTree::Update() {
  TickLayer(OverlayLayer, true);
  TickLayer(BaseLayer, !g_baseLayersFrozen);
}

void BehaviorTree::ForgetOwner() {
  states.clear();
  layers = {};
}

void BehaviorTree::OnDestroy() {
  layers[BaseLayer].currentState.reset();
  layers[OverlayLayer].currentState.reset();
}

void UpdateBehaviorTrees() {
  if (IsScenePaused()) return;
  auto& list = ECS::ComponentManager<BehaviorTree>::Instance.components;
  // The size is read again after every tree: a state callback may create
  // trees (particles, pop-ups), and those run in this same pass.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::shared_ptr<BehaviorTree> tree = list[i];
    if (tree->active) tree->Update();
  }
}

}  // namespace ECS::Behaviors

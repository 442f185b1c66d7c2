// BehaviorTree: a two-layer machine of named states (base and overlay).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ZOLTengine/Behaviors/BehaviorState.h"
#include "ZOLTengine/ECS/Component.h"

namespace ECS {
class ZOLTEntity;
}

namespace ECS::Behaviors {

inline constexpr int BaseLayer = 0;
inline constexpr int OverlayLayer = 1;

class BehaviorTree : public ECS::Component {
 public:
  // Adding a tree to an entity marks the new scene as started: the base
  // layers frozen during the scene change run again.
  static void OnAddedToEntity(ECS::ZOLTEntity& entity, const std::shared_ptr<BehaviorTree>& tree);

  // Stores a copy under the state's name, replacing one of the same name (a
  // layer already running the old copy keeps it).
  void AddState(const BehaviorState& state);

  // Switches `layer` to the named state. An unknown name, unless forced,
  // only runs the current state's exit; asking for the current state again
  // does nothing; a forced switch skips the old state's exit.
  void SetState(const std::string& name, bool force = false, int layer = BaseLayer);
  // Base layer; asking for the current state again restarts it (enter again,
  // no exit).
  void EnterState(const std::string& name);
  // Ends the layer's current state at once by switching to its next state.
  void AdvanceState(int layer = BaseLayer);

  // The overlay's state when asked for and present, else the base layer's,
  // else an empty default state.
  BehaviorState GetCurrentState(bool preferOverlay = false) const;
  std::string GetCurrentStateName() const { return layers[BaseLayer].currentStateName; }

  // One tick of this tree alone, whatever its active flag and the pause
  // (the screen transitions drive their trees this way during scene changes).
  void Update();
  using ECS::Component::Update;

  void OnDestroy() override;

  // Drops every state and layer: for an owner going away while this tree
  // stays in its manager's list, with callbacks that point at the owner.
  void ForgetOwner();

  struct Layer {
    std::int32_t frameCounter = -1;  // ticks in the current state; -1 until the first switch
    std::shared_ptr<BehaviorState> currentState;
    std::string currentStateName;
  };

  std::map<std::string, std::shared_ptr<BehaviorState>> states;
  std::array<Layer, 2> layers;

 private:
  void TickLayer(int layer, bool countTicks);
};

// Once per tick, before physics: every active tree in manager order. Trees
// created during the pass are reached in the same pass. Does nothing while
// the game is paused.
void UpdateBehaviorTrees();

// Stops every base layer's tick count (callbacks still run) until the next
// scene adds its first tree through an entity. Overlays are unaffected.
void FreezeBaseLayers();
bool AreBaseLayersFrozen();

}  // namespace ECS::Behaviors

// The world reset shared by every suite.
#include "WorldReset.h"

#include "Platform/Random.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/Slot.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventSender.h"

void ResetWorld() {
  Join::EmptyAllSlots();

  // Adding a tree through an entity is the one way the freeze is lifted.
  if (ECS::Behaviors::AreBaseLayersFrozen()) {
    ECS::EntityManager::Get().CreateEntity("Unfreeze")->AddComponent<ECS::Behaviors::BehaviorTree>();
  }
  ECS::EntityManager::Get().Clear();
  for (ECS::BaseComponentManager* manager : ECS::AllComponentManagers()) manager->OnClearAllComponents();
  EventSender::Get().RemoveAllListeners();
  ECS::SubscribeComponentManagers();

  // Every area's own state, each through the reset it registered.
  ResetAllAreaStates();

  // The random generator belongs to Platform, below the engine.
  Platform::Srand(1);
}

// The registry of component managers and their "ClearAllComponents" listener.
#include "ZOLTengine/ECS/ComponentManager.h"

#include <algorithm>

namespace ECS {
namespace {
// Created on first use, because the per-type managers are static objects that register themselves
// during start-up in no fixed order.
std::vector<BaseComponentManager*>& Registry() {
  static std::vector<BaseComponentManager*> managers;
  return managers;
}
}  // namespace

BaseComponentManager::BaseComponentManager() { Registry().push_back(this); }
BaseComponentManager::~BaseComponentManager() { std::erase(Registry(), this); }

const std::vector<BaseComponentManager*>& AllComponentManagers() { return Registry(); }

void SubscribeComponentManagers() {
  Bus::ListenPermanently(EventNames::ClearAllComponents, [] {
    // The registry is read when the event arrives, so managers created after subscribing are
    // cleared too.
    for (BaseComponentManager* manager : Registry()) manager->OnClearAllComponents();
  });
}

}  // namespace ECS

// One manager per component type: the list that the type's system walks.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "ZOLTengine/ECS/Identity.h"
#include "ZOLTengine/Events/EventListener.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"

namespace ECS {

class BaseComponentManager : public EventListener {
 public:
  BaseComponentManager();
  ~BaseComponentManager() override;
  virtual void RemoveComponent(const Identity&) {}
  virtual void OnClearAllComponents() = 0;
};

// Every component manager (the per-type ones and second lists such as the
// render list), in creation order.
const std::vector<BaseComponentManager*>& AllComponentManagers();
// Empties every manager on "ClearAllComponents". Start-up adds the listener
// (and the world reset adds it again after dropping every listener), so no
// manager talks to the bus before main.
void SubscribeComponentManagers();

template <typename T>
class ComponentManager : public BaseComponentManager {
 public:
  // The process-wide manager of T. It empties itself on "ClearAllComponents".
  static inline ComponentManager Instance{};

  // A new T with no owner, appended to the list.
  std::shared_ptr<T> Create() {
    auto component = std::make_shared<T>();
    components.push_back(component);
    return component;
  }

  // Appends an existing component (a second list such as the render list).
  void Add(const std::shared_ptr<T>& component) { components.push_back(component); }

  void RemoveComponent(const Identity& identity) override {
    std::erase_if(components, [&](const std::shared_ptr<T>& c) { return c->identity.id == identity.id; });
  }

  void OnClearAllComponents() override { components.clear(); }

  // A deque: appending never moves existing elements.
  std::deque<std::shared_ptr<T>> components;
};

}  // namespace ECS

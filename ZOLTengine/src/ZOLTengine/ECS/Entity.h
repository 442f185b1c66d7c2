// An entity: a named, ordered bag of components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/Identity.h"
#include "ZOLTengine/Events/EventListener.h"

namespace ECS {

// Hooks a component type may declare:
//   static constexpr bool OnePerEntity = true;  AddComponent returns the one
//       the entity already has instead of creating a second.
//   static void OnAddedToEntity(ZOLTEntity&, const std::shared_ptr<T>&);
//       the type's extra step after the component is linked and appended.
template <typename T>
concept OnePerEntityComponent = requires {
  requires T::OnePerEntity;
};

class ZOLTEntity : public EventListener {
 public:
  explicit ZOLTEntity(std::string name);
  ~ZOLTEntity() override;

  ZOLTEntity(const ZOLTEntity&) = delete;
  ZOLTEntity& operator=(const ZOLTEntity&) = delete;

  template <typename T>
  std::shared_ptr<T> AddComponent();

  // The n-th component (from 0) whose type is T or derived from T.
  template <typename T>
  std::shared_ptr<T> GetComponent(std::size_t n = 0) const {
    for (const auto& component : components) {
      if (auto typed = std::dynamic_pointer_cast<T>(component)) {
        if (n == 0) return typed;
        --n;
      }
    }
    return nullptr;
  }

  // The object loader's calls: add the component and drop the reference.
  void AddPhysicsObject2D();
  void AddCollider();

  // Sets the flag; on a change, every component takes the same flag and the
  // current frame as its activation frame.
  void SetActive(bool value);
  bool IsActive() const { return active; }

  const std::string& GetName() const { return identity.name; }

  bool active = true;
  Identity identity;
  std::vector<std::shared_ptr<Component>> components;

 private:
  void LinkOwner(Component& component) const;
};

template <typename T>
std::shared_ptr<T> ZOLTEntity::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  if constexpr (OnePerEntityComponent<T>) {
    if (auto existing = GetComponent<T>()) return existing;
  }
  std::shared_ptr<T> component = ComponentManager<T>::Instance.Create();
  LinkOwner(*component);
  components.push_back(component);
  if constexpr (requires { T::OnAddedToEntity(*this, component); }) {
    T::OnAddedToEntity(*this, component);
  }
  return component;
}

}  // namespace ECS

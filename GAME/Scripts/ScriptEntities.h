// The scene scripts' work on the entities their scene files provide, found
// by name; a name the scene lacks is skipped.
#pragma once

#include <memory>
#include <string>

#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"

namespace Scripts {

inline std::shared_ptr<ECS::ZOLTEntity> FindEntity(const std::string& name) {
  return ECS::EntityManager::Get().FindByName(name);
}

inline void SetEntityActive(const std::string& name, bool flag) {
  if (const auto entity = FindEntity(name)) entity->SetActive(flag);
}

// The first component of type T of the entity `name`, or empty.
template <typename T>
std::shared_ptr<T> FirstOf(const std::string& name) {
  const auto entity = FindEntity(name);
  return entity ? entity->GetComponent<T>() : nullptr;
}

}  // namespace Scripts

// Base of every component: stored JSON, identity, activity and owner link.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ZOLTengine/ECS/Identity.h"
#include "ZOLTengine/Events/EventListener.h"

namespace ECS {

class ZOLTEntity;

class Component : public EventListener {
 public:
  Component();
  ~Component() override = default;

  virtual void Update(float dt);
  virtual nlohmann::ordered_json ToJson();
  virtual std::string GetName();
  virtual void OnDestroy();

  // The owning entity for the time of the caller's use, or empty when the
  // component has no entity or its entity is gone.
  std::shared_ptr<ZOLTEntity> GetOwner() const { return owner.lock(); }

  nlohmann::ordered_json data;  // null at construction
  Identity identity;
  bool active = true;
  std::int32_t activationFrame = 0;
  std::weak_ptr<ZOLTEntity> owner;  // never keeps the entity alive
};

}  // namespace ECS

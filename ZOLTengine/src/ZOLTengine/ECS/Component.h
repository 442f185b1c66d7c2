// Base of every component: stored JSON, identity, activity and owner link.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "ZOLTengine/ECS/Identity.h"
#include "ZOLTengine/Events/EventListener.h"

namespace ECS {

class ZOLTEntity;

// A component's stored JSON value, held out of line so that this header needs
// only the JSON library's declarations. It reads as null until a value is
// stored, and copies as the value it holds.
class ComponentData {
 public:
  ComponentData();
  ComponentData(const ComponentData& other);
  ComponentData(ComponentData&& other) noexcept;
  ComponentData& operator=(const ComponentData& other);
  ComponentData& operator=(ComponentData&& other) noexcept;
  ComponentData& operator=(const nlohmann::ordered_json& value);
  ~ComponentData();

  const nlohmann::ordered_json& Get() const;
  operator const nlohmann::ordered_json&() const { return Get(); }

 private:
  std::unique_ptr<nlohmann::ordered_json> value_;  // empty while null
};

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

  ComponentData data;  // null at construction
  Identity identity;
  bool active = true;
  std::int32_t activationFrame = 0;
  std::weak_ptr<ZOLTEntity> owner;  // never keeps the entity alive
};

}  // namespace ECS

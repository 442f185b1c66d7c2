// Base component behaviour.
#include "ZOLTengine/ECS/Component.h"

#include <nlohmann/json.hpp>

namespace ECS {

// Implements the JSON holder and the default hooks a component type may override. Copies clone the
// stored value, so two components never share one JSON object, and the base ToJson hands back
// whatever is stored.
ComponentData::ComponentData() = default;
ComponentData::ComponentData(const ComponentData& other)
    : value_(other.value_ ? std::make_unique<nlohmann::ordered_json>(*other.value_) : nullptr) {}
// Leaves the source empty, so a moved-from holder reads as null again.
ComponentData::ComponentData(ComponentData&& other) noexcept = default;
ComponentData& ComponentData::operator=(ComponentData&& other) noexcept = default;
ComponentData::~ComponentData() = default;

ComponentData& ComponentData::operator=(const ComponentData& other) {
  if (this != &other) value_ = other.value_ ? std::make_unique<nlohmann::ordered_json>(*other.value_) : nullptr;
  return *this;
}

ComponentData& ComponentData::operator=(const nlohmann::ordered_json& value) {
  value_ = std::make_unique<nlohmann::ordered_json>(value);
  return *this;
}

// The reference points into the held value or at one shared null; assigning new data destroys the
// held value and leaves earlier references dangling.
const nlohmann::ordered_json& ComponentData::Get() const {
  static const nlohmann::ordered_json null;
  return value_ ? *value_ : null;
}

Component::Component() : identity{NextComponentId(), "Base Component"} {}

void Component::Update(float) {}

nlohmann::ordered_json Component::ToJson() { return data.Get(); }

std::string Component::GetName() { return "Base Component"; }

void Component::OnDestroy() {}

}  // namespace ECS

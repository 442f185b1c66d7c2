// Base component behaviour.
#include "ZOLTengine/ECS/Component.h"

namespace ECS {

Component::Component() : identity{NextComponentId(), "Base Component"} {}

void Component::Update(float) {}

// Returns a copy, so changes to the result don't reach the stored JSON.
nlohmann::ordered_json Component::ToJson() { return data; }

std::string Component::GetName() { return "Base Component"; }

void Component::OnDestroy() {}

}  // namespace ECS

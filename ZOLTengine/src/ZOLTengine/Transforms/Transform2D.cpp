// Transform2D and its per-tick system.
#include "ZOLTengine/Transforms/Transform2D.h"

#include <nlohmann/json.hpp>

#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/ComponentManager.h"

namespace ECS::Transforms {

// Overwrites the last snapshot, so position minus previousPosition is the movement since
// UpdateTransforms last ran. A pause leaves the snapshot as it was.
void Transform2D::Update(float) { previousPosition = position; }

nlohmann::ordered_json Transform2D::ToJson() {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // Scale z is left out, so only the x and y scale survive in the JSON.
  json["Position X"] = position.x;
  json["Position Y"] = position.y;
  json["Rotation"] = rotation;
  json["Scale X"] = scale.x;
  json["Scale Y"] = scale.y;
  data = json;
  return data.Get();
}

std::string Transform2D::GetName() { return "Transform"; }

void UpdateTransforms(float dt) {
  if (IsScenePaused()) return;
  auto& list = ECS::ComponentManager<Transform2D>::Instance.components;
  // The size is read again on each pass, so an update that adds a transform doesn't invalidate the
  // loop.
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A copy, so the transform outlives anything its update might trigger.
    const std::shared_ptr<Transform2D> transform = list[i];
    transform->Update(dt);
  }
}

}  // namespace ECS::Transforms

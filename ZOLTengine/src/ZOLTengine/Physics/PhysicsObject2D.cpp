// PhysicsObject2D and its per-tick system.
#include "ZOLTengine/Physics/PhysicsObject2D.h"

#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::Physics {
namespace {
// Below this an x velocity is treated as rest, so friction settles exactly.
constexpr float RestSpeed = 0.001f;

// A force has run out when its count reaches 0, or when the count, read as
// unsigned, has passed the duration: that is how a duration of 0 acts once
// while a negative one never ends.
bool HasExpired(const TimedForce& force) {
  return force.framesLeft == 0 ||
         static_cast<std::uint32_t>(force.framesLeft) > static_cast<std::uint32_t>(force.duration);
}
}  // namespace

void PhysicsObject2D::Update(float dt) {
  previousVelocity = velocity;
  previousForceDelta = forceDelta;
  forceDelta = {0.0f, 0.0f};

  const auto ownerEntity = GetOwner();
  if (!ownerEntity) return;
  const auto transform = ownerEntity->GetComponent<Transforms::Transform2D>();
  if (!transform) {
    // Nothing to move: the object rests untouched rather than counting its
    // forces down against nothing.
    if (!reportedMissingTransform) {
      std::cerr << "Physics on entity \"" << ownerEntity->GetName()
                << "\" has no Transform to move; the physics object is skipped.\n";
      reportedMissingTransform = true;
    }
    return;
  }

  // Every force present at the start of the step acts and counts down once,
  // also the one right after a force that is removed.
  for (auto it = forces.begin(); it != forces.end();) {
    forceDelta += it->direction * it->magnitude * dt;
    // Unsigned, so a never-ending force wraps instead of overflowing.
    it->framesLeft = static_cast<std::int32_t>(static_cast<std::uint32_t>(it->framesLeft) - 1u);
    it = HasExpired(*it) ? forces.erase(it) : std::next(it);
  }

  velocity += forceDelta;
  transform->position += velocity;

  if (forces.empty()) {
    // Friction is horizontal only: y motion (jumps, knockback) is left alone.
    velocity.x *= FrictionRetention();
    if (std::fabs(velocity.x) <= RestSpeed) velocity.x = 0.0f;
  }
}

nlohmann::ordered_json PhysicsObject2D::ToJson() {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["Mass"] = mass;
  json["Forces"] = static_cast<std::uint64_t>(forces.size());
  for (std::size_t i = 0; i < forces.size(); ++i) {
    const TimedForce& force = forces[i];
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["Norm Dir X"] = force.direction.x;
    entry["Norm Dir Y"] = force.direction.y;
    entry["Offset X"] = force.offset.x;
    entry["Offset Y"] = force.offset.y;
    entry["Magnitude"] = force.magnitude;
    entry["Duration"] = static_cast<std::uint32_t>(force.duration);
    json["Force " + std::to_string(i)] = entry;
  }
  data = json;
  return data.Get();
}

std::string PhysicsObject2D::GetName() { return "Physics"; }

void UpdatePhysics(float dt) {
  if (IsScenePaused()) return;
  auto& list = ECS::ComponentManager<PhysicsObject2D>::Instance.components;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::shared_ptr<PhysicsObject2D> object = list[i];
    if (object->active) object->Update(dt);
  }
}

}  // namespace ECS::Physics

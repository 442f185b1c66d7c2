// CollisionInstance: the record of one overlap between two boxes.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "ZOLTengine/Collisions/Collider.h"

namespace ECS::Transforms {
class Transform2D;
}
namespace ECS::Physics {
class PhysicsObject2D;
}

namespace ECS::Collisions {

// Copied freely (the pass's list, event payloads); every copy shares the
// same components.
struct CollisionInstance {
  // colliderA for 1, colliderB for anything else.
  std::shared_ptr<Collider> GetCollider(int which) const;

  // 0 unless both boxes are active right now; then 1 when A is of kind a and
  // B of kind b, 2 when it is the other way round (equal kinds answer 1).
  int MatchTypes(ColliderType a, ColliderType b) const;

  std::shared_ptr<Collider> colliderA;  // earlier in the manager's order
  std::shared_ptr<Collider> colliderB;
  glm::vec2 overlap{0.0f, 0.0f};
  float side = -1.0f;  // +1 when A's centre lies right of B's
  std::shared_ptr<Transforms::Transform2D> transformA;
  std::shared_ptr<Transforms::Transform2D> transformB;
  std::shared_ptr<Physics::PhysicsObject2D> physicsA;  // may be empty
  std::shared_ptr<Physics::PhysicsObject2D> physicsB;  // may be empty
};

}  // namespace ECS::Collisions

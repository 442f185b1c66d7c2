// The collision pass: box overlaps, solid pushes and the fight's events.
#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Collisions/CollisionInstance.h"

namespace ECS {
class ZOLTEntity;
}

namespace ECS::Collisions {

// The overlap vector of two boxes: (dx - width of B, dy - height of B) when
// they overlap (touching edges count), else (0, 0). Boxes of one owner, and
// boxes that cannot be placed (no owner or no transform), never overlap.
glm::vec2 ComputeOverlap(const Collider& a, const Collider& b);

// Pushes the owners of two solid boxes apart along x, "Position Iterations"
// times. Owners without a physics object or a transform stay where they are.
void ResolveSolidCollision(const CollisionInstance& instance);

// Once per tick, after particles and before animators: sends "Collision" for
// every overlapping pair of active boxes, then pushes solid pairs apart and
// sends "FightCollEvent" and "PlayerCornered". Does nothing while paused.
void RunCollisionPass();

// Debug drawing of the boxes (off) and its line width (2), set by the debug
// window; the frame render reads them through the two readers below.
bool& GetShowColliders();
int& GetColliderLineWidth();
bool ShowsColliders();
int ColliderLineWidth();

}  // namespace ECS::Collisions

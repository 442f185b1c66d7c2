// CollisionInstance queries.
#include "ZOLTengine/Collisions/CollisionInstance.h"

namespace ECS::Collisions {

// Tells which box of a recorded overlap is which. Flags and kinds are read from the shared boxes
// at each call, so one switched off since the overlap no longer matches.
std::shared_ptr<Collider> CollisionInstance::GetCollider(int which) const { return which == 1 ? colliderA : colliderB; }

int CollisionInstance::MatchTypes(ColliderType a, ColliderType b) const {
  if (!colliderA || !colliderB) return 0;
  if (!colliderA->IsActive() || !colliderB->IsActive()) return 0;
  if (colliderA->GetType() == a && colliderB->GetType() == b) return 1;
  if (colliderA->GetType() == b && colliderB->GetType() == a) return 2;
  return 0;
}

}  // namespace ECS::Collisions

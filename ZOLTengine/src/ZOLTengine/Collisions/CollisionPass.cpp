// The collision pass and the solid push.
#include "ZOLTengine/Collisions/CollisionPass.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <unordered_set>
#include <vector>

#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Physics/PhysicsSettings.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::Collisions {
namespace {
struct CollisionState {
  bool showColliders = false;
  int colliderLineWidth = 2;
  std::unordered_set<std::int32_t> reportedBoxes;  // boxes that could not be placed, reported once
};

CollisionState& State() { return AreaState<CollisionState>("Collisions"); }

bool IsZero(const glm::vec2& v) { return v.x == 0.0f && v.y == 0.0f; }

// A box that cannot be placed is left out of the pass; it is reported once
// per box so a content slip is visible without flooding the console.
bool CanBePlaced(const Collider& box) {
  if (box.GetCentre()) return true;
  if (State().reportedBoxes.insert(box.identity.id).second) {
    const auto ownerEntity = box.GetOwner();
    if (ownerEntity) {
      std::cerr << "Collider on entity \"" << ownerEntity->GetName()
                << "\" has no Transform to place it; the box is skipped.\n";
    } else {
      std::cerr << "Collider " << box.identity.id << " has no owner entity; the box is skipped.\n";
    }
  }
  return false;
}

std::shared_ptr<Transforms::Transform2D> OwnerTransform(const Collider& box) {
  const auto ownerEntity = box.GetOwner();
  return ownerEntity ? ownerEntity->GetComponent<Transforms::Transform2D>() : nullptr;
}

std::shared_ptr<Physics::PhysicsObject2D> OwnerPhysics(const Collider& box) {
  const auto ownerEntity = box.GetOwner();
  return ownerEntity ? ownerEntity->GetComponent<Physics::PhysicsObject2D>() : nullptr;
}

// Moves one owner by c·direction / mass · push factor. A mass of 0 would
// throw the owner to infinity, so that owner is not pushed.
void PushOwner(Transforms::Transform2D* transform, const Physics::PhysicsObject2D& physics, float amount) {
  if (!transform || physics.mass == 0.0f) return;
  transform->position.x += (amount / physics.mass) * physics.pushFactor;
}

void SendCornered(const CollisionInstance& instance, int match) {
  // Match 1: A is the character box; 2: B is.
  const auto& characterBox = match == 1 ? instance.colliderA : instance.colliderB;
  const auto ownerEntity = characterBox->GetOwner();
  if (!ownerEntity) return;
  const std::optional<int> player = GetEngineSlots().fight.playerNumber(*ownerEntity);
  if (!player) return;
  Send(EventNames::PlayerCornered, *player);
}
}  // namespace

bool& GetShowColliders() { return State().showColliders; }
int& GetColliderLineWidth() { return State().colliderLineWidth; }
bool ShowsColliders() { return State().showColliders; }
int ColliderLineWidth() { return State().colliderLineWidth; }

glm::vec2 ComputeOverlap(const Collider& a, const Collider& b) {
  const auto ownerA = a.GetOwner();
  const auto ownerB = b.GetOwner();
  if (ownerA && ownerA == ownerB) return {0.0f, 0.0f};

  const auto centreA = a.GetCentre();
  const auto centreB = b.GetCentre();
  if (!centreA || !centreB) return {0.0f, 0.0f};

  const float dx = std::fabs(centreA->x - centreB->x);
  const float dy = std::fabs(centreA->y - centreB->y);
  const glm::vec2& sizeA = a.GetSize();
  const glm::vec2& sizeB = b.GetSize();
  if (dx > (sizeA.x + sizeB.x) / 2.0f || dy > (sizeA.y + sizeB.y) / 2.0f) return {0.0f, 0.0f};

  // B's full size, not the two half sizes: the fighters' hit handling reads
  // the vector in this form.
  return {dx - sizeB.x, dy - sizeB.y};
}

void ResolveSolidCollision(const CollisionInstance& instance) {
  if (!instance.colliderA || !instance.colliderB) return;
  const float c = std::clamp((instance.overlap.x + 1.0f) * 0.2f, -5.0f, 0.0f);
  const int iterations = Physics::PositionIterations();
  for (int i = 0; i < iterations; ++i) {
    // Looked up afresh on every pass, as a push may run code that changes them.
    const auto physicsA = OwnerPhysics(*instance.colliderA);
    const auto physicsB = OwnerPhysics(*instance.colliderB);
    // Each owner is divided by its own mass, so a heavy body gives way less.
    if (physicsA) PushOwner(OwnerTransform(*instance.colliderA).get(), *physicsA, -c * instance.side);
    if (physicsB) PushOwner(OwnerTransform(*instance.colliderB).get(), *physicsB, c * instance.side);
  }
}

void RunCollisionPass() {
  if (IsScenePaused()) return;
  auto& list = ECS::ComponentManager<Collider>::Instance.components;

  std::vector<CollisionInstance> instances;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::shared_ptr<Collider> a = list[i];
    if (!a->IsActive() || !CanBePlaced(*a)) continue;
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      const std::shared_ptr<Collider> b = list[j];
      if (!b->IsActive()) continue;
      // A box that cannot be placed gives no overlap; it is reported on its
      // own turn in the outer loop.
      const glm::vec2 overlap = ComputeOverlap(*a, *b);
      if (IsZero(overlap)) continue;

      CollisionInstance instance;
      instance.colliderA = a;
      instance.colliderB = b;
      instance.overlap = overlap;
      instance.side =
          a->GetCentre().value_or(glm::vec2(0.0f)).x > b->GetCentre().value_or(glm::vec2(0.0f)).x ? 1.0f : -1.0f;
      instance.transformA = OwnerTransform(*a);
      instance.transformB = OwnerTransform(*b);
      instance.physicsA = OwnerPhysics(*a);
      instance.physicsB = OwnerPhysics(*b);
      instances.push_back(instance);
      Send(EventNames::Collision, instance);
    }
  }

  // Active flags are read at each test, so a listener that switches a box
  // off (a fighter after landing a hit) stops that box's later events.
  for (const CollisionInstance& instance : instances) {
    if (!instance.colliderA->isTrigger && !instance.colliderB->isTrigger) {
      ResolveSolidCollision(instance);
      continue;
    }
    if (instance.MatchTypes(ColliderType::CharacterBox, ColliderType::AttackBox) != 0 &&
        instance.MatchTypes(ColliderType::AttackBox, ColliderType::CharacterBox) != 0) {
      Send(EventNames::FightCollEvent, instance);
    }
    if (const int match = instance.MatchTypes(ColliderType::CharacterBox, ColliderType::Corner); match != 0) {
      SendCornered(instance, match);
    }
  }
}

}  // namespace ECS::Collisions

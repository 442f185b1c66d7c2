// Entity activation, owner links and destruction.
#include "ZOLTengine/ECS/Entity.h"

#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"

namespace ECS {

ZOLTEntity::ZOLTEntity(std::string name) : identity{NextEntityId(), std::move(name)} {}

ZOLTEntity::~ZOLTEntity() {
  for (auto& component : components) {
    component->OnDestroy();
    component.reset();
  }
}

void ZOLTEntity::AddPhysicsObject2D() { AddComponent<Physics::PhysicsObject2D>(); }
void ZOLTEntity::AddCollider() { AddComponent<Collisions::Collider>(); }

void ZOLTEntity::SetActive(bool value) {
  if (value == active) return;
  active = value;
  for (const auto& component : components) {
    component->active = value;
    component->activationFrame = static_cast<std::int32_t>(GetCurrentFrame());
  }
}

void ZOLTEntity::LinkOwner(Component& component) const {
  // The entity keeps no reference to itself: the manager's list is the way
  // a component finds its owner, and an unlisted entity gives no owner.
  component.owner = EntityManager::Get().FindById(identity.id);
}

}  // namespace ECS

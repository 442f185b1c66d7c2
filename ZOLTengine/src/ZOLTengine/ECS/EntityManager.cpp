// Entity ids, the entity manager and the "TestPhysics" entity.
#include "ZOLTengine/ECS/EntityManager.h"

namespace ECS {
namespace {
// Id 0 belongs to the "TestPhysics" entity, so the first entity of a scene
// gets id 1 or higher.
std::int32_t g_nextEntityId = 1;
std::int32_t g_nextComponentId = 0;
}  // namespace

std::int32_t NextEntityId() { return g_nextEntityId++; }
std::int32_t NextComponentId() { return g_nextComponentId++; }

EntityManager::EntityManager() : testPhysics(std::make_unique<ZOLTEntity>("TestPhysics")) {
  testPhysics->identity.id = 0;
}

EntityManager& EntityManager::Get() {
  static EntityManager instance;
  return instance;
}

std::shared_ptr<ZOLTEntity> EntityManager::CreateEntity(const std::string& name) {
  auto entity = std::make_shared<ZOLTEntity>(name);
  entities.push_back(entity);
  return entity;
}

std::shared_ptr<ZOLTEntity> EntityManager::CreateEntityUnnamed() { return CreateEntity(""); }

std::shared_ptr<ZOLTEntity> EntityManager::FindById(std::int32_t id) const {
  for (const auto& e : entities) {
    if (e->identity.id == id) return e;
  }
  return nullptr;
}

std::shared_ptr<ZOLTEntity> EntityManager::FindByName(const std::string& name) const {
  for (const auto& e : entities) {
    if (e->identity.name == name) return e;
  }
  return nullptr;
}

void EntityManager::Clear() { entities.clear(); }

}  // namespace ECS

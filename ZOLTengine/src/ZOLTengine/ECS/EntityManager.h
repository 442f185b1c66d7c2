// The global list of the current scene's entities.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/EventListener.h"

namespace ECS {

class EntityManager : public EventListener {
 public:
  static EntityManager& Get();

  std::shared_ptr<ZOLTEntity> CreateEntity(const std::string& name);
  std::shared_ptr<ZOLTEntity> CreateEntityUnnamed();
  // The first entity, in creation order, with that id / exactly that name.
  std::shared_ptr<ZOLTEntity> FindById(std::int32_t id) const;
  std::shared_ptr<ZOLTEntity> FindByName(const std::string& name) const;
  // Empties the list; only the scene unload calls it.
  void Clear();
  const std::deque<std::shared_ptr<ZOLTEntity>>& GetEntities() const { return entities; }

 private:
  EntityManager();
  std::deque<std::shared_ptr<ZOLTEntity>> entities;
  // Never listed and used by nothing; it holds entity id 0.
  std::unique_ptr<ZOLTEntity> testPhysics;
};

}  // namespace ECS

// Screen-space links: objects of the HUD and menus that are drawn with the
// screen projection and keep their place on the screen.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"

namespace ECS::Transforms {
class Transform2D;
}

namespace UI {

class ScreenSpace : public ECS::Component {
 public:
  // Links the owner's render model's offset transform (or, without a model,
  // the owner's transform) and keeps its present position as the offset.
  void Attach();
  void SetOffset(glm::vec2 value) { offset = value; }
  std::string GetName() override { return "ScreenSpace"; }

  std::shared_ptr<ECS::Transforms::Transform2D> targetTransform;
  glm::vec2 offset{0.0f, 0.0f};
};

ECS::ComponentManager<ScreenSpace>& GetScreenSpaceManager();

// Whether the entity is drawn with the screen projection.
bool IsScreenSpace(const ECS::ZOLTEntity& entity);

}  // namespace UI

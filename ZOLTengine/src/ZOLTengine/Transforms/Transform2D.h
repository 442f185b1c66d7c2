// Transform2D: an entity's position, rotation and scale in the world.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ZOLTengine/ECS/Component.h"

namespace ECS::Transforms {

class Transform2D : public ECS::Component {
 public:
  // An entity has at most one transform: adding another returns the one it
  // already holds, and nothing new reaches the manager.
  static constexpr bool OnePerEntity = true;

  // Remembers where this tick started, for systems that need the motion.
  void Update(float dt) override;
  // Rewrites the stored JSON from the fields and returns a copy of it.
  nlohmann::ordered_json ToJson() override;
  std::string GetName() override;

  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 previousPosition{0.0f, 0.0f};
  float rotation = 0.0f;              // degrees
  glm::vec3 scale{1.0f, 1.0f, 1.0f};  // z stays 1
};

// Once per tick, after physics: every transform, active or not, collider
// offsets included. Does nothing while the game is paused.
void UpdateTransforms(float dt);

}  // namespace ECS::Transforms

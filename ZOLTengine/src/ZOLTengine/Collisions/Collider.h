// Collider: an axis-aligned box placed at an offset from its owner.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "ZOLTengine/ECS/Component.h"

namespace ECS::Transforms {
class Transform2D;
}

namespace ECS::Collisions {

// Box kinds, numbered as object files and fighter code expect.
enum class ColliderType : std::int32_t {
  AttackBox = 0,
  CharacterBox = 1,
  BlockMovement = 2,
  Corner = 3,
  OtherType = 4,
};

// "AttackBox", "CharacterBox", "BlockMovement", "Corner" or "OtherType"; ""
// for a number outside the five.
const char* ColliderTypeName(ColliderType type);
// The kind spelled exactly so, or nothing.
std::optional<ColliderType> ColliderTypeFromName(const std::string& name);

class Collider : public ECS::Component {
 public:
  // Makes the offset transform through the transform manager, so it is
  // listed and updated like any other transform.
  Collider();

  std::string GetName() override;

  // The box's own switch. It is separate from the component's active flag,
  // so switching the entity off leaves its boxes in the collision pass.
  void SetActive(bool value) { active = value; }
  bool IsActive() const { return active; }

  void SetSize(float width, float height) { size = {width, height}; }
  glm::vec2& GetSize() { return size; }
  const glm::vec2& GetSize() const { return size; }

  void SetOffset(float x, float y);
  const std::shared_ptr<Transforms::Transform2D>& GetOffsetTransform() const { return offsetTransform; }

  // A name that is not one of the five kinds leaves the type as it was,
  // with a message.
  void SetType(const std::string& name);
  ColliderType GetType() const { return type; }

  // The box centre: the owner's first transform plus the offset. Empty when
  // the owner is gone or has no transform, so the box cannot be placed.
  std::optional<glm::vec2> GetCentre() const;

  std::shared_ptr<Transforms::Transform2D> offsetTransform;
  bool active = true;          // hides Component::active on purpose, see SetActive
  bool isTrigger = true;       // two boxes that are both not triggers are solid
  glm::vec2 size{0.0f, 0.0f};  // full width and height
  ColliderType type = ColliderType::AttackBox;
};

}  // namespace ECS::Collisions

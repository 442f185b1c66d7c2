// Collider kinds, placement and set-up.
#include "ZOLTengine/Collisions/Collider.h"

#include <array>
#include <iostream>

#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::Collisions {
namespace {
// Converts box kinds to names and back, and places a box by adding its offset to its owner's
// position. A name's index in this table is its enum number, which both lookups rely on, so the
// order must follow ColliderType.
constexpr std::array<const char*, 5> TypeNames = {"AttackBox", "CharacterBox", "BlockMovement", "Corner", "OtherType"};
}  // namespace

const char* ColliderTypeName(ColliderType type) {
  const auto index = static_cast<std::int32_t>(type);
  // The enum's integer can hold numbers outside the five, such as -1 or 5; this keeps them from
  // indexing past the table.
  if (index < 0 || index >= static_cast<std::int32_t>(TypeNames.size())) return "";
  return TypeNames[static_cast<std::size_t>(index)];
}

std::optional<ColliderType> ColliderTypeFromName(const std::string& name) {
  for (std::size_t i = 0; i < TypeNames.size(); ++i) {
    if (name == TypeNames[i]) return static_cast<ColliderType>(i);
  }
  return std::nullopt;
}

Collider::Collider() : offsetTransform(ECS::ComponentManager<Transforms::Transform2D>::Instance.Create()) {}

std::string Collider::GetName() { return "Collider"; }

void Collider::SetOffset(float x, float y) {
  if (offsetTransform) offsetTransform->position = {x, y};
}

void Collider::SetType(const std::string& name) {
  if (const auto found = ColliderTypeFromName(name)) {
    type = *found;
    return;
  }
  std::cerr << "Collider \"Type\": \"" << name
            << "\" is not one of AttackBox, CharacterBox, BlockMovement, Corner, OtherType; the box stays "
            << ColliderTypeName(type) << ".\n";
}

std::optional<glm::vec2> Collider::GetCentre() const {
  const auto ownerEntity = GetOwner();
  if (!ownerEntity) return std::nullopt;
  const auto transform = ownerEntity->GetComponent<Transforms::Transform2D>();
  if (!transform) return std::nullopt;
  // Worked out afresh on each call, so a moved owner carries its boxes along. An owner at (100,
  // 20) with an offset of (10, -5) gives (110, 15).
  glm::vec2 centre = transform->position;
  if (offsetTransform) centre += offsetTransform->position;
  return centre;
}

}  // namespace ECS::Collisions

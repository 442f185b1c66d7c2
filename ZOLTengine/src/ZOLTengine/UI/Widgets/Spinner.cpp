// Spinner: the turn per tick.
#include "ZOLTengine/UI/Widgets/Spinner.h"

#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace UI {

// Adds a fixed angle to the owner's transform on each Turn; SetSpeed must come first, as it looks
// the transform up once and keeps it.
ECS::ComponentManager<Spinner>& GetSpinnerManager() { return ECS::ComponentManager<Spinner>::Instance; }

void Spinner::SetSpeed(float degreesPerTick) {
  speed = degreesPerTick;
  const auto entity = GetOwner();
  // Null without an owner, which makes Turn do nothing.
  transform = entity ? entity->GetComponent<ECS::Transforms::Transform2D>() : nullptr;
}

void Spinner::Turn() {
  if (transform) transform->rotation += speed;
}

}  // namespace UI

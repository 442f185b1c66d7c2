// Screen-space links and their placement.
#include "ZOLTengine/UI/ScreenSpace.h"

#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace UI {

ECS::ComponentManager<ScreenSpace>& GetScreenSpaceManager() { return ECS::ComponentManager<ScreenSpace>::Instance; }

void ScreenSpace::Attach() {
  const auto entity = GetOwner();
  if (!entity) return;
  const auto model = entity->GetComponent<ECS::Render::RenderModels::RenderModel>();
  targetTransform =
      model && model->offsetTransform ? model->offsetTransform : entity->GetComponent<ECS::Transforms::Transform2D>();
  if (targetTransform) offset = targetTransform->position;
}

bool IsScreenSpace(const ECS::ZOLTEntity& entity) {
  const auto link = entity.GetComponent<ScreenSpace>();
  return link && link->active;
}

}  // namespace UI

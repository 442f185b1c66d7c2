// The owner's render model switched on and off with its activation stamp.
#include "Behaviors/ModelVisibility.h"

#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"

namespace ECS::Behaviors {

void ShowOwnerModel(const ECS::Component& component, bool shown) {
  const auto entity = component.GetOwner();
  if (!entity) return;
  if (const auto model = entity->GetComponent<ECS::Render::RenderModels::RenderModel>()) {
    model->active = shown;
    model->activationFrame = GetCurrentFrame();
  }
}

}  // namespace ECS::Behaviors

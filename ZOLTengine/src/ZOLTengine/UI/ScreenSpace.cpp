// Screen-space links and their placement.
#include "ZOLTengine/UI/ScreenSpace.h"

#include <algorithm>
#include <iterator>

#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace UI {

// Every caller gets the same shared instance, so links added through one are seen by all.
ECS::ComponentManager<ScreenSpace>& GetScreenSpaceManager() { return ECS::ComponentManager<ScreenSpace>::Instance; }

namespace {
// The versus screen's pictures keep the program they were given (their
// fades); every other screen-space picture is drawn by the plain program.
constexpr const char* KeepsItsOwnProgram[] = {
    "VSScreen/Background",    "VSScreen/BoxerLeft",      "VSScreen/BoxerRight", "VSScreen/Foreground",
    "VSScreen/KickboxerLeft", "VSScreen/KickboxerRight", "VSScreen/VS"};

bool KeepsOwnProgram(const ECS::Render::RenderModels::RenderModel& model) {
  // A model without a texture cannot match a name, so Attach gives it the plain program.
  if (!model.texture) return false;
  return std::any_of(std::begin(KeepsItsOwnProgram), std::end(KeepsItsOwnProgram),
                     [&](const char* name) { return model.texture->name == name; });
}
}  // namespace

// Without an owner nothing is set, so the component must be on its entity before this is called.
void ScreenSpace::Attach() {
  const auto entity = GetOwner();
  if (!entity) return;
  const auto model = entity->GetComponent<ECS::Render::RenderModels::RenderModel>();
  if (model && !KeepsOwnProgram(*model)) {
    model->SetShader(Assets::Shaders::FindShader("vshad_ModelRendering", "fshad_TextureApplicator"));
  }
  // The model's own offset transform takes precedence; the entity's transform serves when there is
  // no model or the model has none.
  targetTransform =
      model && model->offsetTransform ? model->offsetTransform : entity->GetComponent<ECS::Transforms::Transform2D>();
  // The position is read once, here, so the transform must be placed before attaching. With no
  // transform the offset keeps its earlier value.
  if (targetTransform) offset = targetTransform->position;
}

bool IsScreenSpace(const ECS::ZOLTEntity& entity) {
  const auto link = entity.GetComponent<ScreenSpace>();
  // An inactive link counts as none, so switching it off is enough to make the entity no longer
  // screen-space.
  return link && link->active;
}

}  // namespace UI

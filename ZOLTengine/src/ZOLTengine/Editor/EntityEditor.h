// The entity editor: the selected entity, its active switch and one
// inspector panel per component.
#pragma once

#include <memory>

namespace ECS {
class Component;
class ZOLTEntity;
}  // namespace ECS
namespace ECS::Transforms {
class Transform2D;
}
namespace ECS::Render::Text {
class TextRenderer;
}

namespace Editor {

// Payload type of an entity dragged from the hierarchy: its name.
inline constexpr const char* EntityPayload = "_ENTITYDATA";

void DrawEntityEditor(bool& open);
void DrawComponentInspector(ECS::Component& component);
void DrawTransformPanel(ECS::Transforms::Transform2D& transform);
void DrawTextRendererPanel(ECS::Render::Text::TextRenderer& text);
// The meter's panel; without a watched value it shows no slider.
void DrawMeterPanel(float* watchedValue, float maximum);

// An empty reference leaves the selection as it is.
void SetSelectedEntity(const std::shared_ptr<ECS::ZOLTEntity>& entity);
// Called when the scene unloads, so no entity of it stays selected.
void ClearSelectedEntity();
std::shared_ptr<ECS::ZOLTEntity> GetSelectedEntity();

}  // namespace Editor

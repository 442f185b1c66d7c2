// The physics editor over the global physics settings.
#include "ZOLTengine/Editor/PhysicsEditor.h"

#include <imgui.h>

#include "ZOLTengine/Editor/EditorWidgets.h"
#include "ZOLTengine/Physics/PhysicsSettings.h"

namespace Editor {

// The getters return references to the global settings, so each widget writes its value straight
// into them, with no apply step.
void DrawPhysicsEditor(bool& open) {
  using namespace ECS::Physics;
  if (BeginEditorWindow("PhysicsEditor", &open)) {
    ImGui::PushItemWidth(100.0f);
    ImGui::SliderInt("Velocity Iterations", &GetVelocityIterations(), 2, 20, "%d");
    ImGui::SameLine();
    ImGui::SliderInt("Position Iterations", &GetPositionIterations(), 2, 20);
    ImGui::Checkbox("Warming", &GetWarming());
    ImGui::SameLine();
    ImGui::Checkbox("Linear Projection", &GetLinearProjection());
    // The arrows move the value by 0.05, or by 0.1 with Ctrl held.
    ImGui::InputFloat("FrictionRetention", &GetFrictionRetention(), 0.05f, 0.1f, "%.2f");
    ImGui::SameLine();
    // This slider edits the same value as the field before it. Its label is a blank because an
    // ImGui widget needs a non-empty label for its id.
    ImGui::SliderFloat(" ", &GetFrictionRetention(), 0.0f, 1.0f, "%.2f");
    ImGui::PopItemWidth();
  }
  ImGui::End();
}

}  // namespace Editor

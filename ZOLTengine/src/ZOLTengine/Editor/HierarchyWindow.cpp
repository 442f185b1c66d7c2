// The hierarchy window over the entity manager's list.
#include "ZOLTengine/Editor/HierarchyWindow.h"

#include <imgui.h>

#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Editor/EditorWidgets.h"
#include "ZOLTengine/Editor/EntityEditor.h"

namespace Editor {

void DrawHierarchyWindow(bool& open) {
  if (BeginEditorWindow("HeirarchyWindow", &open, ImGuiWindowFlags_NoCollapse)) {
    const ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_OpenOnDoubleClick |
                                     ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    for (const auto& entity : ECS::EntityManager::Get().GetEntities()) {
      if (!entity) continue;
      const std::string& name = entity->GetName();
      // Entities may share a name; their ids never repeat.
      ImGui::PushID(entity->identity.id);
      const bool nodeOpen = ImGui::TreeNodeEx("##entity", flags, "%s", name.c_str());
      if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        SetSelectedEntity(entity);
        if (!*EditorManager::GetWindowFlag(0)) EditorManager::OpenWindow(0);
      }
      if (ImGui::BeginDragDropSource()) {
        // The name travels with its terminating zero, so an entity without a
        // name still hands over a payload (ImGui refuses an empty one).
        ImGui::SetDragDropPayload(EntityPayload, name.c_str(), name.size() + 1);
        PlainText(name + " Object Data");
        ImGui::EndDragDropSource();
      }
      if (nodeOpen) ImGui::TreePop();
      ImGui::PopID();
    }
  }
  ImGui::End();
}

}  // namespace Editor

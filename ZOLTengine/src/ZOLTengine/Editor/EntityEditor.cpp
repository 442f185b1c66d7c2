// The entity editor window and the component inspector's panels.
#include "ZOLTengine/Editor/EntityEditor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Editor/EditorWidgets.h"
#include "ZOLTengine/Editor/ObjectSaving.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/ScreenSpace.h"
#include "ZOLTengine/UI/Widgets/Meter.h"

namespace Editor {
namespace {

// The entity shown in the window; it stays alive while it is selected.
struct Selection {
  std::shared_ptr<ECS::ZOLTEntity> selected;
};

Selection& Selected() { return AreaState<Selection>("Editor selection"); }

// Draws nothing for a transform without an owner, or whose owner has no ScreenSpace component. A
// render model's offset transform comes through here too, by way of DrawTransformPanel.
void DrawScreenSpaceRow(const ECS::Transforms::Transform2D& transform) {
  auto owner = transform.GetOwner();
  if (!owner) return;
  auto link = owner->GetComponent<UI::ScreenSpace>();
  if (!link) return;
  ImGui::TextUnformatted("Screen Space");
  ImGui::SameLine(145.0f);
  ImGui::SetNextItemWidth(70.0f);
  // The checkbox works on a copy, so the component is written just on the frame of a click. That
  // click also stamps the current frame, for switching off as well as for switching on.
  bool enabled = link->active;
  if (ImGui::Checkbox("Enabled: ", &enabled)) {
    link->active = enabled;
    link->activationFrame = GetCurrentFrame();
  }
}

void DrawAnimatorPanel(ECS::Render::Animation::Animator2D& animator) {
  if (!ImGui::TreeNode("Animator2D")) return;
  if (animator.clip) {
    ImGui::Text("CurrentFrame: %d", animator.clip->currentFrame);
  } else {
    ImGui::TextUnformatted("Currently no animation.");
  }
  ImGui::TreePop();
}

// The offset transform reuses the ordinary transform panel. Its labels are hashed under the open
// RenderModel node, so they do not clash with the entity's own transform.
void DrawRenderModelPanel(ECS::Render::RenderModels::RenderModel& model) {
  if (!ImGui::TreeNode("RenderModel")) return;
  if (model.offsetTransform) DrawTransformPanel(*model.offsetTransform);
  // The sprite size is divided by it.
  if (ImGui::InputInt("Pixels Per Unit", &model.pixelsPerUnit, 1, 100)) {
    // Keeps the divisor at 1 or more: typing 0 or -5 gives 1. It runs only after an edit, so
    // drawing the panel does not alter the value.
    model.pixelsPerUnit = std::max(1, model.pixelsPerUnit);
  }
  ImGui::TextUnformatted("Z Layer");
  // Edited as a copy so that a change goes through SetZLayer instead of landing in the field
  // directly; the fill percentage below is handled the same way.
  int z = model.zLayer;
  if (ImGui::InputInt("Z: ", &z, 1, 100)) model.SetZLayer(z);
  if (model.mesh) {
    ImGui::TextUnformatted("TextCord Perc");
    float fill = model.mesh->fillPercent;
    if (ImGui::InputFloat("%: ", &fill, 0.0f, 0.0f, "%.3f")) model.mesh->SetFillPercent(fill);
  }
  ImGui::TreePop();
}

void DrawPhysicsPanel(ECS::Physics::PhysicsObject2D& physics) {
  if (!ImGui::TreeNode("PhysicsObject2D")) return;
  ImGui::TextUnformatted("Mass");
  ImGui::SameLine(100.0f);
  ImGui::InputFloat("##pMass", &physics.mass, 0.0f, 0.0f, "%.2f");
  ImGui::TreePop();
}

void DrawBehaviorTreePanel(ECS::Behaviors::BehaviorTree& tree) {
  if (!ImGui::TreeNode("BehaviorTree")) return;
  PlainText("Current State: " + tree.GetCurrentStateName());
  ImGui::TreePop();
}

// Draws straight from the live entity, so the caller's selection has to hold it for the whole
// call.
void DrawSelection(ECS::ZOLTEntity& entity) {
  PlainText(entity.GetName());
  bool active = entity.IsActive();
  ImGui::Checkbox(" Is Enabled?", &active);
  // Runs every frame, clicked or not; without a click it hands back the value IsActive() gave just
  // before.
  entity.SetActive(active);
  ImGui::Separator();
  // Two components of one class draw the same labels; the id keeps them apart.
  for (std::size_t i = 0; i < entity.components.size(); ++i) {
    if (!entity.components[i]) continue;
    ImGui::PushID(static_cast<int>(i));
    DrawComponentInspector(*entity.components[i]);
    ImGui::PopID();
  }
}

// ImGui attaches a drop target to the last item submitted, so this has to follow EndChild
// directly: the child window is then the item that takes the drop.
void AcceptDroppedEntity() {
  if (!ImGui::BeginDragDropTarget()) return;
  if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(EntityPayload)) {
    // The name up to its terminating zero.
    const char* data = static_cast<const char*>(payload->Data);
    // The payload size bounds the search, so data without a zero is read no further than its end.
    // The hierarchy sends "Hero" as 5 bytes, which gives a 4-character name here.
    const std::string name(data, strnlen(data, static_cast<std::size_t>(payload->DataSize)));
    // Only the name travels, so FindByName settles which entity is meant when several share it. If
    // it gives an empty pointer, the present selection stays.
    SetSelectedEntity(ECS::EntityManager::Get().FindByName(name));
  }
  ImGui::EndDragDropTarget();
}

}  // namespace

void SetSelectedEntity(const std::shared_ptr<ECS::ZOLTEntity>& entity) {
  if (entity) Selected().selected = entity;
}

// The one way to empty the selection, since SetSelectedEntity ignores an empty reference.
void ClearSelectedEntity() { Selected().selected.reset(); }

// Hands out its own shared reference, so the entity outlives a change of selection while the
// caller still uses it.
std::shared_ptr<ECS::ZOLTEntity> GetSelectedEntity() { return Selected().selected; }

// The input fields write straight into the transform, so an edit takes hold at once and the
// changed result of FloatPairRow is not needed. The prior position is shown as text only.
void DrawTransformPanel(ECS::Transforms::Transform2D& transform) {
  if (!ImGui::TreeNode("Transform2D")) return;
  FloatPairRow("Position", 130.0f, "##transLocX", &transform.position.x, "##transLocY", &transform.position.y);
  // Ordinary coordinates fit easily. Two values near the float limit take about 46 characters each
  // and do not; snprintf then cuts the line short and still terminates it.
  char prior[96];
  std::snprintf(prior, sizeof(prior), "PriorTransform (%f, %f)", transform.previousPosition.x,
                transform.previousPosition.y);
  ImGui::TextUnformatted(prior);
  FloatPairRow("Scale", 130.0f, "##transScaX", &transform.scale.x, "##transScaY", &transform.scale.y);
  ImGui::TextUnformatted("Rotation");
  ImGui::SameLine(145.0f);
  ImGui::SetNextItemWidth(70.0f);
  ImGui::InputFloat("Degrees", &transform.rotation, 0.0f, 0.0f, "%.3f");
  DrawScreenSpaceRow(transform);
  ImGui::TreePop();
}

void DrawTextRendererPanel(ECS::Render::Text::TextRenderer& text) {
  if (!ImGui::TreeNode("TextRenderer")) return;
  ImGui::TextUnformatted("Text");
  // The string overload from imgui_stdlib resizes the text as it is typed, so there is no fixed
  // length. Enter alone leaves the field; Ctrl+Enter starts a new line.
  ImGui::InputTextMultiline("Text:", &text.text, ImVec2(0.0f, 0.0f),
                            ImGuiInputTextFlags_AllowTabInput | ImGuiInputTextFlags_CtrlEnterForNewLine);
  FloatPairRow("Position", 130.0f, "##transLocX", &text.offset.x, "##transLocY", &text.offset.y);
  FloatPairRow("Spacing", 130.0f, "##spaceX", &text.spacing.x, "##spaceY", &text.spacing.y);
  ImGui::TextUnformatted("Color");
  // ColorEdit3 takes the address of the first channel and edits three floats in a row, so x and
  // the two members after it must stay adjacent.
  ImGui::ColorEdit3("Color:", &text.color.x, ImGuiColorEditFlags_NoInputs);
  ImGui::TreePop();
}

// The slider writes through the pointer into whatever the meter watches: with a maximum of 1000,
// the middle of the track sets 500.
void DrawMeterPanel(float* watchedValue, float maximum) {
  if (!ImGui::TreeNode("UI Meter")) return;
  if (watchedValue) {
    ImGui::TextUnformatted("Watched Value");
    ImGui::SameLine(100.0f);
    ImGui::SliderFloat("##watchedVal", watchedValue, 0.0f, maximum, "Health = %.3f");
  }
  ImGui::TreePop();
}

// The first matching cast wins, so a component gets at most one panel; a class derived from one
// tested earlier would get that one's panel. A component matching none of them leaves just the
// separator.
void DrawComponentInspector(ECS::Component& component) {
  using namespace ECS;
  if (auto* transform = dynamic_cast<Transforms::Transform2D*>(&component)) {
    DrawTransformPanel(*transform);
  } else if (auto* animator = dynamic_cast<Render::Animation::Animator2D*>(&component)) {
    DrawAnimatorPanel(*animator);
  } else if (auto* model = dynamic_cast<Render::RenderModels::RenderModel*>(&component)) {
    DrawRenderModelPanel(*model);
  } else if (auto* physics = dynamic_cast<Physics::PhysicsObject2D*>(&component)) {
    DrawPhysicsPanel(*physics);
  } else if (auto* tree = dynamic_cast<Behaviors::BehaviorTree*>(&component)) {
    DrawBehaviorTreePanel(*tree);
  } else if (auto* meter = dynamic_cast<UI::Meter*>(&component)) {
    // The meter only reads its value; the value itself (a fighter's health)
    // is the owner's to change, and trying a value out is what this is for.
    DrawMeterPanel(const_cast<float*>(meter->watched), meter->maximum);
  } else if (auto* text = dynamic_cast<Render::Text::TextRenderer*>(&component)) {
    DrawTextRendererPanel(*text);
  }
  ImGui::Separator();
}

void DrawEntityEditor(bool& open) {
  if (BeginEditorWindow("EntityEditor", &open, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoCollapse)) {
    // Has to come before the child window begins, because a menu bar belongs to the window being
    // filled at that moment.
    SaveObjectTransform();
    ImGui::BeginChild("DropTarget");
    if (!Selected().selected) {
      if (ImGui::Button("Open/Close Object Heirarchy")) {
        bool* hierarchy = EditorManager::GetWindowFlag(2);
        *hierarchy = !*hierarchy;
      }
      if (!Selected().selected) ImGui::TextUnformatted("No Object Selected");
    } else {
      DrawSelection(*Selected().selected);
    }
    ImGui::EndChild();
    // The drop is taken after the panels are drawn, so a new selection cannot replace the entity
    // DrawSelection is working on; it shows from the next frame.
    AcceptDroppedEntity();
  }
  ImGui::End();
}

}  // namespace Editor

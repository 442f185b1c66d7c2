// The particle editor and its test emitter.
#include "ZOLTengine/Editor/ParticleEditor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <imgui.h>

#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Editor/EditorWidgets.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Render/Animation/AnimationClip.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace Editor {
namespace {

// The particle editor's handle on its test emitter: references into the
// live emitter, valid while `owner` lives.
struct TestEmitterControls {
  std::weak_ptr<ECS::ZOLTEntity> owner;
  std::shared_ptr<ECS::Component> emitter;  // the editor holds the emitter
  glm::vec2* offset = nullptr;
  bool* emitting = nullptr;
  int* emitRate = nullptr;
  float* lifetime = nullptr;
  std::function<const ECS::Render::Animation::AnimationClip*()> currentClip;
  std::function<void(const std::string& effect)> setEffect;
  std::function<void(glm::vec2 position)> moveTo;  // the owner's transform
};

// The emitter is empty until SpawnTestEmitter fills it. The effect name is kept apart from it, so
// a replacement emitter starts with the effect picked last.
struct ParticleEditorState {
  std::optional<TestEmitterControls> emitter;
  std::string effect;
};

ParticleEditorState& State() { return AreaState<ParticleEditorState>("Editor particle editor"); }

// These are both the texts shown and the names handed to setEffect; "None" is the one that is
// never handed on.
constexpr const char* EffectLabels[] = {"None", "Test", "Sample", "Jab", "OnHit"};

void DrawClipFrames(const ECS::Render::Animation::AnimationClip& clip) {
  ImGui::TextUnformatted("Animation");
  if (!ImGui::TreeNode("Textures")) return;
  for (std::size_t i = 0; i < clip.frames.size(); ++i) {
    const auto& frame = clip.frames[i];
    // The frame index is the id, so frames that show the same texture stay separate widgets.
    ImGui::PushID(static_cast<int>(i));
    ImGui::Text("Texture %i:", static_cast<int>(i));
    ImGui::SameLine(130.0f);
    // A frame without a loaded sprite shows the name it was given instead, and texture id 0 below.
    PlainText(frame.sprite ? frame.sprite->name : frame.spriteName);
    ImGui::SameLine();
    const unsigned id = frame.sprite ? frame.sprite->id : 0;
    ImGui::ImageButton(AsImTexture(id), ImVec2(25.0f, 25.0f));
    if (ImGui::IsItemHovered()) {
      ImGui::BeginTooltip();
      ImGui::Image(AsImTexture(id), ImVec2(100.0f, 100.0f));
      ImGui::EndTooltip();
    }
    ImGui::Separator();
    ImGui::PopID();
  }
  ImGui::TreePop();
}

void DrawEmitterControls(TestEmitterControls& emitter) {
  auto& state = State();
  // Position and size are read again on every draw, so the emitter follows a dragged or resized
  // window. A window at x 100 that is 400 wide puts it at 100 + 400 * 0.5 = 300.
  const ImVec2 position = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  if (emitter.moveTo) emitter.moveTo({position.x + size.x * 0.5f, position.y + size.y * 0.5f});

  ImGui::TextUnformatted("Current Behavior: ");
  ImGui::SameLine();
  PlainText(state.effect);
  for (const char* label : EffectLabels) {
    if (ImGui::Selectable(label, false)) {
      state.effect = label;
      if (state.effect != "None" && emitter.setEffect) emitter.setEffect(state.effect);
    }
  }
  // Each control is drawn only when its pointer is set, so a provider of TestEmitterControls may
  // leave some out.
  if (emitter.offset) FloatPairRow("Offset", 130.0f, "##offsetX", &emitter.offset->x, "##offsetY", &emitter.offset->y);
  ImGui::Separator();
  if (emitter.emitting) ImGui::Checkbox("Active", emitter.emitting);
  ImGui::Separator();
  if (ImGui::Button("Send Burst Event")) {
    Send(EventNames::ParticleCountBurst, {1.0f, nullptr, ""});
  }
  if (emitter.emitRate) {
    ImGui::TextUnformatted("Emit Rate");
    ImGui::SameLine(100.0f);
    ImGui::SetNextItemWidth(30.0f);
    // Steps of 0 leave out ImGui's plus and minus buttons, which would not fit the narrow field.
    ImGui::InputInt("##emitRate", emitter.emitRate, 0, 0);
  }
  ImGui::Separator();
  if (emitter.lifetime) {
    ImGui::TextUnformatted("Base Lifetime");
    ImGui::SameLine(130.0f);
    ImGui::SetNextItemWidth(70.0f);
    ImGui::InputFloat("##lifetime", emitter.lifetime, 0.0f, 0.0f, "%.2f");
  }
  ImGui::Separator();
  if (emitter.currentClip) {
    // The clip is asked for on every draw, since picking another effect can change it.
    if (const auto* clip = emitter.currentClip()) DrawClipFrames(*clip);
  }
}

// The particle editor's own test entity: an entity made from the object
// file "EmptyObject" (a transform only) and an emitter set up for `effect`.
std::optional<TestEmitterControls> MakeTestEmitter(const std::string& effect) {
  // The test entity is the object "EmptyObject", a transform only, so it is
  // listed in the hierarchy window by that name.
  auto entity = ECS::EntityManager::Get().CreateEntityUnnamed();
  Objects::LoadObject(entity, TestEntityObject);
  auto placed = entity->GetComponent<ECS::Transforms::Transform2D>();
  // A damaged object file was reported by the loader; the emitter still
  // needs a place to stand.
  if (!placed) placed = entity->AddComponent<ECS::Transforms::Transform2D>();
  std::weak_ptr<ECS::Transforms::Transform2D> transform = placed;
  auto emitter = entity->AddComponent<Particles::ParticleEmitter>();
  emitter->Init(effect);
  // The controls hold the emitter, so the raw handle stays good with them.
  Particles::ParticleEmitter* live = emitter.get();
  TestEmitterControls controls;
  controls.owner = entity;
  controls.emitter = emitter;
  controls.offset = &live->offset;
  controls.emitting = &live->GetEmitting();
  controls.emitRate = &live->GetEmitRate();
  controls.lifetime = &live->GetParticleLife();
  controls.currentClip = [live]() -> const ECS::Render::Animation::AnimationClip* {
    return live->GetCurrentClip().frames.empty() ? nullptr : &live->GetCurrentClip();
  };
  controls.setEffect = [live](const std::string& name) { live->SetEffect(name); };
  controls.moveTo = [transform](glm::vec2 at) {
    if (auto t = transform.lock()) t->position = at;
  };
  return controls;
}

}  // namespace

bool SpawnTestEmitter() {
  auto& state = State();
  // The scene unload takes the test entity with it; the emitter the editor
  // still holds has then left every list, so a new pair is made.
  if (state.emitter && !state.emitter->owner.expired()) return true;
  state.emitter = MakeTestEmitter(state.effect);
  return state.emitter.has_value();
}

void ReleaseTestEmitterForTests() {
  State().emitter.reset();
  State().effect.clear();
}

void DrawParticleEditor(bool& open) {
  // This runs before the window begins, so the emitter is made even while the content is hidden.
  const bool haveEmitter = SpawnTestEmitter();
  if (BeginEditorWindow("Particle Editor", &open, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoCollapse)) {
    if (ImGui::BeginMenuBar()) {
      if (ImGui::BeginMenu("Menu")) {
        ImGui::MenuItem("Open", "Ctrl+O");
        ImGui::EndMenu();
      }
      ImGui::EndMenuBar();
    }
    // The optional may be empty, so it is dereferenced only after SpawnTestEmitter has reported
    // true in this same call.
    if (haveEmitter) DrawEmitterControls(*State().emitter);
  }
  // ImGui needs End for every begun window, including one whose content is not drawn.
  ImGui::End();
}

}  // namespace Editor

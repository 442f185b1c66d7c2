// The pop-up's phases, its easing and its object-file entry.
#include "Behaviors/HitPopupBehavior.h"

#include <cmath>

#include "Behaviors/ModelVisibility.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Objects/EntryFields.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/UI/ScreenSpace.h"
#include "ZOLTengine/UI/UIManager.h"

namespace ECS::HitPopupBehaviorComponent {

using ECS::Behaviors::BaseLayer;
using ECS::Behaviors::BehaviorState;
using ECS::Render::RenderModels::RenderModel;

namespace {

// How far through a phase of `duration` seconds the sign is; a phase of no
// length is over at once, so its sign stands at the phase's end.
float PhaseRatio(float time, float duration) { return duration > 0.0f ? time / duration : 1.0f; }

// "Textures": the names of the signs, in order.
std::vector<std::string> TextureNames(Objects::EntryFields& fields) {
  const auto& entry = fields.Entry();
  const auto list = entry.is_object() ? entry.find("Textures") : entry.end();
  std::vector<std::string> names;
  if (list != entry.end() && list->is_array()) {
    for (const auto& name : *list) {
      if (!name.is_string()) break;
      names.push_back(name.get<std::string>());
    }
    if (names.size() == list->size()) return names;
  }
  fields.Fail("needs \"Textures\" as a list of texture names");
  return {};
}

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) { return (1.0f - t) * a + t * b; }

}  // namespace

ECS::ComponentManager<HitPopupBehavior>& GetHitPopupManager() {
  return ECS::ComponentManager<HitPopupBehavior>::Instance;
}

HitPopupBehavior::~HitPopupBehavior() {
  // The tree may outlive this pop-up in its manager's list; its callbacks
  // point at this pop-up.
  if (behavior) behavior->ForgetOwner();
}

void HitPopupBehavior::Init() {
  const auto entity = GetOwner();
  if (!entity) return;
  behavior = entity->AddComponent<ECS::Behaviors::BehaviorTree>();
  behavior->AddState(BehaviorState("Idle", -1, "", nullptr, nullptr, nullptr));
  behavior->AddState(BehaviorState(
      "Out", -1, "Idle", [this] { StartAt(to); }, [this] { Leave(); }, [this] { Show(false); }));
  behavior->AddState(BehaviorState(
      "Linger", -1, "Out", [this] { StartAt(to); }, [this] { Wait(); }, nullptr));
  behavior->AddState(BehaviorState(
      "In", -1, "Linger",
      [this] {
        StartAt(from);
        Show(true);
      },
      [this] { Arrive(); }, nullptr));
  behavior->SetState("Idle", false, BaseLayer);
  Show(false);
}

void HitPopupBehavior::SetTexture(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= textures.size()) return;
  const auto entity = GetOwner();
  if (!entity) return;
  if (const auto model = entity->GetComponent<RenderModel>())
    model->SetTexture(textures[static_cast<std::size_t>(index)]);
}

void HitPopupBehavior::Trigger() {
  if (!UIManager::Get().uiVisible || !behavior) return;
  behavior->SetState("In", false, BaseLayer);
}

void HitPopupBehavior::StartAt(glm::vec2 offset) {
  phaseTime = 0.0f;
  PlaceAt(offset);
}

bool HitPopupBehavior::PhaseOver(float duration) {
  phaseTime += FixedStep;
  return phaseTime > duration;
}

// The square root makes the sign fast at first and slow as it arrives.
void HitPopupBehavior::Arrive() {
  const bool over = PhaseOver(inDuration);
  PlaceAt(Lerp(from, to, std::sqrt(PhaseRatio(phaseTime, inDuration))));
  if (over) behavior->AdvanceState(BaseLayer);
}

void HitPopupBehavior::Wait() {
  if (PhaseOver(lingerDuration)) behavior->AdvanceState(BaseLayer);
}

void HitPopupBehavior::Leave() {
  const bool over = PhaseOver(outDuration);
  PlaceAt(Lerp(to, from, PhaseRatio(phaseTime, outDuration)));
  if (over) behavior->AdvanceState(BaseLayer);
}

void HitPopupBehavior::Show(bool shown) { ECS::Behaviors::ShowOwnerModel(*this, shown); }

void HitPopupBehavior::PlaceAt(glm::vec2 offset) {
  const auto entity = GetOwner();
  if (!entity) return;
  if (const auto link = entity->GetComponent<UI::ScreenSpace>()) link->SetOffset(offset);
}

void TriggerHitPopupOn(const std::string& entityName, int texture) {
  const auto entity = ECS::EntityManager::Get().FindByName(entityName);
  if (!entity) return;
  const auto popup = entity->GetComponent<HitPopupBehavior>();
  if (!popup) return;
  popup->SetTexture(texture);
  popup->Trigger();
}

void ReadHitPopup(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                  const std::string& objectFile) {
  Objects::EntryFields fields(entry, objectFile, "HitPopup");
  const auto linger = fields.Number("LingerDuration");
  const auto out = fields.Number("OutDuration");
  const auto in = fields.Number("InDuration");
  const auto fromX = fields.Number("FromX");
  const auto fromY = fields.Number("FromY");
  const auto toX = fields.Number("ToX");
  const auto toY = fields.Number("ToY");
  const auto names = TextureNames(fields);
  // The sign is drawn by the render model and moved by the screen-space link.
  if (!entity->GetComponent<RenderModel>()) fields.Fail("needs a \"Render Model\" entry on its object");
  if (!entity->GetComponent<UI::ScreenSpace>()) fields.Fail("needs \"Screen Space\" true on its object");
  if (!fields.Complete()) return;

  const auto popup = entity->AddComponent<HitPopupBehavior>();
  popup->from = {*fromX, *fromY};
  popup->to = {*toX, *toY};
  popup->inDuration = *in;
  popup->outDuration = *out;
  popup->lingerDuration = *linger;
  // A sign that fails to load keeps its place, so the punish sign stays 1.
  for (const std::string& name : names) popup->AddTexture(Assets::Textures::GetOrLoadTexture(name));
  popup->Init();
}

}  // namespace ECS::HitPopupBehaviorComponent

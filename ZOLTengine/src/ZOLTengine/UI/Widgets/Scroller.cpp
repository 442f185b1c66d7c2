// Scroller: set-up, the option object, scrolling and the option events.
#include "ZOLTengine/UI/Widgets/Scroller.h"

#include <algorithm>
#include <iostream>

#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Events/SceneListener.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Trace/TraceRecord.h"
#include "ZOLTengine/UI/Widgets/WidgetSlots.h"

namespace UI {
namespace {

constexpr float IdleTextLevel = 0.5f;
constexpr float ScrollingTextLevel = 1.0f;

}  // namespace

ECS::ComponentManager<Scroller>& GetScrollerManager() { return ECS::ComponentManager<Scroller>::Instance; }

void Scroller::OnAddedToEntity(ECS::ZOLTEntity&, const std::shared_ptr<Scroller>& scroller) {
  if (GetScrollerManager().components.size() == 1) GetWidgetSlots().firstWidget(scroller);
}

bool Scroller::Init(const std::string& scrollerName) {
  const bool ready = TakeOwnerParts([](const char* missing) {
    const bool noTransform = std::string(missing) == "transform";
    ReportTrace("Start", "Scroller", noTransform ? 49 : 56, TRACE_HALTING,
                noTransform ? "UI component requires transform." : "UI component requires render model.");
  });
  if (!ready) return false;

  const auto entity = GetOwner();
  optionText = entity->GetComponent<ECS::Render::Text::TextRenderer>();
  if (!optionText) {
    if (optionObjectName.empty()) {
      std::cerr << "Scroller on \"" << entity->GetName()
                << "\": no \"Text\" entry and no \"Option Object Name\"; its options are not shown.\n";
    } else {
      optionObject = ECS::EntityManager::Get().CreateEntity(optionObjectName);
      GetWidgetSlots().loadObject(optionObject, optionObjectName);
      optionModel = optionObject->GetComponent<ECS::Render::RenderModels::RenderModel>();
      if (optionModel && !optionTextures.empty()) optionModel->SetTexture(optionTextures.front());
    }
  }
  name = scrollerName;

  const auto self = std::static_pointer_cast<Scroller>(shared_from_this());
  AddSceneListenerFor(EventNames::ButtonPress, self, &Scroller::OnPress);
  AddSceneListenerFor(EventNames::UIScroll, self, &Scroller::OnScroll);
  return true;
}

void Scroller::FinishSetup() {
  optionCount = static_cast<int>(options.size());
  currentOption = 0;
  scrolling = false;
  if (!IsReady()) return;
  if (optionCount == 0) std::cerr << "Scroller \"" << name << "\" has no \"Options\"; it does not scroll.\n";
  if (optionText) {
    if (!options.empty()) optionText->SetText(options.front());
    SetTextColour(IdleTextLevel);
  } else if (optionModel && !optionTextures.empty()) {
    optionModel->SetTexture(optionTextures.front());
  }
  normalTexture = model->texture;
  ListenForDisableEvent();
  if (!enabled) SetEnabled(false);
}

void Scroller::SetTextColour(float level) {
  if (optionText) optionText->SetColor({level, level, level});
}

void Scroller::ShowCurrentOption() {
  const auto at = static_cast<std::size_t>(currentOption);
  if (optionText && at < options.size()) optionText->SetText(options[at]);
  if (optionModel && at < optionTextures.size()) optionModel->SetTexture(optionTextures[at]);
}

void Scroller::SetOption(int index) {
  if (optionCount == 0) return;
  currentOption = std::clamp(index, 0, optionCount - 1);
  ShowCurrentOption();
  if (scrollEvent.name != EventNames::NullEvent) SendWithPayload(scrollEvent, currentOption);
}

void Scroller::Deselect(int player) {
  Button::Deselect(player);
  SetTextColour(IdleTextLevel);
  scrolling = false;
  SendWithPayload(releaseEvent, currentOption);
}

void Scroller::OnPress(const Event& event) {
  if (GetWidgetSlots().quitting()) return;
  if (pressEvent.name == EventNames::Undefined || !IsSelectedBy(AnyoneSelects)) return;
  const PlayerHandle* p = PayloadAs<PlayerHandle>(event);
  if (!p || !MayAct(*p)) return;

  TriggerEvent(soundId);
  Event(EventNames::ToggleSelectionLock, 0).Send();
  if (scrolling) {
    SetTextColour(IdleTextLevel);
    SendWithPayload(releaseEvent, currentOption);
    Show(selectedTexture);
  } else {
    SetTextColour(ScrollingTextLevel);
    if (scrollingTexture) Show(scrollingTexture);
  }
  scrolling = !scrolling;
  SendWithPayload(pressEvent, *p);
}

void Scroller::OnScroll(const Event& event) {
  if (!scrolling) return;
  if (GetWidgetSlots().quitting()) return;
  if (pressEvent.name == EventNames::Undefined || !IsSelectedBy(AnyoneSelects)) return;
  const SelectionPayload* request = PayloadAs<SelectionPayload>(event);
  if (!request || !MayAct(request->second)) return;
  // Nothing to step through: no modulo by a count of 0.
  if (optionCount == 0) return;

  const SelectionEventData direction = request->first;
  if (!wrapAround) {
    if (direction == ScrollLeft && currentOption == 0) return;
    if (direction == ScrollRight && currentOption == optionCount - 1) return;
  }
  TriggerEvent(soundId);
  if (direction == ScrollLeft) {
    currentOption = currentOption == 0 ? optionCount - 1 : currentOption - 1;
  } else if (direction == ScrollRight) {
    currentOption = (currentOption + 1) % optionCount;
  }
  ShowCurrentOption();
  if (scrollEvent.name != EventNames::NullEvent) SendWithPayload(scrollEvent, currentOption);
}

}  // namespace UI

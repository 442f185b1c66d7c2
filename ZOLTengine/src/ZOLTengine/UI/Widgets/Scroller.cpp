// Scroller: set-up, the option object, scrolling and the option events.
#include "ZOLTengine/UI/Widgets/Scroller.h"

#include <algorithm>
#include <iostream>

#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Trace/TraceRecord.h"
#include "ZOLTengine/UI/UIManager.h"

namespace UI {
namespace {

// Turns a button into an option picker. Init finds a text renderer, or makes a separate object for
// option pictures, and subscribes to presses and scroll requests; FinishSetup then counts the
// stored options and shows the first. A press flips scrolling, and scroll requests are ignored
// until it is on. Each accepted step updates currentOption, shows it and may send the scroll
// event, while ending the scrolling sends the release event with the same index.
constexpr float IdleTextLevel = 0.5f;
constexpr float ScrollingTextLevel = 1.0f;

}  // namespace

ECS::ComponentManager<Scroller>& GetScrollerManager() { return ECS::ComponentManager<Scroller>::Instance; }

void Scroller::OnAddedToEntity(ECS::ZOLTEntity&, const std::shared_ptr<Scroller>& scroller) {
  if (GetScrollerManager().components.size() == 1) UIManager::Get().OfferFirstWidget(scroller);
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
      // The option object is made only when the owner has no text renderer, so optionText and
      // optionModel are never both set here.
      optionObject = ECS::EntityManager::Get().CreateEntity(optionObjectName);
      Objects::LoadObject(optionObject, optionObjectName);
      optionModel = optionObject->GetComponent<ECS::Render::RenderModels::RenderModel>();
      if (optionModel && !optionTextures.empty()) optionModel->SetTexture(optionTextures.front());
    }
  }
  name = scrollerName;

  // shared_from_this yields a Button pointer, so it is cast back to subscribe the scroller's own
  // handlers.
  const auto self = std::static_pointer_cast<Scroller>(shared_from_this());
  Bus::ListenFor(EventNames::ButtonPress, self, &Scroller::OnPress);
  Bus::ListenFor(EventNames::UIScroll, self, &Scroller::OnScroll);
  return true;
}

void Scroller::FinishSetup() {
  // Needs options filled in beforehand: SetOption and OnScroll work from this stored count, not
  // from the list's size.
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

void Scroller::SendOption(const Event& event) const {
  Send(Bus::Named<EventNames::OptionIndex>(event.name), currentOption);
}

void Scroller::SetOption(int index) {
  // Leaves before the clamp, whose upper bound would be -1 with no options. With three options,
  // index 7 becomes 2 and -4 becomes 0.
  if (optionCount == 0) return;
  currentOption = std::clamp(index, 0, optionCount - 1);
  ShowCurrentOption();
  if (scrollEvent.name != EventNames::NullEvent) SendOption(scrollEvent);
}

// Hides Button::Deselect rather than overriding it, since neither is virtual: a call through a
// Button pointer changes the selection but leaves scrolling on and sends no release event.
void Scroller::Deselect(int player) {
  Button::Deselect(player);
  SetTextColour(IdleTextLevel);
  scrolling = false;
  SendOption(releaseEvent);
}

void Scroller::OnPress(PlayerHandle player) {
  if (SceneManager::IsQuitting()) return;
  if (pressEvent.name == EventNames::Undefined || !IsSelectedBy(AnyoneSelects)) return;
  if (!MayAct(player)) return;

  TriggerEvent(soundId);
  // Sent on the starting and the ending press alike, so the two toggles cancel out.
  Send(EventNames::ToggleSelectionLock);
  if (scrolling) {
    SetTextColour(IdleTextLevel);
    SendOption(releaseEvent);
    Show(selectedTexture);
  } else {
    SetTextColour(ScrollingTextLevel);
    if (scrollingTexture) Show(scrollingTexture);
  }
  // Flipped only after the branch above, which reads the old state to tell an ending press from a
  // starting one.
  scrolling = !scrolling;
  Send(Bus::Named<EventNames::MenuPress>(pressEvent.name), player);
}

void Scroller::OnScroll(const SelectionPayload& request) {
  if (!scrolling) return;
  if (SceneManager::IsQuitting()) return;
  if (pressEvent.name == EventNames::Undefined || !IsSelectedBy(AnyoneSelects)) return;
  if (!MayAct(request.second)) return;
  // Nothing to step through: no modulo by a count of 0.
  if (optionCount == 0) return;

  const SelectionEventData direction = request.first;
  // Without wrapping, a step past either end returns here, before the sound and the scroll event.
  if (!wrapAround) {
    if (direction == ScrollLeft && currentOption == 0) return;
    if (direction == ScrollRight && currentOption == optionCount - 1) return;
  }
  TriggerEvent(soundId);
  if (direction == ScrollLeft) {
    // With three options, left from 0 goes to 2, and right from 2 gives (2 + 1) % 3 = 0. Left
    // tests for 0 first so the index never turns negative.
    currentOption = currentOption == 0 ? optionCount - 1 : currentOption - 1;
  } else if (direction == ScrollRight) {
    currentOption = (currentOption + 1) % optionCount;
  }
  ShowCurrentOption();
  if (scrollEvent.name != EventNames::NullEvent) SendOption(scrollEvent);
}

}  // namespace UI

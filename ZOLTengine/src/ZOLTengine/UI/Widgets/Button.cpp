// Button: set-up, selection, enabling and the press handler.
#include "ZOLTengine/UI/Widgets/Button.h"

#include <iostream>

#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/UIManager.h"

namespace UI {

// Carries a menu entry from joining an entity to sending its own events. Being added runs Init,
// which takes the owner's transform and model and subscribes to presses; FinishSetup then applies
// the settings stored since. Select and Deselect maintain selector, which steers the picture shown
// and, through MayAct, whose press counts. A press that passes the gates triggers the sound and
// sends the button's press event with the pressing player as payload.
ECS::ComponentManager<Button>& GetButtonManager() { return ECS::ComponentManager<Button>::Instance; }

void Button::OnAddedToEntity(ECS::ZOLTEntity&, const std::shared_ptr<Button>& button) {
  button->Init("Button " + std::to_string(button->identity.id));
  if (GetButtonManager().components.size() == 1) UIManager::Get().OfferFirstWidget(button);
}

// The transform is looked up first, so an owner lacking both parts is reported once, for the
// transform. The caller words the message through refuse.
bool Button::TakeOwnerParts(const std::function<void(const char* missing)>& refuse) {
  const auto entity = GetOwner();
  transform = entity ? entity->GetComponent<ECS::Transforms::Transform2D>() : nullptr;
  if (!transform) {
    refuse("transform");
    return false;
  }
  model = entity->GetComponent<ECS::Render::RenderModels::RenderModel>();
  if (!model) {
    refuse("render model");
    return false;
  }
  return true;
}

bool Button::Init(const std::string& buttonName) {
  const bool ready = TakeOwnerParts([this](const char* missing) {
    const auto entity = GetOwner();
    std::cerr << "Button on \"" << (entity ? entity->GetName() : std::string("(no object)")) << "\": the object has no "
              << missing << "; the button is refused.\n";
  });
  if (!ready) return false;
  normalTexture = model->texture;
  name = buttonName;
  Bus::ListenFor(EventNames::ButtonPress, shared_from_this(), &Button::OnButtonPress);
  return true;
}

void Button::ListenForDisableEvent() {
  if (disableEventName.empty()) return;
  Bus::ListenFor(Bus::Named<EventNames::EnableFlag>(disableEventName), shared_from_this(), &Button::SetEnabled);
}

void Button::FinishSetup() {
  if (!IsReady()) return;
  // Must come before SetEnabled(false), which would otherwise leave the disabled picture on the
  // model to be taken as the normal one.
  normalTexture = model->texture;
  ListenForDisableEvent();
  if (!enabled) SetEnabled(false);
}

void Button::SetIconPositions(glm::vec2 first, glm::vec2 second) { iconPositions = {first, second}; }

glm::vec2 Button::GetIconPosition(int player) const { return iconPositions[player != 0 ? 1 : 0]; }

void Button::Show(const std::shared_ptr<Assets::Textures::Texture>& texture) {
  if (model) model->SetTexture(texture);
}

void Button::Select(int player) {
  if (!IsReady()) return;
  if (!normalTexture) normalTexture = model->texture;
  Show(selectedTexture);
  // A second selection on top of the first makes it shared: Select(0) then Select(1) takes
  // selector from -1 to 0 to 2.
  selector = selector == NobodySelects ? player : BothSelect;
  if (selectEvent.name != EventNames::Undefined)
    Send(Bus::Named<EventNames::MenuPress>(selectEvent.name), static_cast<PlayerHandle>(player));
}

// On a button both players hold, Deselect(0) leaves 1 as the selector; with a single selector the
// result is -1 whichever player is passed.
void Button::Deselect(int player) {
  if (player == BothSelect || selector != BothSelect) {
    selector = NobodySelects;
  } else {
    selector = player == 0 ? 1 : 0;
  }
  if (normalTexture) Show(normalTexture);
}

bool Button::IsSelectedBy(int player) const {
  if (player == AnyoneSelects) return selector != NobodySelects;
  return selector == BothSelect || selector == player;
}

void Button::SetEnabled(bool flag) {
  if (!disabledTexture) return;
  enabled = flag;
  if (flag) {
    Show(selector == NobodySelects ? normalTexture : selectedTexture);
    return;
  }
  // Keeps the current picture so that enabling can restore it. Skipped while selected, because the
  // model may then be showing the selected picture.
  if (!normalTexture && selector == NobodySelects && model) normalTexture = model->texture;
  Show(disabledTexture);
}

// In shared mode selector must be 2, whoever pressed. Otherwise player 1 passes with selector 1 or
// 2 and fails with 0.
bool Button::MayAct(PlayerHandle p) const {
  if (UIManager::Get().sharedMode) {
    if (selector != BothSelect) return false;
  } else if (p != selector && selector != BothSelect) {
    return false;
  }
  // The press that switched this object on in this very frame is not its own.
  return activationFrame != GetCurrentFrame();
}

void Button::OnButtonPress(PlayerHandle player) {
  if (SceneManager::IsQuitting()) return;
  const auto entity = GetOwner();
  if (pressEvent.name == EventNames::Undefined || selector == NobodySelects || !entity || !entity->IsActive()) return;
  if (!MayAct(player)) return;
  TriggerEvent(soundId);
  Send(Bus::Named<EventNames::MenuPress>(pressEvent.name), player);
}

}  // namespace UI

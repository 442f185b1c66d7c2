// The UI manager's per-tick input walk, its selection moves and its menus.
#include "ZOLTengine/UI/UIManager.h"

#include <iostream>

#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Settings/SettingsFile.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/ScreenSpace.h"
#include "ZOLTengine/UI/Widgets/Button.h"
#include "ZOLTengine/UI/Widgets/Meter.h"
#include "ZOLTengine/UI/Widgets/ReactiveMeter.h"
#include "ZOLTengine/UI/Widgets/Scroller.h"
#include "ZOLTengine/UI/Widgets/Spinner.h"

namespace {
// Triggered only when a move lands on a candidate, so pressing past either end of the list is
// silent.
constexpr std::uint32_t SelectionMoveSound = 0x1D8BC48Fu;

const std::string& CurrentScene() { return SceneManager::GetCurrentScene().name; }

// Recognised by the owner's name. OnSelectionChange keeps two players from holding the same one of
// these buttons; a button without an owner never counts.
bool IsSideSelectionButton(const UI::Button& button) {
  const auto owner = button.GetOwner();
  return owner && (owner->GetName() == "RightSideSelectionButton" || owner->GetName() == "LeftSideSelectionButton");
}

// The UI manager's own menu events are flagged, the buttons' are not.
void SendFlagged(const Bus::EventDef<EventNames::MenuPress>& event, PlayerHandle player) { Send(event, player, true); }
}  // namespace

// Any level outside 1 to 4 gives 0, which is silence.
int VolumeForLevel(int level) {
  switch (level) {
    case 1: return 25;
    case 2: return 50;
    case 3: return 75;
    case 4: return 99;
    default: return 0;
  }
}

// Rounds up to the next level, so a volume between two steps still finds an option: 60 gives level
// 3. Volumes made by VolumeForLevel come back to their own level, as 99 does to 4.
int LevelForVolume(int volume) {
  if (volume <= 0) return 0;
  if (volume <= 25) return 1;
  if (volume <= 50) return 2;
  if (volume <= 75) return 3;
  return 4;  // 100 and above is the loudest option too, not silence
}

UIManager& UIManager::Get() {
  static UIManager manager;
  static const StateResetRegistration registration("UI manager", [] { Get().ResetForTests(); });
  return manager;
}

// The listeners are permanent and some capture this, so they belong on the one static manager that
// Get returns, not on a temporary one.
void UIManager::SubscribeEvents() {
  using Bus::ListenPermanently;
  ListenPermanently(EventNames::UISelectionChange, [this](const UI::SelectionPayload& p) { OnSelectionChange(p); });
  ListenPermanently(EventNames::UIGoBack, [this](PlayerHandle player) { OnGoBack(player); });
  ListenPermanently(EventNames::ToggleSelectionLock, [this] { ToggleSelectionLock(); });
  // Shared by both volume events: VolumeChange applies the level to the sound only, while
  // VolumeChangeRelease also writes it to the settings. Option 0 gives volume 0, option 4 gives
  // 99.
  const auto applyVolume = [](EventNames::OptionIndex option, bool save) {
    const int volume = VolumeForLevel(option);
    SoundManager::Get().volume = volume;
    SoundManager::Get().SetRTPCValue(MasterVolumeRTPC, static_cast<float>(volume));
    if (save) SettingsFile::WriteIfPresent("Volume", volume);
  };
  ListenPermanently(EventNames::FullscreenChangeRelease, [](EventNames::OptionIndex option) {
    // Option 0 is fullscreen and any other option is windowed. The two settings are written as
    // opposites so they cannot disagree.
    const bool fullscreen = option == 0;
    SettingsFile::WriteIfPresent("Fullscreen", fullscreen);
    SettingsFile::WriteIfPresent("Windowed", !fullscreen);
    ApplyResolution(fullscreen);
  });
  ListenPermanently(EventNames::VolumeChange, [applyVolume](EventNames::OptionIndex o) { applyVolume(o, false); });
  ListenPermanently(EventNames::VolumeChangeRelease,
                    [applyVolume](EventNames::OptionIndex o) { applyVolume(o, true); });
  // The flag has an effect only in the "Fight" scene, where Update then ignores the go-back input.
  // PauseChain flips it when it opens a pause menu, and the resume events set it again here.
  const auto blockGoBack = [] { goBackBlocked = true; };
  ListenPermanently(EventNames::PlayersLoaded, blockGoBack);
  ListenPermanently(EventNames::Resume, blockGoBack);
  ListenPermanently(EventNames::TrainingResume, blockGoBack);
}

// Players are numbered 1 and 2 here, but the layouts are indexed 0 and 1. In a horizontal layout
// the second action replaces the first, so INPUT_RIGHT stands for up and INPUT_UP is not looked
// at.
bool UIManager::IsInputPressed(int player, int bit, int horizontalBit) {
  const int index = player == 2 ? 1 : 0;
  const auto action = static_cast<std::uint32_t>(horizontalLayout[index] ? horizontalBit : bit);
  return Pressed(player, action);
}

// Asking also consumes: a press that is found goes through ConsumeInput, so a test of this kind is
// not free of side effects and its place among the other tests matters.
bool UIManager::Pressed(int player, std::uint32_t action) {
  InputCell* cell = InputDevice::Get(player).FindPress(action);
  return cell && ConsumeInput(cell);
}

bool UIManager::Released(int player, std::uint32_t action) {
  InputCell* cell = InputDevice::Get(player).FindRelease(action);
  return cell && ConsumeInput(cell);
}

// Selection and scrolling come first, then select, pause, go back and the side swap, and last the
// widgets. A dialog closed by the pause input ends the pass early.
void UIManager::Update() {
  if (uiVisible) {
    ShowHud();
  } else {
    HideHud();
  }
  using UI::SelectionPayload;
  const auto send = [](const Bus::EventDef<SelectionPayload>& event, UI::SelectionEventData direction,
                       PlayerHandle player) {
    Send(event, {direction, player});
  };
  // Player one sends at most one direction per pass. In a horizontal layout right and left are
  // tried as up and down first, so the scroll branches mainly serve the vertical layout, where
  // left and right are still free.
  if (IsInputPressed(1, INPUT_UP, INPUT_RIGHT)) {
    // The lock is tested after the press has been taken, so a press made while locked is dropped
    // and does not move the selection once the lock is lifted.
    if (!selectionLocked) send(EventNames::UISelectionChange, UI::Up, PlayerOne);
  } else if (IsInputPressed(1, INPUT_DOWN, INPUT_LEFT)) {
    if (!selectionLocked) send(EventNames::UISelectionChange, UI::Down, PlayerOne);
  } else if (IsInputPressed(1, INPUT_LEFT, INPUT_LEFT)) {
    send(EventNames::UIScroll, UI::ScrollLeft, PlayerOne);
  } else if (IsInputPressed(1, INPUT_RIGHT, INPUT_RIGHT)) {
    send(EventNames::UIScroll, UI::ScrollRight, PlayerOne);
  }
  if (Pressed(1, INPUT_SELECT)) Send(EventNames::ButtonPress, PlayerOne);
  if (IsInputPressed(2, INPUT_UP, INPUT_RIGHT)) {
    send(EventNames::UISelectionChange, UI::Up, PlayerTwo);
  } else if (IsInputPressed(2, INPUT_DOWN, INPUT_LEFT)) {
    send(EventNames::UISelectionChange, UI::Down, PlayerTwo);
  }
  if (Pressed(2, INPUT_SELECT)) Send(EventNames::ButtonPress, PlayerTwo);
  // One press acts once: after it, pause presses are not looked at until a release from either
  // player clears the flag.
  if (!pauseHeld) {
    if (Pressed(1, INPUT_PAUSE) || Pressed(2, INPUT_PAUSE)) {
      // False means the press was spent on an open dialog or the training settings, so go back,
      // the side swap and the widgets wait for the next pass.
      if (!PauseChain()) return;
    }
  } else if (Released(1, INPUT_PAUSE) || Released(2, INPUT_PAUSE)) {
    pauseHeld = false;
  }
  // Going back is held only during a running fight: a flag left over from
  // a fight or a closed pause menu must not leave the menus without a way back.
  if (!goBackBlocked || CurrentScene() != "Fight") {
    if (Pressed(1, INPUT_D)) Send(EventNames::UIGoBack, PlayerOne, true);
    if (Pressed(2, INPUT_D)) Send(EventNames::UIGoBack, PlayerTwo, true);
  }
  if (GetEngineSlots().flow.trainingMode() && CurrentScene() != "Fight") {
    // The second test is skipped when the first succeeds, so both players pressing together toggle
    // once here instead of cancelling each other out.
    if (Pressed(1, INPUT_A) || Pressed(2, INPUT_A)) GetEngineSlots().flow.toggleSideSwap();
  }
  WalkWidgets();
  SwitchHowToPlayPage();
}

// Returns true when Update may go on with the rest of its pass, and false when the press closed
// something that lay over the fight.
bool UIManager::PauseChain() {
  pauseHeld = true;
  // Update's test stops at player one's press, so player two's press from the same moment is taken
  // here and cannot count as a second pause.
  Pressed(2, INPUT_PAUSE);
  const std::string& scene = CurrentScene();
  if (scene == "PreMainMenu") {
    // On this screen pause acts as a button press by player two.
    Send(EventNames::ButtonPress, PlayerTwo);
  } else if (scene == "Fight") {
    // Each overlay is paired with the event that closes it. The first open one in this order gets
    // its event and the rest are left alone, so one press closes one dialog.
    static const std::pair<const char*, Bus::EventDef<EventNames::MenuPress>> dialogs[] = {
        {"Settings", EventNames::Resume},
        {"RestartMatchConfirm", EventNames::CloseResetConfirm},
        {"QuitConfirm", EventNames::CloseQuitConfirm},
        {"MainMenuConfirm", EventNames::CloseMainMenuConfirm},
        {"CharacterSelectConfirm", EventNames::CloseCharacterSelectConfirm}};
    for (const auto& [overlay, event] : dialogs) {
      if (SceneManager::IsAdditiveSceneOpen(overlay)) {
        SendFlagged(event, PlayerOne);
        return false;
      }
    }
    if (SceneManager::IsAdditiveSceneOpen("TrainingSettingsMenu")) {
      // The training settings stand in for the training menu: leaving them
      // goes back to it, and the game stays paused.
      SendFlagged(EventNames::TSResume, PlayerOne);
      return false;
    }
    SceneManager::OpenAdditiveScene(GetEngineSlots().flow.trainingMode() ? "TrainingMenu" : "PauseMenu", 2, false);
    // In a running fight the flag is true, so this frees the go-back input for the menu just
    // opened.
    goBackBlocked = !goBackBlocked;
  }
  if (CurrentScene() == "CreditsScene") Send(EventNames::GoToMainMenu);
  return true;
}

void UIManager::WalkWidgets() {
  for (const auto& scroller : UI::GetScrollerManager().components) {
    // Inactive scrollers are visited too, because the option object has to be hidden along with
    // its scroller.
    if (scroller->optionObject) scroller->optionObject->SetActive(scroller->active);
  }
  for (const auto& meter : UI::GetMeterManager().components)
    if (meter->active) meter->UpdateFill();
  for (const auto& meter : UI::GetReactiveMeterManager().components)
    if (meter->active) meter->UpdateFill();
  for (const auto& spinner : UI::GetSpinnerManager().components)
    if (spinner->active) spinner->Turn();
}

// Runs on every full pass while the page is open, so connecting or removing a gamepad swaps the
// page at once. The page not in use is only deactivated and is reused when the device changes
// back.
void UIManager::SwitchHowToPlayPage() {
  if (!SceneManager::IsAdditiveSceneOpen("HowToPlay")) return;
  const bool pad = IsGamepadConnected();
  const std::string shown = pad ? "HowToPlayController" : "HowToPlayKeyboard";
  const std::string hidden = pad ? "HowToPlayKeyboard" : "HowToPlayController";
  auto& entities = ECS::EntityManager::Get();
  if (const auto other = entities.FindByName(hidden)) other->SetActive(false);
  if (const auto page = entities.FindByName(shown)) {
    page->SetActive(true);
  } else {
    // Only the lookup by name above prevents a second copy, so the loaded object has to end up
    // with this name; otherwise each pass would add another.
    Objects::LoadObject(entities.CreateEntityUnnamed(), shown);
  }
}

// Compares addresses, not ids. A player without a menu matches nothing and so has no candidates to
// move to.
bool UIManager::InActiveMenu(int player, const UI::Button* button) const {
  const auto& menu = activeMenu[player];
  if (!menu) return false;
  for (const auto& b : menu->buttons)
    if (b.get() == button) return true;
  return false;
}

// Takes the highlight off the current button, gathers the candidates of the player's menu, moves
// one place if that is allowed, and puts the highlight back. The slot keeps its button when the
// move is refused.
void UIManager::OnSelectionChange(const UI::SelectionPayload& request) {
  auto& buttons = UI::GetButtonManager().components;
  if (buttons.empty()) return;
  const auto [direction, handle] = request;
  if (handle == NoPlayer) {
    std::cerr << "Error: Tried to switch UI with no player.\n";
    return;
  }
  int player = handle;
  // With separate selections, a player who is no longer selecting cannot move.
  if (!sharedMode && !selecting[player]) return;
  // A fight has a single selection, so both players steer slot 0.
  if (CurrentScene() == "Fight") player = 0;
  auto& slot = slots[player];
  if (slot.button) slot.button->Deselect(player);

  // Ignores menus and takes the manager's last button for both slots, which gives later moves a
  // place to start from.
  if (direction == UI::Initial) {
    const auto last = buttons.back();
    slots[0] = slots[1] = SelectionSlot{static_cast<int>(buttons.size()) - 1, last};
    last->Select(player);
    last->Select(player);
    if (!sharedMode) UpdateSelectionIcons();
    return;
  }

  // Scrollers come before buttons, whatever order they were added to the menu in. This order is
  // the one that up and down walk through.
  std::vector<std::shared_ptr<UI::Button>> candidates;
  for (const auto& scroller : UI::GetScrollerManager().components)
    if (scroller->active && scroller->enabled && InActiveMenu(player, scroller.get())) candidates.push_back(scroller);
  for (const auto& button : buttons)
    if (button->active && InActiveMenu(player, button.get())) candidates.push_back(button);
  // The button is looked up again because slot.index may count places in the manager's list, as
  // after SelectButton, and not among the candidates. If it is not found the walk starts from 0.
  int current = 0;
  for (int i = 0; i < static_cast<int>(candidates.size()); ++i)
    if (candidates[i] == slot.button) current = i;

  // Up goes towards the end of the list and there is no wrapping. With three candidates and the
  // last one current, up gives 3, which is out of range, and the selection stays.
  int target = -1;
  if (direction == UI::Up) target = current + 1;
  if (direction == UI::Down) target = current - 1;
  const bool inRange = target >= 0 && target < static_cast<int>(candidates.size());
  // A side selection button that the other player holds is refused; other buttons may be held by
  // both.
  if (inRange && !(IsSideSelectionButton(*candidates[target]) && candidates[target]->IsSelectedBy(1 - player))) {
    slot = SelectionSlot{target, candidates[target]};
    TriggerEvent(SelectionMoveSound);
  }
  if (slot.button) slot.button->Select(player);
  if (sharedMode) {
    // The old button has to be deselected before the copy, since afterwards slot 1 no longer
    // refers to it.
    if (slots[1].button) slots[1].button->Deselect(1);
    slots[1] = slots[0];
    if (slots[1].button) slots[1].button->Select(1);
  } else {
    UpdateSelectionIcons();
  }
}

// Here who is 0 or 1 for one player and 2 for both. A null or unknown button leaves the slots as
// they are, though the loop may still have deselected buttons.
void UIManager::SelectButton(const std::shared_ptr<UI::Button>& button, bool disableOthers, int who) {
  auto& buttons = UI::GetButtonManager().components;
  int position = -1;
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    // Matches by id and keeps the first hit.
    if (button && buttons[i]->identity.id == button->identity.id && position < 0) position = i;
    if (buttons[i]->IsSelectedBy(who)) buttons[i]->Deselect(who);
  }
  if (position >= 0) {
    if (who == 0 || who == 2) {
      slots[0] = SelectionSlot{position, button};
      button->Select(0);
    }
    if (who == 1 || who == 2) {
      slots[1] = SelectionSlot{position, button};
      button->Select(1);
    }
  }
  if (!sharedMode) UpdateSelectionIcons();
  if (disableOthers) {
    // Everything but the button in slot 0 is disabled, and with slot 0 empty that means every
    // button.
    for (const auto& other : buttons)
      if (!slots[0].button || other->identity.id != slots[0].button->identity.id) other->SetEnabled(false);
  }
}

// An unknown name changes nothing, so the old menu stays in use. The old menu is switched off
// before the new one is switched on, so choosing the current menu again leaves it active.
void UIManager::SetActiveMenu(const std::string& name, int who) {
  const auto found = menus.find(name);
  if (found == menus.end()) return;
  const int player = who == 1 ? 1 : 0;
  if (activeMenu[player]) activeMenu[player]->active = false;
  found->second->active = true;
  if (who == 2) {
    activeMenu[0] = activeMenu[1] = found->second;
  } else {
    activeMenu[player] = found->second;
  }
}

// Clears only the flag that IsMenuActive reads. The players' activeMenu is untouched, so selection
// moves keep using it until SetActiveMenu is called.
void UIManager::DeactivateMenu(const std::string& name) {
  const auto found = menus.find(name);
  if (found != menus.end()) found->second->active = false;
}

void UIManager::SetHorizontalLayout(int who, bool flag) {
  if (who == 0 || who == 2) horizontalLayout[0] = flag;
  if (who == 1 || who == 2) horizontalLayout[1] = flag;
}

// Fills slot 0 without calling Select, so the widget becomes the start of the next move but is not
// highlighted here.
void UIManager::OfferFirstWidget(const std::shared_ptr<UI::Button>& widget) {
  slots[0].index = 0;
  slots[0].button = widget;
}

// The menu is made when its first button arrives. If no menu is in use yet, it also becomes the
// one both players move through, while its own active flag stays false until SetActiveMenu.
void UIManager::AddToMenu(const std::shared_ptr<UI::Button>& button, const std::string& name) {
  auto& menu = menus[name];
  if (!menu) menu = std::make_shared<Menu>(Menu{name, {}, false});
  menu->buttons.push_back(button);
  if (!activeMenu[0]) activeMenu[0] = activeMenu[1] = menu;
}

bool UIManager::IsMenuActive(const std::string& name) const {
  const auto found = menus.find(name);
  return found != menus.end() && found->second->active;
}

void UIManager::Reset() {
  // The icons are dropped first, so the SetSideIcon calls below only put the selecting flags back
  // and touch no texture.
  selectionIcons[0].reset();
  selectionIcons[1].reset();
  SetSideIcon(0, true);
  SetSideIcon(1, true);
  menus.clear();
  InputDevice::GetSideSwapFlag() = false;
}

void UIManager::SetSideIcon(int player, bool selectingFlag) {
  selecting[player] = selectingFlag;
  // Player 0 while selecting gives "SideSelect/P1"; player 1 after choosing gives
  // "SideSelect/P2Selected".
  const std::string texture =
      std::string("SideSelect/P") + (player == 0 ? "1" : "2") + (selectingFlag ? "" : "Selected");
  // The flag above is stored even without an icon, because OnSelectionChange depends on it.
  if (!selectionIcons[player]) return;
  if (const auto model = selectionIcons[player]->GetComponent<ECS::Render::RenderModels::RenderModel>())
    model->SetTexture(Assets::Textures::GetOrLoadTexture(texture));
}

void UIManager::UpdateSelectionIcons() {
  if (!selectionIcons[0]) {
    auto& entities = ECS::EntityManager::Get();
    selectionIcons[0] = entities.FindByName("P1Selection");
    selectionIcons[1] = entities.FindByName("P2Selection");
    if (!selectionIcons[0] || !selectionIcons[1]) {
      // Both icons are kept or neither, so the test on the first one is enough to know that both
      // exist, and the next call searches again.
      selectionIcons[0].reset();
      selectionIcons[1].reset();
      std::cerr << "Error: Scene wants to be a player selection menu but doesn't have player selection icons.\n";
      return;
    }
    SetSideIcon(0, true);
    SetSideIcon(1, true);
  }
  for (int player = 0; player < 2; ++player) {
    const auto& button = slots[player].button;
    // The icon of a player who has already chosen stays where it is.
    if (!selecting[player] || !button) continue;
    const auto owner = button->GetOwner();
    const auto place = owner ? owner->GetComponent<ECS::Transforms::Transform2D>() : nullptr;
    const auto icon = selectionIcons[player]->GetComponent<ECS::Transforms::Transform2D>();
    if (!place || !icon) continue;
    const glm::vec2 set = button->iconPositions[player];
    // A button may give each player's icon a place of its own; without one the icon goes to the
    // button's position.
    icon->position = set == UI::UnsetIconPosition ? place->position : set;
  }
}

namespace {
// The fight's HUD objects that are not screen-space links themselves.
constexpr const char* HudEntities[] = {"RoundTimer", "HitSplashL", "HitSplashR"};
constexpr std::uint32_t HideHudSounds[] = {0x83E0FB6Au, 0xF1431839u, 0xBBE829BAu, 0xF7CED5EBu};

void SetHudEntitiesActive(bool value) {
  auto& entities = ECS::EntityManager::Get();
  for (const char* name : HudEntities) {
    if (const auto entity = entities.FindByName(name)) entity->SetActive(value);
  }
}
}  // namespace

void UIManager::HideHud() {
  // Update calls this on every pass while the UI is hidden, so the guard lets the sounds and the
  // hiding happen once.
  if (!hudShown) return;
  hudShown = false;
  for (const std::uint32_t sound : HideHudSounds) TriggerEvent(sound);
  for (const auto& link : UI::GetScreenSpaceManager().components) {
    const auto owner = link->GetOwner();
    // Objects that are already inactive are not recorded, so ShowHud will not switch on something
    // that was hidden for another reason.
    if (!owner || !owner->IsActive()) continue;
    owner->SetActive(false);
    hiddenScreenSpaces.Edit().push_back(link);
  }
  SetHudEntitiesActive(false);
}

void UIManager::ShowHud() {
  if (hudShown) return;
  hudShown = true;
  for (const auto& hidden : hiddenScreenSpaces.Value()) {
    // The links are held weakly, so one destroyed while the HUD was hidden is skipped.
    const auto link = hidden.lock();
    if (!link) continue;
    if (const auto owner = link->GetOwner()) owner->SetActive(true);
  }
  SetHudEntitiesActive(true);
  // Emptied once everything is restored, so the next HideHud starts a fresh record.
  hiddenScreenSpaces.Edit().clear();
}

// Screen-space objects are drawn with the screen projection, so their place
// is their offset on the screen whatever the camera does.
void UIManager::UpdateScreenSpace() {
  for (const auto& link : UI::GetScreenSpaceManager().components) {
    if (link->active && link->targetTransform) link->targetTransform->position = link->offset;
  }
}

// What going back means depends on the scene, and in scenes not named here it does nothing. In the
// main menu it closes the quit dialog or the side selection, whichever menu is active.
void UIManager::OnGoBack(PlayerHandle player) {
  const std::string& scene = CurrentScene();
  if (scene == "MainMenu") {
    if (IsMenuActive("QuitConfirm")) {
      // The main menu takes the selection back before the dialog goes, so
      // the selection does not freeze on the dialog's hidden buttons.
      SetActiveMenu("MainMenu", 2);
      SceneManager::CloseAdditiveScene("QuitConfirm");
    } else if (IsMenuActive("SideSelect")) {
      // Undoes the disabling that SelectButton can do to all other buttons, so the main menu can
      // be used again.
      for (const auto& entity : ECS::EntityManager::Get().GetEntities())
        if (const auto button = entity->GetComponent<UI::Button>()) button->SetEnabled(true);
      SceneManager::CloseAdditiveScene("SideSelection");
      if (const auto start = ECS::EntityManager::Get().FindByName("StartButton"))
        SelectButton(start->GetComponent<UI::Button>(), false, 2);
      GetEngineSlots().flow.leaveTraining();
      SetSideIcon(0, true);
      SetSideIcon(1, true);
      SetActiveMenu("MainMenu", 2);
      // Has to follow the loop that enables buttons. OnSelectionChange accepts only enabled
      // scrollers, so this keeps the two out of the main menu's selection.
      for (const char* name : {"SettingsAudio", "SettingsFullscreen"}) {
        const auto entity = ECS::EntityManager::Get().FindByName(name);
        if (const auto scroller = entity ? entity->GetComponent<UI::Scroller>() : nullptr) scroller->SetEnabled(false);
      }
    }
  } else if (scene == "CharacterSelection") {
    GetEngineSlots().flow.goBack(player);
  } else if (scene == "CreditsScene") {
    Send(EventNames::GoToMainMenu);
  }
}

// Update reads the lock before it sends player one's moves. Locking is silent; only unlocking
// sends an event.
void UIManager::ToggleSelectionLock() {
  if (selectionLocked) {
    Send(EventNames::UIFinishLock, '\0', true);
    selectionLocked = false;
  } else {
    selectionLocked = true;
  }
}

void UIManager::ResetForTests() {
  *this = UIManager();
  // The listeners write this flag without going through an object, so replacing the manager above
  // does not reset it.
  goBackBlocked = false;
  pauseHeld = false;
  hudShown = true;
  hiddenScreenSpaces.Edit().clear();
}

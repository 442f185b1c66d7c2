// Overlay records: loading, the opening and closing rules, the overlay map.
#include "ZOLTengine/Scenes/AdditiveScene.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Scenes/SceneFiles.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"
#include "ZOLTengine/UI/Widgets/Scroller.h"

namespace {

// Lays overlay menus over the current scene and runs the rules for opening and closing them.
// Records are made from the overlay folder by name alone; a file is read when its overlay is
// opened without entities, and those start inactive. Opening saves the UI modes and the selected
// button, applies the overlay's own and shows its entities; closing hides them, puts saved state
// back where it applies and then follows rules chosen by overlay name. All overlays share one map,
// one frame guard and one saved selection, so opening one affects the others. The UI and the pause
// state are reached through the scene slots.
struct OverlayState {
  SceneManager::OverlayMap overlays;
  std::int32_t lastOpenFrame = 0;  // shared by every overlay
  std::shared_ptr<UI::Button> savedSelection;
};

OverlayState& State() { return AreaState<OverlayState>("Overlays"); }

// A name that is not found is passed over, so callers need not check that the object exists.
void SetEntityActive(const std::string& name, bool active) {
  if (auto entity = ECS::EntityManager::Get().FindByName(name)) entity->SetActive(active);
}

// The first button (a scroller is one too) of the named entity, when both exist.
std::shared_ptr<UI::Button> FirstButtonOf(const std::string& entityName) {
  const auto entity = ECS::EntityManager::Get().FindByName(entityName);
  return entity ? entity->GetComponent<UI::Button>() : nullptr;
}

// A closing overlay ends every scroller's scrolling: a hidden scroller must
// not go on holding the input or answering presses.
void EndScrolling() {
  // Deselecting sends the release event, whose listeners may add scrollers.
  const auto scrollers = UI::GetScrollerManager().components;
  for (const auto& scroller : scrollers) {
    if (scroller->scrolling) scroller->Deselect(2);
  }
  UIManager::Get().selectionLocked = false;
}

void SelectFirstButtonOf(const std::string& entityName) {
  if (auto button = FirstButtonOf(entityName)) UIManager::Get().SelectButton(button, false, 2);
}

// Open and Close both use this test, so the same overlays that pause the game also release it.
bool IsPauseOverlay(const std::string& name) { return name == "PauseMenu" || name == "TrainingMenu"; }

// Reads an optional member of the given kind; a member of another kind is
// reported and the field keeps its value.
template <typename T>
void ReadField(const nlohmann::ordered_json& document, const char* key, T& field, const std::string& path) {
  const auto it = document.find(key);
  if (it == document.end()) return;
  // The kind is checked first because get would throw for a bool read from a number and would cut
  // 1.5 down to 1 for an int. A "Priority" of 1.5 is therefore reported and priority stays as it
  // was; a missing key passes silently.
  const bool fits = std::is_same_v<T, bool> ? it->is_boolean() : it->is_number_integer();
  if (!fits) {
    std::cerr << "File " << path << ": \"" << key << "\" has the wrong kind of value; it is ignored.\n";
    return;
  }
  field = it->get<T>();
}

}  // namespace

namespace Scenes {

OverlayMenu MenuOfOverlay(const std::string& overlayName) {
  // Menu names can differ from overlay names: "Settings" activates "SettingsMenu". The pointers
  // refer to string literals, so a returned copy stays valid.
  static const std::map<std::string, OverlayMenu> table = {
      {"PauseMenu", {"PauseMenu", "ResumeButton"}},
      {"HowToPlay", {"HowToPlay", "HowToPlayReturnButton"}},
      {"QuitConfirm", {"QuitConfirm", "QuitConfirmBackButton"}},
      {"RestartMatchConfirm", {"RestartMatchConfirm", "ResetConfirmBackButton"}},
      {"MainMenuConfirm", {"MainMenuConfirm", "MainMenuConfirmBackButton"}},
      {"CharacterSelectConfirm", {"CharacterSelectConfirm", "CharacterSelectConfirmBackButton"}},
      {"SideSelection", {"SideSelect", "CenterSideSelectionButton"}},
      {"TrainingMenu", {"TrainingMenu", "TrainingResumeButton"}},
      {"TrainingSettingsMenu", {"TrainingSettings", "TSettingsResumeButton"}},
      {"Settings", {"SettingsMenu", "SettingsResumeButton"}},
  };
  const auto it = table.find(overlayName);
  // A null menu tells Open to leave the active menu and the selection alone.
  return it == table.end() ? OverlayMenu{nullptr, nullptr} : it->second;
}

std::string AdditiveScene::FilePath() const { return std::string(AdditiveScenesFolder) + "/" + name + ".json"; }

// Drops the old entity list, then builds a new one from the file. The menu listeners are added
// even when the file cannot be read.
void AdditiveScene::Load() {
  entities.clear();
  const std::string path = FilePath();
  if (const auto document = ReadSceneDocument(path)) {
    ReadField(*document, "Priority", priority, path);
    ReadField(*document, "Horizontal Layout", horizontalLayout, path);
    ReadField(*document, "Global Menu", globalMenu, path);
    ReadField(*document, "Hard Coded", hardCoded, path);
    for (const std::string& objectName : ReadSceneObjectNames(*document, path)) {
      auto entity = ECS::EntityManager::Get().CreateEntityUnnamed();
      Objects::LoadObject(entity, objectName);
      entity->SetActive(false);
      entities.push_back(std::move(entity));
    }
  }
  SubscribeMenuEvents();
}

void AdditiveScene::SubscribeMenuEvents() { SubscribeOverlayListeners(*this); }

void AdditiveScene::Open(int player, bool force) {
  auto& ui = UIManager::Get();
  auto& state = State();
  if (entities.empty()) Load();
  openedFor = player;
  const std::int32_t frame = GetCurrentFrame();
  if (state.lastOpenFrame == frame && !force) return;
  state.lastOpenFrame = frame;

  if (open) {
    Close();
  } else {
    open = true;
    if (name == "PauseMenu") TriggerEvent(PauseMenuOpenSound);
    savedSharedMode = ui.sharedMode;
    savedHorizontalLayout[0] = ui.horizontalLayout[0];
    savedHorizontalLayout[1] = ui.horizontalLayout[1];
    ui.sharedMode = globalMenu;
    ui.SetHorizontalLayout(2, horizontalLayout);
    for (const auto& entity : entities) entity->SetActive(true);
    state.savedSelection = ui.slots[0].button;
    const OverlayMenu rules = MenuOfOverlay(name);
    if (rules.menu) {
      ui.SetActiveMenu(rules.menu, 2);
      SelectFirstButtonOf(rules.firstButtonObject);
    }
    if (name == "SideSelection" && GetEngineSlots().flow.trainingMode()) {
      if (auto dummy = ECS::EntityManager::Get().FindByName("SideSelectDummySelectText")) {
        dummy->SetActive(true);
      } else {
        Objects::LoadObject(ECS::EntityManager::Get().CreateEntity("SideSelectDummySelectText"),
                            "SideSelectDummySelectText");
      }
    }
  }
  if (IsPauseOverlay(name)) SceneManager::SetPaused(open);
}

void AdditiveScene::Close() {
  if (!open) return;
  auto& ui = UIManager::Get();
  auto& state = State();
  if (IsPauseOverlay(name)) TriggerEvent(PauseMenuCloseSound);
  EndScrolling();
  ui.sharedMode = savedSharedMode;
  if (GetCurrentSceneName() != "CharacterSelection") {
    ui.SetHorizontalLayout(0, savedHorizontalLayout[0]);
    ui.SetHorizontalLayout(1, savedHorizontalLayout[1]);
  }
  for (const auto& entity : entities) entity->SetActive(false);
  if (globalMenu && state.savedSelection) ui.SelectButton(state.savedSelection, false, 2);

  if (name == "TrainingMenu") {
    Send(EventNames::UIFinishLock, '\0', true);
    const auto aiScroll = ECS::EntityManager::Get().FindByName("TSettingsAIScroll");
    if (auto scroller = aiScroll ? aiScroll->GetComponent<UI::Scroller>() : nullptr) scroller->Deselect(2);
  } else if (name == "HowToPlay") {
    ui.SetActiveMenu("MainMenu", 2);
    SetEntityActive("HowToPlayController", false);
    SetEntityActive("HowToPlayKeyboard", false);
  } else if (name == "Settings" && GetCurrentSceneName() == "MainMenu") {
    ui.SetActiveMenu("MainMenu", 2);
    SelectFirstButtonOf("MainMenuSettingsButton");
  } else if (name == "SideSelection") {
    for (const auto& entity : entities) {
      if (auto button = entity->GetComponent<UI::Button>()) button->Deselect(2);
    }
    if (GetEngineSlots().flow.trainingMode()) SetEntityActive("SideSelectDummySelectText", false);
  }
  open = false;
  if (IsPauseOverlay(name)) {
    ui.DeactivateMenu(name);
    ui.DeactivateMenu("SettingsMenu");
    SceneManager::SetPaused(false);
  }
}

}  // namespace Scenes

namespace SceneManager {

void LoadAdditiveScenes() {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code no exception is thrown: a missing folder ends the loop at once, and a
  // failing step ends it with the entries gathered so far.
  for (fs::directory_iterator it(Scenes::AdditiveScenesFolder, ec), end; !ec && it != end; it.increment(ec)) {
    files.push_back(it->path());
  }
  // Name order, so that of two files with the same stem the same one wins
  // on every file system.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    Scenes::AdditiveScene overlay;
    overlay.name = file.stem().string();
    // An existing record of that name is replaced by a fresh one, closed and without entities.
    GetAdditiveScenes()[overlay.name] = std::move(overlay);
  }
}

void OpenAdditiveScene(const std::string& name, int player, bool force) {
  auto& overlays = GetAdditiveScenes();
  if (auto it = overlays.find(name); it != overlays.end()) it->second.Open(player, force);
}

void CloseAdditiveScene(const std::string& name) {
  auto& overlays = GetAdditiveScenes();
  if (auto it = overlays.find(name); it != overlays.end()) it->second.Close();
}

bool IsAdditiveSceneOpen(const std::string& name) {
  const auto& overlays = GetAdditiveScenes();
  const auto it = overlays.find(name);
  return it != overlays.end() && it->second.open;
}

OverlayMap& GetAdditiveScenes() { return State().overlays; }

// Runs none of the closing rules: no sounds and no restored UI modes. The records stay in the map,
// and their empty entity lists make the next Open load the objects again. The frame guard is kept
// as well.
void ResetAdditiveScenesForUnload() {
  for (auto& [name, overlay] : GetAdditiveScenes()) {
    overlay.entities.clear();
    overlay.open = false;
  }
  State().savedSelection.reset();
}

void ResetAdditiveScenesForTests() { State() = OverlayState{}; }

}  // namespace SceneManager

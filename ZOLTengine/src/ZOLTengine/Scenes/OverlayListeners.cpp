// The overlays' menu listeners: what their buttons' events do.
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Scroller.h"

namespace {

const std::string& CurrentScene() { return SceneManager::GetCurrentScene().name; }

// Toggles the overlay of this name (an open one closes).
void ToggleOverlay(const std::string& name) { SceneManager::OpenAdditiveScene(name, 2, false); }

void CloseOverlay(const std::string& name) { SceneManager::CloseAdditiveScene(name); }

std::string PauseMenuName() { return GetEngineSlots().flow.trainingMode() ? "TrainingMenu" : "PauseMenu"; }

std::shared_ptr<UI::Scroller> ScrollerOf(const std::string& entityName) {
  const auto entity = ECS::EntityManager::Get().FindByName(entityName);
  return entity ? entity->GetComponent<UI::Scroller>() : nullptr;
}

void SubscribePauseMenu(const std::string& name) {
  Bus::Listen(EventNames::Resume, [name] {
    if (CurrentScene() != "MainMenu") CloseOverlay(name);
  });
  Bus::Listen(EventNames::TrainingResume, [name] { CloseOverlay(name); });
  Bus::Listen(EventNames::GoToCharacterSelect, [] { SceneManager::RequestScene("CharacterSelection"); });
  Bus::Listen(EventNames::RestartMatch, [] { GetEngineSlots().flow.restartMatch(); });
  Bus::Listen(EventNames::OpenRestart, [] { ToggleOverlay("RestartMatchConfirm"); });
  Bus::Listen(EventNames::OpenMainMenuConfirm, [] { ToggleOverlay("MainMenuConfirm"); });
  Bus::Listen(EventNames::OpenCharacterSelectConfirm, [] { ToggleOverlay("CharacterSelectConfirm"); });
}

void SubscribeSettings() {
  Bus::Listen(EventNames::Resume, [] { CloseOverlay("Settings"); });
  const auto audio = ScrollerOf("SettingsAudio");
  if (audio) {
    audio->wrapAround = false;
    audio->SetOption(LevelForVolume(SoundManager::Get().volume));
  }
  if (const auto fullscreen = ScrollerOf("SettingsFullscreen")) fullscreen->SetOption(IsFullscreen() ? 0 : 1);
}

}  // namespace

void Scenes::SubscribeOverlayListeners(Scenes::AdditiveScene& overlay) {
  const std::string name = overlay.name;
  if (name == "PauseMenu" || name == "TrainingMenu") SubscribePauseMenu(name);
  if (name == "Settings") SubscribeSettings();
  if (name == "TrainingMenu") {
    Bus::Listen(EventNames::OpenTrainingSettings, [] {
      SceneManager::OpenAdditiveScene("TrainingMenu", 2, false);
      SceneManager::OpenAdditiveScene("TrainingSettingsMenu", 2, true);
    });
  }
  if (name == "TrainingSettingsMenu") {
    Bus::Listen(EventNames::TSResume, [] {
      SceneManager::OpenAdditiveScene("TrainingSettingsMenu", 2, false);
      SceneManager::OpenAdditiveScene("TrainingMenu", 2, true);
    });
  }
  if (name == "QuitConfirm") {
    Bus::Listen(EventNames::FinalQuitGame, [] { SceneManager::Quit(); });
    Bus::Listen(EventNames::CloseQuitConfirm, [] {
      UIManager::Get().SetActiveMenu(CurrentScene() == "MainMenu" ? "MainMenu" : PauseMenuName(), 2);
      ToggleOverlay("QuitConfirm");
    });
  }
  static const std::pair<const char*, Bus::EventDef<EventNames::MenuPress>> confirms[] = {
      {"RestartMatchConfirm", EventNames::CloseResetConfirm},
      {"MainMenuConfirm", EventNames::CloseMainMenuConfirm},
      {"CharacterSelectConfirm", EventNames::CloseCharacterSelectConfirm}};
  for (const auto& [overlayName, event] : confirms) {
    if (name != overlayName) continue;
    Bus::Listen(event, [name] {
      UIManager::Get().SetActiveMenu(PauseMenuName(), 2);
      ToggleOverlay(name);
    });
  }
  if (name == "SideSelection") {
    const auto select = [](int side) {
      return [side](PlayerHandle player) { GetEngineSlots().flow.selectSide(player, side); };
    };
    Bus::Listen(EventNames::LeftSideSelected, select(1));
    Bus::Listen(EventNames::RightSideSelected, select(2));
  }
}

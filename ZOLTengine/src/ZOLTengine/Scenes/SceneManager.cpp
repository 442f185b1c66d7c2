// The scene manager's changes of scene, its set-up of each scene and the
// scene-wide menu listeners.
#include "ZOLTengine/Scenes/SceneManager.h"

#include <string>

#include <GLFW/glfw3.h>

#include "Platform/Random.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Editor/EntityEditor.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneFiles.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Transitions/TransitionManager.h"
#include "ZOLTengine/UI/MenuTypes.h"
#include "ZOLTengine/UI/UIManager.h"

namespace SceneManager {
namespace {

// Carries the game from one scene to the next. RequestScene only notes the wanted name and plays
// the sounds of the change; Update then starts the exit transition and steps it, and
// UnloadCurrentScene clears the old scene and goes on to SwitchScene. That draws one loading
// frame, makes the new scene current and has SetupScene load its objects, camera, menus and
// listeners, which ends the pending change. With no scene yet, the switch happens at once. All of
// it works on one shared state, whose transitioning flag outlasts the switch until EndTransition
// clears it.
struct State {
  Scene currentScene;
  std::string pendingName;
  bool changePending = false;
  bool transitioning = false;
  bool quitting = false;
  bool paused = false;
  GLFWwindow* window = nullptr;
};

// A reset keeps the window the manager was given.
void ForgetScene(State& state) {
  GLFWwindow* window = state.window;
  state = State{};
  state.window = window;
}

State& Manager() { return AreaState<State>("Scene manager", ForgetScene); }

bool IsWinScene(const std::string& name) { return name == "Player1Won" || name == "Player2Won"; }

std::shared_ptr<ECS::ZOLTEntity> CreateObject(const std::string& name) {
  auto entity = ECS::EntityManager::Get().CreateEntity(name);
  Objects::LoadObject(entity, name);
  return entity;
}

void Deactivate(const std::shared_ptr<ECS::ZOLTEntity>& entity) {
  if (entity) entity->SetActive(false);
}

// The old scene stays loaded for now; unloadPending tells the transition manager that an unload is
// due.
void BeginExit() {
  Manager().transitioning = true;
  TransitionManager::Get().unloadPending = true;
  TransitionManager::Get().BeginExit();
}

void PreloadMainMenuTextures() {
  // The names run from BXR_Ani_0101 to BXR_Ani_0107, then 0201 to 0206 and 0301 to 0306, 19
  // textures in all. The single digit appended here limits a series to nine.
  for (int i = 1; i <= 7; ++i) Assets::Textures::GetOrLoadTexture("BXR_Ani_010" + std::to_string(i));
  for (int i = 1; i <= 6; ++i) {
    Assets::Textures::GetOrLoadTexture("BXR_Ani_020" + std::to_string(i));
    Assets::Textures::GetOrLoadTexture("BXR_Ani_030" + std::to_string(i));
  }
}

void SetFirstModelTexture(const std::string& entityName, const std::string& textureName) {
  const auto entity = ECS::EntityManager::Get().FindByName(entityName);
  if (!entity) return;
  const auto model = entity->GetComponent<ECS::Render::RenderModels::RenderModel>();
  if (model) model->SetTexture(Assets::Textures::GetOrLoadTexture(textureName));
}

// Opens for both players, unforced. It therefore follows the one-per-frame guard, and a call for
// an overlay that is already open closes it.
void OpenOverlay(const std::string& name) { OpenAdditiveScene(name, 2, false); }

void SetupMainMenu() {
  auto& ui = UIManager::Get();
  SetPaused(false);
  PreloadMainMenuTextures();
  ui.SetHorizontalLayout(2, false);
  ui.SetActiveMenu("MainMenu", 2);
  ui.sharedMode = true;
  Bus::Listen(EventNames::StartGame, [] {
    GetEngineSlots().flow.setTrainingMode(false);
    OpenOverlay("SideSelection");
  });
  Bus::Listen(EventNames::CharacterSelect, [] { RequestScene("CharacterSelection"); });
  Bus::Listen(EventNames::LoadCredits, [] { RequestScene("CreditsScene"); });
  Bus::Listen(EventNames::LoadTraining, [] {
    GetEngineSlots().flow.setTrainingMode(true);
    OpenOverlay("SideSelection");
  });
  GetEngineSlots().flow.leaveTraining();
  GetEngineSlots().flow.reset();
  if (Platform::Rand() % 2 == 1) SetFirstModelTexture("MainMenuBackground", "MainMenu/MainMenuBackground2");
}

void SetupWinScreen(const std::string& name) {
  GetEngineSlots().flow.setupWinScreen(name);
  auto& ui = UIManager::Get();
  ui.SetHorizontalLayout(2, false);
  ui.sharedMode = true;
  ui.SetActiveMenu("WinMenu", 2);
  Bus::Listen(EventNames::GoToCharacterSelect, [] { RequestScene("CharacterSelection"); });
  Bus::Listen(EventNames::RestartMatch, [] { GetEngineSlots().flow.restartMatch(); });
}

}  // namespace

void RequestScene(const std::string& name) {
  auto& m = Manager();
  m.changePending = true;
  m.pendingName = name;
  const std::string old = m.currentScene.name;
  if (!old.empty() && old != "TarvixLogo" && old != "Fight") CreateObject("BlackFadeIn");
  if (old == "Fight") GetEngineSlots().scripts.releaseMoveLists();
  if (old == "Fight" && name != "Fight" && !IsWinScene(name)) GetEngineSlots().flow.reset();
  if (old != "PreMainMenu" && old != "CreditsScene" && (name == "MainMenu" || name == "CharacterSelection"))
    TriggerEvent(Sounds::MenuMusic);
  if (old == "CharacterSelection") {
    SoundManager::Get().SetState(Sounds::MusicStateGroup, Sounds::LeaveSelectionState);
    if (!GetEngineSlots().flow.trainingMode()) TriggerEvent(Sounds::LeaveSelection);
  }
  if (name == "CreditsScene") {
    TriggerEvent(Sounds::CreditsMusicStop);
    TriggerEvent(Sounds::CreditsMusic);
  }
  if (old == "CreditsScene") TriggerEvent(Sounds::LeaveCredits);
  if (IsWinScene(name)) TriggerEvent(Sounds::WinScreen);
}

void Update() {
  auto& m = Manager();
  if (!m.changePending) return;
  // While the exit runs, each call only advances it, so BeginExit is not started twice.
  if (m.transitioning) {
    TransitionManager::Get().Step();
    return;
  }
  // With no scene loaded there is nothing to fade out or unload.
  if (m.currentScene.name.empty()) {
    SwitchScene();
    return;
  }
  BeginExit();
}

// The current scene's name is left in place, because SwitchScene still reads it as the old scene.
void UnloadCurrentScene() {
  auto& m = Manager();
  if (m.currentScene.name.empty()) return;
  ECS::EntityManager::Get().Clear();
  ResetAdditiveScenesForUnload();
  // The overlay reset does not unpause, so it is done here.
  SetPaused(false);
  // Must be sent before the scene listeners are removed, or those listeners would miss it.
  Send(EventNames::ClearAllComponents);
  EventSender::Get().RemoveSceneListeners();
  Editor::EditorManager::Hide(m.window);
  Editor::ClearSelectedEntity();
  UIManager::Get().Reset();
  UIManager::Get().SetHorizontalLayout(2, false);
  SwitchScene();
}

void SwitchScene() {
  auto& m = Manager();
  const std::string next = m.pendingName;
  const std::string old = m.currentScene.name;
  const bool enteringFight = next == "Fight" && old != "Fight";
  std::shared_ptr<ECS::ZOLTEntity> spinner;
  if (!enteringFight && old != "TarvixLogo") spinner = CreateObject("LoadingSpinner");
  if (old == "CharacterSelection" && next == "Fight") {
    TriggerEvent(Sounds::EnterFight);
    SoundManager::Get().Update();
  }
  std::shared_ptr<ECS::ZOLTEntity> blackStatic;
  bool versus = false;
  if (!old.empty() && old != "TarvixLogo") {
    if (enteringFight) {
      versus = true;
      // Forced, like the closing below: no tick runs while the change is
      // pending, so the frame is still the one that asked for the fight. An
      // overlay opened or closed in that frame (a colour picked in the
      // character selection) would refuse an unforced opening here, and the
      // closing below would then open the versus screen over the whole fight.
      OpenAdditiveScene("VSScreen", 2, true);
      SoundManager::Get().Update();
      GetEngineSlots().flow.showVersus();
    } else {
      blackStatic = CreateObject("BlackFadeStatic");
    }
  }
  m.currentScene.camera = ECS::Render::Cameras::CreateCamera({0.0f, 0.0f}, 0.0f);
  if (m.window) {
    UpdateSceneCamera();
    RenderFrame(m.window);
  }
  m.currentScene = Scene{next, nullptr};
  SetupScene(m.currentScene);
  Deactivate(spinner);
  if (blackStatic) {
    blackStatic->SetActive(false);
    CreateObject("BlackFadeOut");
  }
  if (versus) OpenAdditiveScene("VSScreen", 2, true);
}

void SetupScene(Scene& scene) {
  auto& m = Manager();
  ECS::Render::Cameras::GetCameraManager().components.clear();
  scene.camera = ECS::Render::Cameras::CreateCamera({0.0f, 0.0f}, 0.0f);
  ECS::Render::Cameras::AddCameraListeners([] { return Manager().currentScene.camera; });
  Bus::Listen(EventNames::GoToMainMenu, [] { RequestScene("MainMenu"); });
  if (!scene.name.empty()) Scenes::LoadScene(scene.name);
  Send(EventNames::UISelectionChange, {UI::Initial, PlayerOne});
  auto& ui = UIManager::Get();
  // Going back is held only in a running fight; every other scene starts
  // with it free, whatever the last fight left.
  if (scene.name != "Fight") UIManager::goBackBlocked = false;
  if (scene.name == "Fight") {
    GetEngineSlots().scripts.setupFightScript();
    if (scene.camera) scene.camera->SetBehavior("Follow");
  } else if (scene.name == "PreMainMenu") {
    GetEngineSlots().scripts.setupPreMainMenu();
  } else if (scene.name == "CharacterSelection") {
    ui.SetHorizontalLayout(2, true);
    ui.SetActiveMenu("CharacterSelect", 2);
    GetEngineSlots().scripts.setupCharacterSelect();
  } else if (scene.name == "MainMenu") {
    SetupMainMenu();
  } else if (IsWinScene(scene.name)) {
    SetupWinScreen(scene.name);
  }
  Bus::Listen(EventNames::QuitGame, [] { OpenQuitConfirm(); });
  Bus::Listen(EventNames::ToggleHowToPlay, [] { ToggleHowToPlay(); });
  Bus::Listen(EventNames::OpenSettings, [] { OpenOverlay("Settings"); });
  m.changePending = false;
  TransitionManager::Get().ResetClock();
}

void Quit() {
  auto& m = Manager();
  // A failure met while the program is already quitting or switching only
  // asks the window to close: starting the change again would reload the
  // object that failed.
  const bool reentered = m.quitting || m.transitioning;
  // Set after reentered is read and before the exit or switch begins, so a failure inside either
  // one takes the short path.
  m.quitting = true;
  // Update returns early without a pending change, so this flag is what lets it step the exit
  // transition.
  m.changePending = true;
  if (!reentered) {
    if (!m.currentScene.name.empty()) {
      BeginExit();
    } else {
      SwitchScene();
    }
  }
  if (m.window) glfwSetWindowShouldClose(m.window, GLFW_TRUE);
}

void SetPaused(bool flag) {
  SoundManager::Get().SetState(Sounds::PauseStateGroup, flag ? Sounds::PausedState : Sounds::RunningState);
  Manager().paused = flag;
  if (const auto timer = ECS::EntityManager::Get().FindByName("RoundTimer")) timer->SetActive(!flag);
  if (!flag) GetEngineSlots().scripts.hideMoveLists();
}

bool IsPaused() { return Manager().paused; }
bool IsQuitting() { return Manager().quitting; }
bool IsChangePending() { return Manager().changePending; }
// Keeps the last requested name after the switch, so IsChangePending must tell whether it still
// matters.
const std::string& GetPendingSceneName() { return Manager().pendingName; }
Scene& GetCurrentScene() { return Manager().currentScene; }
void EndTransition() { Manager().transitioning = false; }
void OpenQuitConfirm() { OpenOverlay("QuitConfirm"); }
void ToggleHowToPlay() { OpenOverlay("HowToPlay"); }
void SetWindow(GLFWwindow* window) { Manager().window = window; }

void ResetForTests() { ForgetScene(Manager()); }

}  // namespace SceneManager

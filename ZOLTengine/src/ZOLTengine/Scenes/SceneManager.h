// The scene manager: the current scene, every change of scene (fades, the
// loading spinner, the versus screen), the pause flag and the quit request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ZOLTengine/Core/Slot.h"

struct GLFWwindow;
namespace ECS::Render::Cameras {
class Camera2D;
}

namespace SceneManager {

struct Scene {
  std::string name;  // "" before the first scene
  std::shared_ptr<ECS::Render::Cameras::Camera2D> camera;
};

// Sounds of the scene changes.
namespace Sounds {
inline constexpr std::uint32_t MenuMusic = 1280292101u;
inline constexpr std::uint32_t LeaveSelectionState = 979470758u;
inline constexpr std::uint32_t MusicStateGroup = 3573931707u;
inline constexpr std::uint32_t LeaveSelection = 2747771117u;
inline constexpr std::uint32_t CreditsMusicStop = 3152554426u;
inline constexpr std::uint32_t CreditsMusic = 4121310008u;
inline constexpr std::uint32_t LeaveCredits = 2212559722u;
inline constexpr std::uint32_t WinScreen = 4047706169u;
inline constexpr std::uint32_t EnterFight = 2573200772u;
inline constexpr std::uint32_t PauseStateGroup = 2607556080u;
inline constexpr std::uint32_t PausedState = 3072142513u;
inline constexpr std::uint32_t RunningState = 3012222945u;
}  // namespace Sounds

// What the scene changes ask of the game, grouped by the area of the game
// that provides each slot. Every one is called by the scene manager (or the
// UI manager's menu handlers) at the moment named; an empty slot does
// nothing, so the scenes change without the game's part of them.
struct FlowSlots {
  template <typename Signature>
  using Slot = Join::Slot<Signature>;
  using Need = Join::Need;

  // Provided by the game flow (GAME/Flow).
  //
  // RequestScene, leaving "Fight" for any scene but a win screen, and the
  // main menu's set-up: the picked characters, palettes and round wins are
  // forgotten.
  Slot<void()> reset{"sceneFlow", "reset", Need::Shipped};
  // The main menu's set-up and its go-back from the side selection: the
  // next fight is no training fight.
  Slot<void()> leaveTraining{"sceneFlow", "leaveTraining", Need::Shipped};
  // The main menu's "start game" (false) and "training" (true) events,
  // before the side selection opens.
  Slot<void(bool training)> setTrainingMode{"sceneFlow", "setTrainingMode", Need::Shipped};
  // A win screen's set-up, before its menu is made active: the splash,
  // caption and menu for `sceneName`.
  Slot<void(const std::string& sceneName)> setupWinScreen{"sceneFlow", "setupWinScreen", Need::Shipped};
  // The win menu's restart event: the same fighters fight again.
  Slot<void()> restartMatch{"sceneFlow", "restartMatch", Need::Shipped};
  // A side selection button pressed by `player`; `side` 1 left, 2 right.
  Slot<void(int player, int side)> selectSide{"sceneFlow", "selectSide", Need::Shipped};
  // The go-back press of the player (0 or 1) in the character selection.
  Slot<void(int player)> goBack{"sceneFlow", "goBack", Need::Shipped};
  // Button A pressed outside a fight while training: the training sides
  // swap.
  Slot<void()> toggleSideSwap{"sceneFlow", "toggleSideSwap", Need::Shipped};
  // RequestScene entering "Fight", once the versus screen is open: its
  // portraits and name plates.
  Slot<void()> showVersus{"sceneFlow", "showVersus", Need::Shipped};

  // Provided by the fight script (GAME/Scripts/FightScript).
  //
  // The set-up of the "Fight" scene, after its file is loaded: the fight
  // scene, the cheats, the pause events and the round countdown's start.
  Slot<void()> setupFightScript{"sceneFlow", "setupFightScript", Need::Shipped};
  // RequestScene leaving "Fight": the move lists' entities are let go.
  Slot<void()> releaseMoveLists{"sceneFlow", "releaseMoveLists", Need::Shipped};
  // SetPaused(false): the pause menu's move lists go with the pause, however
  // it ends.
  Slot<void()> hideMoveLists{"sceneFlow", "hideMoveLists", Need::Shipped};

  // Provided by the splash and character selection scripts
  // (GAME/Scripts/SelectAndSplashArea).
  //
  // The set-up of "PreMainMenu", after its file is loaded: the splash.
  Slot<void()> setupPreMainMenu{"sceneFlow", "setupPreMainMenu", Need::Shipped};
  // The set-up of "CharacterSelection", after its menu is made active.
  Slot<void()> setupCharacterSelect{"sceneFlow", "setupCharacterSelect", Need::Shipped};
};
FlowSlots& GetFlowSlots();

void RequestScene(const std::string& name);
// Once per render pass: carries out a requested change.
void Update();
void UnloadCurrentScene();
void SwitchScene();
void SetupScene(Scene& scene);
void Quit();
void SetPaused(bool flag);
bool IsPaused();
bool IsQuitting();
bool IsChangePending();
// The scene asked for by the last request.
const std::string& GetPendingSceneName();
Scene& GetCurrentScene();
void EndTransition();
void OpenQuitConfirm();
void ToggleHowToPlay();

// The window drawn during a switch (none: no frame is drawn, as in tests).
void SetWindow(GLFWwindow* window);
// Tests only: the start-up state.
void ResetForTests();

}  // namespace SceneManager

// Puts the UI manager's tick steps in their slots.
void InstallScenesArea();

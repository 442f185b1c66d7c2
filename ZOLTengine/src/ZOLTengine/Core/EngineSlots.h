// What the engine asks of the game, grouped by the area of the game that
// answers.
//
// The engine library cannot link against the game, so where engine code
// must reach it (the fighters' turn in the tick, the scene scripts, the
// online tick, what the collision pass, the camera, the particles and the
// widgets ask about a fighter, the readers of the object-file entries the
// game owns, the scene changes' part of the match) it calls one of these
// slots. Each area of the game provides its group in its installer, e.g.
// the fighter's:
//
//     void InstallFightArea() {
//       GetEngineSlots().fight.actors.Provide("Fight", [] { UpdateFighters(); });
//     }
//
// `Need::Shipped` slots are the ones the shipped game fills; at start-up the
// game names, on the error stream, each one nothing provided. `Need::Optional`
// ones are asked only by the editor, which the shipped game never shows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ZOLTengine/Core/Slot.h"

struct GLFWwindow;
namespace ECS {
class ZOLTEntity;
}
namespace ECS::Render::Cameras {
class Camera2D;
}
namespace ECS::Render::RenderModels {
struct Afterimage;
}
namespace Assets::Shaders {
class Shader;
}

namespace Objects {
// Reads one entry of an object file into the entity: `entry` is the value
// of the entry's key, `objectFile` the path the loader opened (for the
// reader's messages). Entries earlier in the chain are already applied.
using EntryReader = void(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                         const std::string& objectFile);
}  // namespace Objects

namespace Particles {
// What an emitter needs to know of its owner's fighter.
struct EmitterFighterFacts {
  int playerIndex = 0;  // 0 first player, 1 second
  glm::vec2 blockEffectScale{0.0f, 0.0f};
  std::optional<glm::vec2> opponentPosition;  // none without an opponent
};
}  // namespace Particles

namespace Editor {

// What the debug window shows of a fighter in a fight.
struct FighterDebugState {
  std::string state;     // the base layer's current state
  std::string substate;  // the overlay state when one is set, else the base state
  std::string eventTag;  // the last frame event's tag name; empty outside the table
};

// The online session's figures shown while a session runs.
struct SessionStats {
  int ping = 0;
  int kbpsSent = 0;
  int localFramesBehind = 0;
  int remoteFramesBehind = 0;
  int periodicFrame = 0;
  std::uint32_t periodicChecksum = 0;
  int currentFrame = 0;
  std::uint32_t currentChecksum = 0;
};

}  // namespace Editor

struct EngineSlots {
  using Need = Join::Need;
  template <typename Signature>
  using Slot = Join::Slot<Signature>;
  using Shader = Assets::Shaders::Shader;
  using Entity = ECS::ZOLTEntity;

  // Each slot below says who calls it, when, and what it answers while
  // nothing provides it.

  // The game itself (GAME/GameAreas, GAME/Editor): provider "Game".
  struct Game {
    // EngineRun, once at start-up, for the first scene it requests
    // ("PreMainMenu"); empty: "".
    Slot<std::string()> firstScene{"game", "firstScene", Need::Shipped};
    // The graphics start-up, after the shaders load and before any sprite
    // draws: the palettes bound to the model shader; empty: no palette is
    // bound.
    Slot<void(Shader& modelShader)> palettes{"game", "palettes", Need::Shipped};
    // The editor manager, each frame the fighter data window is open: draws
    // it; empty: nothing is drawn.
    Slot<void(bool& open)> fighterDataWindow{"game", "fighterDataWindow", Need::Optional};
    // The asset window, when a fighter data file's icon is clicked: opens
    // that file in the fighter data window; empty: nothing opens.
    Slot<void(const std::string& name)> openFighterData{"game", "openFighterData", Need::Optional};
    // The debug window, each frame it is drawn: what a fighter shows;
    // empty: none, and no lines are drawn for it.
    Slot<std::optional<Editor::FighterDebugState>(const Entity&)> fighterDebug{"game", "fighterDebug", Need::Optional};
  } game;

  // The fighter (GAME/Fight): provider "Fight". For an entity that is no
  // fighter each question below gets the empty answer.
  struct Fight {
    // LocalSimulationStep, step 10, after the collision pass and the
    // animators: the fighters' turn; empty: nothing.
    Slot<void()> actors{"fight", "actors", Need::Shipped};
    // The collision pass, when a character box touches a corner box: the
    // player (1 or 2) the owner plays, for the corner event; empty: none,
    // no event.
    Slot<std::optional<int>(const Entity&)> playerNumber{"fight", "playerNumber", Need::Shipped};
    // The render model, each frame it draws an entity: the trail drawn
    // behind it, newest first; empty: none, no trail.
    Slot<std::optional<std::vector<ECS::Render::RenderModels::Afterimage>>(const Entity&)> afterimages{
        "fight", "afterimages", Need::Shipped};
    // The fight camera's follow behaviour, on entering it and each update:
    // the two positions it frames; empty: false, the camera stays put.
    Slot<bool(glm::vec2& first, glm::vec2& opponent)> cameraTargets{"fight", "cameraTargets", Need::Shipped};
    // A particle emitter, whenever it needs its owner's fighter (which
    // player, the block effect's scale, the opponent's position); empty:
    // none, and the emitter behaves as on an object without a fighter.
    Slot<std::optional<Particles::EmitterFighterFacts>(const Entity&)> fighterFacts{"fight", "fighterFacts",
                                                                                    Need::Shipped};
    // A reactive meter (the ghost bar), each time it updates its fill:
    // whether the entity's fighter is in hitstop; empty: none, and the bar
    // is never held by hitstop.
    Slot<std::optional<bool>(const Entity&)> hitstop{"fight", "hitstop", Need::Shipped};
  } fight;

  // The fight's behaviours (GAME/Behaviors): provider "FightBehaviors".
  struct FightBehaviors {
    // LocalSimulationStep, step 6, after physics and transforms: what
    // follows a moved body (the shadows); empty: nothing.
    Slot<void(float)> afterMovement{"fightBehaviors", "afterMovement", Need::Shipped};
    // The object loader, for each "HitPopup" entry: the hit pop-up.
    Slot<Objects::EntryReader> hitPopup{"fightBehaviors", "hitPopup", Need::Shipped};
    // The object loader, for each "Shadow" entry: the shadow that follows
    // its entity.
    Slot<Objects::EntryReader> shadow{"fightBehaviors", "shadow", Need::Shipped};
  } fightBehaviors;

  // The computer opponent (GAME/AI): provider "AI".
  struct AI {
    // LocalSimulationStep, step 11: the computer opponent; empty: nothing.
    Slot<void(float)> controllers{"ai", "controllers", Need::Shipped};
  } ai;

  // The game flow, the record of the match (GAME/Flow): provider "Flow".
  // Called by the scene manager and the UI manager's menu handlers at the
  // moment named; an empty slot does nothing, so the scenes change without
  // the game's part of them.
  struct Flow {
    // RequestScene, leaving "Fight" for any scene but a win screen, and the
    // main menu's set-up: the picked characters, palettes and round wins are
    // forgotten.
    Slot<void()> reset{"flow", "reset", Need::Shipped};
    // The main menu's set-up and its go-back from the side selection: the
    // next fight is no training fight.
    Slot<void()> leaveTraining{"flow", "leaveTraining", Need::Shipped};
    // The main menu's "start game" (false) and "training" (true) events,
    // before the side selection opens.
    Slot<void(bool training)> setTrainingMode{"flow", "setTrainingMode", Need::Shipped};
    // Whether a training fight is being set up or played. Asked by the side
    // selection overlay (the dummy's caption), the pause key (which menu
    // opens), the UI manager's side swap key and the selection screen's
    // leave sound, whenever they act; empty: never training.
    Slot<bool()> trainingMode{"flow", "trainingMode", Need::Shipped};
    // A win screen's set-up, before its menu is made active: the splash,
    // caption and menu for `sceneName`.
    Slot<void(const std::string& sceneName)> setupWinScreen{"flow", "setupWinScreen", Need::Shipped};
    // The win menu's restart event: the same fighters fight again.
    Slot<void()> restartMatch{"flow", "restartMatch", Need::Shipped};
    // A side selection button pressed by `player`; `side` 1 left, 2 right.
    Slot<void(int player, int side)> selectSide{"flow", "selectSide", Need::Shipped};
    // The go-back press of the player (0 or 1) in the character selection.
    Slot<void(int player)> goBack{"flow", "goBack", Need::Shipped};
    // Button A pressed outside a fight while training: the training sides
    // swap.
    Slot<void()> toggleSideSwap{"flow", "toggleSideSwap", Need::Shipped};
    // RequestScene entering "Fight", once the versus screen is open: its
    // portraits and name plates.
    Slot<void()> showVersus{"flow", "showVersus", Need::Shipped};
    // The debug window, each frame it is drawn: the entity of player 0 or 1;
    // empty: none, and no lines are drawn for that player.
    Slot<std::shared_ptr<Entity>(int player)> playerEntity{"flow", "playerEntity", Need::Optional};
  } flow;

  // The scene scripts (GAME/Scripts): providers "Scripts" (the running
  // scene's script), "FightScript" and "SelectAndSplash".
  struct Scripts {
    // LocalSimulationStep, step 2: the running scene's script (the round
    // countdown, the splash); empty: nothing.
    Slot<void()> sceneScript{"scripts", "sceneScript", Need::Shipped};
    // The set-up of the "Fight" scene, after its file is loaded: the fight
    // scene, the cheats, the pause events and the round countdown's start.
    Slot<void()> setupFightScript{"scripts", "setupFightScript", Need::Shipped};
    // RequestScene leaving "Fight": the move lists' entities are let go.
    Slot<void()> releaseMoveLists{"scripts", "releaseMoveLists", Need::Shipped};
    // SetPaused(false): the pause menu's move lists go with the pause,
    // however it ends.
    Slot<void()> hideMoveLists{"scripts", "hideMoveLists", Need::Shipped};
    // The set-up of "PreMainMenu", after its file is loaded: the splash.
    Slot<void()> setupPreMainMenu{"scripts", "setupPreMainMenu", Need::Shipped};
    // The set-up of "CharacterSelection", after its menu is made active.
    Slot<void()> setupCharacterSelect{"scripts", "setupCharacterSelect", Need::Shipped};
  } scripts;

  // The readers of the object-file entries the game owns, called by the
  // object loader each time an object file holding the entry is loaded (in
  // the loader's order). Empty: the entry is skipped with a message naming
  // the file and the entry.
  //
  // The game's object readers (GAME/Objects): provider "Objects".
  struct Objects {
    // "FighterData": the fighter and its data file.
    Slot<::Objects::EntryReader> fighterData{"objects", "fighterData", Need::Shipped};
  } objects;

  // Training (GAME/Training): provider "Training".
  struct Training {
    // The object loader, for each "TrainingSettings" entry: the training
    // settings.
    Slot<::Objects::EntryReader> trainingSettings{"training", "trainingSettings", Need::Shipped};
  } training;

  // Online play (GAME/Netplay): provider "Netplay". Empty: local play, no
  // sync test, and the session window shows networking as disabled.
  struct Online {
    // MainLoopPass, each pass: whether to run the sync test's own loop;
    // empty: false.
    Slot<bool()> syncTest{"online", "syncTest", Need::Shipped};
    // SimulationTick, each tick: whether the tick is the rollback step
    // (`tick`) rather than the local one; empty: false.
    Slot<bool()> active{"online", "active", Need::Shipped};
    // The main loop, each pass before the ticks: the session's network work,
    // waiting up to the milliseconds given; empty: returns at once.
    Slot<void(int milliseconds)> idle{"online", "idle", Need::Shipped};
    // SimulationTick, in place of the local tick while `active` answers
    // true; empty: nothing happens that tick.
    Slot<void(GLFWwindow*)> tick{"online", "tick", Need::Shipped};
    // The session window, each frame it is drawn: whether networking is on;
    // empty: false, the window says networking is disabled.
    Slot<bool()> networkingEnabled{"online", "networkingEnabled", Need::Optional};
    // The session window, each frame it is drawn: whether a session runs
    // (the figures are shown, not the lobby); empty: false.
    Slot<bool()> sessionRunning{"online", "sessionRunning", Need::Optional};
    // The session window, each frame a session runs: its figures; empty:
    // all zero.
    Slot<Editor::SessionStats()> sessionStats{"online", "sessionStats", Need::Optional};
    // The lobby's start, once the network settings are written: starts the
    // session; empty: nothing starts.
    Slot<void()> startSession{"online", "startSession", Need::Optional};
    // The lobby's sync test box, when drawn: the sync test flag for the next
    // session; empty: ignored.
    Slot<void(bool)> setSyncTest{"online", "setSyncTest", Need::Optional};
  } online;
};

EngineSlots& GetEngineSlots();

// The scene manager's answers to the engine's components and the game,
// asked of it directly (SceneManager.h).
bool IsScenePaused();
bool IsSceneChangePending();
std::string GetCurrentSceneName();
std::shared_ptr<ECS::Render::Cameras::Camera2D> GetSceneCamera();

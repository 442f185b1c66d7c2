// What the engine asks of the areas built on it, slot by slot.
//
// The engine runs start-up, the tick, the render pass and shutdown in one
// fixed order (EngineRun.cpp, MainLoop.cpp); at its marked places it calls
// these slots. An area joins by providing slots in its installer, e.g. the
// fighter's:
//
//     void InstallFightArea() {
//       GetEngineSlots().tick.actors.Provide("Fight", [] { UpdateFighters(); });
//     }
//
// `Need::Shipped` slots are the ones the shipped game fills; at start-up the
// game names, on the error stream, each one nothing provided.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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

struct EngineSlots {
  using Need = Join::Need;
  template <typename Signature>
  using Slot = Join::Slot<Signature>;
  using Shader = Assets::Shaders::Shader;

  // Each slot below says who calls it, when, which area of the shipped game
  // provides it, and what it answers while nothing does.

  // The application: the scene the game starts with.
  struct Application {
    // EngineRun, once at start-up, for the first scene it requests. Provided by the game ("PreMainMenu"); empty: "".
    Slot<std::string()> firstScene{"app", "firstScene", Need::Shipped};
  } app;

  // Start-up, after the window opens.
  struct Startup {
    // The graphics start-up, after the shaders load and before any sprite
    // draws: the palettes bound to the model shader. Provided by the game;
    // empty: no palette is bound.
    Slot<void(Shader& modelShader)> palettes{"startup", "palettes", Need::Shipped};
  } startup;

  // The tick's steps that belong to areas, called by LocalSimulationStep in
  // this order once a tick (between them run the engine's own systems).
  // Empty, a step does nothing.
  struct Tick {
    // Step 2: the running scene's script (the round countdown, the splash).
    // Provided by the scene scripts.
    Slot<void()> sceneScript{"tick", "sceneScript", Need::Shipped};
    // Step 6, after physics and transforms: what follows a moved body (the
    // shadows). Provided by the fight behaviours.
    Slot<void(float)> afterMovement{"tick", "afterMovement", Need::Shipped};
    // Step 10, after the collision pass and the animators: the fighters.
    // Provided by the fighter.
    Slot<void()> actors{"tick", "actors", Need::Shipped};
    // Step 11: the computer opponent. Provided by the AI.
    Slot<void(float)> controllers{"tick", "controllers", Need::Shipped};
    // Step 12: the menus. Provided by the scene area (the UI manager's
    // update). The fight harness and the balance tool leave it empty: the
    // update consumes presses the fighters would still act on.
    Slot<void()> ui{"tick", "ui", Need::Shipped};
    // Step 13, only while paused: the screen-space menus. Provided by the
    // scene area (the UI manager's screen-space update).
    Slot<void()> uiWhilePaused{"tick", "uiWhilePaused", Need::Shipped};
  } tick;

  // Online play, all provided by the online play area. Empty: local play,
  // no sync test.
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
  } online;

  // What engine components ask about the entities they handle, all provided
  // by the fighter.
  struct World {
    // The collision pass, when a character box touches a corner box: the
    // player (1 or 2) the owner plays, for the corner event; empty (and
    // for any other entity): none, no event.
    Slot<std::optional<int>(const ECS::ZOLTEntity&)> playerNumber{"world", "playerNumber", Need::Shipped};
    // The render model, each frame it draws an entity: the trail drawn
    // behind it, newest first; empty: none, no trail.
    Slot<std::optional<std::vector<ECS::Render::RenderModels::Afterimage>>(const ECS::ZOLTEntity&)> afterimages{
        "world", "afterimages", Need::Shipped};
    // The fight camera's follow behaviour, on entering it and each update:
    // the two positions it frames; empty: false, the camera stays put.
    Slot<bool(glm::vec2& first, glm::vec2& opponent)> cameraTargets{"world", "cameraTargets", Need::Shipped};
  } world;
};

EngineSlots& GetEngineSlots();

// The scene manager's answers to the engine's components and the game,
// asked of it directly (SceneManager.h).
bool IsScenePaused();
bool IsSceneChangePending();
std::string GetCurrentSceneName();
std::shared_ptr<ECS::Render::Cameras::Camera2D> GetSceneCamera();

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

// The quit fallback: a close request on the game window.
void CloseGameWindow();

struct EngineSlots {
  using Need = Join::Need;
  template <typename Signature>
  using Slot = Join::Slot<Signature>;
  using Camera = ECS::Render::Cameras::Camera2D;
  using Shader = Assets::Shaders::Shader;

  // The application: which scene runs and whether the game may go on.
  struct Application {
    Slot<std::string()> firstScene{"app", "firstScene", Need::Shipped};  // requested once at start-up
    Slot<std::string()> sceneName{"app", "sceneName", Need::Shipped};    // "" before the first scene
    Slot<bool()> paused{"app", "paused", Need::Shipped};                 // the pause menu is open
    Slot<bool()> changePending{"app", "changePending", Need::Shipped};   // a scene switch is under way
    Slot<std::shared_ptr<Camera>()> sceneCamera{"app", "sceneCamera", Need::Shipped};
    // Ends the program after the current pass; without a scene manager the
    // window is asked to close.
    Slot<void()> quit{"app", "quit", Need::Optional, CloseGameWindow};
  } app;

  // Start-up, in the order EngineRun calls them, after the window opens.
  struct Startup {
    Slot<void()> ui{"startup", "ui", Need::Shipped};              // UI manager's listeners
    Slot<void()> overlays{"startup", "overlays", Need::Shipped};  // overlay menu scenes
    Slot<void(const std::string&)> requestScene{"startup", "requestScene", Need::Shipped};
    // Palettes bound to the model shader before any sprite draws.
    Slot<void(Shader& modelShader)> palettes{"startup", "palettes", Need::Shipped};
  } startup;

  // The tick's steps that belong to areas, in the order LocalSimulationStep
  // calls them (between them run the engine's own systems).
  struct Tick {
    Slot<void()> sceneScript{"tick", "sceneScript", Need::Shipped};           // the running scene's script
    Slot<void(float)> afterMovement{"tick", "afterMovement", Need::Shipped};  // followers of moved bodies
    Slot<void()> actors{"tick", "actors", Need::Shipped};                     // the player characters
    Slot<void(float)> controllers{"tick", "controllers", Need::Shipped};      // computer players
    Slot<void()> ui{"tick", "ui", Need::Shipped};
    Slot<void()> uiWhilePaused{"tick", "uiWhilePaused", Need::Shipped};  // screen-space menus
  } tick;

  // The render pass's steps that belong to areas, in the frame's order.
  struct Render {
    Slot<void()> scenes{"render", "scenes", Need::Shipped};  // scene changes, after the sound update
  } render;

  // Online play (empty: local play, no sync test).
  struct Online {
    Slot<bool()> syncTest{"online", "syncTest", Need::Shipped};
    Slot<bool()> active{"online", "active", Need::Shipped};  // the tick is the rollback step
    Slot<void(int milliseconds)> idle{"online", "idle", Need::Shipped};
    Slot<void(GLFWwindow*)> tick{"online", "tick", Need::Shipped};
  } online;

  // What engine components ask about the entities they handle.
  struct World {
    // The player (1 or 2) an entity plays, for the collision pass's corner
    // event; none for any other entity.
    Slot<std::optional<int>(const ECS::ZOLTEntity&)> playerNumber{"world", "playerNumber", Need::Shipped};
    // The trail drawn behind an entity, newest first; none: no trail.
    Slot<std::optional<std::vector<ECS::Render::RenderModels::Afterimage>>(const ECS::ZOLTEntity&)> afterimages{
        "world", "afterimages", Need::Shipped};
    // The two positions the fight camera frames; false: nothing to follow.
    Slot<bool(glm::vec2& first, glm::vec2& opponent)> cameraTargets{"world", "cameraTargets", Need::Shipped};
  } world;
};

EngineSlots& GetEngineSlots();

// The application's answers, read through their slots.
bool IsScenePaused();
bool IsSceneChangePending();
std::string GetCurrentSceneName();
std::shared_ptr<ECS::Render::Cameras::Camera2D> GetSceneCamera();
// Ends the program after the current pass.
void RequestQuit();

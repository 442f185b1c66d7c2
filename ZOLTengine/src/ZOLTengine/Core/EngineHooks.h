// Slots through which the engine's start-up, tick and render pass reach the
// areas built on top of it: the game (fighters, computer opponent, shadows,
// scene scripts, online play) and engine areas that register themselves
// (scenes, UI, particles). An empty slot is skipped and a query slot answers
// its stated default, so the engine runs with whatever areas are linked in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct GLFWwindow;

namespace ECS::Render::Cameras {
class Camera2D;
}
namespace Assets::Shaders {
class Shader;
}

struct EngineHooks {
  // --- Start-up and shutdown ---------------------------------------------
  std::function<void()> initTextRendering;                // font library and default font
  std::function<void(GLFWwindow*)> editorInit;           // editor GUI context
  std::function<void(GLFWwindow*)> editorUpdate;         // the editor's frame, before the buffer swap
  std::function<void()> subscribeUIEvents;               // UI manager's permanent listeners
  std::function<void()> loadAdditiveScenes;              // overlay menu scenes
  std::function<void(const std::string&)> requestScene;  // scene manager

  // --- Online play (default: no session, no sync test) -------------------
  std::function<bool()> isSyncTest;
  std::function<bool()> isOnlineTick;        // session flag set or sync test on
  std::function<void(int)> netplayIdle;      // milliseconds of idle time
  std::function<void(GLFWwindow*)> onlineTick;

  // --- Debug tools (default: off) -----------------------------------------
  std::function<bool(int side)> randomInputFlag;  // side 0 = player 1

  // --- Scene manager (default: no change pending, not paused, no scene) ---
  std::function<bool()> isChangePending;
  std::function<bool()> isPaused;
  std::function<std::string()> currentSceneName;
  std::function<void()> sceneUpdate;
  std::function<void()> quit;  // default (engine areas): a close request on the window
  // The current scene's camera; empty when there is no scene.
  std::function<std::shared_ptr<ECS::Render::Cameras::Camera2D>()> sceneCamera;

  // --- Frame render content (models, particles, text) and start-up palettes
  std::function<void(ECS::Render::Cameras::Camera2D&, Assets::Shaders::Shader& modelShader)> drawRenderList;
  std::function<void(Assets::Shaders::Shader& modelShader)> drawParticleEmitters;
  std::function<void(Assets::Shaders::Shader& textShader)> drawTextRenderers;
  std::function<void(Assets::Shaders::Shader& modelShader)> applyStartupPalettes;

  // --- Per-tick systems of areas above the engine core --------------------
  std::function<void()> runRoundCountdown;  // scene "Fight"
  std::function<void()> runSplashSequence;  // scene "PreMainMenu"
  std::function<void(float)> updateShadows;
  std::function<void()> updateParticleEmitters;
  std::function<void(float)> updateAnimators;
  std::function<void()> updateFighters;
  std::function<void(float)> updateAI;
  std::function<void()> uiUpdate;
  std::function<void()> uiUpdateScreenSpace;
};

EngineHooks& GetEngineHooks();

// Convenience queries with their defaults.
bool IsScenePaused();
bool IsSceneChangePending();
std::string GetCurrentSceneName();
// Ends the program after the current pass (through the `quit` slot).
void RequestQuit();

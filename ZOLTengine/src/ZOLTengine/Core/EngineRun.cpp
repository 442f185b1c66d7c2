// Engine start-up, main loop and shutdown.
#include "ZOLTengine/Core/EngineRun.h"

#include <GLFW/glfw3.h>

#include <iostream>

#include "Platform/MessagePump.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {
// The normal exit and both failure exits of EngineRun come through here, so a step added here must
// also cope with no window or with a sound engine that did not start.
void Shutdown() {
  InputDevice::Get(1).ClearHistory();
  InputDevice::Get(2).ClearHistory();
  Assets::Textures::DeleteAllTextures();
  SoundManager::Get().Term();
  RenderShutdown();
}
}  // namespace

// Only raises the flag that the main loop and the sync test's inner loop check, so the pass in
// progress finishes before Shutdown runs.
void OnWindowCloseRequested(GLFWwindow* window) { glfwSetWindowShouldClose(window, GLFW_TRUE); }

void StartScenes(GLFWwindow* window) {
  SceneManager::SetWindow(window);
  UIManager::Get().SubscribeEvents();
  SceneManager::LoadAdditiveScenes();
}

// Start-up, the main loop and shutdown, in order. The areas have joined
// their slots before this runs (see the game's InstallGameAreas).
int EngineRun() {
  // The first call to GetEngineSlots creates the table, and the report below can name only slots
  // that already exist.
  auto& slots = GetEngineSlots();
  // 1. Name every slot the shipped game needs that nothing provided.
  Join::ReportEmptyShippedSlots(std::cerr);
  ECS::SubscribeComponentManagers();
  Platform::InstallQuitSignalHandlers();

  GLFWwindow* window = RenderStartup();
  if (!window) {
    std::cout << "Failed to open the game window.\n";
    Shutdown();
    return 1;
  }
  ECS::Render::Text::InitTextRendering();
  Editor::EditorManager::Init(window);
  LoadGameControllers(window, true);
  ReadInputMacroCheckMax();

  SoundManager& sound = SoundManager::Get();
  if (!sound.Init()) {
    std::cout << "Failed to start Sound Mananger.\n";
    Shutdown();
    return 1;
  }
  sound.LoadBanks();
  StartScenes(window);
  glfwSetWindowCloseCallback(window, OnWindowCloseRequested);
  // The change is only requested here and is still pending in the first pass, so start-up time is
  // not made up in ticks; SceneManager::Update handles it at the end of RenderPass.
  SceneManager::RequestScene(slots.game.firstScene());

  while (!glfwWindowShouldClose(window)) {
    MainLoopPass(window);
  }

  Shutdown();
  return 0;
}

// Engine start-up, main loop and shutdown.
#include "ZOLTengine/Core/EngineRun.h"

#include <GLFW/glfw3.h>

#include <iostream>

#include "Platform/MessagePump.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/EngineAreas.h"
#include "ZOLTengine/Core/EngineHooks.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Sound/SoundManager.h"

namespace {
void Shutdown() {
  InputDevice::Get(1).ClearHistory();
  InputDevice::Get(2).ClearHistory();
  Assets::Textures::DeleteAllTextures();
  SoundManager::Get().Term();
  RenderShutdown();
}
}  // namespace

void OnWindowCloseRequested(GLFWwindow* window) { glfwSetWindowShouldClose(window, GLFW_TRUE); }

int EngineRun() {
  InstallEngineAreaHooks();
  auto& hooks = GetEngineHooks();
  Platform::InstallQuitSignalHandlers();

  GLFWwindow* window = RenderStartup();
  if (!window) {
    std::cout << "Failed to open the game window.\n";
    Shutdown();
    return 1;
  }
  if (hooks.initTextRendering) hooks.initTextRendering();
  if (hooks.editorInit) hooks.editorInit(window);
  LoadGameControllers(window, true);
  ReadInputMacroCheckMax();

  SoundManager& sound = SoundManager::Get();
  if (!sound.Init()) {
    std::cout << "Failed to start Sound Mananger.\n";
    Shutdown();
    return 1;
  }
  sound.LoadBanks();
  if (hooks.subscribeUIEvents) hooks.subscribeUIEvents();
  if (hooks.loadAdditiveScenes) hooks.loadAdditiveScenes();
  glfwSetWindowCloseCallback(window, OnWindowCloseRequested);
  if (hooks.requestScene) hooks.requestScene("PreMainMenu");

  while (!glfwWindowShouldClose(window)) {
    MainLoopPass(window);
  }

  Shutdown();
  return 0;
}

// The engine's slot table and the application's answers.
#include "ZOLTengine/Core/EngineSlots.h"

#include <GLFW/glfw3.h>

#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Window.h"

// Holds the program's one slot table and answers the application queries through it. The quit slot
// falls back on CloseGameWindow, which only sets GLFW's close flag; the main loop finishes its
// current pass and then stops.
void CloseGameWindow() {
  if (GLFWwindow* window = GetWindow()) glfwSetWindowShouldClose(window, GLFW_TRUE);
}

EngineSlots& GetEngineSlots() {
  // Built on the first call, so installers can fill slots before EngineRun starts.
  static EngineSlots slots;
  return slots;
}
bool IsScenePaused() { return GetEngineSlots().app.paused(); }
bool IsSceneChangePending() { return GetEngineSlots().app.changePending(); }
std::string GetCurrentSceneName() { return GetEngineSlots().app.sceneName(); }
std::shared_ptr<ECS::Render::Cameras::Camera2D> GetSceneCamera() { return GetEngineSlots().app.sceneCamera(); }
void RequestQuit() { GetEngineSlots().app.quit(); }

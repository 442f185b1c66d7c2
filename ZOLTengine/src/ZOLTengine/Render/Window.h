// The game window, graphics start-up and the frame render.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

struct GLFWwindow;

namespace Assets::Shaders {
class Shader;
}

// Opens the window with an OpenGL 3.3 core context and prepares the shared
// shaders and palettes. Returns null when GLFW does not start, the window
// cannot be created or the OpenGL entry points cannot be loaded (each with
// a message); the caller then shuts down.
GLFWwindow* RenderStartup();
void ApplyResolution(bool fullscreen);
// Draws and presents one frame through the current scene's camera; without
// a camera nothing is drawn or presented.
void RenderFrame(GLFWwindow* window);
// The per-tick camera step (view upload and lerps).
void UpdateSceneCamera();
void DrawDebugLine(glm::vec3 from, glm::vec3 to, int width, glm::vec3 colour, bool worldSpace);
void RenderShutdown();

GLFWwindow* GetWindow();
// Whether `window` has the input focus. For the game window this is what
// GLFW's focus and iconify callbacks last reported (no question to the
// window system): a minimised game window never counts as focused, so the
// game stands still whichever way the window manager moves the focus. Any
// other window is asked directly. False for no window.
bool HasWindowFocus(GLFWwindow* window);
// Whether the game window is minimised (iconified), as GLFW last reported.
// False for any other window and for no window.
bool IsWindowMinimised(GLFWwindow* window);
std::shared_ptr<Assets::Shaders::Shader> GetTextShader();
bool IsFullscreen();
void GlfwErrorCallback(int code, const char* description);

// The shared model and debug-line programs (empty before start-up).
std::shared_ptr<Assets::Shaders::Shader> GetModelShader();
std::shared_ptr<Assets::Shaders::Shader> GetWireframeShader();
// The window size read from the settings at start-up or the last
// ApplyResolution.
int GetResolutionWidth();
int GetResolutionHeight();

// The GL half of start-up (clear colour through the start-up palettes),
// run by RenderStartup once the context is current. Tests call it on a
// recording GL table without a window.
void PrepareSharedGraphics();
// Tests only: forgets the shared shaders and debug-line objects.
void ResetGraphicsStateForTests();

// The engine run: start-up in its fixed order, the main loop, shutdown.
#pragma once

// Returns the process exit status: 0 after a normal run, non-zero when
// start-up failed (no window or graphics, or the sound engine).
int EngineRun();

struct GLFWwindow;

// The window system's close callback.
void OnWindowCloseRequested(GLFWwindow* window);

// The start-up step that readies the scenes before the first one is
// requested: the scene manager's window, the UI manager's listeners, the
// overlay menu scenes.
void StartScenes(GLFWwindow* window);

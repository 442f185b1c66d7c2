// The engine run: start-up in its fixed order, the main loop, shutdown.
#pragma once

// Returns the process exit status: 0 after a normal run, non-zero when
// start-up failed (no window or graphics, or the sound engine).
int EngineRun();

// The window system's close callback.
struct GLFWwindow;
void OnWindowCloseRequested(GLFWwindow* window);

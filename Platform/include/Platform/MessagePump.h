// The message pump: on Linux it polls the window system's events.
#pragma once

struct GLFWwindow;

namespace Platform {

// Runs once per main-loop pass (and once per pass of the sync-test loop).
// Polls GLFW's events, so key, focus and close events arrive, and turns a
// pending quit signal into a close request on `window`. Returns false when
// the pass must end at once (the Windows WM_QUIT case); that never happens
// on Linux, where a quit is always a close request. With `waitSeconds`
// above 0 it first waits up to that long for an event to arrive.
bool PumpMessages(GLFWwindow* window, double waitSeconds = 0.0);

// SIGINT and SIGTERM ask the window to close at the next pump, so the normal
// shutdown runs.
void InstallQuitSignalHandlers();

// True once SIGINT or SIGTERM arrived.
bool QuitSignalReceived();

}  // namespace Platform

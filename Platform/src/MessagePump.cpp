// Message pump and quit signals.
#include "Platform/MessagePump.h"

#include <GLFW/glfw3.h>

#include <atomic>
#include <csignal>

namespace Platform {
namespace {
// Turns SIGINT and SIGTERM into a flag that the next pump reads and passes to GLFW as a close
// request.
volatile std::sig_atomic_t g_quitSignal = 0;

// A signal can interrupt the program between any two instructions, so the handler only sets the
// flag and leaves the GLFW call to PumpMessages.
extern "C" void OnQuitSignal(int) { g_quitSignal = 1; }
}  // namespace

bool PumpMessages(GLFWwindow* window, double waitSeconds) {
  if (waitSeconds > 0.0) {
    glfwWaitEventsTimeout(waitSeconds);
  } else {
    glfwPollEvents();
  }
  if (g_quitSignal && window) {
    glfwSetWindowShouldClose(window, GLFW_TRUE);
  }
  return true;
}

void InstallQuitSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalReceived() { return g_quitSignal != 0; }

}  // namespace Platform

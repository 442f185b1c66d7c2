// The game window's focus comes from GLFW's focus events and agrees with
// what the X server says when asked.
#include <gtest/gtest.h>

#include "ZOLTengine/Render/GL/GLTable.h"  // before GLFW

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "Support/GameProcess.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Render/Window.h"

namespace {

// Pumps events until the server reports `window`'s focus as `focused`.
bool WaitForServerFocus(GLFWwindow* window, bool focused) {
  // Gives up after 200 tries with a 10 ms sleep between them, so a focus change that never comes
  // fails the caller after about two seconds instead of hanging the test.
  for (int i = 0; i < 200; ++i) {
    glfwPollEvents();
    // On X11 this attribute is a direct query to the server, so it can turn before GLFW has
    // dispatched the matching event; hence the second poll before returning.
    if ((glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE) == focused) {
      glfwPollEvents();  // the focus event itself
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

TEST(WindowFocusDisplay, TheGameWindowsFocusFollowsItsFocusEvents) {
  VirtualDisplay display;
  ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
  const char* previous = std::getenv("DISPLAY");
  // Copied because the setenv below may invalidate the pointer getenv returned.
  const std::string previousDisplay = previous ? previous : "";
  // Must precede RenderStartup, since GLFW picks its X display from this variable when it
  // initialises.
  setenv("DISPLAY", display.Name().c_str(), 1);
  TempHome home;
  WriteFileText(home.UserFolder() / "Settings.json",
                R"({"Resolution Width": 320, "Resolution Height": 240, "Fullscreen": false})");
  testing::internal::CaptureStdout();
  GLFWwindow* game = RenderStartup();
  const std::string output = testing::internal::GetCapturedStdout();
  ASSERT_NE(game, nullptr) << output;
  EXPECT_FALSE(HasWindowFocus(nullptr));

  GLFWwindow* other = glfwCreateWindow(64, 64, "Other", nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  // The second round starts from focus the first one handed back, so losing and regaining it are
  // both checked again from a known state.
  for (int round = 0; round < 2; ++round) {
    glfwFocusWindow(other);
    ASSERT_TRUE(WaitForServerFocus(game, false));
    EXPECT_FALSE(HasWindowFocus(game)) << "round " << round;
    EXPECT_TRUE(HasWindowFocus(other)) << "a window the game did not open is asked directly";
    glfwFocusWindow(game);
    ASSERT_TRUE(WaitForServerFocus(game, true));
    EXPECT_TRUE(HasWindowFocus(game)) << "round " << round;
  }
  glfwDestroyWindow(other);
  RenderShutdown();
  ResetGraphicsStateForTests();
  if (previous) setenv("DISPLAY", previousDisplay.c_str(), 1);
}

// The game window's focus comes from GLFW's focus events and agrees with
// what the X server says when asked.
#include <gtest/gtest.h>

#include "ZOLTengine/Render/GL/GLTable.h"  // before GLFW

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// The game window opened by the game's own start-up on a display of its
// own, optionally with a window manager.
class WindowFocusDisplay : public ::testing::Test {
 protected:
  GLFWwindow* Open(bool withWindowManager) {
    if (!display.Ok()) return nullptr;
    if (withWindowManager) {
      windowManager = std::make_unique<DisplayProgram>(display, std::vector<std::string>{"openbox"});
      if (!WaitForWindowManager(display, std::chrono::seconds(10))) return nullptr;
    }
    const char* previous = std::getenv("DISPLAY");
    if (previous) previousDisplay = previous;
    hadDisplay = previous != nullptr;
    setenv("DISPLAY", display.Name().c_str(), 1);
    WriteFileText(home.UserFolder() / "Settings.json",
                  R"({"Resolution Width": 320, "Resolution Height": 240, "Fullscreen": false})");
    testing::internal::CaptureStdout();
    GLFWwindow* game = RenderStartup();
    startupOutput = testing::internal::GetCapturedStdout();
    return game;
  }
  void TearDown() override {
    RenderShutdown();
    ResetGraphicsStateForTests();
    if (hadDisplay) setenv("DISPLAY", previousDisplay.c_str(), 1);
  }

  VirtualDisplay display;
  std::unique_ptr<DisplayProgram> windowManager;
  TempHome home;
  std::string startupOutput, previousDisplay;
  bool hadDisplay = false;
};

}  // namespace

TEST_F(WindowFocusDisplay, TheGameWindowsFocusFollowsItsFocusEvents) {
  GLFWwindow* game = Open(false);
  ASSERT_NE(game, nullptr) << startupOutput;
  EXPECT_FALSE(HasWindowFocus(nullptr));

  GLFWwindow* other = glfwCreateWindow(64, 64, "Other", nullptr, nullptr);
  ASSERT_NE(other, nullptr);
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
}

// Under a window manager a minimised game window counts as unfocused
// whatever the focus does, and the main loop can tell it draws for nobody.
TEST_F(WindowFocusDisplay, AMinimisedGameWindowIsNeverFocused) {
  GLFWwindow* game = Open(true);
  ASSERT_NE(game, nullptr) << startupOutput;
  EXPECT_FALSE(IsWindowMinimised(nullptr));
  // Shown and given the focus once the window manager has taken it on.
  for (int i = 0; i < 300 && !HasWindowFocus(game); ++i) {
    if (i % 50 == 0) glfwFocusWindow(game);
    glfwPollEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(HasWindowFocus(game)) << "the window manager never focused the game";
  EXPECT_FALSE(IsWindowMinimised(game));
  for (int round = 0; round < 2; ++round) {
    glfwIconifyWindow(game);
    for (int i = 0; i < 300 && !IsWindowMinimised(game); ++i) {
      glfwPollEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(IsWindowMinimised(game)) << "round " << round;
    EXPECT_FALSE(HasWindowFocus(game)) << "round " << round;
    glfwRestoreWindow(game);
    for (int i = 0; i < 300 && !(HasWindowFocus(game) && !IsWindowMinimised(game)); ++i) {
      if (i % 50 == 49) glfwFocusWindow(game);
      glfwPollEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(IsWindowMinimised(game)) << "round " << round;
    EXPECT_TRUE(HasWindowFocus(game)) << "round " << round;
  }
}

// GLFW itself on the shipped gamepad database and on bindings it does not
// know: accepted, and without a single GLFW error.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/TempHome.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/PlayerInput.h"

namespace {
// A global, because GLFW takes a plain function pointer as its error callback and a lambda that
// captured the fixture could not be passed.
std::vector<std::string> g_errors;

class GlfwTest : public ::testing::Test {
 protected:
  // The callback goes in before glfwInit, which GLFW allows, so errors of the start itself are
  // collected too. The list outlives each fixture object and has to be emptied here.
  void SetUp() override {
    g_errors.clear();
    glfwSetErrorCallback(
        [](int code, const char* text) { g_errors.push_back(std::to_string(code) + ": " + (text ? text : "")); });
    ASSERT_EQ(glfwInit(), GLFW_TRUE) << "needs an X display (run under xvfb-run)";
    ResetInputForTests();
  }
  // The callback is removed last because glfwTerminate can still report errors through it.
  void TearDown() override {
    ResetInputForTests();
    glfwTerminate();
    glfwSetErrorCallback(nullptr);
  }
};

std::string Errors() {
  std::string all;
  for (const auto& e : g_errors) all += e + "\n";
  return all;
}
}  // namespace

TEST_F(GlfwTest, GlfwAcceptsTheGamepadDatabase) {
  const std::string text = ReadFileText(GamepadMappingsPath);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(glfwUpdateGamepadMappings(text.c_str()), GLFW_TRUE);
  EXPECT_TRUE(g_errors.empty()) << Errors();

  TempHome home;
  testing::internal::CaptureStderr();
  // The same database now goes through the game's own loader, whose failure shows only as text on
  // stderr, hence the capture around the call.
  LoadGameControllers(nullptr, true);
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(messages.find("Failed to load game controller mappings."), std::string::npos) << messages;
  EXPECT_TRUE(g_errors.empty()) << Errors();
}

TEST_F(GlfwTest, UnknownKeysAndJoysticksRaiseNoGlfwErrors) {
  // A hidden window without a graphics context is enough to ask for key states.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
  GLFWwindow* window = glfwCreateWindow(64, 64, "input", nullptr, nullptr);
  ASSERT_NE(window, nullptr) << Errors();
  // From here on the list holds only errors raised by the calls below.
  g_errors.clear();

  // GLFW numbers its joysticks 0 to 15, so -2, -1 and 16 fall outside.
  for (int joystick : {-2, -1, 0, 1, 16}) {
    InputDevice device;
    device.joystickId = joystick;
    // Set directly, so these values skip the checks made when settings are read. Keys 5000, 31 and
    // -7 are no GLFW keys, and passing one to glfwGetKey would raise an error.
    device.keyBindings = {{INPUT_A, 74}, {INPUT_B, 5000}, {INPUT_C, 31}, {INPUT_D, -7}};
    device.padBindings = {{INPUT_A, 0}, {INPUT_B, 99}, {INPUT_C, -1}};
    device.Poll(window);
    device.Poll(nullptr);
  }
  IsDebugKeyPressed(5000);
  IsDebugKeyPressed(-1);
  UpdateDebugKeys(window);
  UpdateDebugKeys(nullptr);
  IsGamepadConnected();
  EXPECT_TRUE(g_errors.empty()) << Errors();
  glfwDestroyWindow(window);
}

// The window size the settings ask for: one checked reader for the window
// and the camera.
#include <gtest/gtest.h>

#include <string>

#include "Support/TempHome.h"
#include "ZOLTengine/Render/Resolution.h"

namespace {

TEST(Resolution, ASizeNoWindowCanHaveFallsBackWithAMessageNamingTheKey) {
  struct Case {
    const char* settings;
    int width;
    int height;
    const char* reported;  // "" when nothing is wrong
  };
  const Case cases[] = {
      {R"({"Resolution Width": 1920, "Resolution Height": 1080})", 1920, 1080, ""},
      // A width of 0 would give the camera an infinite projection.
      {R"({"Resolution Width": 0, "Resolution Height": 600})", 1280, 600, "\"Resolution Width\" is 0"},
      // A negative height would turn the world upside down.
      {R"({"Resolution Width": 800, "Resolution Height": -720})", 800, 720, "\"Resolution Height\" is -720"},
      {R"({"Resolution Width": "wide", "Resolution Height": 600})", 1280, 600, "Resolution Width"},
      {R"({"Resolution Height": 600})", 1280, 600, "Resolution Width"},
      // Past what a window can have: the X server refuses it and the game
      // would end at every start.
      {R"({"Resolution Width": 16384, "Resolution Height": 16384})", 16384, 16384, ""},
      {R"({"Resolution Width": 40000, "Resolution Height": 40000})", 1280, 720, "\"Resolution Height\" is 40000"},
      {R"({"Resolution Width": 1920, "Resolution Height": 100000})", 1920, 720, "\"Resolution Height\" is 100000"},
  };
  for (const Case& c : cases) {
    TempHome home;
    WriteFileText(home.UserFolder() / "Settings.json", c.settings);
    testing::internal::CaptureStderr();
    const Resolution resolution = ReadResolution();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(resolution.width, c.width) << c.settings;
    EXPECT_EQ(resolution.height, c.height) << c.settings;
    if (*c.reported == '\0') {
      EXPECT_EQ(err, "") << c.settings;
    } else {
      EXPECT_NE(err.find(c.reported), std::string::npos) << c.settings << "\n" << err;
    }
  }
}

}  // namespace

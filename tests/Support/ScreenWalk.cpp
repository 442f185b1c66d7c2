// Walking the real game's screens.
#include "Support/ScreenWalk.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <stb/stb_image.h>

// Plays the real game through key presses and judges its screens by comparing screenshots. Key
// events and captures go through GameProcess::Run; a capture is saved as a PNG and loaded back as
// RGB. An unreadable file gives an empty picture, which Difference answers with -1.
Picture LoadPicture(const std::filesystem::path& png) {
  Picture p;
  int channels = 0;
  if (unsigned char* data = stbi_load(png.c_str(), &p.width, &p.height, &channels, 3)) {
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
  }
  return p;
}

double Difference(const Picture& a, const Picture& b, int worldX, int worldY, int halfW, int halfH) {
  if (a.rgb.empty() || a.width != b.width || a.height != b.height) return -1.0;
  // World y points up and image rows run down, hence the minus: in a 1920 x 1080 picture, world
  // (100, 50) is pixel (1060, 490).
  const int cx = a.width / 2 + worldX, cy = a.height / 2 - worldY;
  double sum = 0.0;
  long count = 0;
  // The box is clipped to the picture. If nothing is left, the result is -1, which cannot be
  // mistaken for 0, no difference.
  for (int y = std::max(0, cy - halfH); y < std::min(a.height, cy + halfH); ++y)
    for (int x = std::max(0, cx - halfW); x < std::min(a.width, cx + halfW); ++x)
      for (int c = 0; c < 3; ++c) {
        const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3 + c;
        sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
        ++count;
      }
  return count ? sum / count : -1.0;
}

// Half sizes as large as the picture reach past its edges, and the clipping trims them to the
// whole.
double WholeDifference(const Picture& a, const Picture& b) { return Difference(a, b, 0, 0, a.width, a.height); }

ScreenWalk::ScreenWalk(GameProcess& game, std::string window, std::string prefix)
    : game(game), window(std::move(window)), prefix(std::move(prefix)) {}

void ScreenWalk::Press(const std::string& key, double settle) const {
  Hold(key);
  // Keeps the key down for a while, so that a game checking keys once per frame can see it.
  Wait(0.12);
  Release(key);
  Wait(settle);
}

void ScreenWalk::Hold(const std::string& key) const { game.Run("xdotool keydown " + key); }

void ScreenWalk::Release(const std::string& key) const { game.Run("xdotool keyup " + key); }

void ScreenWalk::Wait(double seconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
}

Picture ScreenWalk::Grab(const std::string& fileName) {
  const std::filesystem::path file = std::filesystem::path(TORVANE_BINARY_DIR) / "e2e-screens" / fileName;
  std::filesystem::create_directories(file.parent_path());
  game.Run("import -window " + window + " '" + file.string() + "'");
  return LoadPicture(file);
}

Picture ScreenWalk::Shot(const std::string& name) {
  return ShotWhen(name, 0.0, [](const Picture&) { return true; });
}

Picture ScreenWalk::ShotWhen(const std::string& name, double seconds,
                             const std::function<bool(const Picture&)>& wanted) {
  // Numbered once per call, so repeated grabs overwrite one file and the last one stays.
  const std::string file = prefix + "-" + std::to_string(++count) + "-" + name + ".png";
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  Picture p;
  // Grabs at least once, even with 0 seconds as Shot passes. After the timeout the last picture is
  // returned, wanted or not.
  do {
    p = Grab(file);
  } while (!wanted(p) && std::chrono::steady_clock::now() < end);
  return p;
}

Picture ScreenWalk::Peek() { return Grab(prefix + "-peek.png"); }

void GameWalkTest::SetUp() {
  ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
  ASSERT_TRUE(game.Start());
  window = game.WaitForWindow(std::chrono::seconds(30));
  ASSERT_FALSE(window.empty()) << ReadFileText(game.LogFile());
  // Key events without a window id go to the focused window, so the game needs the focus before
  // the first press.
  game.Run("xdotool windowfocus --sync " + window);
}

// The real game from its first card to the start of a match: the splash
// skipped by a key, the title, the main menu, side selection with both
// players' keys, character and colour selection and the start prompt, each
// screen saved as a picture and checked against the one before.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <stb/stb_image.h>

#include "Support/GameProcess.h"
#include "Support/TempHome.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

Picture Load(const std::filesystem::path& png) {
  Picture p;
  int channels = 0;
  if (unsigned char* data = stbi_load(png.c_str(), &p.width, &p.height, &channels, 3)) {
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
  }
  return p;
}

// Mean absolute channel difference over a box of the game's window, where
// world (0, 0) is the centre and a world unit is about a pixel, y up.
double Difference(const Picture& a, const Picture& b, int worldX, int worldY, int halfW, int halfH) {
  if (a.rgb.empty() || a.width != b.width || a.height != b.height) return -1.0;
  const int cx = a.width / 2 + worldX, cy = a.height / 2 - worldY;
  double sum = 0.0;
  long count = 0;
  for (int y = std::max(0, cy - halfH); y < std::min(a.height, cy + halfH); ++y)
    for (int x = std::max(0, cx - halfW); x < std::min(a.width, cx + halfW); ++x)
      for (int c = 0; c < 3; ++c) {
        const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3 + c;
        sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
        ++count;
      }
  return count ? sum / count : -1.0;
}

double WholeDifference(const Picture& a, const Picture& b) { return Difference(a, b, 0, 0, a.width, a.height); }

class Walk {
 public:
  Walk(GameProcess& game, std::string window) : game(game), window(std::move(window)) {}

  // A key held for a few ticks, as a person presses it (a press between two
  // reads of the keyboard would go unseen), then `settle` for the screen.
  void Press(const std::string& key, double settle = 0.6) const {
    game.Run("xdotool keydown " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    game.Run("xdotool keyup " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(settle * 1000)));
  }
  Picture Shot(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(TORVANE_BINARY_DIR) / "e2e-screens" /
                                       ("select-" + std::to_string(++count) + "-" + name + ".png");
    std::filesystem::create_directories(file.parent_path());
    game.Run("import -window " + window + " '" + file.string() + "'");
    return Load(file);
  }

 private:
  GameProcess& game;
  std::string window;
  int count = 0;
};

constexpr double Changed = 4.0;  // mean channel difference of a screen that changed

TEST(EndToEnd, FromTheSplashThroughTheMenusToTheStartOfAMatch) {
  VirtualDisplay display;
  ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
  TempHome home;
  GameProcess game(display, home.Root());
  ASSERT_TRUE(game.Start());
  const std::string window = game.WaitForWindow(std::chrono::seconds(30));
  ASSERT_FALSE(window.empty()) << ReadFileText(game.LogFile());
  game.Run("xdotool windowfocus --sync " + window);
  Walk walk(game, window);

  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const Picture school = walk.Shot("school-card");
  ASSERT_FALSE(school.rgb.empty());
  // The skip keys count only after the school's card.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  const Picture makers = walk.Shot("makers-logo");
  EXPECT_GT(WholeDifference(school, makers), Changed) << "the makers' logo follows the school's card";
  walk.Press("Return", 1.0);
  const Picture title = walk.Shot("title");
  EXPECT_GT(WholeDifference(makers, title), Changed) << "Enter skips to the title";

  walk.Press("space", 2.5);
  const Picture menu = walk.Shot("main-menu");
  EXPECT_GT(WholeDifference(title, menu), Changed) << "the prompt leads to the main menu";

  walk.Press("space", 1.0);
  const Picture sides = walk.Shot("side-selection");
  EXPECT_GT(WholeDifference(menu, sides), Changed) << "Fight opens the side selection";
  // The first player takes the left side with its keys, the second the right.
  walk.Press("a");
  walk.Press("space");
  walk.Press("Right");
  walk.Press("KP_Enter", 3.0);
  const Picture selection = walk.Shot("character-selection");
  EXPECT_GT(WholeDifference(sides, selection), Changed) << "both sides chosen: the character selection";

  // Each picks the character selected for it; the first keeps colour one,
  // the second moves to colour two.
  walk.Press("space");
  walk.Press("KP_Enter");
  const Picture colours = walk.Shot("colour-menus");
  EXPECT_GT(Difference(selection, colours, -420, 0, 150, 150), Changed) << "the left colour menu opens";
  EXPECT_GT(Difference(selection, colours, 420, 0, 150, 150), Changed) << "the right colour menu opens";
  walk.Press("space");
  walk.Press("Down");
  walk.Press("KP_Enter", 1.0);
  const Picture ready = walk.Shot("start-prompt");
  EXPECT_GT(Difference(colours, ready, 0, -160, 200, 40), Changed) << "the start prompt shows";
  EXPECT_GT(Difference(selection, ready, 250, 10, 120, 150), Changed) << "the right preview wears colour two";

  EXPECT_TRUE(game.Running()) << ReadFileText(game.LogFile());
  EXPECT_EQ(game.StopWith(SIGTERM, std::chrono::seconds(15)), 0) << ReadFileText(game.LogFile());
  EXPECT_EQ(ReadFileText(home.UserFolder() / "Trace.txt"), "");
}

}  // namespace

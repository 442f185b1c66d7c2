// Menu art: the generator writes the committed files again, byte for byte,
// and the how-to-play pages follow the default bindings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "Canvas.h"
#include "MenuArt.h"

namespace fs = std::filesystem;

namespace {

// Runs the menu-art generator in a scratch folder and compares its pictures with those in
// Assets/Textures, first with the shipped default settings and then with two changed key bindings.
// The fixture gives each test a new folder holding only the font. Each test must put its own
// DefaultSettings.json there before calling GenerateMenuArt, which is expected to throw when that
// file is missing. Bytes returns nothing for an unreadable file.
std::vector<char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MenuArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp = fs::temp_directory_path() / ("torvane-menuart-" + std::to_string(::getpid()));
    fs::remove_all(temp);
    fs::create_directories(temp / "Fonts");
    fs::copy_file("Assets/Fonts/BebasNeue-Regular.ttf", temp / "Fonts" / "BebasNeue-Regular.ttf");
  }
  void TearDown() override { fs::remove_all(temp); }
  fs::path temp;
};

TEST_F(MenuArtTest, GeneratorReproducesTheCommittedFilesByteForByte) {
  fs::copy_file("Assets/DefaultSettings.json", temp / "DefaultSettings.json");
  GenerateMenuArt(temp / "Textures");
  const std::vector<std::string> names = MenuArtTextureNames();
  // With an empty list the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const std::string rel = ArtGen::Flow::RelativeTexturePath(name);
    const std::vector<char> fresh = Bytes(temp / "Textures" / rel);
    ASSERT_FALSE(fresh.empty()) << name;
    EXPECT_TRUE(fresh == Bytes(fs::path("Assets/Textures") / rel)) << name << " differs from Assets/Textures/" << rel;
  }
}

TEST_F(MenuArtTest, TheHowToPlayPagesAndTheTitlePromptChangeWithTheDefaultBindings) {
  std::ifstream in("Assets/DefaultSettings.json");
  std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"Saved_A\": 74", "\"Saved_A\": 90"},
                                 {"\"Saved_SELECT\": 32", "\"Saved_SELECT\": 257"}}) {
    ASSERT_NE(settings.find(from), std::string::npos) << from;
    // The new text may differ in length, as 32 becomes 257, so the old text's size decides how
    // much is replaced.
    settings.replace(settings.find(from), from.size(), to);
  }
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the generator reads it.
  std::ofstream(temp / "DefaultSettings.json") << settings;
  GenerateMenuArt(temp / "Textures");
  const auto same = [this](const char* texture) {
    const std::string rel = ArtGen::Flow::RelativeTexturePath(texture);
    return Bytes(temp / "Textures" / rel) == Bytes(fs::path("Assets/Textures") / rel);
  };
  EXPECT_FALSE(same("HowToPlay/Keyboard"));
  EXPECT_FALSE(same("SplashScreen/PressF"));
  // Both changes are to keyboard bindings, so the controller pictures must keep their bytes.
  EXPECT_TRUE(same("HowToPlay/Controller"));
  EXPECT_TRUE(same("SplashScreen/PressA"));

  fs::remove(temp / "DefaultSettings.json");
  EXPECT_THROW(GenerateMenuArt(temp / "Textures"), std::runtime_error);
}

}  // namespace

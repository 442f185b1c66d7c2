// Flow art: every texture name is found by the loader's path rule, decodes at
// its size, and the generator writes the same bytes again.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "Canvas.h"
#include "FlowArt.h"
#include "Labels.h"
#include "Platform/CompilerQuirks.h"
#include "Text.h"
#include "ZOLTengine/Assets/Textures/Texture.h"

namespace fs = std::filesystem;

namespace {

// Checks the texture files under Assets/Textures against a hand-written table of names and sizes.
// Each file must decode at its listed size with some visible pixel, the generator and the loader
// must turn a name into the same path, and a fresh generator run must give the same bytes.
// Expected() builds the table anew on each call and is shared by the first three tests, so a new
// texture needs a row there. Asset paths are relative, so the tests have to run from the folder
// that holds Assets. Generated output goes to scratch folders under the system's temporary folder.
struct Expect {
  std::string name;
  int width, height;
};

// GCC 12 false alarm: -Wrestrict on a literal put before a temporary string.
GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }
// The suppression ends here, so it covers Two() alone and the warning stays active for the rest of
// the file.
GCC12_FALSE_ALARM_END

std::vector<Expect> Expected() {
  std::vector<Expect> e;
  // Both ends are included and the number is padded to two digits: run("P_GuardBreak", 1, 4, 128)
  // adds P_GuardBreak01 to P_GuardBreak04, each 128 by 128.
  auto run = [&](const std::string& prefix, int from, int to, int size) {
    for (int i = from; i <= to; ++i) e.push_back({prefix + Two(i), size, size});
  };
  // Effect frames.
  for (int i = 1; i <= 3; ++i) e.push_back({"P_p" + std::to_string(i), 64, 64});
  for (int i = 1; i <= 4; ++i) {
    e.push_back({"P_LowImpact0" + std::to_string(i), 128, 128});
    e.push_back({"P_MedImpact0" + std::to_string(i), 128, 128});
    e.push_back({"P_HighImpact0" + std::to_string(i), 128, 128});
  }
  run("P_GuardBreak", 1, 4, 128);
  for (const char* s :
       {"P_ShieldGreen01", "P_ShieldGreen02", "P_ShieldYellow01", "P_ShieldYellow02", "P_ShieldRed01", "P_ShieldRed02"})
    e.push_back({s, 128, 128});
  run("P_StaminaLoss", 1, 5, 128);
  run("P_GRITGuard", 1, 4, 256);
  run("P_AfterSmoke", 1, 5, 128);
  run("P_Danger", 1, 6, 128);
  run("P_HitMarker", 1, 1, 128);
  run("P_CounterHit", 1, 5, 128);
  // Fight HUD.
  for (const char* side : {"Left", "Right"})
    for (int w = 0; w <= 3; ++w)
      e.push_back({std::string("HealthUI/WinCounter") + side + std::to_string(w) + "Wins", 168, 56});
  for (const char* code : {"KBR1", "KBR2", "KBR3", "BXR1", "BXR2", "BXR3"})
    e.push_back({std::string("HealthUI/") + code, 128, 128});
  e.push_back({"HealthUI/HealthBar", 512, 32});
  e.push_back({"HealthUI/HealthGhostBar", 512, 32});
  e.push_back({"HealthUI/StaminaBar", 384, 16});
  e.push_back({"HealthUI/HealthFrame", 560, 56});
  e.push_back({"HealthUI/StaminaFrame", 420, 34});
  e.push_back({"HealthUI/TimerPlate", 144, 112});
  for (const char* d : {"Countdown/3", "Countdown/2", "Countdown/1"}) e.push_back({d, 256, 256});
  e.push_back({"Countdown/Fight", 640, 240});
  e.push_back({"Countdown/MatchPoint", 640, 140});
  e.push_back({"HealthUI/RoundWon", 480, 110});
  e.push_back({"HitPopup/Counter", 400, 110});
  e.push_back({"HitPopup/Punish", 400, 110});
  // Splash sequence and title.
  e.push_back({"SplashScreen/GrayBackground", 1280, 720});
  e.push_back({"SplashScreen/TarvixLogo", 720, 420});
  e.push_back({"SplashScreen/TarvixCopyright", 1200, 90});
  e.push_back({"SplashScreen/TeamLogo", 760, 440});
  e.push_back({"SplashScreen/SoundEngine", 760, 440});
  e.push_back({"SplashScreen/DevWord", 1100, 520});
  e.push_back({"SplashScreen/ControllerRec", 960, 520});
  e.push_back({"SplashScreen/SplashBackground", 1280, 720});
  e.push_back({"SplashScreen/TitleLogo", 900, 300});
  // Menus, credits, side selection.
  e.push_back({"MainMenu/MainMenuBackground", 1280, 720});
  e.push_back({"MainMenu/MainMenuBackground2", 1280, 720});
  e.push_back({"MainMenu/Logo", 640, 200});
  e.push_back({"Credits/Credits", 1280, 720});
  for (const char* s : {"SideSelect/P1", "SideSelect/P2", "SideSelect/P1Selected", "SideSelect/P2Selected"})
    e.push_back({s, 112, 128});
  // Versus screen and character art.
  e.push_back({"VSScreen/Background", 1280, 720});
  e.push_back({"VSScreen/Foreground", 1280, 720});
  e.push_back({"VSScreen/VS", 360, 260});
  for (const char* s :
       {"VSScreen/BoxerLeft", "VSScreen/BoxerRight", "VSScreen/KickboxerLeft", "VSScreen/KickboxerRight"})
    e.push_back({s, 560, 680});
  for (const char* s : {"VSScreen/BoxerNameLeft", "VSScreen/BoxerNameRight", "VSScreen/KickboxerNameLeft",
                        "VSScreen/KickboxerNameRight"})
    e.push_back({s, 520, 110});
  for (const char* p : {"Kickboxer1", "Kickboxer2", "Kickboxer3", "Boxer1", "Boxer2", "Boxer3", "Default"})
    e.push_back({std::string("Splash/") + p, 560, 680});
  // Transitions, spinner, stage.
  e.push_back({"Transitions/Black", 64, 64});
  e.push_back({"UI/LoadingSpinner", 128, 128});
  e.push_back({"Stage/Background", 2048, 1024});
  e.push_back({"Stage/Floor", 2048, 256});
  e.push_back({"Stage/FighterShadow", 256, 64});
  // The editor's asset window icons.
  for (const char* icon : {"ZOLT_AudioIcon", "ZOLT_GenericFileIcon", "ZOLT_TextureIcon", "ZOLT_FolderIcon"})
    e.push_back({icon, 128, 128});
  return e;
}

// A file that cannot be opened gives an empty vector, not an error. A caller that compares two
// results therefore has to rule out empty ones first, or two missing files would count as equal.
std::vector<char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(FlowArt, EveryTextureLoadsByItsNameAtItsSize) {
  for (const Expect& e : Expected()) {
    const std::string path = Assets::Textures::GetTexturePath(e.name);
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image return four bytes per pixel whatever the file stores, while n
    // receives the file's own channel count. The pixel arithmetic below has to use 4 and not n.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    // An ASSERT and not an EXPECT, because the loop below reads through px.
    ASSERT_NE(px, nullptr) << e.name << " at " << path;
    bool inked = false;
    // Byte 3 of each pixel is its alpha. The scan stops at the first pixel that is not fully
    // transparent, so one such pixel is enough to pass.
    for (int i = 0; i < w * h && !inked; ++i) inked = px[i * 4 + 3] != 0;
    stbi_image_free(px);
    EXPECT_EQ(w, e.width) << e.name;
    EXPECT_EQ(h, e.height) << e.name;
    EXPECT_TRUE(inked) << e.name << " is fully transparent";
  }
}

TEST(FlowArt, WriterFollowsTheLoadersPathRule) {
  for (const Expect& e : Expected())
    EXPECT_EQ("./Assets/Textures/" + ArtGen::Flow::RelativeTexturePath(e.name),
              Assets::Textures::GetTexturePath(e.name));
  // The first 18 characters are "./Assets/Textures/", which only the loader's path carries. These
  // two names add shapes the table lacks: more than one underscore, and neither an underscore nor
  // a slash.
  EXPECT_EQ(ArtGen::Flow::RelativeTexturePath("AB_C_D"), Assets::Textures::GetTexturePath("AB_C_D").substr(18));
  EXPECT_EQ(ArtGen::Flow::RelativeTexturePath("Plain"), Assets::Textures::GetTexturePath("Plain").substr(18));
}

TEST(FlowArt, GeneratorReproducesTheCommittedFilesByteForByte) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path temp = fs::temp_directory_path() / ("torvane-flowart-test-" + std::to_string(::getpid()));
  // A failed ASSERT leaves the test before its last line, so a folder from an earlier process with
  // the same id may still be here. Old pictures in it could hide a texture that the generator no
  // longer writes.
  fs::remove_all(temp);
  fs::create_directories(temp / "Fonts");
  // The generator is given only the Textures folder, so the font is put in a Fonts folder beside
  // it, the same layout as under Assets.
  fs::copy_file("Assets/Fonts/BebasNeue-Regular.ttf", temp / "Fonts" / "BebasNeue-Regular.ttf");
  GenerateFlowArt(temp / "Textures");
  const std::vector<std::string> names = FlowArtTextureNames();
  // The table has no duplicate names, so equal counts together with the search at the end of the
  // test mean that both lists hold exactly the same names.
  EXPECT_EQ(names.size(), Expected().size());
  for (const std::string& name : names) {
    const std::string rel = ArtGen::Flow::RelativeTexturePath(name);
    const std::vector<char> fresh = Bytes(temp / "Textures" / rel);
    const std::vector<char> committed = Bytes(fs::path("Assets/Textures") / rel);
    // Without this check a texture missing from both folders would pass, as two empty vectors are
    // equal.
    ASSERT_FALSE(fresh.empty()) << name;
    EXPECT_TRUE(fresh == committed) << name << " differs from Assets/Textures/" << rel;
  }
  // Every expected name was written by the generator.
  for (const Expect& e : Expected()) EXPECT_NE(std::find(names.begin(), names.end(), e.name), names.end()) << e.name;
  fs::remove_all(temp);
}

TEST(FlowArt, LabelsComeInAPlainAndASelectedLook) {
  const fs::path temp = fs::temp_directory_path() / ("torvane-flowart-labels-" + std::to_string(::getpid()));
  // The folder is removed and not created again, so WriteLabelPng has to make the missing parent
  // folder itself for the next assertion to hold.
  fs::remove_all(temp);
  ASSERT_TRUE(
      ArtGen::Flow::WriteLabelPng(temp / "Plain.png", "HOW TO PLAY", false, {}, "Assets/Fonts/BebasNeue-Regular.ttf"));
  ArtGen::Flow::LabelStyle wide;
  wide.width = 512;
  wide.height = 80;
  ASSERT_TRUE(ArtGen::Flow::WriteLabelPng(temp / "Selected.png", "HOW TO PLAY", true, wide));
  int w = 0, h = 0, n = 0;
  unsigned char* a = stbi_load((temp / "Plain.png").string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(a, nullptr);
  // The first label was written with a default style, so this pins the default size to 384 by 96.
  EXPECT_EQ(w, 384);
  EXPECT_EQ(h, 96);
  stbi_image_free(a);
  // This load overwrites w and h, so the first label's size has to be checked before it.
  unsigned char* b = stbi_load((temp / "Selected.png").string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(w, 512);
  EXPECT_EQ(h, 80);
  stbi_image_free(b);
  // The same word in both looks gives different pictures.
  const ArtGen::Image plain = ArtGen::Flow::RenderLabel("QUIT", false);
  const ArtGen::Image selected = ArtGen::Flow::RenderLabel("QUIT", true);
  EXPECT_FALSE(plain.px == selected.px);
  ArtGen::Flow::CloseFont();
  fs::remove_all(temp);
}

TEST(FlowArt, BothMainMenuBackgroundsKeepTheirDarkPanelUnderTheButtons) {
  // The menu buttons stand left of the centre (x = -350 of a 1280-wide screen).
  const auto brightness = [](const unsigned char* px, int w, int x0, int x1, int h) {
    // Averages red plus green plus blue over columns x0 to x1 - 1 and all rows, giving 0 for black
    // and 765 for white. Alpha is left out. The range must not be empty, since the sum is divided
    // by its pixel count.
    double sum = 0;
    for (int y = 0; y < h; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = px + (y * w + x) * 4;
        sum += p[0] + p[1] + p[2];
      }
    return sum / ((x1 - x0) * h);
  };
  for (const char* name : {"MainMenu/MainMenuBackground", "MainMenu/MainMenuBackground2"}) {
    int w = 0, h = 0, n = 0;
    // The temporary path string lives until the end of this statement, long enough for c_str() to
    // be used by the load.
    unsigned char* px = stbi_load(Assets::Textures::GetTexturePath(name).c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << name;
    // In a 1280-wide picture x = -350 from the centre is column 290, the middle of 150 to 430. The
    // other strip is its mirror image, columns 850 to 1129, so both have the same width.
    const double underButtons = brightness(px, w, 150, 430, h);
    const double otherSide = brightness(px, w, w - 430, w - 150, h);
    stbi_image_free(px);
    // The button side must be more than a fifth darker: if the right strip averages 300, the left
    // one has to stay below 240.
    EXPECT_LT(underButtons, otherSide * 0.8) << name;
  }
}

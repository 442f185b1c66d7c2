// Content integrity of the fighters' art: every sprite the fighter data names
// is where the texture loader looks, the palettes are complete and agree,
// sprites recolour cleanly, strikes reach their attack boxes, and ArtGen
// writes the committed files again byte for byte.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Textures/SpriteCanvas.h"
#include "ZOLTengine/Assets/Textures/Texture.h"

namespace fs = std::filesystem;

namespace {

// Checks the fighters' art as files on disk, without opening a window: sprites are decoded to
// RGBA, palettes and fighter data are parsed, and the tests compare them with one another. The
// helpers hand back empty results when something is missing, and the tests assert on size before
// they go on, so that a loop over nothing does not pass. Paths such as Assets/Palettes are
// relative, so the tests must run with the folder that holds Assets as the working folder.
std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A width of 0 marks a picture that failed to load. At does no range check, so callers keep x
// below w and y below h.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;  // RGBA, first row at the top
  const unsigned char* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

Picture Load(const std::string& path) {
  Picture p;
  int n = 0;
  // The flip setting is global to stb_image, so it is set on each load; otherwise another user of
  // the library could turn the rows upside down.
  stbi_set_flip_vertically_on_load(0);
  // The final 4 forces RGBA whatever the file stores; n receives the file's own channel count and
  // is not used.
  unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
  if (!data) return {};
  p.px.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
  stbi_image_free(data);
  return p;
}

// A sprite's "Canvas" text: where its picture lies on its character's canvas.
std::optional<Assets::Textures::CanvasPlacement> Placement(const std::string& path, const Picture& p) {
  std::string why;
  auto placement = Assets::Textures::ReadCanvasPlacement(path, p.w, p.h, why);
  // A reason in `why` fails the running test but does not stop it; the caller still has to test
  // whether a placement came back.
  EXPECT_TRUE(why.empty()) << path << " " << why;
  return placement;
}

// A sprite on its whole canvas, as the game shows it.
Picture LoadOnCanvas(const std::string& path) {
  const Picture trimmed = Load(path);
  const auto placement = Placement(path, trimmed);
  // A failed load or a sprite without a placement comes back as it is, so callers still see w
  // equal to 0 for a missing file.
  if (trimmed.w == 0 || !placement) return trimmed;
  Picture p;
  p.w = placement->canvasWidth;
  p.h = placement->canvasHeight;
  // Starts fully transparent; only the rows of the cut picture are then copied in. With a
  // placement of (10, 20), the first row starts at pixel 20 * p.w + 10. The box must lie within
  // the canvas for the copy to stay inside px.
  p.px.assign(static_cast<size_t>(p.w) * p.h * 4, 0);
  for (int y = 0; y < trimmed.h; ++y)
    std::copy_n(trimmed.At(0, y), static_cast<size_t>(trimmed.w) * 4,
                &p.px[(static_cast<size_t>(y + placement->y) * p.w + placement->x) * 4]);
  return p;
}

// The map is sorted by entry name, and that order is what lets two palettes be walked in step and
// paired by position.
std::map<std::string, Assets::Palettes::PaletteEntry> Palette(const std::string& name) {
  const std::string path = "Assets/Palettes/" + name + ".json";
  return Assets::Palettes::ParsePaletteText(ReadFile(path), path);
}

std::vector<std::string> FighterDataFiles() {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator("Assets/FighterData"))
    if (e.path().extension() == ".fd") files.push_back(e.path().string());
  // Directory iteration has no set order; sorting gives the same order of checks on every run.
  std::sort(files.begin(), files.end());
  return files;
}

// One move's frames as the fighter data reader lays them out: a sprite per
// frame, and each event on the last frame counted before it.
struct Clip {
  std::vector<std::string> sprites;
  std::map<int, std::vector<nlohmann::json>> events;
};

// Flattens a move into one sprite name per frame. A "Sprite" entry holds a name and a frame count;
// any other tag is an event, kept as the whole entry so that tests can look it up by tag. For a
// sprite of 3 frames, an event, then a sprite of 2 frames, the event is filed under frame 2 and
// the second sprite fills frames 3 and 4.
Clip ReadClip(const nlohmann::json& frames) {
  Clip c;
  for (const auto& entry : frames) {
    for (const auto& [tag, args] : entry.items()) {
      if (tag == "Sprite") {
        for (int i = 0; i < args[1].get<int>(); ++i) c.sprites.push_back(args[0].get<std::string>());
      } else {
        // The max puts an event that comes before any sprite on frame 0 instead of -1.
        c.events[std::max(0, static_cast<int>(c.sprites.size()) - 1)].push_back(entry);
      }
    }
  }
  return c;
}

std::array<int, 3> Rgb(const Assets::Palettes::PaletteEntry& e) {
  return {static_cast<int>(e.color.r * 255.0f + 0.5f), static_cast<int>(e.color.g * 255.0f + 0.5f),
          static_cast<int>(e.color.b * 255.0f + 0.5f)};
}

constexpr const char* kCharacters[] = {"BXR", "KBR"};

std::vector<std::string> CharacterSprites(const std::string& who) {
  std::vector<std::string> files;
  const fs::path dir = fs::path("Assets/Textures/Characters") / who / "Ani";
  // directory_iterator would throw on a missing folder; the empty list is caught by the callers'
  // minimum counts instead.
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> CharacterSprites() {
  std::vector<std::string> files;
  for (const char* who : kCharacters) {
    const auto own = CharacterSprites(who);
    files.insert(files.end(), own.begin(), own.end());
  }
  return files;
}

}  // namespace

TEST(FighterArt, EverySpriteOfTheFighterDataIsWhereTheLoaderLooks) {
  const auto files = FighterDataFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    const auto data = nlohmann::json::parse(ReadFile(file));
    for (const auto& [move, body] : data.at("Moves").items()) {
      const Clip clip = ReadClip(body.at("Frames"));
      // The set drops repeats, since a sprite held for many frames appears once per frame in the
      // clip.
      for (const auto& sprite : std::set<std::string>(clip.sprites.begin(), clip.sprites.end())) {
        if (sprite == "NULL") continue;
        const std::string path = Assets::Textures::GetTexturePath(sprite);
        EXPECT_TRUE(fs::is_regular_file(path)) << file << ", move " << move << ": " << sprite << " -> " << path;
      }
    }
  }
}

TEST(FighterArt, PreloadedAndIdleFramesExist) {
  std::vector<std::string> names;
  for (int i = 1; i <= 7; ++i) names.push_back("BXR_Ani_010" + std::to_string(i));
  for (int i = 1; i <= 6; ++i) {
    names.push_back("BXR_Ani_020" + std::to_string(i));
    names.push_back("BXR_Ani_030" + std::to_string(i));
  }
  // Pads to two digits, so 9 gives KBR_Ani_0109 and 10 gives KBR_Ani_0110.
  for (int i = 1; i <= 15; ++i) names.push_back(std::string("KBR_Ani_01") + (i < 10 ? "0" : "") + std::to_string(i));
  for (const auto& n : names) EXPECT_TRUE(fs::is_regular_file(Assets::Textures::GetTexturePath(n))) << n;
}

TEST(FighterArt, PalettesExistAndAgreePerCharacter) {
  const std::map<std::string, std::string> keysToScan = {
      {"Kickboxer1", "ScanningPalette"}, {"Kickboxer2", "ScanningPalette"}, {"Kickboxer3", "ScanningPalette"},
      {"Boxer1", "ScanningPalette_BXR"}, {"Boxer2", "ScanningPalette_BXR"}, {"Boxer3", "ScanningPalette_BXR"},
      {"Pixel2", "ScanningPalette_PXL"}, {"Default", "ScanningPalette"}};
  for (const auto& [key, scan] : keysToScan) {
    const auto k = Palette(key), s = Palette(scan);
    ASSERT_FALSE(k.empty()) << key;
    ASSERT_FALSE(s.empty()) << scan;
    // The chroma-key programs hold 32 entries; index i pairs scan i with key i.
    EXPECT_LE(k.size(), 32u) << key;
    // Has to stop the test on a mismatch: the loop below tests only a for its end, and b would run
    // past the end of a shorter map.
    ASSERT_EQ(k.size(), s.size()) << key << " / " << scan;
    for (auto a = k.begin(), b = s.begin(); a != k.end(); ++a, ++b) {
      EXPECT_EQ(a->first, b->first) << key << " / " << scan;
      for (int c = 0; c < 4; ++c) {
        EXPECT_GE(a->second.color[c], 0.0f) << key << " " << a->first;
        EXPECT_LE(a->second.color[c], 1.0f) << key << " " << a->first;
      }
      // Leniency below one step of 1/255: only exact texels recolour.
      EXPECT_GT(b->second.leniency, 0.0f) << scan << " " << b->first;
      EXPECT_LT(b->second.leniency, 1.0f / 255.0f) << scan << " " << b->first;
    }
  }
  // "Default" leaves every character as drawn.
  const auto def = Palette("Default");
  for (const char* scan : {"ScanningPalette", "ScanningPalette_BXR", "ScanningPalette_PXL"}) {
    const auto s = Palette(scan);
    ASSERT_EQ(s.size(), def.size());
    // Paired by position and compared after rounding to 8 bits, so tiny differences in the stored
    // floats do not matter.
    for (auto a = s.begin(), b = def.begin(); a != s.end(); ++a, ++b) EXPECT_EQ(Rgb(a->second), Rgb(b->second)) << scan;
  }
}

TEST(FighterArt, ColourVariantsDifferInGlovesAndShorts) {
  for (const std::string who : {"Kickboxer", "Boxer"}) {
    for (int i = 1; i <= 3; ++i)
      for (int j = i + 1; j <= 3; ++j) {
        const auto a = Palette(who + std::to_string(i)), b = Palette(who + std::to_string(j));
        for (const char* slot : {"03_Gloves", "05_Shorts"}) {
          // Must be an ASSERT, because at() below throws for a missing slot.
          ASSERT_TRUE(a.count(slot) && b.count(slot)) << who << " " << slot;
          const auto ca = Rgb(a.at(slot)), cb = Rgb(b.at(slot));
          int diff = 0;
          // The distance is the largest difference in one channel, not a sum: (200, 40, 40)
          // against (60, 40, 120) gives 140. One clearly different channel is therefore enough to
          // pass.
          for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(ca[c] - cb[c]));
          EXPECT_GE(diff, 48) << who << i << " vs " << who << j << " " << slot;
        }
      }
  }
}

// The render model centres a sprite on its entity, so every frame of a
// character shares one canvas with the origin at its centre; that canvas is
// the smallest one that holds all of the character's frames.
TEST(FighterArt, EachCharacterHasOneSmallestCentredCanvas) {
  for (const char* who : kCharacters) {
    const auto sprites = CharacterSprites(who);
    ASSERT_GE(sprites.size(), 50u) << who;
    // The first sprite sets the size that the character's other frames must match.
    const Picture first = LoadOnCanvas(sprites.front());
    ASSERT_GT(first.w, 0) << sprites.front();
    EXPECT_EQ(first.w % 2, 0) << who << ": the origin must fall between pixels";
    EXPECT_EQ(first.h % 2, 0) << who << ": the origin must fall between pixels";
    bool touchesSide = false, touchesEnd = false;
    for (const auto& file : sprites) {
      const Picture p = LoadOnCanvas(file);
      ASSERT_EQ(p.w, first.w) << file;
      ASSERT_EQ(p.h, first.h) << file;
      // Alpha is tested on the outer columns, and the flag gathers over all frames. One side is
      // enough because the origin is centred: if the farthest pixels lie 90 to the left and 60 to
      // the right, the canvas must be 180 wide and its right edge stays empty.
      for (int y = 0; y < p.h; ++y) touchesSide = touchesSide || p.At(0, y)[3] || p.At(p.w - 1, y)[3];
      for (int x = 0; x < p.w; ++x) touchesEnd = touchesEnd || p.At(x, 0)[3] || p.At(x, p.h - 1)[3];
    }
    EXPECT_TRUE(touchesSide) << who << ": the canvas is wider than any frame needs";
    EXPECT_TRUE(touchesEnd) << who << ": the canvas is taller than any frame needs";
  }
}

// Each sprite is stored cut to the box around its visible pixels, and says
// where that box lies on its character's canvas; all of them together decode
// to well under the size of the whole canvases.
TEST(FighterArt, EverySpriteIsCutToItsPixelsAndPlacedOnItsCanvas) {
  size_t decodedBytes = 0;
  for (const char* who : kCharacters) {
    // Declared inside the loop over characters, so each may have a canvas size of its own.
    std::optional<std::pair<int, int>> canvas;
    for (const auto& file : CharacterSprites(who)) {
      const Picture p = Load(file);
      ASSERT_GT(p.w, 0) << file;
      // Counts the decoded RGBA bytes of the cut picture, not the size of the file on disk.
      decodedBytes += p.px.size();
      const auto placement = Placement(file, p);
      ASSERT_TRUE(placement) << file << " has no \"Canvas\" text";
      // The first sprite's canvas becomes the reference for the rest of this character.
      if (!canvas) canvas = {placement->canvasWidth, placement->canvasHeight};
      EXPECT_EQ(*canvas, std::make_pair(placement->canvasWidth, placement->canvasHeight)) << file;
      EXPECT_LE(placement->x + p.w, placement->canvasWidth) << file;
      EXPECT_LE(placement->y + p.h, placement->canvasHeight) << file;
      // The box is the smallest: each of its four edges touches a pixel.
      bool left = false, right = false, top = false, bottom = false;
      for (int y = 0; y < p.h; ++y) {
        left = left || p.At(0, y)[3];
        right = right || p.At(p.w - 1, y)[3];
      }
      for (int x = 0; x < p.w; ++x) {
        top = top || p.At(x, 0)[3];
        bottom = bottom || p.At(x, p.h - 1)[3];
      }
      EXPECT_TRUE(left && right && top && bottom) << file << ": the box is larger than its pixels";
    }
  }
  // The limit is 40 MiB, or 41,943,040 bytes, for both characters together.
  EXPECT_LT(decodedBytes, size_t{40} << 20);
}

TEST(FighterArt, SpritesArePaintedInExactScanColours) {
  // Holds the scan colours rounded to 8 bits, the form in which the sprite pixels are compared.
  std::vector<std::array<int, 3>> scan;
  for (const auto& [name, e] : Palette("ScanningPalette")) scan.push_back(Rgb(e));
  ASSERT_FALSE(scan.empty());
  const auto sprites = CharacterSprites();
  ASSERT_GE(sprites.size(), 100u);
  for (const auto& file : sprites) {
    const Picture p = Load(file);
    ASSERT_GT(p.w, 0) << file;
    size_t opaque = 0, keyed = 0, partial = 0, nearMiss = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const unsigned char* c = p.At(x, y);
        if (c[3] == 0) continue;
        if (c[3] != 255) {
          ++partial;
          continue;
        }
        ++opaque;
        // Starts above 255, the greatest difference a channel can have, so the first scan colour
        // replaces it.
        int best = 256;
        for (const auto& s : scan)
          best = std::min(best, std::max({std::abs(c[0] - s[0]), std::abs(c[1] - s[1]), std::abs(c[2] - s[2])}));
        // Sorts a pixel by its distance to the nearest scan colour, taken as the largest channel
        // difference. A pixel (100, 50, 50) against a scan colour (102, 50, 49) has distance 2 and
        // is a near miss. From 4 upwards it counts as a colour of its own that is not meant to be
        // keyed.
        if (best == 0)
          ++keyed;
        else if (best < 4)
          ++nearMiss;  // would half-recolour under a looser tolerance
      }
    EXPECT_EQ(partial, 0u) << file << ": soft edges cannot be recoloured cleanly";
    EXPECT_EQ(nearMiss, 0u) << file;
    EXPECT_GT(opaque, 5000u) << file << ": nearly empty";
    // Doubling avoids a division: with 6000 opaque pixels at least 3001 must be keyed, and exactly
    // half fails.
    EXPECT_GT(keyed * 2, opaque) << file << ": most of a fighter must recolour";
  }
}

// The fist, foot, shin or knee of an active frame reaches the far edge of the
// move's attack box (1 pixel = 1 unit, origin at the canvas centre).
TEST(FighterArt, ActiveFramesReachTheirAttackBoxes) {
  int checked = 0;
  for (const auto& file : FighterDataFiles()) {
    const auto data = nlohmann::json::parse(ReadFile(file));
    for (const auto& [move, body] : data.at("Moves").items()) {
      const Clip clip = ReadClip(body.at("Frames"));
      // Box sizes and the set of active ids are kept apart and carry over from frame to frame, so
      // a box can be sized before it is switched on. Both start empty for each move.
      std::map<int, std::array<float, 4>> boxes;
      std::set<int> on;
      std::set<std::pair<std::string, int>> seen;
      // A frame shows the boxes left on by the events of the frames before
      // it: the collision pass runs before the animators in a tick.
      for (int f = 0; f < static_cast<int>(clip.sprites.size()); ++f) {
        // Applies the events of the previous frame only; because f rises by one, each event is
        // applied once and its effect lasts until another event changes it.
        if (f > 0 && clip.events.count(f - 1)) {
          for (const auto& e : clip.events.at(f - 1)) {
            if (e.contains("AdjustAttackBox")) {
              const auto& a = e["AdjustAttackBox"];
              boxes[a[0].get<int>()] = {a[1].get<float>(), a[2].get<float>(), a[3].get<float>(), a[4].get<float>()};
            } else if (e.contains("MakeActive")) {
              // Switches on ids 0 to 4 whether or not they have a size; those without one are
              // passed over below.
              for (int id = 0; id < 5; ++id) on.insert(id);
            } else if (e.contains("BeginRecovery")) {
              // Turns every box off, including those toggled on singly, but keeps their sizes for
              // a later activation.
              on.clear();
            } else if (e.contains("ToggleAttackBox")) {
              const auto& a = e["ToggleAttackBox"];
              if (a[1].get<bool>()) {
                on.insert(a[0].get<int>());
              } else {
                on.erase(a[0].get<int>());
              }
            }
          }
        }
        for (int id : on) {
          // Checks each sprite and box pair once per move, when it first shows. The size test
          // comes first, so a box that has no size yet is not marked as seen and is still checked
          // once it gets one.
          if (!boxes.count(id) || !seen.insert({clip.sprites[f], id}).second) continue;
          const auto [w, h, cx, cy] = boxes[id];
          const Picture p = LoadOnCanvas(Assets::Textures::GetTexturePath(clip.sprites[f]));
          ASSERT_GT(p.w, 0) << clip.sprites[f];
          // Right edge of the box in canvas pixels. On a canvas 400 wide, a box 80 wide centred at
          // 60 ends at 200 + 60 + 40 = 300, so the farthest visible pixel must lie between 288 and
          // 330.
          const int x1 = static_cast<int>(p.w / 2 + cx + w / 2);
          // Box heights count upwards from the origin while picture rows count downwards, hence
          // the minus before cy. On a canvas 300 high, a box 40 high at cy 50 covers rows 80 to
          // 120. The clamps keep the scan inside the picture.
          const int y0 = std::max(0, static_cast<int>(p.h / 2 - cy - h / 2));
          const int y1 = std::min(p.h - 1, static_cast<int>(p.h / 2 - cy + h / 2));
          // Finds the rightmost visible pixel within the box's rows; it stays -1 when those rows
          // are empty.
          int reach = -1;
          for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < p.w; ++x)
              if (p.At(x, y)[3]) reach = std::max(reach, x);
          EXPECT_GE(reach, x1 - 12) << file << ", " << move << ", " << clip.sprites[f] << ": the strike falls short";
          EXPECT_LE(reach, x1 + 30) << file << ", " << move << ", " << clip.sprites[f] << ": the strike overshoots";
          ++checked;
        }
      }
    }
  }
  // Keeps the test from passing with nothing checked, as it would if the event tags were no longer
  // recognised.
  EXPECT_GE(checked, 14);
}

TEST(FighterArt, ArtGenWritesTheCommittedFilesAgain) {
  // The process id keeps test processes running at the same time out of each other's folder; the
  // removal below clears what an earlier process with the same id may have left.
  const fs::path out = fs::temp_directory_path() / ("torvane-artgen-" + std::to_string(::getpid()));
  fs::remove_all(out);
  // The quotes allow spaces in both paths. Only standard output is dropped, so error messages from
  // the tool still show.
  const std::string command = std::string("\"") + ARTGEN_EXE + "\" --out \"" + out.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::vector<fs::path> trees = {"Assets/Textures/Characters", "Assets/Palettes"};
  size_t compared = 0;
  for (const auto& tree : trees) {
    ASSERT_TRUE(fs::is_directory(out / tree)) << tree;
    for (const auto& e : fs::recursive_directory_iterator(out / tree)) {
      if (!e.is_regular_file()) continue;
      // Relative to the output folder, this path also names the committed file when read from the
      // working folder.
      const fs::path rel = fs::relative(e.path(), out);
      ASSERT_TRUE(fs::is_regular_file(rel)) << rel << " is generated but not committed";
      // Comparing inside EXPECT_TRUE keeps a mismatch from printing the contents of two binary
      // files, as EXPECT_EQ would.
      EXPECT_TRUE(ReadFile(e.path()) == ReadFile(rel)) << rel << " differs from a fresh run";
      ++compared;
    }
    // The opposite direction: the first loop finds generated files that are not committed, this
    // one finds committed files the tool no longer writes.
    for (const auto& e : fs::recursive_directory_iterator(tree)) {
      if (!e.is_regular_file()) continue;
      EXPECT_TRUE(fs::is_regular_file(out / e.path())) << e.path() << " is not generated";
    }
  }
  // Guards against two nearly empty trees that agree with each other.
  EXPECT_GT(compared, 150u);
  fs::remove_all(out);
}

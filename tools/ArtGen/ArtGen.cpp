// ArtGen entry point: draws the fighters' sprites and palettes and writes them.
//
//   ArtGen [--out DIR] [--only TEXT] [--docs FILE] [--jobs N]
//       Writes Assets/Textures/Characters and Assets/Palettes under DIR
//       (default: the repository). --only keeps the outputs whose path
//       contains TEXT. --docs also writes the fighter colour sheet to FILE.
#include "ArtGen.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "Fighter.h"
#include "Flow/Text.h"
#include "Palettes.h"
#include "ZOLTengine/Assets/Textures/SpriteCanvas.h"

namespace ArtGen {

void Catalogue::Texture(const std::string& name, std::function<Image()> draw, PngText pngText) {
  jobs_.push_back({TexturePath(name), std::move(draw), {}, std::move(pngText)});
}

void Catalogue::File(const std::string& relPath, std::string content) {
  jobs_.push_back({relPath, {}, std::move(content), {}});
}

std::string TexturePath(const std::string& name) { return "Assets/Textures/" + RelativeTexturePath(name); }

void AddPalettes(Catalogue& out) {
  for (const Variant& v : AllPalettes())
    out.File("Assets/Palettes/" + v.palette + ".json", PaletteJson(v.colours, kLeniency));
}

namespace {

// Runs work(0) .. work(count - 1) spread over `threads` threads.
void ParallelFor(size_t count, int threads, const std::function<void(size_t)>& work) {
  // Threads draw the next index from this shared counter, so each index is handled once and a slow
  // item doesn't hold back the rest. Calls of work overlap and must not throw, since an exception
  // leaving a thread ends the program.
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> pool;
  // Zero or less, such as atoi gives for a --jobs value that is no number, still starts one
  // thread.
  for (int t = 0; t < std::max(1, threads); ++t) pool.emplace_back(run);
  for (auto& t : pool) t.join();
}

// The box around a picture's pixels with alpha above 0 (x, y, width,
// height); width 0 for a picture with none.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

Box VisibleBox(const Image& image) {
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (!image.At(x, y).a) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  if (x1 < 0) return {};
  return {x0, y0, x1 + 1 - x0, y1 + 1 - y0};
}

// A character's frames, first painted on the full drawing canvas, the box
// each one's pixels take there, and the smallest canvas centred on the
// fighter's origin that holds all of them. One canvas per character keeps
// the origin at the canvas centre in every frame, which is where the render
// model puts the entity's position; each sprite is stored cut to its box,
// with the box's place on that canvas.
struct CharacterFrames {
  std::vector<SpriteDef> defs;
  std::vector<IndexCanvas> drawn;
  std::vector<Box> boxes;
  int width = 0, height = 0;
};

CharacterFrames DrawCharacter(Character c, int threads) {
  CharacterFrames f;
  f.defs = Sprites(c);
  f.drawn.assign(f.defs.size(), IndexCanvas(kDrawW, kDrawH));
  f.boxes.assign(f.defs.size(), Box{});
  ParallelFor(f.defs.size(), threads, [&](size_t i) {
    View view{kDrawW / 2.0f, kDrawH / 2.0f, 1.0f, false};
    DrawFighter(f.drawn[i], view, c, f.defs[i].pose);
    f.boxes[i] = VisibleBox(Resolve(f.drawn[i], ScanColours()));
  });
  int halfW = 1, halfH = 1;
  for (const Box& b : f.boxes) {
    if (!b.width) continue;
    halfW = std::max({halfW, kDrawW / 2 - b.x, b.x + b.width - kDrawW / 2});
    halfH = std::max({halfH, kDrawH / 2 - b.y, b.y + b.height - kDrawH / 2});
  }
  f.width = 2 * halfW;
  f.height = 2 * halfH;
  return f;
}

IndexCanvas Crop(const IndexCanvas& canvas, const Box& box) {
  IndexCanvas out(box.width, box.height);
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x) out.At(x, y) = canvas.At(box.x + x, box.y + y);
  return out;
}

}  // namespace

void AddFighters(Catalogue& out, int threads) {
  for (Character c : {Character::Boxer, Character::Kickboxer}) {
    auto frames = std::make_shared<const CharacterFrames>(DrawCharacter(c, threads));
    const int canvasX = (kDrawW - frames->width) / 2, canvasY = (kDrawH - frames->height) / 2;
    for (size_t i = 0; i < frames->defs.size(); ++i) {
      // A frame without a visible pixel keeps one transparent pixel at the
      // canvas's corner: a PNG cannot be empty.
      Box box = frames->boxes[i];
      if (!box.width) box = {canvasX, canvasY, 1, 1};
      const Assets::Textures::CanvasPlacement placement{frames->width, frames->height, box.x - canvasX,
                                                        box.y - canvasY};
      out.Texture(frames->defs[i].name,
                  [frames, i, box] { return Resolve(Crop(frames->drawn[i], box), ScanColours()); },
                  {{Assets::Textures::CanvasKeyword, Assets::Textures::CanvasText(placement)}});
    }
  }
}

Image FighterSheet() {
  // Both fighters facing each other, once per colour variant, cropped to
  // the bodies.
  const int cellW = 560, cellH = 340;
  // Three cells across and two down, with 40 rows above them for the colour headings: 1680 by 720.
  Image sheet(cellW * 3, cellH * 2 + 40, {44, 40, 52, 255});
  const char* kb[] = {"Kickboxer1", "Kickboxer2", "Kickboxer3"};
  const char* bx[] = {"Boxer1", "Boxer2", "Boxer3"};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      IndexCanvas canvas(cellW, cellH);
      // Row 0: kickboxer on the left; row 1: the boxer on the left.
      const Character left = row == 0 ? Character::Kickboxer : Character::Boxer;
      const Character right = row == 0 ? Character::Boxer : Character::Kickboxer;
      View lv{cellW * 0.5f - 150, cellH - 12.0f - 150, 1.0f, false};
      View rv{cellW * 0.5f + 150, cellH - 12.0f - 150, 1.0f, true};
      DrawFighter(canvas, lv, left, GuardPose(left));
      // A second canvas is needed because a canvas holds colour indices, and the two fighters are
      // resolved with different colour tables.
      IndexCanvas rc(cellW, cellH);
      DrawFighter(rc, rv, right, GuardPose(right));
      const Image a = Resolve(canvas, FindVariant(left == Character::Boxer ? bx[col] : kb[col]).colours);
      const Image b = Resolve(rc, FindVariant(right == Character::Boxer ? bx[col] : kb[col]).colours);
      Image cell(cellW, cellH, {row ? RGBA{58, 54, 70, 255} : RGBA{50, 62, 74, 255}});
      // The floor strip goes in before the fighters, so their feet cover it.
      for (int y = cellH - 14; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) cell.At(x, y) = {34, 30, 40, 255};
      cell.Draw(a, 0, 0);
      cell.Draw(b, 0, 0);
      sheet.Draw(cell, col * cellW, 40 + row * cellH);
      Flow::TextStyle st;
      st.fill = {240, 236, 226, 255};
      const std::string title = std::string(left == Character::Kickboxer ? kb[col] : bx[col]) + "  VS  " +
                                (right == Character::Kickboxer ? kb[col] : bx[col]);
      if (row == 0) Flow::DrawText(sheet, "COLOUR " + std::to_string(col + 1), 28, col * cellW + cellW / 2.0f, 20, st);
      const float titleX = col * cellW + 12 + Flow::TextWidth(title, 22) / 2.0f;
      Flow::DrawText(sheet, title, 22, titleX, 40 + row * cellH + 18, st);
    }
  return sheet;
}

namespace {

bool WriteAll(const std::string& root, const std::vector<const Job*>& jobs, int threads) {
  namespace fs = std::filesystem;
  for (const Job* j : jobs) fs::create_directories(fs::path(root) / fs::path(j->path).parent_path());
  std::atomic<bool> ok{true};
  std::mutex log;
  ParallelFor(jobs.size(), threads, [&](size_t i) {
    const Job& j = *jobs[i];
    const std::string path = (fs::path(root) / j.path).string();
    bool done = false;
    if (j.draw) {
      done = WritePng(path, j.draw(), j.pngText);
    } else {
      std::ofstream f(path, std::ios::binary);
      f << j.text;
      done = static_cast<bool>(f);
    }
    if (!done) {
      std::lock_guard<std::mutex> l(log);
      std::cerr << "ArtGen: could not write " << path << "\n";
      ok = false;
    }
  });
  return ok;
}

}  // namespace
}  // namespace ArtGen

int main(int argc, char** argv) {
  using namespace ArtGen;
  const std::string source = ARTGEN_SOURCE_DIR;
  if (!Flow::OpenFont(source + "/Assets/Fonts/BebasNeue-Regular.ttf")) {
    std::cerr << "ArtGen: cannot open the game's font under " << source << "/Assets/Fonts\n";
    return 1;
  }

  std::string root = source, only, docs;
  // hardware_concurrency may return 0 when the number is unknown.
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    // An option given last without its value falls through to the unknown-argument branch, so a
    // bare --jobs exits with 2.
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
      root = argv[++i];
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
      only = argv[++i];
    else if (!std::strcmp(argv[i], "--docs") && i + 1 < argc)
      docs = argv[++i];
    else if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc)
      threads = std::atoi(argv[++i]);
    else {
      std::cerr << "ArtGen: unknown argument " << argv[i] << "\n";
      return 2;
    }
  }
  Catalogue out;
  AddPalettes(out);
  AddFighters(out, threads);
  std::vector<const Job*> chosen;
  // A case-sensitive search anywhere in the relative path: "Palettes/Boxer" matches
  // Assets/Palettes/Boxer1.json.
  for (const Job& j : out.Jobs())
    if (only.empty() || j.path.find(only) != std::string::npos) chosen.push_back(&j);
  const bool ok = WriteAll(root, chosen, threads);
  // The sheet ignores --only, and its path is used as given instead of being placed under root.
  if (!docs.empty() && !WritePng(docs, FighterSheet())) {
    std::cerr << "ArtGen: could not write " << docs << "\n";
    return 1;
  }
  std::printf("ArtGen: %zu files written under %s\n", chosen.size(), root.c_str());
  Flow::CloseFont();
  return ok ? 0 : 1;
}

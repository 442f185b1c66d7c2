// The list of everything ArtGen writes: palette files and fighter sprites.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Raster.h"

namespace ArtGen {

// A PNG text chunk: keyword and text.
using PngText = std::vector<std::pair<std::string, std::string>>;

struct Job {
  std::string path;             // relative to the output root
  std::function<Image()> draw;  // a picture, or
  std::string text;             // a text file when draw is empty
  PngText pngText;              // written into the picture's file
};

class Catalogue {
 public:
  // A texture by its in-game name; the file goes where the game looks for it.
  void Texture(const std::string& name, std::function<Image()> draw, PngText pngText = {});
  void File(const std::string& relPath, std::string content);
  const std::vector<Job>& Jobs() const { return jobs_; }

 private:
  std::vector<Job> jobs_;
};

// The game's texture path rule, relative to the repository root.
std::string TexturePath(const std::string& name);

void AddPalettes(Catalogue& out);
// Both fighters' sprites, each cut to the box around its visible pixels,
// with that box's place on its character's smallest canvas in a "Canvas"
// text chunk (painting them to find the boxes uses `threads` threads).
void AddFighters(Catalogue& out, int threads);

// The side-by-side sheet of both fighters in all their colours.
Image FighterSheet();

}  // namespace ArtGen

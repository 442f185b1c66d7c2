// The list of everything ArtGen writes: palette files and fighter sprites.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace ArtGen {

struct Job {
  std::string path;             // relative to the output root
  std::function<Image()> draw;  // a picture, or
  std::string text;             // a text file when draw is empty
};

class Catalogue {
 public:
  // A texture by its in-game name; the file goes where the game looks for it.
  void Texture(const std::string& name, std::function<Image()> draw);
  void File(const std::string& relPath, std::string content);
  const std::vector<Job>& Jobs() const { return jobs_; }

 private:
  std::vector<Job> jobs_;
};

// The game's texture path rule, relative to the repository root.
std::string TexturePath(const std::string& name);

void AddPalettes(Catalogue& out);
// Both fighters' sprites, each character's on its own smallest canvas
// (painting them to find that size uses `threads` threads).
void AddFighters(Catalogue& out, int threads);

// The side-by-side sheet of both fighters in all their colours.
Image FighterSheet();

}  // namespace ArtGen

// FlowArtGen: writes the flow art and the move-list panels into a textures
// folder (default Assets/Textures, run from the repository root; the fighter
// data is read from the FighterData folder beside it).
#include <exception>
#include <iostream>

#include "Canvas.h"
#include "FlowArt.h"
#include "MenuArt.h"
#include "MoveLists.h"

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? argv[1] : "Assets/Textures";
  std::size_t written = 0;
  try {
    std::filesystem::path absolute = std::filesystem::absolute(root).lexically_normal();
    if (absolute.filename().empty()) absolute = absolute.parent_path();
    // Each group starts its own list of written textures.
    GenerateFlowArt(absolute);
    written += ArtGen::Flow::WrittenTextures().size();
    GenerateMenuArt(absolute);
    written += ArtGen::Flow::WrittenTextures().size();
    ArtGen::Flow::GenerateMoveLists(absolute, absolute.parent_path() / "FighterData");
    written += ArtGen::Flow::WrittenTextures().size();
  } catch (const std::exception& e) {
    std::cerr << "FlowArtGen: " << e.what() << "\n";
    return 1;
  }
  std::cout << "FlowArtGen: wrote " << written << " textures under " << root.string() << "\n";
  return 0;
}

// FlowArtGen: writes the flow art and the move-list panels into a textures
// folder (default Assets/Textures, run from the repository root; the fighter
// data is read from the FighterData folder beside it).
#include <exception>
#include <iostream>

#include "FlowArt.h"
#include "MenuArt.h"
#include "MoveLists.h"

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? argv[1] : "Assets/Textures";
  try {
    std::filesystem::path absolute = std::filesystem::absolute(root).lexically_normal();
    if (absolute.filename().empty()) absolute = absolute.parent_path();
    GenerateFlowArt(absolute);
    GenerateMenuArt(absolute);
    ArtGen::Flow::GenerateMoveLists(absolute, absolute.parent_path() / "FighterData");
  } catch (const std::exception& e) {
    std::cerr << "FlowArtGen: " << e.what() << "\n";
    return 1;
  }
  std::cout << "FlowArtGen: wrote " << FlowArtTextureNames().size() << " textures under " << root.string() << "\n";
  return 0;
}

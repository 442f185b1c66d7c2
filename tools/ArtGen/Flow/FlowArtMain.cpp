// FlowArtGen: writes the flow art into a textures folder (default
// Assets/Textures, run from the repository root).
#include <exception>
#include <iostream>

#include "FlowArt.h"
#include "MenuArt.h"

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? argv[1] : "Assets/Textures";
  try {
    std::filesystem::path absolute = std::filesystem::absolute(root).lexically_normal();
    if (absolute.filename().empty()) absolute = absolute.parent_path();
    GenerateFlowArt(absolute);
    GenerateMenuArt(absolute);
  } catch (const std::exception& e) {
    std::cerr << "FlowArtGen: " << e.what() << "\n";
    return 1;
  }
  std::cout << "FlowArtGen: wrote " << FlowArtTextureNames().size() << " textures under " << root.string() << "\n";
  return 0;
}

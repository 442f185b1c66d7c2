// Runs every group of the flow art in a fixed order.
#include "FlowArt.h"

#include <stdexcept>

#include "Canvas.h"
#include "FlowParts.h"
#include "Text.h"

// Opens the font from the Fonts folder beside the textures root, sets the output root, then runs
// the generators and closes the font. A font that fails to open throws before anything is drawn.
void GenerateFlowArt(const std::filesystem::path& texturesRoot) {
  using namespace ArtGen::Flow;
  const std::filesystem::path font = texturesRoot.parent_path() / "Fonts" / "BebasNeue-Regular.ttf";
  if (!OpenFont(font.string())) throw std::runtime_error("cannot open font " + font.string());
  SetOutputRoot(texturesRoot.string());
  GenerateParticles();
  GenerateHud();
  GenerateScreens();
  GenerateEditorIcons();
  CloseFont();
}

const std::vector<std::string>& FlowArtTextureNames() { return ArtGen::Flow::WrittenTextures(); }

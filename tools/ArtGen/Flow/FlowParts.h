// The groups of pictures that GenerateFlowArt writes, one function each.
#pragma once

#include "../Raster.h"

namespace ArtGen::Flow {

void GenerateParticles();
void GenerateHud();
void GenerateScreens();
void GenerateEditorIcons();

// Character art for portraits, the versus screen and the win screens: a
// fighter from the chest up in guard, facing right, coloured by `palette`
// ("Boxer1" ... "Kickboxer3", "Default"), on a transparent picture.
enum class Who { Boxer, Kickboxer };
Image DrawBust(Who who, const std::string& palette, int width, int height);

}  // namespace ArtGen::Flow

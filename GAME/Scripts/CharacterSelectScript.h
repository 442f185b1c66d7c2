// The character selection's script: the listeners of its buttons, the four
// live preview sprites recoloured by the hovered colour, the portraits and
// flags per side, and the random pick.
#pragma once

#include <string>

namespace Scripts {

void SetupCharacterSelectScene();
void SetupPreviewSprites();
// `player` 0 or 1; `name` "Kickboxer" or "Boxer".
void PreviewCharacter(int player, const std::string& name);
// An empty `name` is the player's chosen character.
void PreviewColour(int player, int colour, const std::string& name = "");
void PickRandomCharacter(int player);

}  // namespace Scripts

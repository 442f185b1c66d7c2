// Joins the object loader to the game.
#pragma once

namespace Objects {

// Provides: widgets.loadObject (a scroller's option object) and
// objects.fighterData (the "FighterData" entry: the fighter data file
// "Move Set" names, on a new fighter).
void InstallObjectsArea();

}  // namespace Objects

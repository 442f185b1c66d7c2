// Joins the object loader to the game.
#pragma once

namespace Objects {

// Provides: fight.loadObject (the fighter's text objects come from object
// files), widgets.loadObject (a scroller's option object) and
// objects.fighterData (the "FighterData" entry: the fighter data file
// "Move Set" names, on a new fighter).
void InstallObjectsArea();

}  // namespace Objects

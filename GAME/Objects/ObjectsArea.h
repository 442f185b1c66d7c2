// Joins the fighter's entry to the object loader.
#pragma once

namespace Objects {

// Provides: objects.fighterData (the "FighterData" entry: the fighter data
// file "Move Set" names, on a new fighter).
void InstallObjectsArea();

}  // namespace Objects

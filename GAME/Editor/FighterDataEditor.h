// The fighter data editor: a fighter's statistics and move table, saved back
// into its fighter data file.
#pragma once

#include <filesystem>
#include <string>

#include "Fight/FighterData.h"

namespace Editor {

// Edits a copy of `data`, so a later load of any fighter never changes what
// is open here. The file `documentPath` (by default the fighter's own under
// Assets/FighterData) is kept as read, so a save changes only what was edited.
void OpenFighterData(const ECS::Fight::FighterData& data, const std::string& fileName,
                     const std::string& documentPath = "");
void CloseFighterData();
// The record being edited, or null.
ECS::Fight::FighterData* GetEditedFighterData();

void DrawFighterDataEditor(bool& open);
// Writes "Assets/FighterData/" + file name + ".fd" (and the source tree's
// copy from a build folder) with the edited values; false, with a message,
// when a file could not be written or nothing is open.
bool SaveEditedFighterData(const std::filesystem::path& executable);

// "12 (-1)", "13 (+0)": a stun with the frame advantage it leaves.
std::string StunWithAdvantage(int stun, int active, int recovery);

}  // namespace Editor

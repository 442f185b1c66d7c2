// The pause menu's move-list panels, one per character and player side,
// drawn from the fighter data so that they always show the moves it holds.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ArtGen::Flow {

// One row of a panel: the input ("down + A") and what it does.
struct MoveListRow {
  std::string input;
  std::string name;
  std::string note;  // "UNBLOCKABLE", a stamina cost, or empty
};

// The rows of a fighter data document, in the order the file lists them:
// every attack, then the guard moves a button starts.
std::vector<MoveListRow> MoveListRows(const nlohmann::ordered_json& fighterData);

// Writes "MoveList/<Character>P1" and "MoveList/<Character>P2" for every
// .fd file in `fighterDataFolder`, under `texturesRoot` (the font is read
// from the Fonts folder beside it). Throws std::runtime_error when a file
// cannot be read.
void GenerateMoveLists(const std::filesystem::path& texturesRoot, const std::filesystem::path& fighterDataFolder);

}  // namespace ArtGen::Flow

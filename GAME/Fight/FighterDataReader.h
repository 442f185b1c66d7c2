// Reading fighter data files: the whole file is checked before anything of
// it is used, so a broken file never reaches a fight.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Fight/FightMove.h"
#include "Fight/FighterData.h"

namespace ECS::Fight {

// One problem found while reading; `move` is empty for the statistics.
struct FighterDataIssue {
  std::string move;
  std::string text;
};

struct FighterDataIssues {
  std::vector<FighterDataIssue> errors;    // the file is refused
  std::vector<FighterDataIssue> warnings;  // read, but likely not what was meant
};

// Reads "./Assets/FighterData/" + name + ".fd". None when the file cannot be
// opened (silently: no file means no fighter data) or when it has errors,
// which are printed on the error stream naming the file and the move.
std::optional<FighterData> LoadFighterData(const std::string& name);
// The same from any path; `issues`, when given, receives what was printed.
std::optional<FighterData> LoadFighterDataFile(const std::string& path, FighterDataIssues* issues = nullptr);

// Builds one move from its entry; none when the entry has errors, which are
// added to `issues` (or, without it, printed on the error stream).
std::optional<FightMove> ReadFightMove(const std::string& moveName, const nlohmann::ordered_json& entry,
                                       FighterDataIssues* issues = nullptr);

}  // namespace ECS::Fight

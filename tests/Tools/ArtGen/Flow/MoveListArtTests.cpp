// The move-list panels: their rows come from the fighter data, and the
// committed pictures are what the committed fighter data gives, so a changed
// move set without new panels fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "MoveLists.h"

namespace fs = std::filesystem;

namespace {

// Checks the rows made from fighter data and the panel pictures drawn from them. The row tests
// read a small literal move set and the shipped .fd files. The picture tests work in a folder made
// by Scratch, where fighter data can be edited without touching Assets, and compare the four
// panels with the ones in Assets/Textures. Paths to Assets are relative to the working folder.
std::vector<char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch Assets folder with the font and the given fighter data folder.
fs::path Scratch(const std::string& tag, const fs::path& fighterData) {
  // The tag keeps the folders of two tests in one process apart, and the process id those of two
  // runs.
  const fs::path root = fs::temp_directory_path() / ("torvane-movelists-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Fonts");
  fs::copy_file("Assets/Fonts/BebasNeue-Regular.ttf", root / "Fonts" / "BebasNeue-Regular.ttf");
  // Without the recursive option this copies the files directly inside the folder but not the
  // contents of subfolders.
  fs::copy(fighterData, root / "FighterData");
  return root;
}

// The start of each name tells whose panel it is, and the rename test relies on that.
const char* const Panels[] = {"BoxerP1", "BoxerP2", "KickboxerP1", "KickboxerP2"};

}  // namespace

TEST(MoveListArt, RowsNameEachAttackWithItsInput) {
  // ordered_json keeps the moves as written. Plain json would sort them by name and put Hammer
  // before Jab.
  const auto data = nlohmann::ordered_json::parse(R"({"Moves": {
    "Idle": {"InputPriority": 0, "IsAttack": false, "ButtonReqs": "None", "StickReqs": "Neutral"},
    "Jab": {"InputPriority": 1, "IsAttack": true, "ButtonReqs": "A", "StickReqs": "Any"},
    "Sweep": {"InputPriority": 2, "IsAttack": true, "ButtonReqs": "B", "StickReqs": "DownForward"},
    "Hammer": {"InputPriority": 2, "IsAttack": true, "ButtonReqs": "D", "StickReqs": "AnyBackward",
               "ResourceReqs": 20.0, "Frames": [{"HitType": ["Unblockable"]}]},
    "GGBegin": {"InputPriority": 0, "IsAttack": false, "ButtonReqs": "C", "StickReqs": "Any"},
    "Hitstun_Medium": {"InputPriority": -4, "IsAttack": false, "ButtonReqs": "None", "StickReqs": "Neutral"}
  }})");
  struct Row {
    const char* input;
    const char* name;
    const char* note;
  };
  // Six moves give four rows. Idle and Hitstun_Medium drop out, while GGBegin is listed under
  // another name although it is no attack. A stick requirement of Any adds no direction, and
  // Hammer's note joins its hit type with its ResourceReqs of 20.0.
  const Row expected[] = {
      {"A", "Jab", ""},
      {"down-forward + B", "Sweep", ""},
      {"back + D", "Hammer", "UNBLOCKABLE, 20 STAMINA"},
      {"C (hold)", "Grit Guard", ""},
  };
  const auto rows = ArtGen::Flow::MoveListRows(data);
  // Must stop the test on a mismatch, because the loop indexes expected by the number of rows.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].input, expected[i].input) << i;
    EXPECT_EQ(rows[i].name, expected[i].name) << i;
    EXPECT_EQ(rows[i].note, expected[i].note) << i;
  }
}

TEST(MoveListArt, EveryAttackOfTheShippedFightersIsListed) {
  for (const char* character : {"Boxer", "Kickboxer"}) {
    std::ifstream in(std::string("Assets/FighterData/") + character + ".fd");
    const auto data = nlohmann::ordered_json::parse(in);
    const auto rows = ArtGen::Flow::MoveListRows(data);
    for (const auto& [name, move] : data["Moves"].items()) {
      // A move without the IsAttack key counts as no attack.
      if (!move.value("IsAttack", false)) continue;
      int listed = 0;
      // The comparison adds 1 for a match and 0 otherwise, so the check for exactly 1 catches an
      // attack listed twice as well as one left out.
      for (const auto& row : rows) listed += row.name == name;
      EXPECT_EQ(listed, 1) << character << " " << name;
    }
  }
}

TEST(MoveListArt, CommittedPanelsAreWhatTheFighterDataGives) {
  const fs::path root = Scratch("same", "Assets/FighterData");
  ArtGen::Flow::GenerateMoveLists(root / "Textures", root / "FighterData");
  for (const char* panel : Panels) {
    const std::string file = std::string("MoveList/") + panel + ".png";
    const auto fresh = Bytes(root / "Textures" / file);
    ASSERT_FALSE(fresh.empty()) << file;
    EXPECT_TRUE(fresh == Bytes(fs::path("Assets/Textures") / file))
        << "Assets/Textures/" << file << " is not what the fighter data gives: run build/bin/FlowArtGen";
  }
  fs::remove_all(root);
}

TEST(MoveListArt, ARenamedMoveChangesItsCharactersPanels) {
  const fs::path root = Scratch("renamed", "Assets/FighterData");
  {
    std::ifstream in(root / "FighterData" / "Boxer.fd");
    // The parse reads the whole file into memory, so the same path can be written over below.
    auto data = nlohmann::ordered_json::parse(in);
    nlohmann::ordered_json moves;
    // A key cannot be renamed in place, so the object is built again in the same order. The name
    // is then the only thing that changes in the data.
    for (const auto& [name, move] : data["Moves"].items()) moves[name == "Jab" ? "Snap Jab" : name] = move;
    data["Moves"] = moves;
    std::ofstream(root / "FighterData" / "Boxer.fd") << data.dump(2);
  }
  ArtGen::Flow::GenerateMoveLists(root / "Textures", root / "FighterData");
  for (const char* panel : Panels) {
    const std::string file = std::string("MoveList/") + panel + ".png";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // true for BoxerP1 and false for KickboxerP1.
    const bool boxer = std::string(panel).rfind("Boxer", 0) == 0;
    // Boxer panels must differ from the committed ones and Kickboxer panels must equal them, so a
    // rename may not spill over to the other character.
    EXPECT_EQ(Bytes(root / "Textures" / file) == Bytes(fs::path("Assets/Textures") / file), !boxer) << file;
  }
  fs::remove_all(root);
}

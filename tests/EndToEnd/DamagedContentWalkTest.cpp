// The real game on a damaged copy of its content: the defaults file is not a
// settings document, Main.bnk is cut in half and the Boxer's object file is
// an empty object. Each says what is wrong with which file, and the game can
// still be played from the title into a fight.
#include <signal.h>

#include <filesystem>
#include <set>
#include <string>

#include "MatchWalk.h"

namespace fs = std::filesystem;

namespace {

// `to` mirrors `from` through links, except the files named in `replaced`
// (relative to `from`), which are left for the test to write; the folders
// on their way are real folders.
void Mirror(const fs::path& from, const fs::path& to, const std::set<fs::path>& replaced,
            const fs::path& relative = {}) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path name = relative / entry.path().filename();
    if (replaced.count(name)) continue;
    bool onTheWay = false;
    for (const fs::path& file : replaced) {
      onTheWay = onTheWay || file.string().rfind(name.string() + "/", 0) == 0;
    }
    if (onTheWay) {
      Mirror(entry.path(), to / entry.path().filename(), replaced, name);
    } else {
      fs::create_symlink(entry.path(), to / entry.path().filename());
    }
  }
}

class DamagedContentWalk : public MatchWalk {
 protected:
  DamagedContentWalk() { shotPrefix = "damaged"; }

  void SetUp() override {
    const fs::path source = fs::path(TORVANE_SOURCE_DIR) / "Assets";
    const fs::path assets = home.Root() / "game" / "Assets";
    Mirror(source, assets, {"DefaultSettings.json", "Audio/Banks/Main.bnk", "Objects/Fight/Boxer.json"});
    WriteFileText(assets / "DefaultSettings.json", "[]");
    const std::string bank = ReadFileText(source / "Audio/Banks/Main.bnk");
    WriteFileText(assets / "Audio/Banks/Main.bnk", bank.substr(0, bank.size() / 2));
    WriteFileText(assets / "Objects/Fight/Boxer.json", "{}");
    game.SetWorkingFolder(home.Root() / "game");
    MatchWalk::SetUp();
  }

  // The sounds of the lost half of the bank leave trace records, so the
  // match walk's check for an empty trace file does not apply here.
  void TearDown() override {
    if (!walk) return;
    EXPECT_TRUE(game.Running()) << ReadFileText(game.LogFile());
    EXPECT_EQ(game.StopWith(SIGTERM, std::chrono::seconds(15)), 0) << ReadFileText(game.LogFile());
  }
};

}  // namespace

TEST_F(DamagedContentWalk, EachDamagedFileIsNamedAndTheGameIsStillPlayedIntoAFight) {
  // The title, the main menu, the sides and the characters all need keys:
  // on the built-in settings both players have theirs.
  ToTheStartPrompt();
  walk->Press(One.select, 0.0);
  ASSERT_TRUE(WaitForRound(0, 0)) << "no fight: " << ReadFileText(game.LogFile());
  walk->Shot("fight");

  const std::string output = ReadFileText(game.LogFile());
  for (const char* message : {
           "Settings: \"Assets/DefaultSettings.json\" is not a JSON object; the game runs on its built-in settings.",
           "SoundKit: bank \"Main.bnk\" has no \"end\" line after line",
           "Object file Assets/Objects/Fight/Boxer.json has no \"Boxer\" entry; object Boxer gets no components.",
       }) {
    EXPECT_NE(output.find(message), std::string::npos) << message << "\nnot in:\n" << output;
  }
  EXPECT_FALSE(fs::exists(home.UserFolder() / "Settings.json")) << "nothing is saved from the built-in settings";
}

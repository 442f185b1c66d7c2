// The settings file under hostile conditions: broken, unreadable, linked,
// oversized, a folder in its place, no folder to write in. The player keeps
// the default controls, the file is never replaced, and one message says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Support/FileSizeLimit.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Settings/SettingsFile.h"

namespace fs = std::filesystem;

namespace {
// Puts the settings file and its folder into awkward states and checks what readers get, what is
// on disk afterwards and what is printed. A typical case prepares a TempHome, reads through
// ReadLikeTheGame and ExpectDefaults while stderr is captured, tries to save, and compares the
// file with what was there before. Cases that need access refused run in a child process, which
// answers through its exit code and stderr. The remaining tests cover files that can be used: how
// often they are parsed, key order, links and file modes.
fs::path SettingsPath(const TempHome& home) { return home.UserFolder() / "Settings.json"; }

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  // Moves on by one character, so overlapping matches count as well: "aa" is found twice in "aaa".
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// What every reader sees, as the game reads at start-up: a required key, a
// binding, a key read only when present.
void ReadLikeTheGame() {
  // Five rounds of three readers: a message given at each read would appear 15 times and fail the
  // callers' count of one.
  for (int i = 0; i < 5; ++i) {
    SettingsFile::ReadInt("Resolution Width", 1);
    SettingsFile::ReadIntIfPresent("Volume");
    SettingsFile::Current()->Find("Saved_A");
  }
}

// Expects the defaults' values: bindings and volume as shipped.
void ExpectDefaults() {
  // These numbers repeat the shipped defaults file, so a change there has to be made here as well.
  // The fallback -1 is none of them, so it cannot pass for a default.
  EXPECT_EQ(SettingsFile::ReadInt("Saved_A", -1), 74);
  EXPECT_EQ(SettingsFile::ReadInt("Gamepad_SELECT", -1), 0);
  EXPECT_EQ(SettingsFile::ReadIntIfPresent("Volume"), 50);
}

// The execute bits stay, as a folder needs them to be entered; only the right to write is missing.
constexpr fs::perms ReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

// Root reads and writes past any file mode, so the cases that need a
// refused read or write run in a child process as the user "nobody".
void BecomeUnprivileged() {
  if (geteuid() != 0) return;
  // The group goes first, because after setuid the process no longer has the right to change it.
  // Exit code 90 keeps a failed switch apart from the 0 and 1 that the child's checks give.
  if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(90);
}

// The child's part: read as the game does, then try to save. Exits 0 when
// the defaults were used and nothing was saved.
[[noreturn]] void RunUnprivilegedOnTheDefaults() {
  BecomeUnprivileged();
  // Makes the child look for the path again with its reduced rights, not rely on what the parent
  // process had found.
  SettingsFile::ResetPathForTests();
  ReadLikeTheGame();
  const bool defaults = SettingsFile::ReadIntIfPresent("Volume") == 50 && SettingsFile::ReadInt("Saved_A", -1) == 74;
  // Tries both ways to save, a single key and the whole document; both have to be refused.
  const bool refused = !SettingsFile::WriteIfPresent("Volume", 25) && !SettingsFile::Save(SettingsFile::Load());
  // _Exit skips exit handlers and static destructors, so the child ends without running the test
  // program's own cleanup.
  std::_Exit(defaults && refused ? 0 : 1);
}
}  // namespace

TEST(SettingsRecovery, ABrokenFileIsReportedOnceWithWhereItBreaksAndTheGameRunsOnTheDefaults) {
  struct Case {
    std::string text;
    std::string reason;
  } cases[] = {
      {"{\n  \"Volume\": 75,\n  oops\n}", "does not parse (line 3, column 3: syntax error"},
      {"", "does not parse (line 1, column 1: syntax error"},
      {"[75]", "is not a JSON object"},
  };
  for (const auto& c : cases) {
    TempHome home;
    WriteFileText(SettingsPath(home), c.text);
    testing::internal::CaptureStderr();
    ReadLikeTheGame();
    ExpectDefaults();
    const std::string reported = testing::internal::GetCapturedStderr();
    // A message is one line, so counting line ends counts messages, whatever they say.
    EXPECT_EQ(Count(reported, "\n"), 1) << reported;
    std::string named = "\"";
    named += SettingsPath(home).string() + "\" ";
    EXPECT_NE(reported.find(named + c.reason), std::string::npos) << reported;
    EXPECT_NE(reported.find("Assets/DefaultSettings.json"), std::string::npos) << reported;

    // A capture of its own, so that anything the refused saves print does not enter the count
    // above.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SettingsFile::WriteIfPresent("Volume", 99));
    EXPECT_FALSE(SettingsFile::Save(SettingsFile::Load()));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFileText(SettingsPath(home)), c.text) << "never repaired or replaced";
  }
}

TEST(SettingsRecovery, AFolderOrADanglingLinkInPlaceOfTheFileIsLeftAsItIs) {
  TempHome home;
  fs::create_directories(home.UserFolder());
  // Neither this file nor its folder is ever created, so a save that followed the link would show
  // by making it appear.
  const fs::path missing = home.Root() / "elsewhere" / "Settings.json";
  struct Case {
    const char* what;
    void (*make)(const fs::path& at, const fs::path& missing);
    const char* reason;
  } cases[] = {
      {"folder", [](const fs::path& at, const fs::path&) { fs::create_directories(at / "inside"); },
       "is not a regular file"},
      {"dangling link", [](const fs::path& at, const fs::path& to) { fs::create_symlink(to, at); },
       "is a symbolic link to a file that does not exist"},
  };
  for (const auto& c : cases) {
    // Both cases share one home, so what SettingsFile knows of the path is dropped before the next
    // obstacle is put there.
    SettingsFile::ResetPathForTests();
    // Removes a folder with its contents but a link only as a link, without following it. On the
    // first pass there is nothing to remove, which is no error.
    fs::remove_all(SettingsPath(home));
    c.make(SettingsPath(home), missing);
    testing::internal::CaptureStderr();
    ReadLikeTheGame();
    ExpectDefaults();
    EXPECT_FALSE(SettingsFile::WriteIfPresent("Volume", 99)) << c.what;
    const std::string reported = testing::internal::GetCapturedStderr();
    // The refused write falls into this capture too, so it must not give the reason a second time.
    EXPECT_EQ(Count(reported, c.reason), 1) << reported;
    // is_symlink looks at the link itself; exists would follow it and call a dangling link
    // missing.
    if (fs::is_symlink(SettingsPath(home))) {
      EXPECT_EQ(fs::read_symlink(SettingsPath(home)), missing);
    } else {
      EXPECT_TRUE(fs::is_directory(SettingsPath(home) / "inside")) << c.what;
    }
    EXPECT_FALSE(fs::exists(missing)) << c.what;
  }
}

TEST(SettingsRecovery, AFileThatCannotBeReadIsNeverReplaced) {
  TempHome home;
  const std::string saved = R"({"Volume": 75, "Saved_A": 1})";
  WriteFileText(SettingsPath(home), saved);
  fs::permissions(SettingsPath(home), fs::perms::none);
  // The exit code tells whether the defaults were used and both saves refused; the pattern is
  // looked for in what the child wrote to stderr.
  EXPECT_EXIT(RunUnprivilegedOnTheDefaults(), testing::ExitedWithCode(0),
              "Settings.json\" cannot be read; it is left as it is");
  // The parent may not be root either, so it needs the right to read back before it can compare
  // the text.
  fs::permissions(SettingsPath(home), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFileText(SettingsPath(home)), saved);
}

TEST(SettingsRecovery, AnOversizedFileIsRefusedUnread) {
  TempHome home;
  // 5u << 20 is 5242880 characters of padding, past the limit of 4 MiB. The text is valid JSON, so
  // its size is the only ground for refusing it.
  const std::string huge = R"({"Volume": 75, "Padding": ")" + std::string(5u << 20, 'x') + "\"}";
  WriteFileText(SettingsPath(home), huge);
  testing::internal::CaptureStderr();
  ReadLikeTheGame();
  ExpectDefaults();
  EXPECT_FALSE(SettingsFile::WriteIfPresent("Volume", 99));
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(reported, "is larger than 4 MiB"), 1) << reported.substr(0, 500);
  // Parsing the large file as well would make this 2.
  EXPECT_EQ(SettingsFile::ParseCountForTests(), 1) << "the defaults only";
  EXPECT_EQ(fs::file_size(SettingsPath(home)), huge.size());
}

TEST(SettingsRecovery, AFolderThatCannotBeWrittenGivesOneMessageAndTheGameSavesNothing) {
  struct Case {
    const char* what;
    void (*prepare)(const TempHome& home);
    // Becomes part of a regular expression, which is why the brackets around "Permission denied"
    // are escaped.
    const char* reason;
  } cases[] = {
      // Documents cannot be made inside the home folder.
      {"home not writable", [](const TempHome& home) { fs::permissions(home.Root(), ReadOnly); },
       "the per-user folder \""},
      // The per-user folder exists but the file cannot be made in it.
      {"folder read-only",
       [](const TempHome& home) {
         fs::create_directories(home.UserFolder());
         fs::permissions(home.UserFolder(), ReadOnly);
       },
       "Settings.json\" cannot be created \\(Permission denied\\)"},
  };
  for (const auto& c : cases) {
    TempHome home;
    c.prepare(home);
    // The pattern is tied to both ends of the output and its wildcards do not cross a line end, so
    // it matches only if the child printed this one line and nothing else.
    EXPECT_EXIT(RunUnprivilegedOnTheDefaults(), testing::ExitedWithCode(0),
                std::string("^Settings: [^\n]*") + c.reason + "[^\n]*saves no settings\\.\n$")
        << c.what;
    std::error_code ec;
    // Adds the owner's rights back so that the folders can be changed and removed again. The error
    // code keeps the second call from throwing in the first case, where the per-user folder could
    // not be made.
    fs::permissions(home.Root(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(home.UserFolder(), fs::perms::owner_all, fs::perm_options::add, ec);
    EXPECT_FALSE(fs::exists(SettingsPath(home))) << c.what;
  }
}

TEST(SettingsRecovery, WithoutAHomeTheGameRunsOnTheDefaultsWithOneMessage) {
  TempHome home;
  // Both variables have to go, since either one is enough to give a per-user folder.
  unsetenv("HOME");
  unsetenv("XDG_DOCUMENTS_DIR");
  testing::internal::CaptureStderr();
  ReadLikeTheGame();
  ExpectDefaults();
  EXPECT_FALSE(SettingsFile::WriteIfPresent("Volume", 99));
  const std::string reported = testing::internal::GetCapturedStderr();
  // Compared as a whole, so a second line from the repeated reads or the refused write would fail
  // the test.
  EXPECT_EQ(reported,
            "Settings: there is no per-user folder (neither XDG_DOCUMENTS_DIR nor HOME is set); the game runs on "
            "the values of \"Assets/DefaultSettings.json\" and saves no settings.\n");
}

TEST(SettingsRecovery, AHundredReadsCostOneParseAndAChangeOnDiskOrASaveOneMore) {
  TempHome home;
  WriteFileText(SettingsPath(home), R"({"Volume": 75, "Fullscreen": false})");
  for (int i = 0; i < 100; ++i) SettingsFile::ReadIntIfPresent("Volume");
  // The first read parses the file and the other 99 find it unchanged.
  EXPECT_EQ(SettingsFile::ParseCountForTests(), 1);

  WriteFileText(SettingsPath(home), R"({"Volume": 0, "Fullscreen": false})");  // another size
  EXPECT_EQ(SettingsFile::ReadIntIfPresent("Volume"), 0);
  EXPECT_EQ(SettingsFile::ParseCountForTests(), 2);

  WriteFileText(SettingsPath(home), R"({"Volume": 9, "Fullscreen": false})");  // the same size
  // 0 and 9 take one digit each, so the size cannot give this edit away and only the write time
  // can. Moving it on by two seconds makes it differ even if both writes got the same time stamp.
  fs::last_write_time(SettingsPath(home), fs::last_write_time(SettingsPath(home)) + std::chrono::seconds(2));
  EXPECT_EQ(SettingsFile::ReadIntIfPresent("Volume"), 9);
  EXPECT_EQ(SettingsFile::ParseCountForTests(), 3);

  EXPECT_TRUE(SettingsFile::WriteIfPresent("Fullscreen", true));
  EXPECT_EQ(SettingsFile::ReadBool("Fullscreen", false), true);
  for (int i = 0; i < 100; ++i) SettingsFile::ReadBool("Fullscreen", false);
  // The save and the 101 reads after it add a single parse to the 3 before.
  EXPECT_EQ(SettingsFile::ParseCountForTests(), 4);
}

TEST(SettingsRecovery, ManyKeysReadAndSaveInFileOrder) {
  TempHome home;
  std::string text = "{";
  // Each pair ends in a comma, which the closing "Volume" entry completes. The keys read below are
  // the last two, the farthest for a search from the front.
  for (int i = 0; i < 20000; ++i) text += "\"Key" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  text += "\"Volume\": 25}";
  WriteFileText(SettingsPath(home), text);
  EXPECT_EQ(SettingsFile::ReadInt("Key19999", -1), 19999);
  EXPECT_EQ(SettingsFile::ReadIntIfPresent("Volume"), 25);
  EXPECT_TRUE(SettingsFile::WriteIfPresent("Volume", 75));
  const auto saved = nlohmann::ordered_json::parse(ReadFileText(SettingsPath(home)));
  EXPECT_EQ(saved.begin().key(), "Key0");
  EXPECT_EQ(std::prev(saved.end()).key(), "Volume");
  EXPECT_EQ(saved["Volume"], 75);
}

TEST(SettingsRecovery, ALinkedSettingsFileStaysLinkedWhenSaved) {
  TempHome home;
  const fs::path real = home.Root() / "dotfiles" / "torvane.json";
  WriteFileText(real, R"({"Fullscreen": false})");
  fs::create_directories(home.UserFolder());
  fs::create_symlink(real, SettingsPath(home));
  EXPECT_TRUE(SettingsFile::WriteIfPresent("Fullscreen", true));
  // A save that moved a new file onto this path would replace the link and leave the linked file
  // with its old text; this check and the next rule out both.
  EXPECT_TRUE(fs::is_symlink(SettingsPath(home)));
  EXPECT_EQ(ReadFileText(real), "{\n  \"Fullscreen\": true\n}");
}

TEST(SettingsRecovery, AReadOnlyFileIsNeverReplacedAndSaysSoOnceAWritableOneKeepsItsMode) {
  struct Case {
    const char* what;
    fs::perms mode;
    bool saved;
  } cases[] = {
      // Root may write any file; the mode is what the player set, and holds for root too.
      {"read-only", static_cast<fs::perms>(0444), false},
      {"private", static_cast<fs::perms>(0600), true},
      {"shared with the group", static_cast<fs::perms>(0660), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempHome home;
    const std::string saved = R"({"Volume": 75, "Fullscreen": false})";
    WriteFileText(SettingsPath(home), saved);
    fs::permissions(SettingsPath(home), c.mode);
    testing::internal::CaptureStderr();
    // Three volume steps in the menu, three saves.
    const bool first = SettingsFile::WriteIfPresent("Volume", 99);
    // The results of these two are not checked. They are here because a message given for each
    // refused save would then appear three times and fail the exact comparison below.
    SettingsFile::WriteIfPresent("Volume", 0);
    SettingsFile::WriteIfPresent("Volume", 25);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, c.saved);
    // A newly created file gets its mode from the process's defaults, so a save that replaces the
    // file has to carry the old mode over.
    EXPECT_EQ(fs::status(SettingsPath(home)).permissions(), c.mode);
    if (c.saved) {
      EXPECT_EQ(reported, "");
      // The last of the three saves counts: 99, then 0, then 25.
      EXPECT_EQ(SettingsFile::ReadIntIfPresent("Volume"), 25);
    } else {
      EXPECT_EQ(ReadFileText(SettingsPath(home)), saved);
      EXPECT_EQ(reported, "Settings: \"" + SettingsPath(home).string() +
                              "\" is read-only for this user; it is left as it is and changes to the settings are "
                              "not saved.\n");
      // Still the value on disk, so a refused change is not kept in memory either.
      EXPECT_EQ(SettingsFile::ReadIntIfPresent("Volume"), 75);
    }
  }
}

TEST(SettingsRecovery, ASaveCutShortLeavesTheFileAsItWasAndSaysWhy) {
  TempHome home;
  // With 4000 characters of padding the new text cannot fit into the 1000 bytes allowed below, so
  // the write is sure to break off partway.
  const std::string saved = R"({"Volume": 75, "Bindings": ")" + std::string(4000, 'x') + "\"}";
  WriteFileText(SettingsPath(home), saved);
  // Room for a quarter of the file only, as on a full disk (and for the
  // message, which goes to a file too).
  EXPECT_EXIT(
      {
        LimitFileSize(1000);
        std::_Exit(SettingsFile::WriteIfPresent("Volume", 99) ? 1 : 0);
      },
      testing::ExitedWithCode(0),
      "^Settings: \"[^\n]*Settings.json\" could not be written \\(File too large\\); it is left as it was\\.\n$");
  // The old text has to be there in full, which would not be so had the save cut the file down
  // before writing to it.
  EXPECT_EQ(ReadFileText(SettingsPath(home)), saved);
  EXPECT_EQ(std::distance(fs::directory_iterator(home.UserFolder()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

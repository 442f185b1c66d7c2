// Replacing a file whole: a write cut short leaves the old file as it was,
// a file the user may not write is never replaced, a replaced file keeps
// its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/OutputFile.h"
#include "Support/FileSizeLimit.h"
#include "Support/TempHome.h"

namespace fs = std::filesystem;
using Platform::OutputFile;

namespace {

// An object file as the game ships them.
const std::string OldText = R"({
  "Crate": {
    "Transform": {
      "Position X": 0,
      "Position Y": 0,
      "Rotation": 0,
      "Scale X": 512,
      "Scale Y": 512
    },
    "Render Model": {
      "Model Path": "QuadTest",
      "Z Layer": 35
    }
  }
})";

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

std::vector<std::string> FolderEntries() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The child's part of a cut-short write: writes under the limit and exits 0
// when the writer said it failed, printing its reason.
[[noreturn]] void WriteUnderLimit(const std::string& path, rlim_t limit, std::size_t bytes) {
  LimitFileSize(limit);
  const OutputFile written = Platform::WriteWholeFile(path, std::string(bytes, 'x'));
  std::fprintf(stderr, "%s\n", written.Problem().c_str());
  std::_Exit(written.status == OutputFile::Status::Failed ? 0 : 1);
}

}  // namespace

TEST(OutputFile, AWriteCutShortLeavesTheOldFileByteForByteAndSaysWhy) {
  TempWorkingFolder folder;
  WriteFileText("./Crate.json", OldText);
  EXPECT_EXIT(WriteUnderLimit("Crate.json", 100, 4096), testing::ExitedWithCode(0),
              "^could not be written \\(File too large\\)\n$");
  EXPECT_EQ(ReadFileText("Crate.json"), OldText);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Crate.json"}) << "no temporary file is left behind";

  const OutputFile nowhere = Platform::WriteWholeFile("missing/Crate.json", "{}");
  EXPECT_EQ(nowhere.Problem(), "could not be written (No such file or directory)");
  EXPECT_FALSE(fs::exists("missing"));
}

TEST(OutputFile, AFileTheUserMayNotWriteIsNeverReplacedNotEvenByTheSuperuser) {
  TempWorkingFolder folder;
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    mode_t mode;
    bool someoneElses;  // owned by "nobody" in our group (only root can set that up)
    bool replaced;
  } cases[] = {
      {"read-only for everyone", 0444, false, false},
      {"readable by its owner only", 0400, false, false},
      {"writable by its owner", 0644, false, true},
      {"someone else's, private", 0600, true, false},
      {"someone else's, writable by the group", 0460, true, true},
      {"someone else's, the group may not write though others may", 0406, true, false},
      {"writable by everyone", 0666, true, true},
  };
  for (const Case& c : cases) {
    if (c.someoneElses && !root) continue;  // a file of another user cannot be made without root
    SCOPED_TRACE(c.what);
    WriteFileText("./Settings.json", OldText);
    if (c.someoneElses) {
      ASSERT_EQ(::chown("Settings.json", 65534, ::getegid()), 0);
    }
    fs::permissions("Settings.json", static_cast<fs::perms>(c.mode));
    EXPECT_EQ(Platform::MayReplace("Settings.json"), c.replaced);
    const OutputFile written = Platform::WriteWholeFile("Settings.json", "{}");
    EXPECT_EQ(written.Ok(), c.replaced);
    EXPECT_EQ(ReadFileText("Settings.json"), c.replaced ? "{}" : OldText);
    EXPECT_EQ(ModeOf("Settings.json"), c.mode);
    if (!c.replaced) {
      EXPECT_EQ(written.status, OutputFile::Status::ReadOnly);
      EXPECT_EQ(written.Problem(), "is read-only for this user");
    }
    fs::remove("Settings.json");
  }
}

TEST(OutputFile, AReplacedFileKeepsItsModeAndANewOneGetsTheUsersUsualMode) {
  TempWorkingFolder folder;
  for (const mode_t mode : {0600, 0640, 0664, 0755}) {
    SCOPED_TRACE(mode);
    WriteFileText("./Boxer.fd", OldText);
    fs::permissions("Boxer.fd", static_cast<fs::perms>(mode));
    ASSERT_TRUE(Platform::WriteWholeFile("Boxer.fd", "{}\n").Ok());
    EXPECT_EQ(ReadFileText("Boxer.fd"), "{}\n");
    EXPECT_EQ(ModeOf("Boxer.fd"), mode);
  }
  const mode_t previous = ::umask(027);
  const OutputFile fresh = Platform::WriteWholeFile("Network.txt", "localhost\n");
  ::umask(previous);
  ASSERT_TRUE(fresh.Ok()) << fresh.Problem();
  EXPECT_EQ(ModeOf("Network.txt"), 0640u);

  // Through a link the file it leads to is replaced, and keeps its mode.
  fs::permissions("Boxer.fd", static_cast<fs::perms>(0640));
  fs::create_symlink("Boxer.fd", "Linked.fd");
  ASSERT_TRUE(Platform::WriteWholeFile("Linked.fd", "linked\n").Ok());
  EXPECT_TRUE(fs::is_symlink("Linked.fd"));
  EXPECT_EQ(ReadFileText("Boxer.fd"), "linked\n");
  EXPECT_EQ(ModeOf("Boxer.fd"), 0640u);
}

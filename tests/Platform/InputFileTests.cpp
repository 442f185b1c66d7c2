// Whole-file reads of outside input: what is refused, and that nothing past
// the limit is read whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/InputFile.h"
#include "Support/TempHome.h"

namespace fs = std::filesystem;
using Platform::InputFile;

// Reads a set of prepared paths through ReadInputFile with a limit of 64 bytes and checks the
// status, the problem text and whether any text came back. The files live in a temporary working
// folder, which is why the relative names work. A size equal to the limit passes and 65 bytes is
// refused, while links are judged by what they point to.
TEST(InputFile, ReadsRegularFilesUpToTheLimitAndSaysWhyOthersAreNot) {
  TempWorkingFolder folder;
  WriteFileText("./small.json", "{}");
  WriteFileText("./exact.json", std::string(64, 'x'));
  WriteFileText("./large.json", std::string(65, 'x'));
  fs::create_directories("folder.json");
  fs::create_symlink("small.json", "link.json");
  fs::create_symlink("nowhere.json", "dangling.json");
  struct Case {
    const char* path;
    InputFile::Status status;
    const char* problem;
  } cases[] = {
      {"small.json", InputFile::Status::Read, ""},
      {"exact.json", InputFile::Status::Read, ""},
      {"link.json", InputFile::Status::Read, ""},
      {"large.json", InputFile::Status::TooLarge, "is larger than 4 MiB, more than any such file needs"},
      {"missing.json", InputFile::Status::Missing, "is missing"},
      {"dangling.json", InputFile::Status::Missing, "is missing"},
      {"folder.json", InputFile::Status::NotAFile, "is not a regular file"},
      {"/dev/zero", InputFile::Status::NotAFile, "is not a regular file"},
  };
  for (const auto& c : cases) {
    // The endless device has to be refused by its kind, as reading it to find its size would not
    // end.
    const InputFile file = Platform::ReadInputFile(c.path, 64);
    EXPECT_EQ(file.status, c.status) << c.path;
    EXPECT_EQ(file.Problem(), c.problem) << c.path;
    // Text is present exactly when the read succeeded, so a refused file leaves no partial
    // content.
    EXPECT_EQ(file.text.empty(), !file.Ok()) << c.path;
  }
  EXPECT_EQ(Platform::ReadInputFile("link.json").text, "{}");
}

// A temporary working directory with an Assets tree of a test's own, for
// the content loaders: files are written into it and the process works
// inside it until the fixture ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Support/WorldTest.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

class TempAssetsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    home = std::filesystem::current_path();
    root = std::filesystem::temp_directory_path() /
           ("torvane-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Assets");
    std::filesystem::current_path(root);
  }
  void TearDown() override {
    WorldTest::TearDown();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(root);
  }

  // Writes `text` to `relative` (below the temporary root), making folders.
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // Copies a file of the repository's Assets into the temporary tree.
  void CopyAsset(const std::string& relative) const {
    const std::filesystem::path to = root / "Assets" / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(home / "Assets" / relative, to, std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path home;
  std::filesystem::path root;
  RecordingGL gl;

 private:
  static inline int counter = 0;
};

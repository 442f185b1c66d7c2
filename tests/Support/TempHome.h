// A fresh home folder for one test: the per-user folder, settings file and
// trace file all land inside it and are forgotten afterwards.
#pragma once

#include <filesystem>
#include <string>

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& Root() const { return root; }
  // Documents/Tarvix/Torvane inside the temporary home.
  std::filesystem::path UserFolder() const;

 private:
  std::filesystem::path root;
  std::string oldHome, oldDocs;
  bool hadHome = false, hadDocs = false;
};

// A fresh empty folder that is the working folder while the object lives,
// so relative asset paths ("./Assets/...") land inside it.
class TempWorkingFolder {
 public:
  TempWorkingFolder();
  ~TempWorkingFolder();
  TempWorkingFolder(const TempWorkingFolder&) = delete;
  TempWorkingFolder& operator=(const TempWorkingFolder&) = delete;

 private:
  std::filesystem::path root, previous;
};

// Reads a whole file as text (empty when it cannot be opened).
std::string ReadFileText(const std::filesystem::path& path);
void WriteFileText(const std::filesystem::path& path, const std::string& text);

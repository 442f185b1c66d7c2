// Temporary home folders for tests.
#include "Support/TempHome.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "ZOLTengine/Settings/SettingsFile.h"
#include "ZOLTengine/Trace/TraceRecord.h"

// Points the process at throwaway folders and puts it back: TempHome swaps HOME and
// XDG_DOCUMENTS_DIR, TempWorkingFolder swaps the working folder, and each undoes its change in its
// destructor. These settings belong to the whole process, so nested objects must end in reverse
// order of creation, or an outdated value is put back.
TempHome::TempHome() {
  std::random_device rd;
  root = std::filesystem::temp_directory_path() / ("torvane-home-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(root);
  if (const char* h = std::getenv("HOME")) {
    hadHome = true;
    oldHome = h;
  }
  if (const char* d = std::getenv("XDG_DOCUMENTS_DIR")) {
    hadDocs = true;
    oldDocs = d;
  }
  setenv("HOME", root.c_str(), 1);
  unsetenv("XDG_DOCUMENTS_DIR");
  // Comes after the variables change, so a path worked out from here on sees the new home.
  SettingsFile::ResetPathForTests();
  ResetTraceFileForTests();
}

TempHome::~TempHome() {
  ResetTraceFileForTests();
  SettingsFile::ResetPathForTests();
  if (hadHome)
    setenv("HOME", oldHome.c_str(), 1);
  else
    unsetenv("HOME");
  if (hadDocs)
    setenv("XDG_DOCUMENTS_DIR", oldDocs.c_str(), 1);
  else
    unsetenv("XDG_DOCUMENTS_DIR");
  // The error code overload does not throw on a failed delete; an exception leaving a destructor
  // would end the program.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

TempWorkingFolder::TempWorkingFolder() {
  std::random_device rd;
  root = std::filesystem::temp_directory_path() / ("torvane-cwd-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(root);
  previous = std::filesystem::current_path();
  std::filesystem::current_path(root);
}

TempWorkingFolder::~TempWorkingFolder() {
  std::error_code ec;
  // Steps out of the folder before deleting it, so the process is not left in a removed directory.
  std::filesystem::current_path(previous, ec);
  std::filesystem::remove_all(root, ec);
}

std::filesystem::path TempHome::UserFolder() const { return root / "Documents" / "Tarvix" / "Torvane"; }

std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFileText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Per-user folder lookup (the Documents folder stand-in).
#include "Platform/UserFolder.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

namespace Platform {

std::optional<std::filesystem::path> GetDocumentsFolder() {
  // An empty value counts as unset; taken as a path, it would put the folder under the current
  // directory.
  if (const char* docs = std::getenv("XDG_DOCUMENTS_DIR"); docs && *docs) {
    return std::filesystem::path(docs);
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / "Documents";
  }
  return std::nullopt;
}

UserFolderLookup LookUpUserFolder() {
  UserFolderLookup lookup;
  auto docs = GetDocumentsFolder();
  if (!docs) {
    lookup.error = std::make_error_code(std::errc::no_such_file_or_directory);
    return lookup;
  }
  lookup.wanted = *docs / "Tarvix" / "Torvane";
  // The error code is tested, not the return value, which is also false when the folder already
  // exists.
  std::filesystem::create_directories(lookup.wanted, lookup.error);
  if (!lookup.error) lookup.folder = lookup.wanted;
  return lookup;
}

std::optional<std::filesystem::path> GetUserFolder() {
  UserFolderLookup lookup = LookUpUserFolder();
  // Prints the number only: without a Documents folder this is ENOENT, so "Error: 2" on Linux.
  if (!lookup.folder) std::cerr << "Error: " << lookup.error.value() << "\n";
  return lookup.folder;
}

}  // namespace Platform

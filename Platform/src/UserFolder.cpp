// Per-user folder lookup (the Documents folder stand-in).
#include "Platform/UserFolder.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <system_error>

namespace Platform {

std::optional<std::filesystem::path> GetDocumentsFolder() {
  if (const char* docs = std::getenv("XDG_DOCUMENTS_DIR"); docs && *docs) {
    return std::filesystem::path(docs);
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / "Documents";
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> GetUserFolder() {
  auto docs = GetDocumentsFolder();
  if (!docs) {
    std::cerr << "Error: " << ENOENT << "\n";
    return std::nullopt;
  }
  std::filesystem::path folder = *docs / "Tarvix" / "Torvane";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::cerr << "Error: " << ec.value() << "\n";
    return std::nullopt;
  }
  return folder;
}

}  // namespace Platform

// The per-user folder that holds the settings and trace files.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace Platform {

// The user's Documents folder: $XDG_DOCUMENTS_DIR when set and not empty,
// else $HOME/Documents. Empty when neither variable is set.
std::optional<std::filesystem::path> GetDocumentsFolder();

// Documents/Tarvix/Torvane, created with its parents when missing. When the
// Documents folder cannot be found or the folder cannot be created, writes
// "Error: <code>\n" to the error stream and returns nothing.
std::optional<std::filesystem::path> GetUserFolder();

// The same lookup without a message, for callers that report it their own
// way: `wanted` is the folder looked for (empty without a Documents
// folder), `error` why it is not there.
struct UserFolderLookup {
  std::optional<std::filesystem::path> folder;
  std::filesystem::path wanted;
  std::error_code error;
};
UserFolderLookup LookUpUserFolder();

}  // namespace Platform

// The per-user folder that holds the settings and trace files.
#pragma once

#include <filesystem>
#include <optional>

namespace Platform {

// The user's Documents folder: $XDG_DOCUMENTS_DIR when set and not empty,
// else $HOME/Documents. Empty when neither variable is set.
std::optional<std::filesystem::path> GetDocumentsFolder();

// Documents/Tarvix/Torvane, created with its parents when missing. When the
// Documents folder cannot be found or the folder cannot be created, writes
// "Error: <code>\n" to the error stream and returns nothing.
std::optional<std::filesystem::path> GetUserFolder();

}  // namespace Platform

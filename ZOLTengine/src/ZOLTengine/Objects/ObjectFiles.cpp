// The object-file finder.
#include "ZOLTengine/Objects/ObjectFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Objects {
namespace {
namespace fs = std::filesystem;

// The folder's entries in name order; none for a folder that cannot be read.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return a.path().filename() < b.path().filename();
  });
  return entries;
}

std::optional<fs::path> FindIn(const fs::path& folder, const std::string& fileName, int depth) {
  // A link cycle must not walk forever; no content nests this deep.
  if (depth > 32) return std::nullopt;
  for (const fs::directory_entry& entry : SortedEntries(folder)) {
    std::error_code ec;
    if (entry.is_directory(ec)) {
      if (auto found = FindIn(entry.path(), fileName, depth + 1)) return found;
    } else if (entry.path().filename() == fileName) {
      return entry.path();
    }
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::string> FindObjectFile(const std::string& objectName) {
  if (objectName.empty()) return std::nullopt;
  const auto found = FindIn(ObjectsFolder, objectName + ".json", 0);
  if (!found) return std::nullopt;
  return found->generic_string();
}

std::string ObjectFilePath(const std::string& objectName) {
  if (auto found = FindObjectFile(objectName)) return *found;
  return std::string(ObjectsFolder) + "/" + objectName + ".json";
}

}  // namespace Objects

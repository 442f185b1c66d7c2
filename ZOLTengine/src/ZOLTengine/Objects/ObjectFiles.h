// Where an object's file lies: the one finder that the loader and the
// editor's object saving share.
#pragma once

#include <optional>
#include <string>

namespace Objects {

// The objects folder, relative to the working directory.
inline constexpr const char* ObjectsFolder = "Assets/Objects";

// The file named exactly `objectName` + ".json" anywhere below the objects
// folder, as "Assets/Objects/<subfolders>/<name>.json". The walk visits each
// folder's entries in name order (so the first of two files with the same
// name is the same on every file system) and descends into a subfolder where
// it meets it. Nothing when no such file exists or the folder is missing.
std::optional<std::string> FindObjectFile(const std::string& objectName);

// The file the object is read from and saved to: the one found, else
// "Assets/Objects/<name>.json".
std::string ObjectFilePath(const std::string& objectName);

}  // namespace Objects

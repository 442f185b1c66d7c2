// Saving an entity's transform and Z layer back into its object file, and
// the rules every editor save follows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ECS {
class ZOLTEntity;
}

namespace Editor {

// The running program's own file ("/proc/self/exe").
std::filesystem::path ExecutablePath();

// Where a save of `path` (relative to the working folder) goes, in writing
// order: the path itself, and, when the program runs from a build output
// folder ("Debug-windows-x86_64" or "Release-windows-x86_64" holds the
// executable's folder), also "../../../" + path, the source tree's copy.
std::vector<std::string> SaveTargets(const std::string& path, const std::filesystem::path& executable);

// The menu bar's "File" > "Save" while an entity is selected.
void SaveObjectTransform();

// Writes the entity's first transform ("Position X", "Position Y",
// "Rotation", "Scale X", "Scale Y") and first render model's "Z Layer" into
// the object file the object loader reads it from. Only groups the file
// already has, for components the entity has, change; nothing is written
// when the file cannot be read or is not an object file. False, with a
// message on the error stream, when anything was not saved.
bool SaveObjectFile(const ECS::ZOLTEntity& entity, const std::filesystem::path& executable);

// Replaces `path` whole with `text` through a temporary file, so a save that
// fails leaves the old file as it was; false, with a message naming `what`
// ("Object file"), the file, the reason and `outcome`, when it is not written.
bool SaveWholeFile(const std::string& what, const std::string& path, const std::string& text,
                   const char* outcome = "it is left as it was");

// The shortest decimal that reads back as the same float, so a saved file
// says 0.05 and not 0.05000000074505806.
double FileNumber(float value);

}  // namespace Editor

// The library's log: "Rollback.log" in the per-user folder, appended to.
#pragma once

#include <cstdarg>
#include <filesystem>

namespace Rollback {

void WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void WriteLogV(const char* format, std::va_list args);
// A file beside the log, for the game's dumps of mismatched states.
std::filesystem::path LogFilePath(const char* name);

}  // namespace Rollback

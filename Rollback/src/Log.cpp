// Appending printf-style lines to the library's log file.
#include "Log.h"

#include <cstdio>

#include "PosixPlatform.h"

namespace Rollback {

std::filesystem::path LogFilePath(const char* name) { return Os::LogFolder() / name; }

// Opening and closing per call puts each text in the file at once. No newline is added, and a
// failed open drops the text. The argument list is used up here, so WriteLog only ends it.
void WriteLogV(const char* format, std::va_list args) {
  if (!format) return;
  const std::filesystem::path path = LogFilePath("Rollback.log");
  if (std::FILE* file = std::fopen(path.c_str(), "a")) {
    std::vfprintf(file, format, args);
    std::fclose(file);
  }
}

void WriteLog(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  WriteLogV(format, args);
  va_end(args);
}

}  // namespace Rollback

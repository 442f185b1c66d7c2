// Fuzz target set-up shared by every target.
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <streambuf>

namespace {
// Silences the console streams and gives a fuzz target a folder named after its process id, so
// that targets running side by side don't overwrite each other's input.
class NullBuffer : public std::streambuf {
 protected:
  // not_eof keeps the result from being EOF, which the stream would take as a failed write.
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
}  // namespace

void SilenceGameOutput() {
  static NullBuffer null;
  std::cout.rdbuf(&null);
  std::cerr.rdbuf(&null);
}

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("torvane-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    std::atexit([] {
      // With an error code, a failed removal is ignored instead of throwing out of an exit
      // handler, which would terminate the process.
      std::error_code ec;
      std::filesystem::remove_all(ScratchFolder(), ec);
    });
    return path;
  }();
  return folder;
}

void WorkInScratchFolder() { std::filesystem::current_path(ScratchFolder()); }

void WriteInput(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

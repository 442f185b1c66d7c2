// Files that hang or flood a careless reader: a named pipe (opening it for
// reading waits for a writer) and links to /dev/zero (it never ends). A
// loader given one must refuse it at once.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

// Makes a named pipe at `path` (replacing what is there); false when it
// cannot be made.
inline bool MakePipe(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return ::mkfifo(path.c_str(), 0644) == 0;
}

// Runs `load` and reports whether it ended within `limit`. A load that is
// stuck opening the pipe at `pipe` is set free by opening the pipe's other
// end, so a failing test ends instead of hanging.
inline bool EndsWithoutWaitingOn(const std::filesystem::path& pipe, const std::function<void()>& load,
                                 std::chrono::seconds limit = std::chrono::seconds(5)) {
  auto done = std::async(std::launch::async, load);
  if (done.wait_for(limit) == std::future_status::ready) return true;
  const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) ::close(writer);
  done.wait();
  return false;
}

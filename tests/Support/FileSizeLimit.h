// Writing under a file-size limit, the way a full disk or a quota cuts a
// save short half-way.
#pragma once

#include <sys/resource.h>

#include <csignal>

// For a child process only (the statement of a death test): from here on no
// file grows past `bytes`, and a write past it fails (EFBIG, "File too
// large") instead of ending the process.
inline void LimitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

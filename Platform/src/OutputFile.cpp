// Whole-file replacement through a temporary file and a rename.
#include "Platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Replaces a file by writing a temporary one beside it, flushing that and renaming it over the
// target. WriteWholeFile runs the steps in this order and turns the first failing call into a
// result with the errno text, removing the temporary file on the way out. The permission check
// comes before anything is created, so a refused file costs no disk write.
OutputFile Failed(const std::string& why) { return {OutputFile::Status::Failed, why}; }

OutputFile FailedWithErrno() { return Failed(std::strerror(errno)); }

// The effective group is compared on its own because getgroups need not list it. The call with
// size 0 only asks for the count.
bool InGroup(gid_t group) {
  if (group == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<std::size_t>(i)] == group) return true;
  }
  return false;
}

// A name next to `path` that nothing else uses; the file is made with 0666
// less the umask, as any new file of the user's.
int CreateTemporary(const std::string& path, std::string& temp) {
  static unsigned counter = 0;
  const fs::path target(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::string suffix =
        "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + "." + std::to_string(now.tv_nsec) + ".tmp";
    temp = (target.parent_path() / ("." + target.filename().string() + suffix)).string();
    // O_EXCL makes open fail when the name exists, so another writer's file is never reused. Only
    // EEXIST leads to a new name; other errors return at once, with errno left for the caller.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // write may take fewer bytes than asked: if 4 of 10 are taken, the next pass offers the
    // remaining 6.
    const ssize_t wrote = ::write(fd, text.data(), text.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// The rename itself is made to last by flushing the folder that holds it.
void SyncFolder(const std::string& path) {
  std::string folder = fs::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new content is already in place by now, so a failure here is not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string OutputFile::Problem() const {
  switch (status) {
    case Status::Written: return {};
    case Status::ReadOnly: return "is read-only for this user";
    case Status::Failed: return "could not be written (" + reason + ")";
  }
  return {};
}

bool MayReplace(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return true;  // nothing there yet: the folder decides
  // The first class that matches decides alone: with mode 0464 the owner is refused although the
  // group may write.
  if (info.st_uid == ::geteuid()) return (info.st_mode & S_IWUSR) != 0;
  if (InGroup(info.st_gid)) return (info.st_mode & S_IWGRP) != 0;
  return (info.st_mode & S_IWOTH) != 0;
}

OutputFile WriteWholeFile(const std::string& path, std::string_view text) {
  std::string target = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    std::error_code ec;
    // rename acts on the link itself, so the resolved path is used from here on, and the temporary
    // file lands in the real file's folder.
    target = fs::canonical(path, ec).string();
    if (ec) return Failed("it is a symbolic link that leads nowhere");
  }
  if (!MayReplace(target)) return {OutputFile::Status::ReadOnly, {}};

  std::string temp;
  const int fd = CreateTemporary(target, temp);
  if (fd < 0) return FailedWithErrno();
  // The result is built as the argument, before close and unlink can change errno.
  auto abandon = [&](OutputFile result) {
    ::close(fd);
    ::unlink(temp.c_str());
    return result;
  };
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) return abandon(FailedWithErrno());
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) return abandon(FailedWithErrno());
  if (::close(fd) != 0) {
    const OutputFile result = FailedWithErrno();
    ::unlink(temp.c_str());
    return result;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const OutputFile result = FailedWithErrno();
    ::unlink(temp.c_str());
    return result;
  }
  SyncFolder(target);
  return {OutputFile::Status::Written, {}};
}

}  // namespace Platform

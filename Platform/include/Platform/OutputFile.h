// Replacing a file the game or the editor writes (settings, object files,
// fighter data, the network configuration) whole: the new text goes to a
// temporary file in the same folder, which is flushed to the disk and then
// renamed over the old one, so a write that fails half-way (a full disk, a
// file-size limit, a crash) leaves the old file exactly as it was.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

struct OutputFile {
  enum class Status { Written, ReadOnly, Failed };
  Status status = Status::Failed;
  // What went wrong, as the system says it ("No space left on device");
  // empty when the file was written or refused as read-only.
  std::string reason;

  bool Ok() const { return status == Status::Written; }
  // Why the file was not written, for a message that names it ("is
  // read-only for this user", "could not be written (File too large)");
  // empty when it was written.
  std::string Problem() const;
};

// Whether the user may write the existing file at `path`, by its permission
// bits: the owner's bits when the user owns it, else the group's when the
// user is in its group, else everyone's. The same answer for the superuser,
// so a file made read-only on purpose stays read-only for every user.
bool MayReplace(const std::string& path);

// Writes `text` as the whole content of `path`. A file that is there keeps
// its permission bits, a new file gets the usual ones for the user (0666
// less the umask); a file the user may not write (MayReplace) is left alone
// and reported as ReadOnly. Through a symbolic link, the file it leads to is
// replaced and the link stays. On any failure the old file is untouched and
// the temporary file is gone.
OutputFile WriteWholeFile(const std::string& path, std::string_view text);

}  // namespace Platform

// Reading a file of outside input (settings, content, banks) whole, with a
// size past which no such file is sane.
#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// No settings, palette, fighter data, object, scene, overlay, bank, shader
// or gamepad database file comes near this; anything larger is refused
// before it is read whole.
inline constexpr std::uintmax_t MaxInputFileBytes = std::uintmax_t{4} << 20;

struct InputFile {
  enum class Status { Read, Missing, NotAFile, Unreadable, TooLarge };
  Status status = Status::Missing;
  std::string text;  // the whole file when read

  bool Ok() const { return status == Status::Read; }
  // Why the file was not read, for a message that names it ("is missing",
  // "is not a regular file", ...); empty when it was read.
  std::string Problem() const;
};

// Reads a regular file (a symbolic link is followed) of at most `limit`
// bytes. A file that grows past the limit while it is read is refused too.
InputFile ReadInputFile(const std::string& path, std::uintmax_t limit = MaxInputFileBytes);

}  // namespace Platform

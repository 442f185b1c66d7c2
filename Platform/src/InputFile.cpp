// Bounded whole-file reads for outside input.
#include "Platform/InputFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace Platform {

std::string InputFile::Problem() const {
  switch (status) {
    case Status::Read: return {};
    case Status::Missing: return "is missing";
    case Status::NotAFile: return "is not a regular file";
    case Status::Unreadable: return "cannot be read";
    case Status::TooLarge:
      return "is larger than " + std::to_string(MaxInputFileBytes >> 20) + " MiB, more than any such file needs";
  }
  return {};
}

InputFile ReadInputFile(const std::string& path, std::uintmax_t limit) {
  InputFile file;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    file.status = InputFile::Status::Missing;
    return file;
  }
  // A folder, a device or a pipe: reading one could block or never end.
  if (!std::filesystem::is_regular_file(status)) {
    file.status = InputFile::Status::NotAFile;
    return file;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > limit) {
    file.status = InputFile::Status::TooLarge;
    return file;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    file.status = InputFile::Status::Unreadable;
    return file;
  }
  // Read at most one byte past the limit: the size seen above may be stale.
  std::string text;
  char chunk[65536];
  while (in) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit) {
      file.status = InputFile::Status::TooLarge;
      return file;
    }
  }
  if (in.bad()) {
    file.status = InputFile::Status::Unreadable;
    return file;
  }
  file.status = InputFile::Status::Read;
  file.text = std::move(text);
  return file;
}

}  // namespace Platform

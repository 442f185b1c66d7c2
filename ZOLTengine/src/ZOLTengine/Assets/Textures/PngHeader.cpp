// PNG signature and header checks ahead of the image decoder, which would
// otherwise take any format it knows whatever the file's name, and trust the
// size written in the header.
#include "ZOLTengine/Assets/Textures/PngHeader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace Assets::Textures {

namespace {
constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the header chunk: length (13), "IHDR", width, height.
constexpr std::size_t HeaderBytes = 8 + 4 + 4 + 8;

std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

std::optional<PngSize> ReadPngHeader(const unsigned char* bytes, std::size_t size, std::string& why) {
  if (size < sizeof Signature || std::memcmp(bytes, Signature, sizeof Signature) != 0) {
    why = "is not a PNG file";
    return std::nullopt;
  }
  if (size < HeaderBytes || BigEndian(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    why = "has no PNG header";
    return std::nullopt;
  }
  PngSize png{BigEndian(bytes + 16), BigEndian(bytes + 20)};
  if (png.width == 0 || png.height == 0) {
    why = "is an empty picture";
    return std::nullopt;
  }
  const std::string dimensions = std::to_string(png.width) + "x" + std::to_string(png.height);
  if (png.width > MaxTextureSide || png.height > MaxTextureSide) {
    why = "is " + dimensions + ", wider or taller than " + std::to_string(MaxTextureSide);
    return std::nullopt;
  }
  if (std::uint64_t{png.width} * png.height * 4 > MaxTextureBytes) {
    why = "is " + dimensions + ", more than " + std::to_string(MaxTextureBytes >> 20) + " MiB decoded";
    return std::nullopt;
  }
  return png;
}

bool AcceptTextureFile(const std::string& name, const std::string& path) {
  std::string why;
  std::error_code ec;
  unsigned char header[HeaderBytes] = {};
  std::ifstream in(path, std::ios::binary);
  if (!std::filesystem::is_regular_file(path, ec) || !in) {
    why = "cannot be opened";
  } else if (std::filesystem::file_size(path, ec) > MaxTextureBytes) {
    why = "is larger than " + std::to_string(MaxTextureBytes >> 20) + " MiB";
  } else {
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ReadPngHeader(header, static_cast<std::size_t>(in.gcount()), why);
  }
  if (why.empty()) return true;
  std::cerr << "Texture \"" << name << "\": \"" << path << "\" " << why << "; not loaded.\n";
  return false;
}

}  // namespace Assets::Textures

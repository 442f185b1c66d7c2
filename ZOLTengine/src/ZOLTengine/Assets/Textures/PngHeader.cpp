// PNG signature and header checks ahead of the image decoder, which would
// otherwise take any format it knows whatever the file's name, and trust the
// size written in the header.
#include "ZOLTengine/Assets/Textures/PngHeader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include <zlib.h>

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

bool InflatesWithinPicture(const unsigned char* bytes, std::size_t size, PngSize picture, std::string& why) {
  // The most any colour type and bit depth needs: eight bytes a pixel, a
  // filter byte a row in each of the seven interlace passes, and some slack.
  const std::uint64_t most =
      std::uint64_t{picture.width} * picture.height * 8 + std::uint64_t{picture.height} * 16 + 1024;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    why = "cannot be checked (out of memory)";
    return false;
  }
  unsigned char window[65536];
  std::uint64_t inflated = 0;
  int status = Z_OK;
  // The decoder walks the chunks the same way, from just after the
  // signature, and makes room for every one up to the end, also after the
  // pixel data ended.
  for (std::size_t at = 8; at + 8 <= size;) {
    const std::uint32_t length = BigEndian(bytes + at);
    const unsigned char* type = bytes + at + 4;
    // The decoder would make room for a chunk's stated length before
    // finding the file too short for it.
    if (std::uint64_t{length} + 12 > size - at) {
      why = "is cut short: a chunk runs past the end of the file";
      break;
    }
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "IDAT", 4) == 0 && status == Z_OK) {
      z.next_in = const_cast<unsigned char*>(bytes + at + 8);
      z.avail_in = length;
      while (status == Z_OK && inflated <= most && (z.avail_in > 0 || z.avail_out == 0)) {
        z.next_out = window;
        z.avail_out = sizeof window;
        status = inflate(&z, Z_NO_FLUSH);
        inflated += sizeof window - z.avail_out;
        if (status == Z_BUF_ERROR) status = Z_OK;  // this chunk is used up; the next continues the stream
      }
      if (inflated > most) {
        why = "holds more pixel data than a " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
              " picture needs";
      } else if (status != Z_OK && status != Z_STREAM_END) {
        // The decoder is more lenient with a broken stream, and garbage
        // read on from there can grow without bound.
        why = "has pixel data that does not inflate";
      }
      if (!why.empty()) break;
    }
    at += 12 + std::size_t{length};
  }
  inflateEnd(&z);
  return why.empty();
}

std::optional<std::string> RefuseTextureFile(const std::string& path) {
  std::string why;
  std::error_code ec;
  // The type is checked before the file is opened: opening a pipe waits for
  // a writer, and the loading would never end.
  if (!std::filesystem::is_regular_file(path, ec)) {
    return std::string(std::filesystem::exists(path, ec) ? "is not a regular file" : "cannot be opened");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
  } else if (std::filesystem::file_size(path, ec) > MaxTextureBytes) {
    why = "is larger than " + std::to_string(MaxTextureBytes >> 20) + " MiB";
  } else {
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto picture = ReadPngHeader(bytes.data(), bytes.size(), why)) {
      InflatesWithinPicture(bytes.data(), bytes.size(), *picture, why);
    }
  }
  if (why.empty()) return std::nullopt;
  return why;
}

}  // namespace Assets::Textures

// The "Canvas" text chunk of trimmed sprites: written by ArtGen, read by the
// texture loader ahead of the pixels.
#include "ZOLTengine/Assets/Textures/SpriteCanvas.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "ZOLTengine/Assets/Textures/PngHeader.h"

namespace Assets::Textures {

namespace {
constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A "Canvas" text is a few dozen bytes; a text chunk far larger is some
// other text, read past rather than into memory.
constexpr std::uint32_t LargestTextChunk = 4096;

std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool IsPixelData(const unsigned char* type) {
  return std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0;
}

// Reads a decimal number of at most five digits at `at`, moving past it.
bool ReadNumber(const std::string& text, std::size_t& at, int& value) {
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  if (first == last || *first < '0' || *first > '9') return false;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end - first > 5) return false;
  at += static_cast<std::size_t>(end - first);
  return true;
}

bool ReadSeparator(const std::string& text, std::size_t& at, char separator) {
  if (at >= text.size() || text[at] != separator) return false;
  ++at;
  return true;
}
}  // namespace

std::string CanvasText(const CanvasPlacement& p) {
  return std::to_string(p.canvasWidth) + "x" + std::to_string(p.canvasHeight) + "+" + std::to_string(p.x) + "+" +
         std::to_string(p.y);
}

std::optional<CanvasPlacement> ParseCanvasText(const std::string& text, int width, int height, std::string& why) {
  CanvasPlacement p;
  std::size_t at = 0;
  const bool read = ReadNumber(text, at, p.canvasWidth) && ReadSeparator(text, at, 'x') &&
                    ReadNumber(text, at, p.canvasHeight) && ReadSeparator(text, at, '+') && ReadNumber(text, at, p.x) &&
                    ReadSeparator(text, at, '+') && ReadNumber(text, at, p.y) && at == text.size();
  if (!read) {
    why = "has a \"" + std::string(CanvasKeyword) + "\" text \"" + text + "\" that is not <width>x<height>+<x>+<y>";
    return std::nullopt;
  }
  const auto side = static_cast<int>(MaxTextureSide);
  if (p.canvasWidth > side || p.canvasHeight > side || p.x + width > p.canvasWidth || p.y + height > p.canvasHeight) {
    why = "has a \"" + std::string(CanvasKeyword) + "\" text \"" + text + "\" whose canvas does not hold its " +
          std::to_string(width) + "x" + std::to_string(height) + " picture";
    return std::nullopt;
  }
  return p;
}

std::optional<CanvasPlacement> ReadCanvasPlacement(const unsigned char* bytes, std::size_t size, int width, int height,
                                                   std::string& why) {
  if (size < sizeof Signature || std::memcmp(bytes, Signature, sizeof Signature) != 0) return std::nullopt;
  const std::size_t keyword = std::strlen(CanvasKeyword);
  for (std::size_t at = sizeof Signature; at + 8 <= size;) {
    const std::uint32_t length = BigEndian(bytes + at);
    const unsigned char* type = bytes + at + 4;
    if (IsPixelData(type) || std::uint64_t{length} + 12 > size - at) break;
    const auto* data = reinterpret_cast<const char*>(bytes + at + 8);
    // tEXt: the keyword, a zero byte, then the text.
    if (std::memcmp(type, "tEXt", 4) == 0 && length > keyword && std::memcmp(data, CanvasKeyword, keyword) == 0 &&
        data[keyword] == '\0') {
      return ParseCanvasText(std::string(data + keyword + 1, length - keyword - 1), width, height, why);
    }
    at += 12 + std::size_t{length};
  }
  return std::nullopt;
}

std::optional<CanvasPlacement> ReadCanvasPlacement(const std::string& path, int width, int height, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> head(sizeof Signature);
  if (!in.read(reinterpret_cast<char*>(head.data()), sizeof Signature)) return std::nullopt;
  // Gathers the chunks up to the pixel data, skipping the contents of the
  // large ones, then reads them as a file in memory.
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
    const std::uint32_t length = BigEndian(chunk);
    if (IsPixelData(chunk + 4)) break;
    if (std::memcmp(chunk + 4, "tEXt", 4) != 0 || length > LargestTextChunk) {
      in.seekg(std::streamoff{length} + 4, std::ios::cur);
      continue;
    }
    const std::size_t start = head.size();
    head.insert(head.end(), chunk, chunk + sizeof chunk);
    head.resize(start + sizeof chunk + length + 4);
    if (!in.read(reinterpret_cast<char*>(head.data() + start + sizeof chunk), std::streamsize{length} + 4)) {
      head.resize(start);  // cut short: the file's decoder will say so
      break;
    }
  }
  return ReadCanvasPlacement(head.data(), head.size(), width, height, why);
}

}  // namespace Assets::Textures

// What a texture file must show before it is decoded: the PNG signature and
// a header whose picture the game can hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Assets::Textures {

// No texture of the game comes near these; a header past them is a broken
// or hostile file, and decoding it would take gigabytes.
inline constexpr std::uint32_t MaxTextureSide = 8192;
inline constexpr std::uint64_t MaxTextureBytes = std::uint64_t{64} << 20;  // decoded, four bytes a pixel

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Reads the signature and the header chunk from the first bytes of a file.
// On refusal `why` says what is wrong ("is not a PNG file", ...).
std::optional<PngSize> ReadPngHeader(const unsigned char* bytes, std::size_t size, std::string& why);

// Checks that the chunks of a whole PNG file lie within it and that its
// compressed pixel data (the IDAT chunks) inflates cleanly to no more than
// a picture of `size` can need. The decoder would otherwise keep growing its
// buffers, up to gigabytes, for a file of a few hundred bytes. Reads with a
// small window; nothing large is allocated.
bool InflatesWithinPicture(const unsigned char* bytes, std::size_t size, PngSize picture, std::string& why);

// Why the texture file at `path` must not be decoded, or nothing when it
// may be: it must be a PNG no larger than the limits above whose pixel data
// fits its size. Touches no shared state, so any thread may ask.
std::optional<std::string> RefuseTextureFile(const std::string& path);

}  // namespace Assets::Textures

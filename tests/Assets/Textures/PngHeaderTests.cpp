// Hostile texture files: other formats under a PNG name and headers whose
// picture would take gigabytes are refused before decoding, once each.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <zlib.h>

#include "Support/BlockingFiles.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Assets/Textures/PngHeader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

namespace fs = std::filesystem;
using namespace Assets::Textures;

namespace {
std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A PNG signature and header chunk for a picture of the given size, with no
// pixel data after it.
std::string PngHeaderOf(std::uint32_t width, std::uint32_t height) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height) +
         std::string("\x08\x06\x00\x00\x00", 5) + Be32(0);
}

// A whole PNG of the given size whose pixel data inflates to `inflated`
// zero bytes, however many the picture needs.
std::string PngWithPixelData(std::uint32_t width, std::uint32_t height, std::size_t inflated) {
  const std::string zeros(inflated, '\0');
  uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(zeros.data()),
            static_cast<uLong>(zeros.size()), 9);
  packed.resize(packedSize);
  return PngHeaderOf(width, height) + Be32(static_cast<std::uint32_t>(packed.size())) + "IDAT" + packed + Be32(0) +
         Be32(0) + "IEND" + Be32(0);
}

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

class HostileTextures : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories("Assets/Textures/Particles/P"); }
  void TearDown() override { DeleteAllTextures(); }
  TempWorkingFolder folder;
  RecordingGL gl;
};
}  // namespace

TEST(PngHeader, SizesUpToTheLimitsPassAndOneMoreIsRefused) {
  struct Case {
    std::uint32_t width, height;
    const char* refusal;  // null: accepted
  } cases[] = {
      {1, 1, nullptr},
      {8192, 1, nullptr},
      {4096, 4096, nullptr},  // exactly 64 MiB decoded
      {8193, 1, "is 8193x1, wider or taller than 8192"},
      {1, 8193, "is 1x8193, wider or taller than 8192"},
      {4096, 4097, "is 4096x4097, more than 64 MiB decoded"},
      {8192, 8192, "is 8192x8192, more than 64 MiB decoded"},
      {16384, 16384, "is 16384x16384, wider or taller than 8192"},
      {0xFFFFFFFFu, 0xFFFFFFFFu, "wider or taller than 8192"},
      {0, 5, "is an empty picture"},
  };
  for (const auto& c : cases) {
    const std::string bytes = PngHeaderOf(c.width, c.height);
    std::string why;
    auto size = ReadPngHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), why);
    if (!c.refusal) {
      ASSERT_TRUE(size) << c.width << "x" << c.height << ": " << why;
      EXPECT_EQ(size->width, c.width);
      EXPECT_EQ(size->height, c.height);
    } else {
      EXPECT_FALSE(size);
      EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
    }
  }
}

TEST_F(HostileTextures, AreRefusedBeforeDecodingWithOneMessageNamingTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      // A portable pixmap header of 18 bytes claiming a 16384x16384 picture.
      {"P_Pixmap", "P6 16384 16384 255", "is not a PNG file"},
      {"P_Gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "is not a PNG file"},
      {"P_Empty", "", "is not a PNG file"},
      {"P_Signature", std::string("\x89PNG\r\n\x1a\n", 8), "has no PNG header"},
      {"P_NoHeader", std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IDAT" + Be32(1) + Be32(1), "has no PNG header"},
      {"P_Huge", PngHeaderOf(16384, 16384), "is 16384x16384, wider or taller than 8192"},
      {"P_Heavy", PngHeaderOf(8000, 8000), "is 8000x8000, more than 64 MiB decoded"},
      // A few kilobytes that would make the decoder allocate 8 MiB for one pixel.
      {"P_Bomb", PngWithPixelData(1, 1, 8u << 20), "holds more pixel data than a 1x1 picture needs"},
      // The decoder makes room for a chunk's stated length before reading it.
      {"P_Cut", PngHeaderOf(8, 8) + Be32(0x5F747970) + "IDAT" + "xx", "is cut short"},
      // The same after whole pixel data: the decoder still makes room for it.
      {"P_LateChunk", PngWithPixelData(2, 2, 18).substr(0, 33 + 12 + 11) + Be32(0x7F000018) + "IDAT" + "xx",
       "is cut short"},
      // A broken stream the decoder reads on from, growing towards 2 GiB.
      {"P_Garbled", PngHeaderOf(8, 8) + Be32(6) + "IDAT" + std::string("\x78\x9c\xff\xff\xff\xff", 6) + Be32(0),
       "has pixel data that does not inflate"},
  };
  for (const auto& c : cases) {
    const std::string path = GetTexturePath(c.name);
    std::ofstream(path, std::ios::binary) << c.bytes;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GetOrLoadTexture(c.name));
    EXPECT_FALSE(GetOrLoadTexture(c.name));
    EXPECT_FALSE(LoadTexture(c.name));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(reported, "\n"), 1) << reported;
    EXPECT_NE(reported.find("Texture \"" + std::string(c.name) + "\": \"" + path + "\" " + c.reason), std::string::npos)
        << reported;
  }
  EXPECT_TRUE(GetTextureCache().empty());
  EXPECT_EQ(gl.Count("GenTextures"), 0u);
}

// A pipe in a sprite's place froze the fight's loading: the file was opened
// before its type was looked at.
TEST_F(HostileTextures, APipeOrADeviceInASpritesPlaceIsRefusedWithoutOpeningIt) {
  const std::string pipe = GetTexturePath("P_Pipe");
  ASSERT_TRUE(MakePipe(pipe));
  fs::create_symlink("/dev/zero", GetTexturePath("P_Zero"));
  fs::create_directories(GetTexturePath("P_Folder"));
  for (const char* name : {"P_Pipe", "P_Zero", "P_Folder"}) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(EndsWithoutWaitingOn(pipe, [&] { EXPECT_FALSE(GetOrLoadTexture(name)); })) << name;
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("\"" + GetTexturePath(name) + "\" is not a regular file"), std::string::npos) << reported;
  }
  EXPECT_TRUE(GetTextureCache().empty());
}

TEST_F(HostileTextures, PixelDataThePictureNeedsIsDecoded) {
  // 2x2 RGBA, one filter byte a row: 18 bytes of zeros, a transparent picture.
  std::ofstream(GetTexturePath("P_Exact"), std::ios::binary) << PngWithPixelData(2, 2, 18);
  auto texture = GetOrLoadTexture("P_Exact");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width, 2);
  EXPECT_EQ(gl.Count("TexImage2D"), 1u);
}

TEST_F(HostileTextures, APngThatDoesNotDecodeIsReportedOnceAndForgottenAtShutdown) {
  const std::string path = GetTexturePath("P_Cut");
  std::ofstream(path, std::ios::binary) << PngHeaderOf(2, 2);  // a header and nothing after it
  testing::internal::CaptureStderr();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(GetOrLoadTexture("P_Cut"));
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(reported, "P_Cut"), 1) << reported;

  // After shutdown the name is tried again, as in a new run.
  DeleteAllTextures();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(GetOrLoadTexture("P_Cut"));
  EXPECT_EQ(Count(testing::internal::GetCapturedStderr(), "P_Cut"), 1);
}

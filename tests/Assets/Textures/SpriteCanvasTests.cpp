// A trimmed sprite's "Canvas" text: read into the texture record by the
// loader, and a broken one named in a message while the picture still loads.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/TempHome.h"
#include "ZOLTengine/Assets/Textures/SpriteCanvas.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

namespace fs = std::filesystem;
using namespace Assets::Textures;

namespace {

void PutBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A 3x2 RGBA picture with the text chunks given, put right after the header
// (or, with `afterPixels`, after the pixel data, where the loader does not
// look).
void WritePicture(const std::string& textureName, const std::vector<std::pair<std::string, std::string>>& texts,
                  bool afterPixels = false) {
  const std::vector<unsigned char> pixels(3 * 2 * 4, 200);
  std::string png;
  stbi_write_png_to_func(
      [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
      &png, 3, 2, 4, pixels.data(), 3 * 4);
  std::string chunks;
  for (const auto& [keyword, text] : texts) {
    const std::string body = "tEXt" + keyword + std::string(1, '\0') + text;
    PutBigEndian(chunks, static_cast<std::uint32_t>(body.size() - 4));
    chunks += body;
    PutBigEndian(chunks, static_cast<std::uint32_t>(
                             crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
  }
  // The header ends 33 bytes in; the closing IEND chunk is 12 bytes.
  png.insert(afterPixels ? png.size() - 12 : 33, chunks);
  const fs::path file = GetTexturePath(textureName);
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << png;
}

class SpriteCanvasLoading : public ::testing::Test {
 protected:
  void TearDown() override { DeleteAllTextures(); }
  TempWorkingFolder folder;
  RecordingGL gl;
};

}  // namespace

TEST_F(SpriteCanvasLoading, TheCanvasTextPlacesThePictureAndABrokenOneIsNamed) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> texts;
    bool afterPixels;
    CanvasPlacement expected;  // as the texture records it
    const char* message;       // part of the message, or "" for none
  };
  const Case cases[] = {
      {"P_Trimmed", {{"Canvas", "10x8+4+5"}}, false, {10, 8, 4, 5}, ""},
      {"P_OtherTextFirst", {{"Comment", "10x8+1+1"}, {"Canvas", "7x6+0+2"}}, false, {7, 6, 0, 2}, ""},
      {"P_ExactCanvas", {{"Canvas", "3x2+0+0"}}, false, {3, 2, 0, 0}, ""},
      // No "Canvas" text before the pixels: the picture is its own canvas.
      {"P_Plain", {}, false, {3, 2, 0, 0}, ""},
      {"P_CanvasAfterPixels", {{"Canvas", "10x8+4+5"}}, true, {3, 2, 0, 0}, ""},
      {"P_CanvasAsKeywordPrefix", {{"Canvases", "10x8+4+5"}}, false, {3, 2, 0, 0}, ""},
      // Broken texts: a message, and the picture shown as its own canvas.
      {"P_MissingY", {{"Canvas", "10x8+4"}}, false, {3, 2, 0, 0}, "\"10x8+4\" that is not"},
      {"P_Negative", {{"Canvas", "10x8+-1+0"}}, false, {3, 2, 0, 0}, "that is not"},
      {"P_Trailing", {{"Canvas", "10x8+4+5 "}}, false, {3, 2, 0, 0}, "that is not"},
      {"P_Empty", {{"Canvas", ""}}, false, {3, 2, 0, 0}, "that is not"},
      {"P_Huge", {{"Canvas", "999999x8+0+0"}}, false, {3, 2, 0, 0}, "that is not"},
      {"P_PastTheRight", {{"Canvas", "10x8+8+0"}}, false, {3, 2, 0, 0}, "does not hold its 3x2 picture"},
      {"P_PastTheBottom", {{"Canvas", "10x8+0+7"}}, false, {3, 2, 0, 0}, "does not hold its 3x2 picture"},
      {"P_WiderThanTextures", {{"Canvas", "9000x8+0+0"}}, false, {3, 2, 0, 0}, "does not hold"},
  };
  for (const Case& c : cases) {
    WritePicture(c.name, c.texts, c.afterPixels);
    testing::internal::CaptureStderr();
    const auto texture = GetOrLoadTexture(c.name);
    const std::string message = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(texture) << c.name << ": " << message;
    EXPECT_EQ(texture->width, 3) << c.name;
    EXPECT_EQ(texture->height, 2) << c.name;
    EXPECT_EQ(texture->canvasWidth, c.expected.canvasWidth) << c.name;
    EXPECT_EQ(texture->canvasHeight, c.expected.canvasHeight) << c.name;
    EXPECT_EQ(texture->offsetX, c.expected.x) << c.name;
    EXPECT_EQ(texture->offsetY, c.expected.y) << c.name;
    if (*c.message) {
      EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
      EXPECT_NE(message.find(GetTexturePath(c.name)), std::string::npos) << c.name << ": " << message;
      EXPECT_NE(message.find("\"Canvas\""), std::string::npos) << c.name << ": " << message;
    } else {
      EXPECT_EQ(message, "") << c.name;
    }
  }
}

TEST(SpriteCanvas, WhatArtGenWritesReadsBack) {
  const CanvasPlacement placement{492, 458, 103, 27};
  EXPECT_EQ(CanvasText(placement), "492x458+103+27");
  std::string why;
  const auto read = ParseCanvasText(CanvasText(placement), 200, 300, why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->canvasWidth, 492);
  EXPECT_EQ(read->canvasHeight, 458);
  EXPECT_EQ(read->x, 103);
  EXPECT_EQ(read->y, 27);
}

TEST(SpriteCanvas, TexturesMadeInCodeAreTheirOwnCanvas) {
  Texture t;
  t.width = 40;
  t.height = 20;
  EXPECT_EQ(t.CanvasWidth(), 40);
  EXPECT_EQ(t.CanvasHeight(), 20);
  EXPECT_FALSE(t.IsTrimmed());
  t.canvasWidth = 40;
  t.canvasHeight = 20;
  t.offsetY = 1;
  EXPECT_TRUE(t.IsTrimmed());
}

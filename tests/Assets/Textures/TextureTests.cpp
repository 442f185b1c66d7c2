// Texture names to paths, loading, the cache and shutdown.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "Support/TempHome.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

namespace fs = std::filesystem;
using namespace Assets::Textures;

// Checks the mapping from name to path as plain text; none of these files has to exist.
TEST(TexturePath, FollowsThePrefixRule) {
  struct Case {
    const char* name;
    const char* path;
  };
  // The length of the text before the first underscore picks the folder: one letter Particles, two
  // Backgrounds, three Characters, four EngineIcons. Particles and EngineIcons drop the prefix
  // from the file name, so P_p1 becomes P/p1.png, while the other two keep the whole name. The
  // text between the first two underscores becomes a subfolder, and when it is empty, as in AB__C,
  // a double slash results. Without an underscore a longer name is used as the path itself.
  const Case cases[] = {
      {"P_GuardBreak01", "./Assets/Textures/Particles/P/GuardBreak01.png"},
      {"P_p1", "./Assets/Textures/Particles/P/p1.png"},
      {"KBR_Ani_010", "./Assets/Textures/Characters/KBR/Ani/KBR_Ani_010.png"},
      {"BXR_Ani_0101", "./Assets/Textures/Characters/BXR/Ani/BXR_Ani_0101.png"},
      {"MainMenu/MainMenuBackground2", "./Assets/Textures/MainMenu/MainMenuBackground2.png"},
      {"ZOLT_TextureIcon", "./Assets/Textures/EngineIcons/ZOLT/TextureIcon.png"},
      {"AB", "./Assets/Textures/Backgrounds/AB/AB.png"},
      {"_X", "./Assets/Textures/X.png"},
      {"AB__C", "./Assets/Textures/Backgrounds/AB//AB__C.png"},
      {"LongPrefix_Rest_X", "./Assets/Textures/Rest/LongPrefix_Rest_X.png"},  // prefix too long for a folder
      {"HealthUI_KBR", "./Assets/Textures/KBR.png"},
      {"", "./Assets/Textures/.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetTexturePath(c.name), c.path) << "name \"" << c.name << "\"";
}

namespace {
// Runs each test in a fresh folder holding Assets/Textures, with a recording
// GL table, and leaves the cache empty.
class TextureLoading : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the textures are deleted while the recording GL
  // table still exists.
  void TearDown() override { DeleteAllTextures(); }
  // Writes an RGB PNG whose top row is red, green and whose bottom row is
  // blue, white.
  void WritePng(const std::string& textureName) {
    // Three bytes a pixel and no alpha, so a row is 6 bytes, which is the stride given to the
    // writer.
    const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    fs::path file = fs::path(GetTexturePath(textureName));
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(stbi_write_png(file.string().c_str(), 2, 2, 3, pixels, 2 * 3));
  }

  // The texture paths begin with "./", so WritePng and the loader both work inside this folder.
  TempWorkingFolder folder;
  RecordingGL gl;
};
}  // namespace

TEST_F(TextureLoading, UploadsFourChannelsBottomRowFirstAndCachesByName) {
  WritePng("BXR_Ani_0101");
  auto texture = GetOrLoadTexture("BXR_Ani_0101");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->name, "BXR_Ani_0101");
  EXPECT_EQ(texture->width, 2);
  EXPECT_EQ(texture->height, 2);
  // channels keeps the count found in the file, 3, although the pixels are expanded to four for
  // the upload.
  EXPECT_EQ(texture->channels, 3);

  auto uploads = gl.Find("TexImage2D");
  ASSERT_EQ(uploads.size(), 1u);
  // The indices follow the arguments of glTexImage2D: 2 is the internal format, 6 the pixel format
  // and 7 the component type.
  EXPECT_EQ(uploads[0]->ints[2], GL_RGBA);
  EXPECT_EQ(uploads[0]->ints[6], GL_RGBA);
  EXPECT_EQ(uploads[0]->ints[7], GL_UNSIGNED_BYTE);
  // GL takes the first row as the bottom one while a PNG stores the top row first, so the rows
  // arrive swapped: blue and white, then red and green. Each pixel has gained an alpha of 255.
  const std::vector<unsigned char> bottomRowFirst = {0,   0, 255, 255, 255, 255, 255, 255,
                                                     255, 0, 0,   255, 0,   255, 0,   255};
  EXPECT_EQ(uploads[0]->data, bottomRowFirst);
  EXPECT_EQ(gl.Count("GenerateMipmap"), 1u);
  for (const GLCall* p : gl.Find("TexParameteri")) {
    // Sorts the parameters into two kinds: the filters must be nearest, and whatever else is set
    // must clamp to the edge.
    const bool filter = p->ints[1] == GL_TEXTURE_MIN_FILTER || p->ints[1] == GL_TEXTURE_MAG_FILTER;
    EXPECT_EQ(p->ints[2], filter ? GL_NEAREST : GL_CLAMP_TO_EDGE) << "parameter " << p->ints[1];
  }

  // Comparing pointers shows the second request shares the first object.
  EXPECT_EQ(GetOrLoadTexture("BXR_Ani_0101"), texture);
  EXPECT_EQ(gl.Count("TexImage2D"), 1u) << "a cached name is decoded once";
  EXPECT_EQ(GetTextureCache().size(), 1u);
}

TEST_F(TextureLoading, MissingFileNamesItOnceCachesNothingAndIsNotRetriedUntilShutdown) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(GetOrLoadTexture("P_Nowhere01"));
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("P_Nowhere01"), std::string::npos) << message;
  EXPECT_NE(message.find("./Assets/Textures/Particles/P/Nowhere01.png"), std::string::npos) << message;
  EXPECT_TRUE(GetTextureCache().empty());
  // No GL texture is made before the file has been read, so a failed load leaves no id behind.
  EXPECT_EQ(gl.Count("GenTextures"), 0u);

  // The file now exists and is valid, yet the name still fails, and silently. Only
  // DeleteAllTextures forgets the failure, after which the same file loads.
  WritePng("P_Nowhere01");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(GetOrLoadTexture("P_Nowhere01")) << "a failed name is remembered";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  DeleteAllTextures();
  EXPECT_TRUE(GetOrLoadTexture("P_Nowhere01"));
}

TEST_F(TextureLoading, NotAPngIsRefusedWithAMessage) {
  fs::create_directories("Assets/Textures/Particles/P");
  { std::ofstream("Assets/Textures/Particles/P/Broken.png") << "not a picture"; }
  testing::internal::CaptureStderr();
  EXPECT_FALSE(GetOrLoadTexture("P_Broken"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Broken.png"), std::string::npos);
  EXPECT_TRUE(GetTextureCache().empty());
}

TEST_F(TextureLoading, AnOlderGLErrorIsNotBlamedOnTheUpload) {
  WritePng("P_p1");
  // GL keeps errors queued until they are read. The loader has to empty the queue before its
  // upload, or this error would be printed and taken for a failed upload.
  gl.errors = {GL_INVALID_OPERATION};  // left behind by some earlier call
  testing::internal::CaptureStderr();
  ASSERT_TRUE(GetOrLoadTexture("P_p1"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Mipmaps are made only after an upload without an error, so this count shows that the upload
  // passed.
  EXPECT_EQ(gl.Count("GenerateMipmap"), 1u);
}

TEST_F(TextureLoading, AFailedUploadIsReportedAndTheTextureStaysCached) {
  WritePng("P_p2");
  gl.RaiseErrorOn("TexImage2D", GL_OUT_OF_MEMORY);
  testing::internal::CaptureStderr();
  auto texture = GetOrLoadTexture("P_p2");
  // 1285 is GL_OUT_OF_MEMORY in decimal.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "OpenGL Error 1285\n");
  ASSERT_TRUE(texture);
  EXPECT_EQ(gl.Count("GenerateMipmap"), 0u);
  // The failed texture stays in the cache, so later requests get the same object and do not repeat
  // the upload.
  EXPECT_EQ(FindTexture("P_p2"), texture);
}

TEST_F(TextureLoading, DeleteAllTexturesDeletesEveryIdAndEmptiesTheCache) {
  WritePng("P_p1");
  WritePng("P_p2");
  auto a = GetOrLoadTexture("P_p1");
  auto b = GetOrLoadTexture("P_p2");
  ASSERT_TRUE(a && b);
  DeleteAllTextures();
  // The ids are deleted in the order the textures were loaded.
  EXPECT_EQ(gl.deletedTextures, (std::vector<GLuint>{a->id, b->id}));
  EXPECT_TRUE(GetTextureCache().empty());
  // a still owns its texture object after the cache has let go, though the GL texture behind its
  // id is deleted.
  EXPECT_EQ(a->name, "P_p1") << "holders keep a valid object";
}

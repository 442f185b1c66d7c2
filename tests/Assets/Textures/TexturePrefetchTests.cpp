// Loads during a prefetch: the same textures, cache order, uploads and
// messages as plain loads, whatever order the loads come in.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Support/TempHome.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

namespace fs = std::filesystem;
using namespace Assets::Textures;

namespace {

// Runs in a temporary working folder, where the relative texture paths land. It holds no GL table,
// because Load makes a new one for each run.
class TexturePrefetchTest : public ::testing::Test {
 protected:
  void TearDown() override { DeleteAllTextures(); }
  TempWorkingFolder folder;
};

// A picture of its own size and pixels for every index, so a texture that
// got another file's pixels shows.
void WritePicture(const std::string& name, int index) {
  // Index 7 gives a 3x2 picture. Sizes repeat every 15 indices, so the pixels have to differ too:
  // 0 and 15 are both 1x1, but their first bytes are 0 and 555 mod 256 = 43.
  const int w = 1 + index % 5, h = 1 + index % 3;
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(index * 37 + i * 11);
  const fs::path file = GetTexturePath(name);
  fs::create_directories(file.parent_path());
  // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
  ASSERT_TRUE(stbi_write_png(file.string().c_str(), w, h, 4, px.data(), w * 4));
}

// Everything a run leaves to be seen. The defaulted comparison covers all five members, so a
// difference in order counts as much as one in content.
struct Outcome {
  std::vector<bool> loaded;
  std::vector<std::string> cache;
  std::vector<std::vector<unsigned char>> uploads;
  std::vector<std::string> calls;
  std::string messages;
  bool operator==(const Outcome&) const = default;
};

// Runs the requests from a clean start and clears up after itself. The results are copied before
// DeleteAllTextures, which empties the cache, forgets failed names and needs the local GL table to
// be alive still.
Outcome Load(const std::vector<std::string>& requests) {
  RecordingGL gl;
  Outcome out;
  testing::internal::CaptureStderr();
  for (const auto& name : requests) out.loaded.push_back(GetOrLoadTexture(name) != nullptr);
  out.messages = testing::internal::GetCapturedStderr();
  for (const auto& texture : GetTextureCache()) out.cache.push_back(texture->name);
  for (const GLCall* upload : gl.Find("TexImage2D")) out.uploads.push_back(upload->data);
  out.calls = gl.Names();
  DeleteAllTextures();
  return out;
}

}  // namespace

TEST_F(TexturePrefetchTest, LoadsDuringAPrefetchMatchPlainLoads) {
  std::vector<std::string> files;
  for (int i = 0; i < 40; ++i) {
    files.push_back("P_Frame" + std::to_string(i));
    WritePicture(files.back(), i);
  }
  fs::create_directories("Assets/Textures/Particles/P");
  { std::ofstream("Assets/Textures/Particles/P/Broken.png") << "not a picture"; }

  // Out of the prefetch's order, with repeats, a broken file, a missing one
  // and a name the prefetch does not hold.
  std::vector<std::string> requests = files;
  // The fixed seed repeats the same order on each run.
  std::shuffle(requests.begin(), requests.end(), std::mt19937(7));
  // The list is built before the insertion moves anything, so requests[2] is a name already asked
  // for three places earlier.
  requests.insert(requests.begin() + 5, {"P_Broken", "P_Missing", requests[2], "P_Frame3"});
  requests.push_back("P_Broken");
  WritePicture("P_Outside", 3);
  requests.push_back("P_Outside");

  const Outcome plain = Load(requests);
  // The 40 frames and P_Outside make 41; repeats, the broken file and the missing one add nothing.
  ASSERT_EQ(plain.cache.size(), 41u);
  ASSERT_NE(plain.messages.find("Broken.png"), std::string::npos) << plain.messages;

  std::vector<std::string> batch = files;
  // The batch also holds names that fail, one that is not requested and a second P_Frame0.
  batch.insert(batch.end(), {"P_Broken", "P_Missing", "P_NeverAsked", "P_Frame0"});
  WritePicture("P_NeverAsked", 1);
  for (bool nested : {false, true}) {
    // Both prefetches live until the end of the loop body, so Load runs while they are active.
    // When nested, the outer one takes frames 0 to 19 and the inner one the remaining 24 names,
    // P_Frame0 among them again.
    const TexturePrefetch outer(nested ? std::vector<std::string>(batch.begin(), batch.begin() + 20) : batch);
    const TexturePrefetch inner(nested ? std::vector<std::string>(batch.begin() + 20, batch.end())
                                       : std::vector<std::string>{});
    EXPECT_TRUE(Load(requests) == plain) << (nested ? "nested prefetches" : "one prefetch");
    EXPECT_FALSE(FindTexture("P_NeverAsked")) << "a prefetch alone caches nothing";
  }
}

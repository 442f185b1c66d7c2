// Building programs, their messages, the shader cache and the afterimage
// setting, on the recording GL table.
#include <gtest/gtest.h>

#include <filesystem>

#include "Support/BlockingFiles.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

using namespace Assets::Shaders;

namespace {
// Drives the shader loader against a recording GL table, so that a test can read back the sources,
// calls and uniform values that a load or a setter produced. Loads run between a capture of stdout
// wherever the messages matter, since the loader prints them there. The cache keeps growing within
// one test, so the expected cache sizes count the earlier loads too. The last test leaves the
// fixture aside and works on a settings file in a temporary home, resetting the shader state by
// hand to stand in for a fresh start.
const std::string Trailer = "\n -- " + std::string(51, '-') + " -- \n";

// The table is a member, so it exists before SetUp and until after TearDown: both resets run while
// it is still there. The reset on each side keeps cached programs from leaking between tests.
class ShaderBuilding : public ::testing::Test {
 protected:
  void SetUp() override { ResetShadersForTests(); }
  void TearDown() override { ResetShadersForTests(); }
  // Copies the texts in call order, vertex stage first, so the result stays valid after the
  // recorded calls are cleared.
  std::vector<std::string> Sources() const {
    std::vector<std::string> sources;
    for (const GLCall* c : gl.Find("ShaderSource")) sources.push_back(c->text);
    return sources;
  }
  RecordingGL gl;
};
}  // namespace

TEST_F(ShaderBuilding, ShippedPairCompilesLinksAndValidatesQuietly) {
  testing::internal::CaptureStdout();
  auto shader = LoadShader("vshad_ModelRendering", "fshad_TextureApplicator");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_TRUE(shader);
  EXPECT_EQ(shader->vertexName, "vshad_ModelRendering");
  EXPECT_EQ(shader->fragmentName, "fshad_TextureApplicator");
  EXPECT_FALSE(shader->drawsAfterimages);
  auto sources = Sources();
  ASSERT_EQ(sources.size(), 2u);
  // With a start position of 0, rfind can match only at index 0, which makes it a "starts with"
  // check.
  EXPECT_EQ(sources[0].rfind("#version 330 core", 0), 0u);
  EXPECT_NE(sources[1].find("texture0"), std::string::npos);
  EXPECT_EQ(gl.Count("LinkProgram"), 1u);
  EXPECT_EQ(gl.Count("ValidateProgram"), 1u);
  EXPECT_EQ(GetShaderPath("vshad_wireframe"), "./Assets/Shaders/vshad_wireframe.glsl");
}

TEST_F(ShaderBuilding, CompileAndLinkFailuresPrintTheirLogsAndTheProgramIsStillCached) {
  gl.failFragmentCompile = true;
  gl.compileLog = "0:3(1): error: syntax error, unexpected IDENTIFIER";
  testing::internal::CaptureStdout();
  auto shader = LoadShader("vshad_ModelRendering", "fshad_ChromaKey1");
  const std::string out = testing::internal::GetCapturedStdout();
  // The stage labels differ in style: a fragment failure says "pixel", a vertex failure "VERTEX".
  // The log follows on the next line and the trailer closes it.
  EXPECT_EQ(out.rfind("ERROR::SHADER_COMPILATION_ERROR of type: pixel\n" + gl.compileLog + Trailer, 0), 0u) << out;
  EXPECT_EQ(out.find("of type: VERTEX"), std::string::npos) << "the vertex stage compiled";
  EXPECT_NE(out.find("fshad_ChromaKey1.glsl"), std::string::npos) << "the message names the file";
  EXPECT_EQ(FindShader("vshad_ModelRendering", "fshad_ChromaKey1"), shader);

  // The second load swaps the failing stage and also breaks the link, so one build prints two
  // messages, the compile error first.
  gl.failFragmentCompile = false;
  gl.failVertexCompile = true;
  gl.failLink = true;
  testing::internal::CaptureStdout();
  LoadShader("vshad_ModelRendering", "fshad_Fade");
  const std::string both = testing::internal::GetCapturedStdout();
  EXPECT_EQ(both.rfind("ERROR::SHADER_COMPILATION_ERROR of type: VERTEX\n", 0), 0u) << both;
  EXPECT_NE(both.find("ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n" + gl.linkLog + Trailer), std::string::npos)
      << both;
  EXPECT_EQ(GetShaderCache().size(), 2u);
}

TEST_F(ShaderBuilding, MissingVertexFileReportsOnceAndCompilesBothStagesEmpty) {
  testing::internal::CaptureStdout();
  auto shader = LoadShader("vshad_DoesNotExist", "fshad_TextureApplicator");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string readError = "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ:\n";
  ASSERT_EQ(out.rfind(readError, 0), 0u) << out;
  // Searching from index 1 steps over the message already matched at 0, so a hit would be a second
  // report.
  EXPECT_EQ(out.find(readError, 1), std::string::npos) << "one read message";
  EXPECT_NE(out.find("./Assets/Shaders/vshad_DoesNotExist.glsl"), std::string::npos) << out;
  EXPECT_EQ(Sources(), (std::vector<std::string>{"", ""})) << "the fragment file is not read either";
  // An unreadable source does not cut the build short: both stages are still compiled and the
  // program is linked.
  EXPECT_EQ(gl.Count("CompileShader"), 2u);
  EXPECT_EQ(gl.Count("LinkProgram"), 1u);
  EXPECT_EQ(FindShader("vshad_DoesNotExist", "fshad_TextureApplicator"), shader);
}

// A pipe in a source's place held the start-up for ever, and a source
// linked to /dev/zero was read until the memory ran out.
TEST_F(ShaderBuilding, APipeOrADeviceInASourcesPlaceIsRefusedAtOnce) {
  // Shader paths are relative to the working directory, so this comes before any file is written.
  TempWorkingFolder folder;
  std::filesystem::create_directories("Assets/Shaders");
  // The two readable files leave each case with a single bad source, so the path in the message
  // can be pinned to it.
  WriteFileText(GetShaderPath("fshad_Plain"), "#version 330 core\nvoid main() {}\n");
  WriteFileText(GetShaderPath("vshad_Plain"), "#version 330 core\nvoid main() {}\n");
  const std::string pipe = GetShaderPath("vshad_Pipe");
  ASSERT_TRUE(MakePipe(pipe));
  std::filesystem::create_symlink("/dev/zero", GetShaderPath("fshad_Zero"));
  struct Case {
    const char* vertex;
    const char* fragment;
    const char* refused;
  } cases[] = {{"vshad_Pipe", "fshad_Plain", "vshad_Pipe"}, {"vshad_Plain", "fshad_Zero", "fshad_Zero"}};
  for (const Case& c : cases) {
    // Sources() gathers every recorded call, so without this the second case would see four texts
    // instead of two.
    gl.ClearCalls();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(EndsWithoutWaitingOn(pipe, [&] { LoadShader(c.vertex, c.fragment); })) << c.refused;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ:\n", 0), 0u) << out;
    EXPECT_NE(out.find("\"" + GetShaderPath(c.refused) + "\": it is not a regular file"), std::string::npos) << out;
    EXPECT_EQ(Sources(), (std::vector<std::string>{"", ""})) << c.refused;
  }
  EXPECT_EQ(GetShaderCache().size(), 2u) << "cached like any broken program";
}

TEST_F(ShaderBuilding, CacheSharesPairsAndLoadShaderAlwaysBuilds) {
  auto a = GetOrLoadShader("vshad_ModelRendering", "fshad_ChromaKey1");
  EXPECT_EQ(GetOrLoadShader("vshad_ModelRendering", "fshad_ChromaKey1"), a);
  auto b = GetOrLoadShader("vshad_ModelRendering", "fshad_ChromaKey2");
  EXPECT_NE(a, b) << "pairs sharing one stage are distinct programs";
  EXPECT_NE(a->program, b->program);

  auto second = LoadShader("vshad_ModelRendering", "fshad_ChromaKey1");
  EXPECT_NE(second, a);
  // Three entries: ChromaKey1, ChromaKey2, and ChromaKey1 again from the direct LoadShader.
  EXPECT_EQ(GetShaderCache().size(), 3u);
  EXPECT_EQ(FindShader("vshad_ModelRendering", "fshad_ChromaKey1"), a) << "the first match wins";
  EXPECT_FALSE(FindShader("vshad_ModelRendering", "fshad_Nothing"));
}

TEST_F(ShaderBuilding, SettersMakeTheProgramCurrentAndLookTheNameUpEachCall) {
  auto shader = LoadShader("vshad_ModelRendering", "fshad_Fade");
  gl.ClearCalls();
  // Clears whatever the load left current, so the program recorded below must have been set by the
  // setter itself.
  gl.currentProgram = 0;
  shader->SetFloat("alpha", 0.5f);
  shader->SetFloat("alpha", 0.25f);
  EXPECT_EQ(gl.Count("GetUniformLocation"), 2u);
  auto sets = gl.FindUniform("alpha");
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[1]->program, shader->program);
  EXPECT_FLOAT_EQ(sets[1]->floats[0], 0.25f);
  shader->SetMat4("model", glm::mat4(2.0f));
  auto matrix = gl.FindUniform("model");
  ASSERT_EQ(matrix.size(), 1u);
  // Index 2 is the transpose argument; glm stores matrices by column, as GL expects them.
  EXPECT_EQ(matrix[0]->ints[2], GL_FALSE) << "not transposed";
  EXPECT_FLOAT_EQ(matrix[0]->floats[0], 2.0f);
}

TEST(AfterImageSetting, FollowsTheSettingsKeyAndNeverAddsIt) {
  ResetShadersForTests();
  TempHome home;
  const auto settings = home.UserFolder() / "Settings.json";

  WriteFileText(settings, R"({"Volume": 50})");
  LoadAfterImageShaderSetting();
  EXPECT_TRUE(IsAfterImageShaderEnabled()) << "an absent key keeps the start value";
  // Switching off changes the flag and also writes the file, which is why the one-line JSON comes
  // back indented.
  DisableAfterImageShader();
  EXPECT_FALSE(IsAfterImageShaderEnabled());
  EXPECT_EQ(ReadFileText(settings), "{\n  \"Volume\": 50\n}") << "rewritten unchanged: the key is not added";

  // Puts the flag back to its start value, true. The key is present this time, so its value is
  // replaced in place and the order of the keys is kept.
  ResetShadersForTests();
  WriteFileText(settings, "{\n  \"After Image Shader\": true,\n  \"Volume\": 50\n}");
  DisableAfterImageShader();
  EXPECT_EQ(ReadFileText(settings), "{\n  \"After Image Shader\": false,\n  \"Volume\": 50\n}");
  // Forgets the false held in memory, so the false expected after loading can only come from the
  // file.
  ResetShadersForTests();
  LoadAfterImageShaderSetting();
  EXPECT_FALSE(IsAfterImageShaderEnabled());

  ResetShadersForTests();
  WriteFileText(settings, R"({"After Image Shader": "yes"})");
  // Setting problems go to stderr, unlike the shader messages.
  testing::internal::CaptureStderr();
  LoadAfterImageShaderSetting();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("After Image Shader"), std::string::npos);
  EXPECT_TRUE(IsAfterImageShaderEnabled()) << "a value of the wrong type is ignored";
  // No fixture cleans up here, so the state is reset for the tests that follow in this process.
  ResetShadersForTests();
}

// The OBJ reader, mesh upload and the quad reshaping of sprites and bars.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Models/ObjReader.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

using namespace Assets::Models;

namespace {
const char* Quad =
    "v 1 1 0\nv -1 1 0\nv -1 -1 0\nv 1 -1 0\n"
    "vt 1 1\nvt 0 1\nvt 0 0\nvt 1 0\n";

// The name passed here is only a label for messages; the text itself comes from the string.
ObjMesh Read(const std::string& text) {
  std::istringstream in(text);
  return ReadObj(in, "Test.obj");
}

// Rebuilds vertices from the raw bytes of a recorded upload, so tests can compare what was sent to
// GL with what the model keeps.
std::vector<Vertex> UploadedVertices(const GLCall& call) {
  std::vector<Vertex> v(call.data.size() / sizeof(Vertex));
  std::memcpy(v.data(), call.data.data(), v.size() * sizeof(Vertex));
  return v;
}
}  // namespace

// The uv belongs to the vertex, not to the face corner, so when two faces share a vertex the later
// one decides. In the fourth case vertex 0 first gets (1, 1) and then (0, 0) from the third vt
// line. The normal indices name nothing, as Quad has no vn lines, and the faces are still
// accepted.
TEST(ObjReader, ReadsFacesAsTheGameExpects) {
  struct Case {
    const char* what;
    std::string faces;
    std::vector<std::uint32_t> indices;
    glm::vec2 uvOfVertex0;
  };
  const Case cases[] = {
      {"a quad face gives its first triangle only", "f 1/1 2/2 3/3 4/4\n", {0, 1, 2}, {1, 1}},
      {"a token without uv keeps the vertex's uv", "f 1 2 3\n", {0, 1, 2}, {0, 0}},
      {"a//n adds the index and no uv", "f 1//3 2//3 3//3\n", {0, 1, 2}, {0, 0}},
      {"a later face overwrites the uv", "f 1/1 2/2 3/3\nf 1/3 3/3 4/4\n", {0, 1, 2, 0, 2, 3}, {0, 0}},
      {"normal indices are ignored", "f 1/2/1 2/2/1 3/3/1\n", {0, 1, 2}, {0, 1}},
  };
  for (const Case& c : cases) {
    ObjMesh mesh = Read(std::string(Quad) + c.faces);
    EXPECT_EQ(mesh.indices, c.indices) << c.what;
    // All four vertices are kept even when the faces name only three, because they come from the v
    // lines.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].uv, c.uvOfVertex0) << c.what;
    // Dropping the fourth corner of a quad face does not count as skipping the face.
    EXPECT_EQ(mesh.skippedFaces, 0) << c.what;
  }
}

TEST(ObjReader, TakesTwoNumberTexCoordsAndIgnoresOtherLines) {
  // The face line ends in a carriage return, which must not spoil its last token.
  ObjMesh mesh = Read(
      "# comment\no Quad\nmtllib q.mtl\ns off\nv 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0.25 0.75\n"
      "vn 0 0 1\nusemtl none\nf 1/1 2/1 3/1\r\n");
  ASSERT_EQ(mesh.vertices.size(), 3u);
  EXPECT_EQ(mesh.vertices[1].position, glm::vec3(4, 5, 6));
  EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(0.25f, 0.75f));
  // The vn line is read past, so normals stay at zero.
  EXPECT_EQ(mesh.vertices[2].normal, glm::vec3(0.0f));
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(ObjReader, SkipsFacesThatNameNothingInTheFile) {
  const char* badFaces[] = {
      "f 0/1 2/2 3/3",   // OBJ indices start at 1
      "f -1/1 2/2 3/3",  // relative indices are not supported
      "f 1/1 2/2 99/3",  // past the last vertex
      "f 1/9 2/2 3/3",   // past the last texture coordinate
      "f 1/0 2/2 3/3",  "f x/1 2/2 3/3",
      "f 1/1 2/2",  // not a triangle
  };
  for (const char* bad : badFaces) {
    testing::internal::CaptureStdout();
    // A good face follows each bad one, so its indices 0, 2, 3 prove that the reader goes on and
    // that nothing of the bad face was kept.
    ObjMesh mesh = Read(std::string(Quad) + bad + "\nf 1/1 3/3 4/4\n");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 2, 3})) << bad;
    EXPECT_EQ(mesh.skippedFaces, 1) << bad;
    EXPECT_NE(out.find("Test.obj"), std::string::npos) << bad << ": " << out;
    EXPECT_NE(out.find("line 9"), std::string::npos) << bad << ": " << out;
    EXPECT_EQ(mesh.vertices[0].uv, glm::vec2(1, 1)) << bad << ": a skipped face writes no uv";
  }
}

TEST(ModelData, QuadTestLoadsAndUploadsWithTheVertexLayout) {
  // The recorder has to exist before the model loads, or the upload calls checked below would not
  // be captured.
  RecordingGL gl;
  auto model = LoadModel("QuadTest");
  ASSERT_EQ(model->vertices.size(), 4u);
  EXPECT_EQ(model->indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(model->vertices[0].position, glm::vec3(1, 1, 0));
  EXPECT_EQ(model->vertices[2].uv, glm::vec2(0, 0));
  // cornerX keeps the x of the four corners in vertex order.
  EXPECT_EQ(model->cornerX, (std::array<float, 4>{1.0f, -1.0f, -1.0f, 1.0f}));
  EXPECT_NE(model->vertexArray, 0u);

  auto buffers = gl.Find("BufferData");
  ASSERT_EQ(buffers.size(), 2u);
  EXPECT_EQ(buffers[0]->ints[0], GL_ARRAY_BUFFER);
  EXPECT_EQ(buffers[0]->data.size(), 4 * sizeof(Vertex));
  EXPECT_EQ(buffers[1]->ints[0], GL_ELEMENT_ARRAY_BUFFER);
  EXPECT_EQ(buffers[1]->data.size(), 6 * sizeof(std::uint32_t));
  auto attributes = gl.Find("VertexAttribPointer");
  ASSERT_EQ(attributes.size(), 3u);
  // Each pair is the component count and the byte offset. Two fields of three floats take 24 bytes
  // and the uv another 8, which gives the stride of 32. A change to the Vertex layout has to be
  // matched here and in the upload.
  const long long expected[3][2] = {{3, 0}, {3, 12}, {2, 24}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(attributes[i]->ints[0], i);
    EXPECT_EQ(attributes[i]->ints[1], expected[i][0]);
    EXPECT_EQ(attributes[i]->ints[4], 32);
    EXPECT_EQ(attributes[i]->ints[5], expected[i][1]);
  }

  // Models are not shared by name, because ResizeQuad and SetFillPercent rewrite a model's own
  // vertices and would otherwise reshape every user of the mesh.
  auto other = LoadModel("QuadTest");
  EXPECT_NE(other, model);
  EXPECT_NE(other->vertexBuffer, model->vertexBuffer) << "every request gets its own buffers";
  EXPECT_EQ(GetModelList().back(), other);
}

TEST(ModelData, MissingFileGivesAnEmptyMeshWithoutGLObjects) {
  RecordingGL gl;
  testing::internal::CaptureStdout();
  auto model = LoadModel("NoSuchMesh");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "cannot open file: ./Assets/Models/NoSuchMesh.obj");
  EXPECT_TRUE(model->vertices.empty());
  // A vertex array of 0 marks a model that was never uploaded.
  EXPECT_EQ(model->vertexArray, 0u);
  EXPECT_TRUE(gl.calls.empty());

  // Callers may reshape a model whose file was missing; both calls must do nothing, although there
  // are no corners to move.
  model->ResizeQuad({1, 1}, {2, 2});
  model->SetFillPercent(0.5f);
  EXPECT_TRUE(gl.calls.empty()) << "nothing is uploaded for a mesh without buffers";
}

TEST(ModelData, ResizeQuadScalesAndKeepHeightLiftsOnlyTheUpload) {
  RecordingGL gl;
  struct Case {
    bool keepHeight;
    glm::vec2 from, to;
    float storedTopY, uploadedTopY, storedBottomY;
  };
  const Case cases[] = {
      {false, {1, 1}, {2, 0.5f}, 0.5f, 0.5f, -0.5f},
      {true, {1, 1}, {2, 0.5f}, 1.0f, 1.0f, -1.0f},  // nh not above 1: no lift
      {true, {1, 1}, {1, 2}, 1.0f, 3.0f, -1.0f},     // lifted by 2 * (2 - 1) in the upload only
  };
  for (const Case& c : cases) {
    auto model = LoadModel("QuadTest");
    model->keepHeight = c.keepHeight;
    // Drops the calls of the load and of the previous case, so the single BufferSubData below
    // belongs to this resize.
    gl.ClearCalls();
    model->ResizeQuad(c.from, c.to);
    // Sizes act as a ratio: going from 1 to 2 doubles x, so the right edge moves from 1 to 2. With
    // keepHeight the stored y is left alone while x still scales.
    EXPECT_FLOAT_EQ(model->vertices[0].position.x, c.to.x / c.from.x);
    EXPECT_FLOAT_EQ(model->vertices[0].position.y, c.storedTopY);
    EXPECT_FLOAT_EQ(model->vertices[2].position.y, c.storedBottomY);
    // cornerX has to follow the resize, or it would still describe the old width.
    EXPECT_EQ(model->cornerX[1], model->vertices[1].position.x);
    auto uploads = gl.Find("BufferSubData");
    ASSERT_EQ(uploads.size(), 1u);
    auto uploaded = UploadedVertices(*uploads[0]);
    ASSERT_EQ(uploaded.size(), 4u);
    EXPECT_FLOAT_EQ(uploaded[0].position.y, c.uploadedTopY);
    EXPECT_FLOAT_EQ(uploaded[2].position.y, c.storedBottomY);
  }

  // Repeated resizes start again from the stored heights.
  auto model = LoadModel("QuadTest");
  model->keepHeight = true;
  model->ResizeQuad({1, 1}, {1, 2});
  gl.ClearCalls();
  // The result matches the stored 1 plus 2 * (3 - 2). Had the lift been added to the 3 uploaded by
  // the first resize, it would be 5.
  model->ResizeQuad({1, 2}, {1, 3});
  EXPECT_FLOAT_EQ(UploadedVertices(*gl.Find("BufferSubData")[0])[0].position.y, 3.0f);
  EXPECT_FLOAT_EQ(model->vertices[0].position.y, 1.0f);
}

TEST(ModelData, SetFillPercentMovesTheRightEdgeBeforeAndAfterAResize) {
  RecordingGL gl;
  for (const bool resizedFirst : {false, true}) {
    for (float p : {1.0f, 0.5f, 0.0f}) {
      auto model = LoadModel("QuadTest");
      // Resizing from 1 to 1 leaves the shape as it was, so both passes share the same expected
      // values.
      if (resizedFirst) model->ResizeQuad({1, 1}, {1, 1});
      model->SetFillPercent(p);
      EXPECT_FLOAT_EQ(model->fillPercent, p);
      // Both right corners move together: a skewed quad would show as two
      // different x values.
      EXPECT_FLOAT_EQ(model->vertices[0].position.x, 2 * p - 1) << p << " resized first: " << resizedFirst;
      EXPECT_FLOAT_EQ(model->vertices[3].position.x, 2 * p - 1) << p << " resized first: " << resizedFirst;
      // u shrinks with the width, so the texture is cut off instead of squeezed.
      EXPECT_EQ(model->vertices[0].uv, glm::vec2(p, 1));
      EXPECT_EQ(model->vertices[3].uv, glm::vec2(p, 0));
      EXPECT_FLOAT_EQ(model->vertices[1].position.x, -1.0f);
    }
  }
}

TEST(ModelData, MeshesSmallerThanAQuadAreNeverReshaped) {
  RecordingGL gl;
  ModelData mesh;
  std::istringstream in("v 1 1 0\nv -1 1 0\nv -1 -1 0\nf 1 2 3\n");
  ObjMesh read = ReadObj(in, "Triangle.obj");
  mesh.vertices = read.vertices;
  mesh.indices = read.indices;
  // Uploading first gives the mesh real buffers, so the silence checked below comes from the
  // vertex count and not from missing buffers.
  mesh.Upload();
  gl.ClearCalls();
  const auto before = mesh.vertices;
  mesh.ResizeQuad({1, 1}, {2, 2});
  mesh.SetFillPercent(0.5f);
  EXPECT_EQ(mesh.vertices[0].position, before[0].position);
  // With only three vertices cornerX is never filled, neither by the upload nor by the two calls.
  EXPECT_EQ(mesh.cornerX, (std::array<float, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(gl.calls.empty());
}

// Render models: the Z-sorted render list, sizes, matrices and drawing with afterimages.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Platform/CompilerQuirks.h"
#include "Support/RenderTestSupport.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Settings/SettingsFile.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/ScreenSpace.h"

using namespace ECS::Render::RenderModels;
using Assets::Shaders::Shader;
using Assets::Textures::Texture;

namespace {

// Follows render models from their place in the sorted list through texture sizing and matrices to
// the GL calls of a draw, all on the recording table. Meshes and textures carry made-up GL
// numbers, so the id in a BindTexture call tells which model was drawn. Sorting, updating and
// drawing are separate steps: a draw uses the matrix left by the last Update, and DrawRenderList
// updates the active models itself. The afterimage tests add a shader that asks for afterimages
// and a hook that supplies the snapshots.
std::shared_ptr<Texture> MakeTexture(GLuint id, int w = 1024, int h = 1024) {
  auto t = std::make_shared<Texture>();
  t->id = id;
  // GCC 12 false alarm: -Wrestrict on a literal put before a temporary string.
  GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
  t->name = "T" + std::to_string(id);
  GCC12_FALSE_ALARM_END
  t->width = w;
  t->height = h;
  return t;
}

// The canonical quad: corners at +-1, two triangles.
std::shared_ptr<Assets::Models::ModelData> MakeQuad(std::size_t vertexCount = 4) {
  auto mesh = std::make_shared<Assets::Models::ModelData>();
  // vertexCount may be at most 4, the number of corners here. With 3, the indices below still name
  // vertex 3, so such a mesh is only good for testing how a too small quad is handled, not for
  // drawing.
  const glm::vec2 corners[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  for (std::size_t i = 0; i < vertexCount; ++i) {
    Assets::Models::Vertex v;
    v.position = {corners[i], 0.0f};
    mesh->vertices.push_back(v);
  }
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->vertexArray = 900;
  mesh->vertexBuffer = 901;
  mesh->elementBuffer = 902;
  return mesh;
}

class RenderModelTest : public RecordedRenderTest {
 protected:
  void TearDown() override {
    Assets::Shaders::ResetShadersForTests();
    // The error test leaves this setting saved as false, so it is turned on again for the tests
    // that follow.
    SettingsFile::WriteIfPresent("After Image Shader", true);
    RecordedRenderTest::TearDown();
  }

  // Builds a drawable model: an owner with a transform, a quad, a texture and a layer.
  // MakeTexture's default of 1024 by 1024 pixels corresponds to size (1, 1), the size a model
  // starts with, so the quad keeps its corners at +-1. The layer comes last, through SetZLayer,
  // which puts the list in order.
  std::shared_ptr<RenderModel> AddModel(int z, GLuint textureId) {
    auto entity = MakeEntity("Model" + std::to_string(textureId));
    entity->AddComponent<ECS::Transforms::Transform2D>();
    auto model = entity->AddComponent<RenderModel>();
    model->mesh = MakeQuad();
    model->SetTexture(MakeTexture(textureId));
    model->SetZLayer(z);
    return model;
  }

  std::vector<int> Layers() {
    std::vector<int> z;
    for (const auto& m : GetRenderList().components) z.push_back(m->zLayer);
    return z;
  }

  // Textures bound on unit 0 by the draws, in order.
  std::vector<long long> BoundTextures() {
    std::vector<long long> ids;
    // The first recorded argument is the target, the second the texture id.
    for (const GLCall* c : gl.Find("BindTexture")) ids.push_back(c->ints[1]);
    return ids;
  }

  // /dev/null stands in for both source files, since the recorder needs no real shader text.
  // Programs are told apart by their numbers.
  Shader defaultShader{"/dev/null", "/dev/null"};
};

TEST_F(RenderModelTest, RenderListRunsFromTheHighestLayerDown) {
  auto five = AddModel(5, 5);
  AddModel(1, 1);
  AddModel(3, 3);
  EXPECT_EQ(Layers(), (std::vector<int>{5, 3, 1}));
  // Moving the model from layer 5 to 0 reorders the list at once, without a call to
  // SortRenderList.
  five->SetZLayer(0);
  EXPECT_EQ(Layers(), (std::vector<int>{3, 1, 0}));

  // Setting the current layer does not sort: a hand-made order survives.
  auto& list = GetRenderList().components;
  std::swap(list.front(), list.back());
  // After the swap the order is 0, 1, 3 and the last model is on layer 3. Giving it 3 again is no
  // change, so no sort may follow.
  list.back()->SetZLayer(list.back()->zLayer);
  EXPECT_EQ(Layers(), (std::vector<int>{0, 1, 3}));
  SortRenderList();
  EXPECT_EQ(Layers(), (std::vector<int>{3, 1, 0}));
  // The render list is a container of its own beside the component manager's, and sorting must
  // neither lose nor double a model.
  EXPECT_EQ(GetRenderList().components.size(), ECS::ComponentManager<RenderModel>::Instance.components.size());
}

TEST_F(RenderModelTest, SetTextureResizesTheQuadOnlyWhenTheSizeChanges) {
  auto model = MakeEntity("Sized")->AddComponent<RenderModel>();
  model->mesh = MakeQuad();
  const auto wide = MakeTexture(1, 512, 256);
  gl.ClearCalls();
  model->SetTexture(wide);
  // The size is the texture's pixels divided by 1024: 512 / 1024 = 0.5 and 256 / 1024 = 0.25. The
  // size before the change stays in previousSize.
  EXPECT_EQ(model->size, glm::vec2(0.5f, 0.25f));
  EXPECT_EQ(model->previousSize, glm::vec2(1.0f, 1.0f));
  // Vertex 0 is the (1, 1) corner, so it moves to exactly (0.5, 0.25).
  EXPECT_FLOAT_EQ(model->mesh->vertices[0].position.x, 0.5f);
  EXPECT_FLOAT_EQ(model->mesh->vertices[0].position.y, 0.25f);
  const std::size_t uploads = gl.calls.size();
  EXPECT_GT(uploads, 0u);

  // A second texture of the same size, an empty one and the current one
  // leave the mesh alone; only the first replaces the sprite.
  const auto sameSize = MakeTexture(2, 512, 256);
  for (const auto& offered : {sameSize, std::shared_ptr<Texture>{}, sameSize}) {
    gl.ClearCalls();
    model->SetTexture(offered);
    EXPECT_TRUE(gl.calls.empty());
    EXPECT_EQ(model->texture, sameSize);
    EXPECT_EQ(model->size, glm::vec2(0.5f, 0.25f));
  }
}

TEST_F(RenderModelTest, WithoutAUsableQuadOnlyTheMeshWorkIsSkipped) {
  // 0 stands for no mesh at all, 3 for a mesh with too few corners. In both cases the texture and
  // the sizes must still be updated, with no GL call.
  for (std::size_t vertices : {std::size_t{0}, std::size_t{3}}) {
    auto model = MakeEntity("NoQuad")->AddComponent<RenderModel>();
    if (vertices) model->mesh = MakeQuad(vertices);
    gl.ClearCalls();
    const auto texture = MakeTexture(7, 512, 256);
    model->SetTexture(texture);
    EXPECT_EQ(model->texture, texture) << vertices;
    EXPECT_EQ(model->size, glm::vec2(0.5f, 0.25f)) << vertices;
    EXPECT_EQ(model->previousSize, glm::vec2(1.0f, 1.0f)) << vertices;
    EXPECT_TRUE(gl.calls.empty()) << vertices;
    if (model->mesh) {
      EXPECT_FLOAT_EQ(model->mesh->vertices[0].position.x, 1.0f) << "a small mesh is left as it is";
    }
  }
}

TEST_F(RenderModelTest, ModelMatrixStacksOwnerAndOffset) {
  auto entity = MakeEntity("Placed");
  auto t = entity->AddComponent<ECS::Transforms::Transform2D>();
  t->position = {10.0f, 20.0f};
  t->rotation = 90.0f;
  t->scale = {2.0f, 3.0f, 1.0f};
  auto model = entity->AddComponent<RenderModel>();
  model->mesh = MakeQuad();
  model->zLayer = 4;
  model->offsetTransform->position = {1.0f, 2.0f};
  model->offsetTransform->scale = {0.5f, 1.0f, 1.0f};
  model->Update(0.0f);
  const glm::vec4 p = model->modelMatrix * glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
  // (1, 0) scaled to (1, 0), rotated to (0, 1), then placed at (11, 22, 4).
  EXPECT_NEAR(p.x, 11.0f, 1e-4);
  // The scales multiply, 2 * 0.5 = 1, and the positions add, 10 + 1 = 11 and 20 + 2 = 22; the
  // turned point adds 1 to y. The offset is neither scaled nor rotated by the owner, which would
  // have put the origin at (4, 22).
  EXPECT_NEAR(p.y, 23.0f, 1e-4);
  EXPECT_NEAR(p.z, 4.0f, 1e-4);

  // Without an owner only the offset counts, at depth 0.
  auto loose = ECS::ComponentManager<RenderModel>::Instance.Create();
  loose->mesh = MakeQuad();
  loose->zLayer = 9;
  loose->offsetTransform->position = {3.0f, 4.0f};
  loose->Update(0.0f);
  // Column 3 of the matrix holds the translation. Its z is 0 although the layer is 9, because the
  // layer counts only with an owner.
  EXPECT_EQ(glm::vec3(loose->modelMatrix[3]), glm::vec3(3.0f, 4.0f, 0.0f));
  testing::internal::CaptureStderr();
  loose->Draw(defaultShader);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bad rendermodel \n");
}

TEST_F(RenderModelTest, PlainDrawAndTheModelsThatDrawNothing) {
  auto model = AddModel(2, 42);
  model->Update(0.0f);
  gl.ClearCalls();
  model->Draw(defaultShader);
  // The whole list is compared, so one added, missing or moved GL call fails the test. The sampler
  // is set before the texture is bound, the matrix goes up before the draw, and the vertex array
  // is unbound after it.
  EXPECT_EQ(gl.Names(),
            (std::vector<std::string>{"UseProgram", "GetUniformLocation", "Uniform1i", "BindTexture", "UseProgram",
                                      "GetUniformLocation", "UniformMatrix4fv", "BindVertexArray", "DrawElements",
                                      "BindVertexArray", "ActiveTexture"}));
  EXPECT_EQ(gl.Find("BindTexture")[0]->ints[1], 42);
  EXPECT_EQ(gl.Find("DrawElements")[0]->ints[1], 6);

  // No texture: nothing is bound and nothing drawn (no stale texture shows).
  auto bare = MakeEntity("Bare")->AddComponent<RenderModel>();
  bare->mesh = MakeQuad();
  gl.ClearCalls();
  bare->Update(0.0f);
  bare->Draw(defaultShader);
  EXPECT_EQ(gl.Count("BindTexture"), 0u);
  EXPECT_EQ(gl.Count("DrawElements"), 0u);

  // No mesh: the message, nothing drawn.
  auto meshless = MakeEntity("Meshless")->AddComponent<RenderModel>();
  // Assigned directly and not through SetTexture, so the mesh is the only thing lacking.
  meshless->texture = MakeTexture(3);
  gl.ClearCalls();
  testing::internal::CaptureStderr();
  meshless->Draw(defaultShader);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bad rendermodel \n");
  // The mesh is checked before the first GL call, so not even a program is selected.
  EXPECT_TRUE(gl.calls.empty());
}

class AfterimageTest : public RenderModelTest {
 protected:
  void SetUp() override {
    RenderModelTest::SetUp();
    model = AddModel(6, 50);
    own->drawsAfterimages = true;
    model->SetShader(own);
    ProvideForTest(GetEngineSlots().fight.afterimages,
                   [this](const ECS::ZOLTEntity& entity) -> std::optional<std::vector<Afterimage>> {
                     if (&entity != model->GetOwner().get()) return std::nullopt;
                     return images;
                   });
  }
  void Draw() {
    model->Update(0.0f);
    model->Draw(defaultShader);
  }
  std::vector<long long> SamplerUnits(int n) {
    std::vector<long long> units;
    for (int i = 0; i < n; ++i) {
      const auto set = gl.FindUniform("afterimagetextures[" + std::to_string(i) + "]");
      units.push_back(set.empty() ? -1 : set.back()->ints.back());
    }
    return units;
  }

  std::shared_ptr<Shader> own = std::make_shared<Shader>("/dev/null", "/dev/null");
  std::shared_ptr<RenderModel> model;
  // The hook copies this list on each call, so a test may fill or change it after set-up.
  std::vector<Afterimage> images;
};

TEST_F(AfterimageTest, FourSnapshotsMakeOneInstancedDraw) {
  for (int i = 0; i < 4; ++i) images.push_back({{10.0f * static_cast<float>(i), 5.0f}, MakeTexture(60 + i)});
  gl.ClearCalls();
  Draw();
  ASSERT_EQ(gl.FindUniform("fadeAmount").size(), 1u);
  EXPECT_EQ(gl.FindUniform("fadeAmount")[0]->floats[0], 0.125f);
  // With n = 4, i = 0 makes sampler 3 name unit 1 and i = 3 makes sampler 0 name unit 4. Unit 0 is
  // left to the model's own texture.
  EXPECT_EQ(SamplerUnits(4), (std::vector<long long>{4, 3, 2, 1}));  // sampler n-1-i names unit 1+i
  const auto offsets = gl.FindUniform("afterimageOffsets[0]");
  ASSERT_EQ(offsets.size(), 1u);
  // Floats 12, 13 and 14 are the matrix's translation x, y and z.
  EXPECT_EQ(offsets[0]->floats[12], 0.0f);  // afterimage 0's own position, not the owner's
  EXPECT_EQ(offsets[0]->floats[13], 5.0f);
  EXPECT_FLOAT_EQ(offsets[0]->floats[14], 6.0f);
  // Depth goes from the model's layer, 6, at afterimage 0 to 6.3 at afterimage 3, so the snapshots
  // do not share one depth.
  EXPECT_FLOAT_EQ(gl.FindUniform("afterimageOffsets[3]")[0]->floats[14], 6.3f);
  const auto draws = gl.Find("DrawElementsInstanced");
  ASSERT_EQ(draws.size(), 1u);
  // The last argument is the instance count, one for each snapshot.
  EXPECT_EQ(draws[0]->ints.back(), 4);
  EXPECT_EQ(gl.Count("DrawElements"), 0u);
  EXPECT_EQ(BoundTextures(), (std::vector<long long>{50, 60, 61, 62, 63}));
  EXPECT_EQ(gl.calls.back().name, "ActiveTexture");
  // Unit 0 is selected again at the end, so the next model's texture bind does not land on an
  // afterimage unit.
  EXPECT_EQ(gl.calls.back().ints[0], GL_TEXTURE0);
}

// A sprite cut to the box around its pixels takes its canvas's size, and
// its program, and each afterimage's, learns where the box lies on the
// canvas; a picture that is its own canvas sets nothing.
TEST_F(AfterimageTest, TrimmedSpritesTellTheProgramWhereTheyLieOnTheirCanvas) {
  const auto trimmed = [](GLuint id, int w, int h, int x, int y) {
    auto t = MakeTexture(id, w, h);
    t->canvasWidth = 512;
    t->canvasHeight = 256;
    t->offsetX = x;
    t->offsetY = y;  // from the canvas's top
    return t;
  };
  model->SetTexture(trimmed(70, 128, 64, 64, 32));
  EXPECT_EQ(model->size, glm::vec2(0.5f, 0.25f)) << "the canvas's size, not the picture's";
  EXPECT_FLOAT_EQ(model->mesh->vertices[0].position.x, 0.5f) << "the quad spans the canvas";
  EXPECT_FLOAT_EQ(model->mesh->vertices[0].position.y, 0.25f) << "the quad spans the canvas";
  images = {{{10.0f, 5.0f}, trimmed(71, 512, 128, 0, 128)}, {{-4.0f, 0.0f}, MakeTexture(72, 512, 256)}};
  const auto canvas = [this](const char* name) -> std::optional<glm::vec4> {
    const auto set = gl.FindUniform(name);
    if (set.empty()) return std::nullopt;
    return glm::make_vec4(set.back()->floats.data());
  };
  gl.ClearCalls();
  Draw();
  // Canvas 512 x 256; the boxes' lower-left corners counted from the bottom.
  EXPECT_EQ(canvas("spriteCanvas"), glm::vec4(512, 256, 64, 160));
  EXPECT_EQ(canvas("afterimageCanvas[0]"), glm::vec4(512, 256, 0, 0));
  EXPECT_EQ(canvas("afterimageCanvas[1]"), std::nullopt) << "its own canvas, and the program's value is already 0";

  // The values are written when they change: the next frame writes nothing,
  // and a picture that is its own canvas puts a written one back to 0.
  gl.ClearCalls();
  Draw();
  EXPECT_EQ(canvas("spriteCanvas"), std::nullopt);
  model->SetTexture(MakeTexture(73, 512, 256));
  images = {{{10.0f, 5.0f}, MakeTexture(74, 512, 256)}};
  gl.ClearCalls();
  Draw();
  EXPECT_EQ(canvas("spriteCanvas"), glm::vec4(0.0f));
  EXPECT_EQ(canvas("afterimageCanvas[0]"), glm::vec4(0.0f));
}

TEST_F(AfterimageTest, NoSnapshotsDrawZeroInstances) {
  gl.ClearCalls();
  Draw();
  ASSERT_EQ(gl.Count("DrawElementsInstanced"), 1u);
  // An empty list still takes the instanced path, with a count of 0, and does not fall back to a
  // plain draw.
  EXPECT_EQ(gl.Find("DrawElementsInstanced")[0]->ints.back(), 0);
}

TEST_F(AfterimageTest, OwnErrorSwitchesAfterimagesOffButAnOldOneDoesNot) {
  images = {{{0.0f, 0.0f}, MakeTexture(60)}, {{1.0f, 0.0f}, MakeTexture(61)}};
  // An error left by some earlier call must not count against afterimages.
  gl.errors.push_back(GL_INVALID_OPERATION);
  // This holds only if the queue is emptied before the afterimage calls are checked, or the old
  // error would be taken for theirs.
  Draw();
  EXPECT_TRUE(IsAfterImageShaderEnabled());
  EXPECT_EQ(gl.Count("DrawElementsInstanced"), 1u);
  EXPECT_EQ(SettingsFile::Load()["After Image Shader"], true);

  // An error from selecting the unit: off for good, saved, drawn once plainly.
  gl.ClearCalls();
  gl.RaiseErrorOn("ActiveTexture", GL_INVALID_ENUM);
  Draw();
  EXPECT_FALSE(IsAfterImageShaderEnabled());
  // The switch is kept both in memory and in the settings file, so the two are checked separately.
  EXPECT_EQ(SettingsFile::Load()["After Image Shader"], false);
  EXPECT_EQ(gl.Count("DrawElementsInstanced"), 0u);
  // The draw that met the error falls back to the plain path itself, so the model does not drop
  // out of that frame.
  EXPECT_EQ(gl.Count("DrawElements"), 1u);

  // From then on: one ordinary draw and no afterimage uniforms.
  gl.ClearCalls();
  // The shader and the snapshots are unchanged, so only the switch can account for the plain draw.
  Draw();
  EXPECT_EQ(gl.Count("DrawElements"), 1u);
  EXPECT_TRUE(gl.FindUniform("fadeAmount").empty());
  EXPECT_TRUE(gl.FindUniform("afterimageOffsets[0]").empty());
  EXPECT_TRUE(gl.FindUniform("afterimagetextures[0]").empty());
}

TEST_F(RenderModelTest, DrawRenderListDrawsActiveModelsBackToFront) {
  auto camera = ECS::Render::Cameras::CreateCamera();
  auto near = AddModel(1, 1);
  auto far = AddModel(5, 5);
  auto middle = AddModel(3, 3);
  auto hidden = AddModel(4, 4);
  hidden->active = false;
  hidden->modelMatrix = glm::mat4(7.0f);
  auto own = std::make_shared<Shader>("/dev/null", "/dev/null");
  middle->SetShader(own);
  far->SetShader(std::shared_ptr<Shader>(&defaultShader, [](Shader*) {}));  // the shared program itself
  middle->GetOwner()->AddComponent<UI::ScreenSpace>();

  gl.ClearCalls();
  DrawRenderList(*camera, defaultShader);
  EXPECT_EQ(BoundTextures(), (std::vector<long long>{5, 3, 1}));
  EXPECT_EQ(hidden->modelMatrix, glm::mat4(7.0f)) << "an inactive model is not even updated";

  // The own program gets the view and, for a screen-space owner, the screen projection;
  // the shared program is left to the frame render.
  const auto projections = gl.FindUniform("projection");
  ASSERT_EQ(projections.size(), 1u);
  EXPECT_EQ(projections[0]->program, own->program);
  EXPECT_EQ(projections[0]->floats[0], camera->screenProjection[0][0]);
  EXPECT_EQ(gl.FindUniform("view").size(), 1u);
}

TEST_F(RenderModelTest, ScreenSpacePicturesOnTheSharedProgramDoNotFollowTheCamera) {
  auto camera = ECS::Render::Cameras::CreateCamera({120.0f, 40.0f});
  camera->OnSnapToZoom(300.0f);
  camera->UpdateView();
  auto hud = AddModel(1, 1);
  auto stage = AddModel(5, 5);
  hud->SetShader(std::shared_ptr<Shader>(&defaultShader, [](Shader*) {}));
  hud->GetOwner()->AddComponent<UI::ScreenSpace>();

  gl.ClearCalls();
  DrawRenderList(*camera, defaultShader);
  // The stage is drawn with the camera the frame gave the program; the HUD
  // in front with the screen's matrices; the camera's come back after it.
  const auto projections = gl.FindUniform("projection");
  ASSERT_EQ(projections.size(), 2u);
  EXPECT_EQ(projections[0]->floats[0], camera->screenProjection[0][0]);
  EXPECT_EQ(projections[1]->floats[0], camera->worldProjection[0][0]);
  EXPECT_NE(camera->screenProjection[0][0], camera->worldProjection[0][0]);
  const auto views = gl.FindUniform("view");
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0]->floats[12], 0.0f) << "seen from the origin";
  EXPECT_NE(views[1]->floats[12], 0.0f);
  EXPECT_EQ(gl.Count("DrawElements"), 2u);
}

}  // namespace

// Graphics start-up, the frame order, the camera upload and debug lines,
// traced on the recording GL table without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "Support/TempHome.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"

using Assets::Shaders::Shader;
using ECS::Render::Cameras::Camera2D;

namespace {
// Start-up's GL half on a recording table, with the hooks the frame uses
// marking themselves in the trace.
class FrameRender : public ::testing::Test {
 protected:
  // The palette hook must be in place before PrepareSharedGraphics, which calls it. The trace is
  // cleared last, so a test sees only its own calls. The recorder is a member and is already
  // installed when this runs.
  void SetUp() override {
    ResetWorld();
    Assets::Shaders::ResetShadersForTests();
    ResetGraphicsStateForTests();
    auto& slots = GetEngineSlots();
    const std::string test = "FrameRender";
    slots.game.palettes.Provide(test, [this](Shader& s) {
      gl.Record("hook:palettes");
      paletteShader = &s;
    });
    PrepareSharedGraphics();
    gl.ClearCalls();
  }
  // The recorder outlives this method, so GL calls made by the resets still land on the recording
  // table and need no context.
  void TearDown() override {
    ResetWorld();
    ResetGraphicsStateForTests();
    Assets::Shaders::ResetShadersForTests();
  }
  // The running scene's camera, as the scene manager holds it.
  void UseCamera(std::shared_ptr<Camera2D> c) {
    // The fixture keeps a pointer to the same camera the scene uses, so a test can set its
    // matrices or read them back. A null pointer takes the scene's camera away.
    camera = std::move(c);
    SceneManager::GetCurrentScene().camera = camera;
  }
  // Index of the first call named `name` at or after `from`; -1 when none.
  int IndexOf(const std::string& name, int from = 0) const {
    // Names are compared whole: "DrawElements" does not find "DrawElementsInstanced".
    for (int i = from; i < static_cast<int>(gl.calls.size()); ++i) {
      if (gl.calls[i].name == name) return i;
    }
    return -1;
  }
  // Index of the first texture bind of `id`; -1 when none.
  int IndexOfBind(GLuint id) const {
    for (int i = 0; i < static_cast<int>(gl.calls.size()); ++i) {
      const GLCall& c = gl.calls[i];
      // A bind is recorded as its target followed by the texture id, so the id is ints[1].
      if (c.name == "BindTexture" && c.ints.size() == 2 && c.ints[1] == static_cast<long long>(id)) return i;
    }
    return -1;
  }
  // One of each thing a frame draws: a model, a particle and a text, each
  // known by its texture or its program.
  void MakeOneOfEach() {
    // The id is simply made up. No picture is loaded, and the recording table takes any number.
    const auto texture = [](GLuint id) {
      auto t = std::make_shared<Assets::Textures::Texture>();
      t->id = id;
      t->width = t->height = 4;
      return t;
    };
    auto& entities = ECS::EntityManager::Get();
    const auto modelEntity = entities.CreateEntity("Model");
    modelEntity->AddComponent<ECS::Transforms::Transform2D>();
    const auto model = modelEntity->AddComponent<ECS::Render::RenderModels::RenderModel>();
    // The mesh goes in before the texture, because SetTexture also fits the quad's vertices to the
    // texture's size.
    model->mesh = Assets::Models::LoadModel("QuadTest");
    model->SetTexture(texture(ModelTexture));
    const auto emitterEntity = entities.CreateEntity("Emitter");
    emitterEntity->AddComponent<ECS::Transforms::Transform2D>();
    const auto emitter = emitterEntity->AddComponent<Particles::ParticleEmitter>();
    emitter->quadIndexCount = 6;
    emitter->currentClip.frames.clear();
    emitter->currentClip.frames.push_back({texture(ParticleTexture)});
    // The particle is put in by hand with life left, so one is there to draw without waiting for
    // the emitter to make it.
    emitter->particles.push_back(std::make_unique<Particles::Particle>());
    emitter->particles.back()->life = 1.0f;
    const auto textEntity = entities.CreateEntity("Text");
    textEntity->AddComponent<ECS::Transforms::Transform2D>();
    // The text gets no string or texture of its own here; the order test finds it by the "depth"
    // uniform set on the text program.
    textEntity->AddComponent<ECS::Render::Text::TextRenderer>();
    // Making these objects may touch GL. Clearing the trace lets a test expect the frame's own
    // Clear at index 0.
    gl.ClearCalls();
  }
  // The two ids differ, so a bind in the trace tells the model from the particle.
  static constexpr GLuint ModelTexture = 7001;
  static constexpr GLuint ParticleTexture = 7002;

  // The program is part of the search because several programs have a uniform of the same name,
  // "projection" for one. The prefix test accepts Uniform1i, UniformMatrix4fv and the like, but
  // not GetUniformLocation. Returns -1 when nothing matches.
  int IndexOfUniform(const std::string& uniform, GLuint program, int from = 0) const {
    for (int i = from; i < static_cast<int>(gl.calls.size()); ++i) {
      const GLCall& c = gl.calls[i];
      if (c.name.rfind("Uniform", 0) == 0 && c.text == uniform && c.program == program) return i;
    }
    return -1;
  }

  TempHome home;
  RecordingGL gl;
  std::shared_ptr<Camera2D> camera;
  Shader* paletteShader = nullptr;
};
}  // namespace

TEST(GraphicsStartup, PrepareSharedGraphicsBuildsTheProgramsInOrder) {
  TempHome home;
  RecordingGL gl;
  // Without the fixture, the test does the same resets itself, here and again at its end.
  ResetWorld();
  Assets::Shaders::ResetShadersForTests();
  ResetGraphicsStateForTests();
  Shader* palettes = nullptr;
  GetEngineSlots().game.palettes.Provide("GraphicsStartup", [&](Shader& s) { palettes = &s; });
  PrepareSharedGraphics();

  auto clear = gl.Find("ClearColor");
  ASSERT_EQ(clear.size(), 1u);
  // These are the values that come out as about (250, 191, 61) on the real window.
  EXPECT_EQ(clear[0]->floats, (std::vector<float>{0.98f, 0.75f, 0.24f, 1.0f}));

  const std::pair<const char*, const char*> pairs[] = {
      {"vshad_Afterimage", "fshad_Afterimage1"},
      {"vshad_Afterimage", "fshad_Afterimage2"},
      {"vshad_ModelRendering", "fshad_TextureApplicator"},
      {"vshad_TextShader", "fshad_TextShader"},
      {"vshad_wireframe", "fshad_wireframe"},
  };
  const auto& cache = Assets::Shaders::GetShaderCache();
  // The count has to be exact before the loop and the checks below index the cache.
  ASSERT_EQ(cache.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(cache[i]->vertexName, pairs[i].first);
    EXPECT_EQ(cache[i]->fragmentName, pairs[i].second);
  }
  // Pointers are compared, not names: the shared programs must be the cached objects themselves,
  // not second copies.
  EXPECT_EQ(GetModelShader(), cache[2]);
  EXPECT_EQ(GetTextShader(), cache[3]);
  EXPECT_EQ(GetWireframeShader(), cache[4]);
  EXPECT_EQ(palettes, cache[2].get()) << "start-up palettes go on the shared model program";

  auto enables = gl.Find("Enable");
  ASSERT_FALSE(enables.empty());
  // Only the first Enable is fixed; others may follow it. Each BlendFunc call, however many there
  // are, must set the same ordinary alpha blending.
  EXPECT_EQ(enables[0]->ints[0], GL_DEPTH_TEST);
  for (const GLCall* b : gl.Find("BlendFunc")) {
    EXPECT_EQ(b->ints, (std::vector<long long>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
  }
  // These count calls, not objects, since one GenBuffers call can make several buffers.
  EXPECT_EQ(gl.Count("GenVertexArrays"), 1u);
  EXPECT_EQ(gl.Count("GenBuffers"), 2u);
  ResetWorld();
  Assets::Shaders::ResetShadersForTests();
  ResetGraphicsStateForTests();
}

// The camera is checked before anything else: without one, neither function may touch GL, and the
// debug event is not sent.
TEST_F(FrameRender, WithoutASceneCameraNothingHappens) {
  int debugEvents = 0;
  EventSender::Get().AddListener(
      EventNames::DrawDebugItems, [&](const Event&) { ++debugEvents; }, true);
  UseCamera(nullptr);
  // The null window is enough here, as the trace comes from the recording table.
  RenderFrame(nullptr);
  UpdateSceneCamera();
  EXPECT_TRUE(gl.calls.empty());
  EXPECT_EQ(debugEvents, 0);
  // The listener refers to the local debugEvents, so it has to go before the test returns.
  EventSender::Get().RemoveSceneListeners();
}

// Each step of the frame is found by something only it leaves in the trace, and the positions must
// then rise strictly.
TEST_F(FrameRender, DrawsInTheFixedOrder) {
  UseCamera(ECS::Render::Cameras::CreateCamera());
  // glm::mat4(n) puts n on the diagonal, so the first float of an upload tells which matrix was
  // sent: 3 is the view, 5 the world projection, 7 the screen projection.
  camera->view = glm::mat4(3.0f);
  camera->worldProjection = glm::mat4(5.0f);
  camera->screenProjection = glm::mat4(7.0f);
  MakeOneOfEach();
  EventSender::Get().AddListener(
      EventNames::DrawDebugItems, [this](const Event&) { gl.Record("event:DrawDebugItems"); }, true);
  RenderFrame(nullptr);
  EventSender::Get().RemoveSceneListeners();

  const GLuint model = GetModelShader()->program;
  const GLuint text = GetTextShader()->program;
  const GLuint wire = GetWireframeShader()->program;
  const int clearAll = IndexOf("Clear");
  // Nothing may come before the first clear, and the next line can then read calls[0].
  ASSERT_EQ(clearAll, 0);
  EXPECT_EQ(gl.calls[0].ints[0], GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const int view = IndexOfUniform("view", model);
  const int projection = IndexOfUniform("projection", model);
  const int list = IndexOfBind(ModelTexture);
  const int particles = IndexOfBind(ParticleTexture);
  const int textProjection = IndexOfUniform("projection", text);
  const int texts = IndexOfUniform("depth", text);
  // The search starts at index 1, past the first clear, and so finds the second one, which must
  // clear depth alone.
  const int depthClear = IndexOf("Clear", clearAll + 1);
  const int wireProjection = IndexOfUniform("projection", wire);
  const int event = IndexOf("event:DrawDebugItems");
  const std::vector<int> order = {clearAll,       view,  projection, list,           particles,
                                  textProjection, texts, depthClear, wireProjection, event};
  for (std::size_t i = 1; i < order.size(); ++i) {
    // A step that was not found is -1. Stopping here gives a clear message and keeps -1 from being
    // used as an index into the calls below.
    ASSERT_GE(order[i], 0) << "step " << i << " missing";
    EXPECT_LT(order[i - 1], order[i]) << "step " << i << " out of order";
  }
  EXPECT_EQ(gl.calls[depthClear].ints[0], GL_DEPTH_BUFFER_BIT);
  // A recorded call carries the program that was current at the time, which shows that model and
  // particle share one program while text uses its own.
  EXPECT_EQ(gl.calls[list].program, model);
  EXPECT_EQ(gl.calls[particles].program, model);
  EXPECT_EQ(gl.calls[texts].program, text);
  // World drawing and debug lines share the projection marked 5; text takes the screen's, marked
  // 7.
  EXPECT_FLOAT_EQ(gl.calls[view].floats[0], 3.0f);
  EXPECT_FLOAT_EQ(gl.calls[projection].floats[0], 5.0f);
  EXPECT_FLOAT_EQ(gl.calls[textProjection].floats[0], 7.0f);
  EXPECT_FLOAT_EQ(gl.calls[wireProjection].floats[0], 5.0f);
  // The last program change before the event leaves no program current.
  int lastUse = -1;
  for (int i = 0; i < event; ++i) {
    if (gl.calls[i].name == "UseProgram") lastUse = i;
  }
  ASSERT_GE(lastUse, 0);
  EXPECT_EQ(gl.calls[lastUse].ints[0], 0);
  EXPECT_EQ(IndexOf("DrawElements", depthClear), -1) << "debug lines are off in normal play";
}

TEST_F(FrameRender, CameraViewIsUploadedOnlyWhenStale) {
  UseCamera(ECS::Render::Cameras::CreateCamera({10.0f, 20.0f}));
  // Marking the view stale forces the upload; UpdateSceneCamera must rebuild the view and set the
  // flag again.
  camera->viewValid = false;
  UpdateSceneCamera();
  const GLuint wire = GetWireframeShader()->program;
  const GLuint model = GetModelShader()->program;
  const int wireView = IndexOfUniform("view", wire);
  const int modelView = IndexOfUniform("view", model);
  ASSERT_GE(wireView, 0);
  ASSERT_GE(modelView, 0);
  EXPECT_LT(wireView, modelView);
  EXPECT_TRUE(camera->viewValid);
  // All 16 floats (64 bytes) must match the camera's rebuilt matrix bit for bit.
  EXPECT_EQ(std::memcmp(gl.calls[modelView].floats.data(), &camera->view[0][0], 16 * sizeof(float)), 0);

  gl.ClearCalls();
  UpdateSceneCamera();
  EXPECT_TRUE(gl.FindUniform("view").empty()) << "a valid view is not uploaded again";
}

TEST_F(FrameRender, DebugLinePlacesItsEndsAroundTheCamera) {
  UseCamera(ECS::Render::Cameras::CreateCamera({10.0f, 20.0f}));
  struct Case {
    bool world;
    float x, y;
  };
  const float W = 1280.0f, H = 720.0f;
  const Case cases[] = {
      {true, 128.0f / W + 10.0f + 20.0f / W, 72.0f / H + 20.0f - 40.0f / H},
      {false, 128.0f / W + 10.0f, 72.0f / H + 20.0f},
  };
  for (const Case& c : cases) {
    // Each case starts with an empty trace, so the counts below are for a single line.
    gl.ClearCalls();
    DrawDebugLine({128.0f, 72.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3, {0.1f, 0.2f, 0.3f}, c.world);
    auto colour = gl.FindUniform("lineColor");
    ASSERT_EQ(colour.size(), 1u);
    EXPECT_EQ(colour[0]->floats, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    auto buffers = gl.Find("BufferData");
    ASSERT_EQ(buffers.size(), 2u);
    // Two ends of three 4-byte floats make 24 bytes; the second upload holds two 4-byte indices, 8
    // bytes.
    ASSERT_EQ(buffers[0]->data.size(), 24u);
    float v[6];
    std::memcpy(v, buffers[0]->data.data(), 24);
    EXPECT_FLOAT_EQ(v[0], c.x);
    EXPECT_FLOAT_EQ(v[1], c.y);
    EXPECT_FLOAT_EQ(v[2], -1.0f);
    EXPECT_EQ(buffers[1]->data.size(), 8u);
    auto attribute = gl.Find("VertexAttribPointer");
    ASSERT_EQ(attribute.size(), 1u);
    // The recorded arguments are index, size, type, normalised and stride. The shader is given 2
    // floats of each 12-byte vertex, so the z of -1 is uploaded but stepped over.
    EXPECT_EQ(attribute[0]->ints[1], 2);
    EXPECT_EQ(attribute[0]->ints[4], 12);
    EXPECT_EQ(gl.Find("LineWidth")[0]->floats[0], 3.0f);
    auto draw = gl.Find("DrawElements");
    ASSERT_EQ(draw.size(), 1u);
    EXPECT_EQ(draw[0]->ints[0], GL_LINES);
    EXPECT_EQ(draw[0]->ints[1], 2);
  }
}

// Only the active box may show: its four edges are four draws, and the inactive one would add more
// in another colour.
TEST_F(FrameRender, ColliderOutlinesShowActiveBoxesInTheirKindsColour) {
  UseCamera(ECS::Render::Cameras::CreateCamera());
  auto entity = ECS::EntityManager::Get().CreateEntity("Box");
  entity->AddComponent<ECS::Transforms::Transform2D>()->position = {10.0f, 0.0f};
  auto attack = entity->AddComponent<ECS::Collisions::Collider>();
  attack->size = {4.0f, 2.0f};
  attack->type = ECS::Collisions::ColliderType::AttackBox;
  auto hidden = entity->AddComponent<ECS::Collisions::Collider>();
  hidden->type = ECS::Collisions::ColliderType::CharacterBox;
  hidden->active = false;

  // The getter returns a reference to a shared flag. It is switched off right after the frame, so
  // later tests do not draw outlines.
  ECS::Collisions::GetShowColliders() = true;
  RenderFrame(nullptr);
  ECS::Collisions::GetShowColliders() = false;
  // The world is emptied before the checks, which read only the recorded trace.
  ECS::ComponentManager<ECS::Collisions::Collider>::Instance.OnClearAllComponents();
  ECS::EntityManager::Get().Clear();

  EXPECT_EQ(gl.Count("DrawElements"), 4u);
  for (const GLCall* c : gl.FindUniform("lineColor")) {
    EXPECT_EQ(c->floats, (std::vector<float>{0.7f, 0.3f, 0.0f}));
  }
  // The first edge runs from (left, bottom) = (-2*10 - 4, -2) to (right, bottom).
  float v[6];
  // The first upload is the bottom edge as x, y, z of each end, so v[0] and v[3] are the two x
  // values. The left is -20 - 4 = -24 and the right -20 + 4 = -16, each divided by the width of
  // 1280.
  std::memcpy(v, gl.Find("BufferData")[0]->data.data(), 24);
  EXPECT_FLOAT_EQ(v[0], -24.0f / 1280.0f);
  EXPECT_FLOAT_EQ(v[3], -16.0f / 1280.0f);
}

TEST(GraphicsStartupFailure, NoDisplayEndsStartupWithAMessageAndNoWindow) {
  TempHome home;
  const char* display = std::getenv("DISPLAY");
  // The value is copied because the pointer from getenv may no longer be valid once the variable
  // is unset.
  const std::string savedDisplay = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  testing::internal::CaptureStderr();
  GLFWwindow* window = RenderStartup();
  const std::string err = testing::internal::GetCapturedStderr();
  // Restored before the checks, and only if it was set, since the tests that open a real window
  // need the display in this same process.
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(GetWindow(), nullptr);
  EXPECT_NE(err.find("GLFW could not start"), std::string::npos) << err;
  RenderShutdown();  // the engine's shutdown runs after a failed start-up
}

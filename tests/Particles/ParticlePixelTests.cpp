// Pixels under Xvfb: particles at their layer over the models, and a screen
// fade blending its sprite over the scene, drawn as the frame render draws.
#include <array>
#include <string>
#include <vector>

#include "Support/PixelTestSupport.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/Transitions/Transition.h"
#include "ZOLTengine/Transitions/TransitionManager.h"

namespace {

using Rgba = PixelRgba;
const Rgba White{255, 255, 255, 255}, Red{255, 0, 0, 255}, Black{0, 0, 0, 255};

// Builds small scenes of plain-coloured sprites, draws them with DrawFrame and compares single
// pixels. The solid colours let most checks ask for an exact match.
class EffectPixelTest : public PixelSceneTest {
 protected:
  void SetUp() override {
    PixelSceneTest::SetUp();
    // Gives the current scene the same camera that DrawFrame takes its view and projection from.
    SceneManager::GetCurrentScene().camera = camera;
  }

  static std::shared_ptr<Assets::Textures::Texture> Plain(const std::string& name, Rgba colour) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 32 * 32; ++i) pixels.insert(pixels.end(), colour.begin(), colour.end());
    auto t = std::make_shared<Assets::Textures::Texture>();
    t->name = name;
    // Upload gets nothing but the pixel pointer, so size and channel count have to be set before
    // it. They must match the buffer: 32 * 32 * 4 = 4096 bytes.
    t->width = t->height = 32;
    t->channels = 4;
    t->Upload(pixels.data());
    return t;
  }

  // A 1:1 sprite of `texture`, `scale` times its size, centred on `at`.
  std::shared_ptr<ECS::ZOLTEntity> Sprite(const std::string& name, glm::vec2 at, int z,
                                          const std::shared_ptr<Assets::Textures::Texture>& texture,
                                          float scale = 1.0f) {
    auto entity = MakeEntity(name);
    auto transform = entity->AddComponent<ECS::Transforms::Transform2D>();
    transform->position = at;
    transform->scale = {512.0f * scale, 512.0f * scale, 1.0f};
    auto model = entity->AddComponent<ECS::Render::RenderModels::RenderModel>();
    model->mesh = Assets::Models::LoadModel("QuadTest");
    model->SetTexture(texture);
    model->SetZLayer(z);
    return entity;
  }

  // The frame render's model and particle passes.
  void DrawFrame() {
    // Depth is cleared along with colour, so that a second DrawFrame in the same test is not
    // hidden by depths left from the first.
    GL().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    modelShader->SetMat4("view", camera->view);
    modelShader->SetMat4("projection", camera->worldProjection);
    // Models are drawn before particles, so a particle hidden behind the stage is not simply
    // painted over later.
    ECS::Render::RenderModels::DrawRenderList(*camera, *modelShader);
    Particles::DrawParticleEmitters(*modelShader);
    // Waits until the drawing is complete before the test reads pixels.
    GL().Finish();
  }
};

TEST_F(EffectPixelTest, ParticlesShowOverTheModelsOnlyWithinTheVisibleLayers) {
  Sprite("Stage", {0.0f, 0.0f}, 20, Plain("white", White), 8.0f);
  const auto red = Plain("spark", Red);
  struct Case {
    float x;
    int layer;
    bool seen;
  };
  // Three particles side by side against a stage at layer 20: 5 lies in front of it, 39 behind it,
  // and -5 outside the visible layers.
  const Case cases[] = {{-80.0f, 5, true}, {0.0f, 39, false}, {80.0f, -5, false}};
  for (const Case& c : cases) {
    auto fighter = MakeEntity("Fighter" + std::to_string(c.layer));
    fighter->AddComponent<ECS::Transforms::Transform2D>()->position = {c.x, 0.0f};
    auto emitter = fighter->AddComponent<Particles::ParticleEmitter>();
    emitter->Init("HitMarker");
    // Replaces the clip after Init with a single red frame, so a visible particle can be
    // recognised by its exact colour.
    emitter->currentClip.frames = {{red, 0, "spark"}};
    emitter->SetZLayer(c.layer);
    // Without spread the particle stays at its fighter's x, where the pixel is read.
    emitter->spread = {0.0f, 0.0f};
    emitter->directionMode = 3;
    emitter->SetParticleScale({8.0f, 8.0f});
    emitter->SpawnParticle();
  }
  DrawFrame();
  EXPECT_EQ(At(-80, 0), Red);   // in front of the stage at layer 20
  EXPECT_EQ(At(0, 0), White);   // behind the stage
  EXPECT_EQ(At(80, 0), White);  // before the camera: not drawn at all
}

TEST_F(EffectPixelTest, AFadeBlendsItsSpriteOverTheSceneByItsAlpha) {
  Sprite("Stage", {0.0f, 0.0f}, 20, Plain("white", White), 8.0f);
  auto curtain = Sprite("BlackFadeIn", {0.0f, 0.0f}, 1, Plain("black", Black), 8.0f);
  auto fade = Transitions::MakeFade(curtain);
  fade->fadeIn = true;
  // Each Update adds 0.5 to the alpha, which therefore goes 0, 0.5, 1 over the two updates below.
  fade->speed = 0.5f;
  fade->Init(true, false);
  DrawFrame();
  EXPECT_EQ(At(0, 0), White);  // alpha 0: the curtain is not there yet
  fade->behavior.lock()->Update();
  DrawFrame();
  const Rgba half = At(0, 0);
  // Half black over white is 255 * 0.5 = 127.5; the tolerance of 2 leaves room for rounding. Only
  // the three colour channels are compared.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(half[static_cast<std::size_t>(i)], 128, 2);
  fade->behavior.lock()->Update();
  DrawFrame();
  EXPECT_EQ(At(0, 0), Black);
  EXPECT_TRUE(fade->finished);
}

}  // namespace

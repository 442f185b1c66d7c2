// The fighters' sprites are stored cut to their visible pixels. Drawn
// through the render model, with mirroring, palettes, afterimages and the
// fight camera's zoom, they must give the very picture that the same sprites
// spread over their whole canvas give.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Support/PixelTestSupport.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"

using Assets::Textures::Texture;
using ECS::Render::RenderModels::Afterimage;
using ECS::Render::RenderModels::RenderModel;

namespace {

// Draws each scene twice through the same render models, once with whole-canvas textures and once
// with the trimmed ones, and compares the two frames byte for byte. The test body creates the
// entities and shaders once; after that a table of shots drives everything. For each shot, Draw
// sets positions, textures, shader, trail and camera anew, so no shot depends on the one before.
// The trail reaches the renderer through an engine slot that reads the fixture's own list while
// the frame is being drawn.
constexpr int kWidth = 1280, kHeight = 720;

struct Pose {
  const char* sprite;
  glm::vec2 at;
  bool mirrored;
};

// A non-empty previews list needs a pose for each entry of the fixture's previews, in the same
// order, because Draw indexes it by their count.
struct Shot {
  const char* what;
  Pose kickboxer, boxer;
  float zoom;
  glm::vec2 camera;
  // The kickboxer's trail, newest first; none: drawn plainly.
  std::vector<std::pair<const char*, glm::vec2>> trail;
  // The character selection's two previews in place of the fighters: quads
  // that keep their height whatever the sprite's.
  std::vector<Pose> previews = {};
};

class TrimmedSpritePixelTest : public PixelSceneTest {
 protected:
  void SetUp() override {
    // Goes to RenderSceneTest's SetUp directly, so that graphics start here at kWidth by kHeight,
    // the size Draw reads back.
    RenderSceneTest::SetUp();
    StartGraphics(kWidth, kHeight);
    ProvideForTest(GetEngineSlots().fight.afterimages,
                   [this](const ECS::ZOLTEntity& entity) -> std::optional<std::vector<Afterimage>> {
                     // The slot is asked about an entity, and only the kickboxer has a trail. The
                     // null check covers calls made before the test body has created him.
                     if (!kickboxer || &entity != kickboxer->GetOwner().get()) return std::nullopt;
                     return trail;
                   });
  }

  // The sprite as the game loads it, cut to its pixels, or those pixels
  // spread over the whole canvas, as the sprites were stored before.
  std::shared_ptr<Texture> Sprite(const std::string& name, bool wholeCanvas) {
    const auto trimmed = Assets::Textures::GetOrLoadTexture(name);
    // A sprite that was not trimmed would make both frames come from equal pictures, and the
    // comparison would prove nothing.
    EXPECT_TRUE(trimmed && trimmed->IsTrimmed()) << name;
    if (!wholeCanvas || !trimmed) return trimmed;
    // A reference into the map, so assigning to it below fills the cache; a failed load leaves the
    // entry null and the next call tries again.
    auto& whole = wholeCanvases[name];
    if (whole) return whole;
    int w = 0, h = 0, n = 0;
    // The flip flag is global to stb_image, so it is set here whatever earlier loads left. The row
    // arithmetic below needs the picture's top row first.
    stbi_set_flip_vertically_on_load(0);
    unsigned char* picture = stbi_load(Assets::Textures::GetTexturePath(name).c_str(), &w, &h, &n, 4);
    EXPECT_TRUE(picture) << name;
    if (!picture) return trimmed;
    // offsetY counts down from the canvas top while canvas rows run upwards. With a canvas 512
    // high and offsetY 100, picture row 0 lands in canvas row 411 and row 1 in 410.
    const int cw = trimmed->CanvasWidth(), ch = trimmed->CanvasHeight();
    // Zero-filled, so everything outside the copied rectangle is fully transparent.
    std::vector<unsigned char> canvas(static_cast<std::size_t>(cw) * ch * 4, 0);
    // Bottom row first, as the loader uploads.
    for (int y = 0; y < h; ++y)
      std::copy_n(picture + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4,
                  &canvas[(static_cast<std::size_t>(ch - 1 - trimmed->offsetY - y) * cw + trimmed->offsetX) * 4]);
    stbi_image_free(picture);
    whole = std::make_shared<Texture>();
    whole->name = name + "Whole";
    whole->width = cw;
    whole->height = ch;
    whole->channels = 4;
    whole->Upload(canvas.data());
    return whole;
  }

  std::shared_ptr<RenderModel> AddFighter(const std::string& name, int z, bool keepHeight = false) {
    auto entity = MakeEntity(name);
    entity->AddComponent<ECS::Transforms::Transform2D>();
    auto model = entity->AddComponent<RenderModel>();
    model->mesh = Assets::Models::LoadModel("QuadTest");
    model->mesh->keepHeight = keepHeight;
    model->SetZLayer(z);
    return model;
  }

  // The flag tells the two palettes apart: true for the colours to look for in the sprite, false
  // for those that replace them.
  static std::shared_ptr<Assets::Shaders::Shader> Program(const char* vertex, const char* fragment, const char* scan,
                                                          const char* colours) {
    auto shader = Assets::Shaders::GetOrLoadShader(vertex, fragment);
    Assets::Palettes::GetOrLoadPalette(scan)->ApplyToShader(shader.get(), true);
    Assets::Palettes::GetOrLoadPalette(colours)->ApplyToShader(shader.get(), false);
    return shader;
  }

  void Place(RenderModel& model, const Pose& pose, bool wholeCanvas, float scale = 512.0f) {
    auto transform = model.GetOwner()->GetComponent<ECS::Transforms::Transform2D>();
    transform->position = pose.at;
    // Mirroring is a negative x scale: a mirrored fighter gets (-512, 512, 1). The quad turns
    // about its own centre, so a cut sprite must have its offset mirrored too.
    transform->scale = {pose.mirrored ? -scale : scale, scale, 1.0f};
    model.SetTexture(Sprite(pose.sprite, wholeCanvas));
  }

  // Needs the models, shaders and camera to exist already. Returns the frame as RGBA bytes, bottom
  // row first.
  std::vector<unsigned char> Draw(const Shot& shot, bool wholeCanvas) {
    Place(*kickboxer, shot.kickboxer, wholeCanvas);
    Place(*boxer, shot.boxer, wholeCanvas);
    const bool previewing = !shot.previews.empty();
    // Fighters and previews are never active together.
    kickboxer->active = boxer->active = !previewing;
    for (std::size_t i = 0; i < previews.size(); ++i) {
      previews[i]->active = previewing;
      if (previewing) Place(*previews[i], shot.previews[i], wholeCanvas, 300.0f);
    }
    // Must be refilled before DrawFrom, since the slot hands out this list during drawing. Its
    // sprites follow wholeCanvas like the fighters' own.
    trail.clear();
    for (const auto& [sprite, at] : shot.trail) trail.push_back({at, Sprite(sprite, wholeCanvas)});
    // Chosen anew for each shot, or the afterimage shader would stay on after the trail shot.
    kickboxer->SetShader(shot.trail.empty() ? chromaKey1 : afterimages1);
    camera->zoom = shot.zoom;
    // The projection has to be rebuilt for the new zoom before anything is drawn with it.
    camera->RebuildWorldProjection();
    DrawFrom(shot.camera.x, shot.camera.y);
    std::vector<unsigned char> frame(static_cast<std::size_t>(kWidth) * kHeight * 4);
    GL().ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    return frame;
  }

  std::shared_ptr<RenderModel> kickboxer, boxer;
  std::vector<std::shared_ptr<RenderModel>> previews;
  std::shared_ptr<Assets::Shaders::Shader> chromaKey1, afterimages1;
  std::vector<Afterimage> trail;
  // Keyed by sprite name, so a sprite used in several shots, such as KBR_Ani_0101, is spread over
  // its canvas once.
  std::map<std::string, std::shared_ptr<Texture>> wholeCanvases;
};

}  // namespace

TEST_F(TrimmedSpritePixelTest, DrawTheSamePictureAsTheWholeCanvas) {
  // Lower layers cover higher ones, so the kickboxer at 20 stands in front of the boxer at 21.
  kickboxer = AddFighter("KickboxerP1", 20);
  boxer = AddFighter("BoxerP2", 21);
  chromaKey1 = Program("vshad_ModelRendering", "fshad_ChromaKey1", "ScanningPalette", "Kickboxer2");
  afterimages1 = Program("vshad_Afterimage", "fshad_Afterimage1", "ScanningPalette", "Kickboxer2");
  afterimages1->drawsAfterimages = true;
  boxer->SetShader(Program("vshad_ModelRendering", "fshad_ChromaKey2", "ScanningPalette_BXR", "Boxer3"));
  previews = {AddFighter("KickboxerSpriteLeft", 18, true), AddFighter("BoxerSpriteRight", 18, true)};
  previews[0]->SetShader(chromaKey1);
  previews[1]->SetShader(boxer->shader);
  ASSERT_TRUE(IsAfterImageShaderEnabled());

  // Between them the shots show each fighter both mirrored and unmirrored. The trail's newest
  // entry repeats the kickboxer's own sprite and position, and each older one lies 18 further
  // left.
  const Shot shots[] = {
      {"both idle, the boxer mirrored",
       {"KBR_Ani_0101", {-220, -60}, false},
       {"BXR_Ani_0101", {220, -60}, true},
       0,
       {0, 0},
       {}},
      {"attacks at full reach",
       {"KBR_Ani_1403", {-160, -60}, false},
       {"BXR_Ani_1203", {160, -60}, true},
       0,
       {0, 0},
       {}},
      // The fight camera zooms and follows the fighters: pixels no longer
      // fall on texel edges.
      {"hit reactions, sides swapped, the camera zoomed",
       {"KBR_Ani_0502", {130.5f, -60}, true},
       {"BXR_Ani_0501", {-130.25f, -60}, false},
       37.3f,
       {13.3f, 20.7f},
       {}},
      {"a kick with its afterimage trail",
       {"KBR_Ani_1104", {-100, -60}, false},
       {"BXR_Ani_1501", {210, -60}, true},
       12.25f,
       {-7.5f, 3.1f},
       {{"KBR_Ani_1104", {-100, -60}},
        {"KBR_Ani_1103", {-118, -58}},
        {"KBR_Ani_1102", {-136, -61}},
        {"KBR_Ani_1101", {-154, -60}},
        {"KBR_Ani_0101", {-172, -60}}}},
      {"the character selection's previews",
       {"KBR_Ani_0101", {0, 0}, false},
       {"BXR_Ani_0101", {0, 0}, false},
       0,
       {0, 0},
       {},
       {{"KBR_Ani_0109", {-170, 0}, false}, {"BXR_Ani_0103", {170, 0}, false}}},
  };
  for (const Shot& shot : shots) {
    const auto before = Draw(shot, true);
    const auto after = Draw(shot, false);
    ASSERT_EQ(GL().GetError(), static_cast<GLenum>(GL_NO_ERROR)) << shot.what;
    // Checked again after drawing, as two frames that both lacked the afterimages could still
    // match.
    ASSERT_TRUE(IsAfterImageShaderEnabled()) << shot.what;
    // The bottom-left corner shows only the clear colour.
    std::size_t drawn = 0, different = 0;
    for (std::size_t i = 0; i < before.size(); i += 4) {
      drawn += !std::equal(&before[i], &before[i] + 4, &before[0]);
      different += !std::equal(&before[i], &before[i] + 4, &after[i]);
    }
    // Two empty frames would be equal, so at least 15001 of the 921600 pixels must differ from the
    // corner's colour.
    EXPECT_GT(drawn, 15000u) << shot.what << ": the fighters are not on screen";
    // No tolerance: one channel off by one makes a pixel count as different. The loop goes on, so
    // every differing shot leaves its images.
    EXPECT_EQ(different, 0u) << shot.what;
    if (different) {
      // The number is the shot's index in the table, so the trail shot, fourth in the list, writes
      // trimmed-3-whole.png and trimmed-3-trimmed.png.
      const std::string file = std::string(TORVANE_BINARY_DIR) + "/trimmed-" + std::to_string(&shot - shots);
      stbi_write_png((file + "-whole.png").c_str(), kWidth, kHeight, 4, before.data(), kWidth * 4);
      stbi_write_png((file + "-trimmed.png").c_str(), kWidth, kHeight, 4, after.data(), kWidth * 4);
    }
  }
}

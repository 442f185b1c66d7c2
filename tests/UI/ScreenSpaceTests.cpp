// Screen-space links: the place an object keeps on the screen.
#include <gtest/gtest.h>

#include "Support/WorldReset.h"
#include "UI/Widgets/WidgetTestSupport.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/ScreenSpace.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {

using ScreenSpaceTest = WidgetTest;

// Covers the whole life of a link: Attach takes the transform's current position as the offset,
// and each UpdateScreenSpace writes that offset, plus the camera's position if there is one, back
// to the transform.
TEST_F(ScreenSpaceTest, AnAttachedObjectKeepsItsPlaceOnTheScreen) {
  auto entity = MakeMenuObject("RoundTimer");
  const auto model = entity->GetComponent<ECS::Render::RenderModels::RenderModel>();
  ASSERT_TRUE(model && model->offsetTransform);
  // Has to be set before Attach, which reads it as the place to keep; the same (3, 4) comes back
  // after the first update.
  model->offsetTransform->position = {3.0f, 4.0f};
  auto link = entity->AddComponent<UI::ScreenSpace>();
  link->Attach();
  EXPECT_EQ(link->targetTransform, model->offsetTransform);
  EXPECT_TRUE(UI::IsScreenSpace(*entity));

  // Moves the object behind the link's back. The update overwrites this position and does not
  // adopt it, so a lasting move has to go through SetOffset.
  model->offsetTransform->position = {50.0f, -7.0f};
  UIManager::Get().UpdateScreenSpace();
  EXPECT_EQ(model->offsetTransform->position, glm::vec2(3.0f, 4.0f));

  link->SetOffset({1.0f, 2.0f});
  UIManager::Get().UpdateScreenSpace();
  EXPECT_EQ(model->offsetTransform->position, glm::vec2(1.0f, 2.0f));

  // The camera has moved: the object goes with it.
  const auto camera = ECS::Render::Cameras::CreateCamera({100.0f, -20.0f});
  // With a scene camera the offset counts from the camera: (1, 2) + (100, -20) = (101, -18).
  ProvideForTest(GetEngineSlots().app.sceneCamera, [camera] { return camera; });
  UIManager::Get().UpdateScreenSpace();
  EXPECT_EQ(model->offsetTransform->position, glm::vec2(101.0f, -18.0f));

  // An inactive link stays on the object but no longer counts, which gives the same answer as an
  // object that never had one.
  link->active = false;
  EXPECT_FALSE(UI::IsScreenSpace(*entity));
  EXPECT_FALSE(UI::IsScreenSpace(*MakeMenuObject("Plain")));
}

// Attach may replace the program of a model, and the texture decides it. VSScreen/BoxerName ends
// up with the plain program, so the folder in the texture's name is not enough to keep fade.
TEST_F(ScreenSpaceTest, OnlyTheVersusPicturesKeepTheirOwnProgram) {
  const auto plainProgram = Assets::Shaders::GetOrLoadShader("vshad_ModelRendering", "fshad_TextureApplicator");
  const auto fade = Assets::Shaders::GetOrLoadShader("vshad_ModelRendering", "fshad_Fade");
  const struct {
    const char* texture;
    std::shared_ptr<Assets::Shaders::Shader> drawnBy;
  } cases[] = {
      {"VSScreen/VS", fade},          {"VSScreen/KickboxerRight", fade},
      {"VSScreen/Background", fade},  {"VSScreen/BoxerName", plainProgram},
      {"Pause/Resume", plainProgram},
  };
  for (const auto& c : cases) {
    auto entity = MakeMenuObject(c.texture);
    const auto model = entity->GetComponent<ECS::Render::RenderModels::RenderModel>();
    model->SetTexture(MakeTexture(c.texture));
    // Each model starts with fade, set before Attach, so a kept program can be told from a
    // replaced one.
    model->SetShader(fade);
    entity->AddComponent<UI::ScreenSpace>()->Attach();
    EXPECT_EQ(model->shader, c.drawnBy) << c.texture;
  }
}

// The timer and the splash carry no link and the other two do, yet all four go away with the HUD.
// Showing it must bring back only the three that were active before.
TEST_F(ScreenSpaceTest, HidingTheHudTwiceAndShowingItOnceBringsBackWhatWasShown) {
  auto timer = MakeMenuObject("RoundTimer");
  auto splash = MakeMenuObject("HitSplashL");
  auto shown = MakeMenuObject("HealthBar");
  auto alreadyHidden = MakeMenuObject("ComboText");
  for (const auto& entity : {shown, alreadyHidden}) entity->AddComponent<UI::ScreenSpace>()->Attach();
  // Switched off before the HUD is hidden, so the manager has to remember that this one was not
  // showing.
  alreadyHidden->SetActive(false);
  auto& ui = UIManager::Get();

  testing::internal::CaptureStderr();
  ui.uiVisible = false;
  // The tick hides the HUD because uiVisible is false, and HideHud then asks for the same again.
  // The second call finds everything inactive and must not record that as the state to restore.
  ui.Update();
  ui.HideHud();
  const std::string err = testing::internal::GetCapturedStderr();
  // Both hides fall inside one capture, so a count of 1 means the second hide did not post the
  // sound again.
  for (const std::uint32_t sound : {0x83E0FB6Au, 0xF1431839u, 0xBBE829BAu, 0xF7CED5EBu})
    EXPECT_EQ(SoundsPosted(err, sound), 1) << std::hex << sound;
  for (const auto& entity : {timer, splash, shown, alreadyHidden})
    EXPECT_FALSE(entity->IsActive()) << entity->GetName();

  ui.uiVisible = true;
  ui.Update();
  for (const auto& entity : {timer, splash, shown}) EXPECT_TRUE(entity->IsActive()) << entity->GetName();
  EXPECT_FALSE(alreadyHidden->IsActive());
}

// HideHud leaves a record of what to show again. Once entities and links are cleared, that record
// must not reach objects made later.
TEST_F(ScreenSpaceTest, ShowingTheHudAfterItsLinksWereClearedTouchesNothing) {
  auto entity = MakeMenuObject("HealthBar");
  entity->AddComponent<UI::ScreenSpace>()->Attach();
  testing::internal::CaptureStderr();
  UIManager::Get().HideHud();
  testing::internal::GetCapturedStderr();
  // Entities and links are held by separate managers, so both are cleared before the new object is
  // made.
  ECS::EntityManager::Get().Clear();
  UI::GetScreenSpaceManager().OnClearAllComponents();
  auto next = MakeMenuObject("HealthBar");
  // Has the same name as the object hidden before. If ShowHud still acted on the old record by
  // name, this one would be switched on.
  next->SetActive(false);
  UIManager::Get().ShowHud();
  EXPECT_FALSE(next->IsActive());
}

}  // namespace

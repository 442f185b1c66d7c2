// Screen-space links: the place an object keeps on the screen.
#include <gtest/gtest.h>

#include "Support/WorldReset.h"
#include "UI/Widgets/WidgetTestSupport.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/ScreenSpace.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {

using ScreenSpaceTest = WidgetTest;

TEST_F(ScreenSpaceTest, AnAttachedObjectKeepsItsPlaceOnTheScreen) {
  auto entity = MakeMenuObject("RoundTimer");
  const auto model = entity->GetComponent<ECS::Render::RenderModels::RenderModel>();
  ASSERT_TRUE(model && model->offsetTransform);
  model->offsetTransform->position = {3.0f, 4.0f};
  auto link = entity->AddComponent<UI::ScreenSpace>();
  link->Attach();
  EXPECT_EQ(link->targetTransform, model->offsetTransform);
  EXPECT_TRUE(UI::IsScreenSpace(*entity));

  model->offsetTransform->position = {50.0f, -7.0f};
  UIManager::Get().UpdateScreenSpace();
  EXPECT_EQ(model->offsetTransform->position, glm::vec2(3.0f, 4.0f));

  link->SetOffset({1.0f, 2.0f});
  UIManager::Get().UpdateScreenSpace();
  EXPECT_EQ(model->offsetTransform->position, glm::vec2(1.0f, 2.0f));

  // The camera has moved: the object goes with it.
  const auto camera = ECS::Render::Cameras::CreateCamera({100.0f, -20.0f});
  ProvideForTest(GetEngineSlots().app.sceneCamera, [camera] { return camera; });
  UIManager::Get().UpdateScreenSpace();
  EXPECT_EQ(model->offsetTransform->position, glm::vec2(101.0f, -18.0f));

  link->active = false;
  EXPECT_FALSE(UI::IsScreenSpace(*entity));
  EXPECT_FALSE(UI::IsScreenSpace(*MakeMenuObject("Plain")));
}

}  // namespace

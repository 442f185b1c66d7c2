// The fighter's shadow seen under Xvfb: a dark patch on the floor under the
// fighter's feet that moves with the fighter and goes when it is hidden.
#include <gtest/gtest.h>

#include <string>

#include "Behaviors/FightBehaviorsArea.h"
#include "Behaviors/ShadowBehavior.h"
#include "Fight/Fighter.h"
#include "Flow/GameFlow.h"
#include "Support/PixelTestSupport.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

using ECS::Transforms::Transform2D;

class ShadowPixelTest : public PixelSceneTest {
 protected:
  // The brightness drawn at world (x, y), the camera centred there.
  int Brightness(float x, float y) {
    DrawFrom(x, y);
    const Rgba p = At(0, 0);
    return p[0] + p[1] + p[2];
  }
};

TEST_F(ShadowPixelTest, TheShadowDarkensTheFloorUnderTheFightersFeet) {
  ECS::InstallFightBehaviorsArea();
  testing::internal::CaptureStderr();
  for (const char* name : {"StageFloor", "Shadow1"}) {
    Objects::LoadObject(ECS::EntityManager::Get().CreateEntityUnnamed(), name);
  }
  testing::internal::GetCapturedStderr();
  // The first fighter where the fight places it; its feet are 158 below.
  GameFlow::Get().character[0] = "Boxer";
  const auto fighter = ECS::EntityManager::Get().CreateEntity("BoxerP1");
  const auto place = fighter->AddComponent<Transform2D>();
  place->position = {0.0f, -100.0f};
  fighter->AddComponent<ECS::Fight::Fighter>();
  SendEventImmediately(Event(EventNames::PlayersLoaded, 0));
  ECS::ShadowBehaviorComponent::UpdateShadows(FixedStep);

  const float feet = -258.0f;
  const int floor = Brightness(200.0f, feet);
  EXPECT_LT(Brightness(0.0f, feet), floor * 3 / 5) << "under the feet";
  EXPECT_NEAR(Brightness(0.0f, feet - 60.0f), floor, floor / 10) << "well below the feet";

  place->position.x = 200.0f;
  ECS::ShadowBehaviorComponent::UpdateShadows(FixedStep);
  EXPECT_LT(Brightness(200.0f, feet), floor * 3 / 5) << "moved with the fighter";
  EXPECT_NEAR(Brightness(0.0f, feet), floor, floor / 10) << "gone from where it was";

  SendEventImmediately(Event::EventWithPayload(EventNames::DisableShadow, 0, 1));
  EXPECT_NEAR(Brightness(200.0f, feet), floor, floor / 10) << "hidden";
}

}  // namespace

// Transform2D: one per entity, its JSON form and its per-tick step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Support/ComponentTestSupport.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"

using ECS::Transforms::Transform2D;

namespace {

// Checks that a second add of Transform2D hands back the first one, that its JSON form has a fixed
// key order, and that the per-tick step copies position into previousPosition. The cases build
// entities through the shared fixture and then read the component's fields or the component
// manager's list directly.
class TransformTest : public ComponentTest {};

auto& Transforms() { return ECS::ComponentManager<Transform2D>::Instance.components; }

TEST_F(TransformTest, SecondAddReturnsTheExistingTransformWithoutAnOrphan) {
  auto entity = MakeEntity("Stage");
  auto first = entity->AddComponent<Transform2D>();
  first->position = {12.0f, -3.0f};
  // Counted after the first add, so that the comparison below catches a second transform left in
  // the manager's list without belonging to the entity.
  const std::size_t listed = Transforms().size();

  auto second = entity->AddComponent<Transform2D>();

  EXPECT_EQ(second, first);
  EXPECT_EQ(second->position, glm::vec2(12.0f, -3.0f));
  EXPECT_EQ(Transforms().size(), listed);
  EXPECT_EQ(entity->components.size(), 1u);
}

TEST_F(TransformTest, ToJsonWritesTheFiveKeysInOrderAndKeepsThemAsData) {
  auto transform = MakeEntity("Thing")->AddComponent<Transform2D>();
  EXPECT_EQ(transform->ToJson().dump(),
            R"({"Position X":0.0,"Position Y":0.0,"Rotation":0.0,"Scale X":1.0,"Scale Y":1.0})");

  transform->position = {1.5f, -2.0f};
  transform->rotation = 90.0f;
  transform->scale = {2.0f, 0.5f, 1.0f};
  const auto json = transform->ToJson();
  // The scale has a third component, but no key is written for it.
  EXPECT_EQ(json.dump(), R"({"Position X":1.5,"Position Y":-2.0,"Rotation":90.0,"Scale X":2.0,"Scale Y":0.5})");
  // ToJson also leaves its result in the component's data, so the two must agree after each call.
  EXPECT_EQ(transform->data.Get(), json);
}

TEST_F(TransformTest, UpdateRecordsPositionForEveryTransformUnlessPaused) {
  auto entity = MakeEntity("Mover");
  auto transform = entity->AddComponent<Transform2D>();
  entity->SetActive(false);  // inactive transforms are updated too
  transform->position = {4.0f, 5.0f};

  ECS::Transforms::UpdateTransforms(0.016666668f);
  EXPECT_EQ(transform->previousPosition, glm::vec2(4.0f, 5.0f));

  // While paused the step does nothing: previousPosition stays at 4, 5 although position has moved
  // on to 9, 9.
  SetPaused(true);
  transform->position = {9.0f, 9.0f};
  ECS::Transforms::UpdateTransforms(0.016666668f);
  EXPECT_EQ(transform->previousPosition, glm::vec2(4.0f, 5.0f));
}

}  // namespace

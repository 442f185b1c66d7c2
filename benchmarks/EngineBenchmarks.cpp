// Engine hot paths: event dispatch, the collision pass and the state machines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Support/WorldReset.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

// Every benchmark starts from an empty world, as each test case does.
void ClearScene() { ResetWorld(); }

// One send to a name with many listeners, as "ButtonPress" has one per widget.
void BM_EventDispatch(benchmark::State& state) {
  ClearScene();
  const auto listeners = static_cast<int>(state.range(0));
  int heard = 0;
  for (int i = 0; i < listeners; ++i) {
    EventSender::Get().AddListener(
        "BenchPress",
        [&heard](const Event& e) {
          if (const auto* player = std::any_cast<int>(&e.payload)) heard += *player;
        },
        true);
  }
  const Event press = Event::EventWithPayload(std::string("BenchPress"), 0, 1);
  for (auto _ : state) {
    press.Send();
    benchmark::DoNotOptimize(heard);
  }
  state.SetItemsProcessed(state.iterations() * listeners);
  ClearScene();
}
BENCHMARK(BM_EventDispatch)->Arg(4)->Arg(16)->Arg(64);

// A fight-sized scene: two fighters with a character box, two attack boxes
// and a movement box each, two stage corners and stage props.
void BM_CollisionPass20Boxes(benchmark::State& state) {
  ClearScene();
  using ECS::Collisions::ColliderType;
  struct BoxLayout {
    float x, width, height;
    ColliderType type;
    bool trigger;
  };
  auto addEntity = [](const std::string& name, float x) {
    auto entity = ECS::EntityManager::Get().CreateEntity(name);
    entity->AddComponent<ECS::Transforms::Transform2D>()->position = {x, 0.0f};
    return entity;
  };
  auto addBox = [](const std::shared_ptr<ECS::ZOLTEntity>& entity, const BoxLayout& layout) {
    auto box = entity->AddComponent<ECS::Collisions::Collider>();
    box->SetOffset(layout.x, 0.0f);
    box->SetSize(layout.width, layout.height);
    box->type = layout.type;
    box->isTrigger = layout.trigger;
  };
  int boxes = 0;
  for (int p = 0; p < 2; ++p) {
    auto fighter = addEntity(p == 0 ? "BoxerP1" : "KickboxerP2", p == 0 ? -60.0f : 60.0f);
    const float facing = p == 0 ? 1.0f : -1.0f;
    addBox(fighter, {0.0f, 80.0f, 300.0f, ColliderType::CharacterBox, true});
    addBox(fighter, {facing * 90.0f, 100.0f, 40.0f, ColliderType::AttackBox, true});
    addBox(fighter, {facing * 60.0f, 60.0f, 40.0f, ColliderType::AttackBox, true});
    // No physics objects, so the solid pair reports without drifting apart.
    addBox(fighter, {0.0f, 60.0f, 300.0f, ColliderType::BlockMovement, false});
    boxes += 4;
  }
  auto stage = addEntity("Stage", 0.0f);
  addBox(stage, {-900.0f, 100.0f, 2000.0f, ColliderType::Corner, true});
  addBox(stage, {900.0f, 100.0f, 2000.0f, ColliderType::Corner, true});
  boxes += 2;
  for (int i = 0; boxes < 20; ++i, ++boxes) {
    auto prop = addEntity("Prop" + std::to_string(i), -700.0f + 120.0f * static_cast<float>(i));
    addBox(prop, {0.0f, 90.0f, 90.0f, ColliderType::OtherType, true});
  }

  for (auto _ : state) {
    ECS::Collisions::RunCollisionPass();
  }
  state.SetItemsProcessed(state.iterations() * 20 * 19 / 2);  // pairs tested
  ClearScene();
}
BENCHMARK(BM_CollisionPass20Boxes);

// Many trees cycling through timed states, as a scene full of particle
// effects, pop-ups and timers does.
void BM_BehaviorTreeUpdate(benchmark::State& state) {
  ClearScene();
  const auto trees = static_cast<int>(state.range(0));
  long updates = 0;
  auto owner = ECS::EntityManager::Get().CreateEntity("Trees");
  for (int i = 0; i < trees; ++i) {
    auto tree = owner->AddComponent<ECS::Behaviors::BehaviorTree>();
    auto tick = [&updates] { ++updates; };
    tree->AddState(ECS::Behaviors::BehaviorState("Rise", 3, "Fall", nullptr, tick, nullptr));
    tree->AddState(ECS::Behaviors::BehaviorState("Fall", 2, "Rise", nullptr, tick, tick));
    tree->AddState(ECS::Behaviors::BehaviorState("Flash", 1, "Off", nullptr, tick, nullptr));
    tree->AddState(ECS::Behaviors::BehaviorState("Off", nullptr, nullptr, nullptr));
    tree->SetState(i % 2 == 0 ? "Rise" : "Fall");
    tree->SetState("Flash", false, ECS::Behaviors::OverlayLayer);
  }
  for (auto _ : state) {
    ECS::Behaviors::UpdateBehaviorTrees();
    benchmark::DoNotOptimize(updates);
  }
  state.SetItemsProcessed(state.iterations() * trees);
  ClearScene();
}
BENCHMARK(BM_BehaviorTreeUpdate)->Arg(100)->Arg(1000);

}  // namespace

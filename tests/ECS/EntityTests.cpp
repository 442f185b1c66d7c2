// Entities, components, managers and the scene-unload clearing.
#include <gtest/gtest.h>

#include "Support/WorldTest.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventNames.h"

using namespace ECS;

namespace {
// Counts its OnDestroy calls in a static that is shared by the tests and not reset here, so a test
// has to compare against a count taken beforehand.
struct Probe : Component {
  std::string GetName() override { return "Probe"; }
  void OnDestroy() override { ++destroyed; }
  static inline int destroyed = 0;
};
struct DerivedProbe : Probe {};
// The constant makes AddComponent hand back the component the entity already has.
struct Single : Component {
  static constexpr bool OnePerEntity = true;
};
// AddComponent calls this static step with the entity and the new component. The stored name lets
// a test see that it ran, and with which entity.
struct Hooked : Component {
  static void OnAddedToEntity(ZOLTEntity& e, const std::shared_ptr<Hooked>& c) { c->seenOwnerName = e.GetName(); }
  std::string seenOwnerName;
};

// Unloading takes both steps: the first drops the entity list, the second tells the component
// managers to empty theirs.
void UnloadScene() {
  EntityManager::Get().Clear();
  Event(EventNames::ClearAllComponents, 0).Send();
}

class EntityTest : public WorldTest {};
}  // namespace

TEST_F(EntityTest, AddComponentLinksOwnerAndManager) {
  auto e = EntityManager::Get().CreateEntity("Fighter");
  auto p = e->AddComponent<Probe>();
  EXPECT_EQ(p->GetOwner(), e);
  // Stops the test here if the list is empty, because back() on an empty vector is undefined.
  ASSERT_FALSE(ComponentManager<Probe>::Instance.components.empty());
  EXPECT_EQ(ComponentManager<Probe>::Instance.components.back(), p);
  EXPECT_EQ(p->identity.name, "Base Component");

  // An entity outside the manager gives its components no owner.
  ZOLTEntity loose("Loose");
  EXPECT_EQ(loose.AddComponent<Probe>()->GetOwner(), nullptr);
}

TEST_F(EntityTest, OnePerEntityReturnsTheExistingComponentWithoutOrphan) {
  auto e = EntityManager::Get().CreateEntity("E");
  auto first = e->AddComponent<Single>();
  // Counted after the first add, so a second component that was created and then thrown away in
  // the list would raise it.
  const auto before = ComponentManager<Single>::Instance.components.size();
  EXPECT_EQ(e->AddComponent<Single>(), first);
  EXPECT_EQ(ComponentManager<Single>::Instance.components.size(), before);
  EXPECT_EQ(e->components.size(), 1u);
}

TEST_F(EntityTest, TypeExtraStepRunsAfterLinking) {
  auto e = EntityManager::Get().CreateEntity("Camera");
  EXPECT_EQ(e->AddComponent<Hooked>()->seenOwnerName, "Camera");
}

TEST_F(EntityTest, GetComponentCountsDerivedTypesByIndex) {
  auto e = EntityManager::Get().CreateEntity("E");
  auto a = e->AddComponent<Probe>();
  auto b = e->AddComponent<DerivedProbe>();
  // The index runs over the matching components in the order they were added. Probe also matches
  // the derived one at index 1, whereas DerivedProbe skips the base object and finds its own at 0.
  EXPECT_EQ(e->GetComponent<Probe>(0), a);
  EXPECT_EQ(e->GetComponent<Probe>(1), b);
  EXPECT_EQ(e->GetComponent<Probe>(2), nullptr);
  EXPECT_EQ(e->GetComponent<DerivedProbe>(0), b);
  EXPECT_EQ(e->GetComponent<Single>(0), nullptr);
}

TEST_F(EntityTest, SetActiveStampsOnlyOnChange) {
  auto e = EntityManager::Get().CreateEntity("E");
  auto p = e->AddComponent<Probe>();
  // Moves the counter on, so that the stamp can be told from one made at creation.
  AdvanceFrameCounter();
  AdvanceFrameCounter();
  const auto frame = GetCurrentFrame();
  e->SetActive(false);
  EXPECT_FALSE(p->active);
  EXPECT_EQ(p->activationFrame, frame);
  AdvanceFrameCounter();
  e->SetActive(false);  // no change: no new stamp
  EXPECT_EQ(p->activationFrame, frame);
}

TEST_F(EntityTest, LookupsFollowCreationOrderAndExactNames) {
  auto& em = EntityManager::Get();
  auto first = em.CreateEntity("Twin");
  auto second = em.CreateEntity("Twin");
  EXPECT_EQ(em.FindByName("Twin"), first);
  EXPECT_EQ(em.FindByName("twin"), nullptr);
  // The name lookup stops at the first twin, so the second can be reached by its id.
  EXPECT_EQ(em.FindById(second->identity.id), second);
  EXPECT_EQ(em.FindById(-5), nullptr);
  EXPECT_GT(first->identity.id, 0) << "the TestPhysics entity holds id 0";
}

TEST_F(EntityTest, SceneUnloadEmptiesListsButKeepsHeldEntitiesAlive) {
  auto& em = EntityManager::Get();
  auto held = em.CreateEntity("Held");
  auto heldProbe = held->AddComponent<Probe>();
  {
    // The handle ends with this block, which leaves the engine's own lists as the owners of entity
    // and component.
    auto dropped = em.CreateEntity("Dropped");
    dropped->AddComponent<Probe>();
  }
  const int destroyedBefore = Probe::destroyed;
  // This entity has no Probe, so it does not disturb the count of destroyed ones.
  const int lastId = em.CreateEntity("Last")->identity.id;
  UnloadScene();
  EXPECT_TRUE(em.GetEntities().empty());
  EXPECT_TRUE(ComponentManager<Probe>::Instance.components.empty());
  EXPECT_EQ(Probe::destroyed, destroyedBefore + 1) << "only the dropped entity's component";
  EXPECT_EQ(held->GetComponent<Probe>(), heldProbe);

  // The owner link never keeps an entity alive.
  std::weak_ptr<ZOLTEntity> watch = held;
  // `heldProbe` still keeps the component, which then reports a null owner instead of a dangling
  // one.
  held.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(heldProbe->GetOwner(), nullptr);

  // Ids keep rising across scenes.
  EXPECT_GT(em.CreateEntity("NextScene")->identity.id, lastId);
}

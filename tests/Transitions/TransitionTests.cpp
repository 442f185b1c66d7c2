// Screen transitions: step counts of each kind, the scene change they hold,
// early finishing, the manager's step clock and the fade's program.
#include <chrono>
#include <memory>
#include <string>

#include "Support/RenderTestSupport.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/Transitions/Transition.h"
#include "ZOLTengine/Transitions/TransitionManager.h"

using namespace std::chrono_literals;
using Transitions::Transition;

namespace {

// Drives transitions in two ways: by ticking one transition's behavior tree to count its steps,
// and by running the manager's scene change against a clock that the test moves by hand. In the
// second way BeginChange marks an unload as pending and starts the exit, and Pass then advances
// the clock and lets the manager step. The unload counts as done when the pending flag has
// dropped. The manager is a singleton, so the set-up gives it the fixture's clock again before
// each test.
class TransitionTest : public RecordedRenderTest {
 protected:
  void SetUp() override {
    RecordedRenderTest::SetUp();
    auto& manager = TransitionManager::Get();
    // The manager reads its time through this function, so no real time enters the tests.
    // ResetClock has to follow, so that the step clock starts from the fixture's time.
    manager.now = [this] { return clock; };
    manager.ResetClock();
    EventSender::Get().AddListener(
        "GoToMainMenu", [this](const Event&) { ++backToMenu; }, true);
  }

  std::shared_ptr<ECS::ZOLTEntity> MakeObject(const std::string& name, glm::vec2 at = {0.0f, 0.0f}) {
    auto entity = MakeEntity(name);
    entity->AddComponent<ECS::Transforms::Transform2D>()->position = at;
    return entity;
  }

  // Ticks the transition's tree until it reports its end; the number of ticks.
  static int TicksToFinish(Transition& t, int limit = 1000) {
    // Locked once, so that the tree stays alive over the whole loop. The limit turns a transition
    // that never ends into a wrong count instead of a hang.
    const auto tree = t.behavior.lock();
    int ticks = 0;
    while (!t.finished && ticks < limit) {
      tree->Update();
      ++ticks;
    }
    return ticks;
  }

  // Speed and set-up of a made transition.
  template <typename T>
  static std::shared_ptr<T> Ready(std::shared_ptr<T> t, float speed, bool isStart, bool sceneWait) {
    // Speed is filled in before Init. Kinds that need more, such as a slide's goTo or a grow's
    // destroyOwner, are set up by hand in the tests, because those fields too are wanted before
    // Init.
    t->speed = speed;
    t->Init(isStart, sceneWait);
    return t;
  }

  // The change has unloaded the scene (the scene manager's unload is called
  // once the last scene-waiting transition has ended).
  static bool Unloaded() { return !TransitionManager::Get().unloadPending; }

  // The scene manager's start of a change that unloads the scene.
  static void BeginChange() {
    // The flag goes up first, because BeginExit itself completes the change when no transition
    // holds it, and the flag must be there for it to clear.
    TransitionManager::Get().unloadPending = true;
    TransitionManager::Get().BeginExit();
  }

  // One render pass of the scene change, `elapsed` after the previous one.
  void Pass(std::chrono::nanoseconds elapsed) {
    clock += elapsed;
    TransitionManager::Get().Step();
  }

  TransitionManager::Clock::time_point clock{};
  int backToMenu = 0;
};

TEST_F(TransitionTest, EachKindEndsAfterItsNumberOfSteps) {
  struct Case {
    const char* kind;
    float speed;
    int steps;
  };
  // The steps cover a range of one at the given speed: 1 / 0.1 is 10, 1 / 0.25 is 4 and 1 / 0.05
  // is 20.
  const Case cases[] = {{"Grow", 0.1f, 10}, {"Shrink", 0.25f, 4}, {"FadeIn", 0.05f, 20}, {"FadeOut", 0.05f, 20}};
  for (const Case& c : cases) {
    auto entity = MakeObject(c.kind);
    auto model = entity->AddComponent<ECS::Render::RenderModels::RenderModel>();
    std::shared_ptr<Transition> t;
    const std::string kind = c.kind;
    if (kind == "Grow") t = Transitions::MakeGrow(entity);
    if (kind == "Shrink") t = Transitions::MakeShrink(entity);
    if (kind.rfind("Fade", 0) == 0) {
      auto fade = Transitions::MakeFade(entity);
      // Both fades come from the same maker; the direction is this flag, chosen before Init.
      fade->fadeIn = kind == "FadeIn";
      t = fade;
    }
    t->speed = c.speed;
    t->Init(true, false);
    EXPECT_EQ(TicksToFinish(*t), c.steps) << c.kind;
    EXPECT_FALSE(t->running);
    EXPECT_EQ(t->behavior.lock()->GetCurrentStateName(), t->exitStateName);
  }
}

TEST_F(TransitionTest, AGrowEndsJustPastItsScaleAndStaysThere) {
  auto entity = MakeObject("Logo");
  auto transform = entity->GetComponent<ECS::Transforms::Transform2D>();
  auto grow = Ready(Transitions::MakeGrow(entity), 0.1f, true, false);
  // Init of a start grow already takes x and y to zero, before the first tick, and leaves z at 1.
  EXPECT_EQ(transform->scale, glm::vec3(0.0f, 0.0f, 1.0f));
  TicksToFinish(*grow);
  // Repeated float steps of 0.1 need not land on exactly 1, so any end at or past it is accepted.
  EXPECT_GE(transform->scale.x, 1.0f);
  const glm::vec3 ended = transform->scale;
  // A tick after the end must not grow the object further.
  grow->behavior.lock()->Update();
  EXPECT_EQ(transform->scale, ended);
}

TEST_F(TransitionTest, SlidesEndOnTheirTargetWhateverTheirLastStep) {
  struct Case {
    glm::vec2 from, to;
    float speed;
    int steps;
  };
  // A slide has arrived when less than one unit is left. At speed 3 it stands at 9 with exactly 1
  // left, which is not yet enough, so a fourth step follows. In the last case the way is 10 long,
  // and four steps of 2.5 cover it.
  const Case cases[] = {
      {{0.0f, 0.0f}, {10.0f, 0.0f}, 3.0f, 4},  // 3, 6, 9, then the last unit
      {{0.0f, 0.0f}, {10.0f, 0.0f}, 4.0f, 3},  // would jump from 8 to 12
      {{0.0f, 0.0f}, {10.0f, 0.0f}, 9.5f, 1},  // 9.5 lies within a unit
      {{5.0f, 5.0f}, {5.0f, 5.0f}, 2.0f, 1},   // already there
      {{0.0f, 0.0f}, {-6.0f, 8.0f}, 2.5f, 4},
  };
  for (const Case& c : cases) {
    auto entity = MakeObject("Panel", c.from);
    auto slide = Transitions::MakeSlide(entity);
    slide->goTo = c.to;
    slide->speed = c.speed;
    slide->Init(true, false);
    EXPECT_EQ(TicksToFinish(*slide), c.steps) << c.speed;
    const glm::vec2 at = entity->GetComponent<ECS::Transforms::Transform2D>()->position;
    EXPECT_LT(glm::length(c.to - at), 1.0f);
    // When start and target are the same, the direction has no length, and normalising it would
    // give NaN.
    EXPECT_FALSE(std::isnan(at.x));
  }
  EXPECT_EQ(backToMenu, 0);
}

TEST_F(TransitionTest, TheCreditsRollSendsThePlayerBackToTheMenuWhenItArrives) {
  auto credits = MakeObject("Credits", {0.0f, -2000.0f});
  auto slide = Transitions::MakeSlide(credits);
  slide->goTo = {0.0f, 2000.0f};
  slide->speed = 100.0f;
  slide->Init(true, false);
  // The way is 4000 long, so 100 a tick arrives after 40 ticks, and the arrival is reported once.
  EXPECT_EQ(TicksToFinish(*slide), 40);
  EXPECT_EQ(backToMenu, 1);
}

TEST_F(TransitionTest, ASceneChangeWaitsForItsSceneWaitingExitTransition) {
  auto fade = MakeObject("BlackFadeIn");
  fade->AddComponent<ECS::Render::RenderModels::RenderModel>();
  // The first transition is an exit one that the scene waits for, so it holds the unload. The
  // second is an exit one too, but nothing waits for it.
  auto exit = Ready(Transitions::MakeShrink(fade), 0.5f, false, true);
  auto idle = Ready(Transitions::MakeShrink(MakeObject("Other")), 0.5f, false, false);

  auto& manager = TransitionManager::Get();
  BeginChange();
  EXPECT_FALSE(Unloaded());
  // The exit transition is already in its running state here, before any step has been made.
  EXPECT_EQ(exit->behavior.lock()->GetCurrentStateName(), exit->stateName);

  // 17 ms is just over a sixtieth of a second, so each pass gives one step.
  Pass(17ms);  // scale 0.5
  EXPECT_FALSE(Unloaded());
  Pass(17ms);  // scale 0: ends
  EXPECT_TRUE(Unloaded());
  EXPECT_TRUE(manager.transitions.empty());
  EXPECT_FALSE(manager.unloadPending);
  // After the unload the base layers of the behavior trees stay frozen.
  EXPECT_TRUE(ECS::Behaviors::AreBaseLayersFrozen());
}

TEST_F(TransitionTest, ASceneChangeWithNothingToWaitForUnloadsAtOnce) {
  auto t = Ready(Transitions::MakeShrink(MakeObject("Button")), 0.5f, false, false);
  auto& manager = TransitionManager::Get();
  BeginChange();
  // No transition here is waited for, so the unload happens inside BeginExit, without a single
  // pass.
  EXPECT_TRUE(Unloaded());
  EXPECT_TRUE(manager.transitions.empty());
  // The exit transition was never started.
  EXPECT_EQ(t->behavior.lock()->GetCurrentStateName(), "");
}

TEST_F(TransitionTest, ARunningStartTransitionIsFinishedAtOnceAndStepsNoMore) {
  auto logo = MakeObject("Logo");
  auto transform = logo->GetComponent<ECS::Transforms::Transform2D>();
  auto grow = Transitions::MakeGrow(logo);
  grow->speed = 0.1f;
  // With this set, finishing the grow early also switches its object off, which is checked below.
  grow->destroyOwner = true;
  grow->Init(true, false);
  // One tick leaves the grow partway, at a scale that the later passes must not change.
  grow->behavior.lock()->Update();
  const glm::vec3 reached = transform->scale;

  auto waiting = Ready(Transitions::MakeShrink(MakeObject("BlackFadeIn")), 0.25f, false, true);
  BeginChange();
  EXPECT_TRUE(grow->finished);
  EXPECT_FALSE(logo->IsActive());
  EXPECT_FALSE(Unloaded());

  // At 0.25 a step the shrink needs four passes. After three it stands at 0.25 and still holds the
  // change, while the finished grow must not have moved in any of them.
  for (int i = 0; i < 3; ++i) Pass(17ms);
  EXPECT_EQ(transform->scale, reached);
  EXPECT_FALSE(Unloaded());
  Pass(17ms);
  EXPECT_TRUE(Unloaded());
}

TEST_F(TransitionTest, AnObjectWithAStartAndAnExitTransitionIsSteppedOncePerStep) {
  auto panel = MakeObject("Panel");
  // At 0.01 a step the grow would need about a hundred steps, so it is still running when the exit
  // begins.
  auto grow = Ready(Transitions::MakeGrow(panel), 0.01f, true, false);
  auto slide = Transitions::MakeSlide(panel);
  slide->goTo = {10.0f, 0.0f};
  slide->speed = 1.0f;
  slide->Init(false, true);
  TransitionManager::Get().BeginExit();
  Pass(17ms);
  // The slide moves one unit a step, so 2 here would mean that the object was stepped once for
  // each of its two transitions.
  EXPECT_FLOAT_EQ(panel->GetComponent<ECS::Transforms::Transform2D>()->position.x, 1.0f);
}

TEST_F(TransitionTest, StepsNeedASixtiethOfASecondAndAStallGivesOnlyOne) {
  auto panel = MakeObject("Panel");
  auto slide = Transitions::MakeSlide(panel);
  slide->goTo = {100.0f, 0.0f};
  slide->speed = 1.0f;
  slide->Init(false, true);
  auto& manager = TransitionManager::Get();
  BeginChange();
  // The slide starts at 0 and moves one unit a step, so x is also the number of steps made so far.
  const auto x = [&] { return panel->GetComponent<ECS::Transforms::Transform2D>()->position.x; };

  struct Case {
    std::chrono::nanoseconds elapsed;
    float x;
  };
  // A step needs about 16.67 ms: 10 + 6 is too little, and 1 more completes it. The full second
  // gives one step, not sixty, and nothing of it carries over, so the 1 + 15 ms after it fall
  // short again until the last 1 ms.
  const Case cases[] = {
      {10ms, 0.0f}, {6ms, 0.0f},  {1ms, 1.0f},  // 17 ms gathered
      {16ms, 1.0f}, {1s, 2.0f},                 // the remainder of a stall is dropped
      {1ms, 2.0f},  {15ms, 2.0f}, {1ms, 3.0f},
  };
  for (const Case& c : cases) {
    Pass(c.elapsed);
    EXPECT_FLOAT_EQ(x(), c.x) << c.elapsed.count();
  }
  // Time spent before the scene's set-up does not count.
  clock += 5s;
  // Had the five seconds counted, the next pass would have made a step and x would be 4.
  manager.ResetClock();
  Pass(1ms);
  EXPECT_FLOAT_EQ(x(), 3.0f);
}

TEST_F(TransitionTest, AFadeDrawsItsModelWithTheFadeProgram) {
  auto camera = ECS::Render::Cameras::CreateCamera();
  // A diagonal of 2 makes the first float of the uploaded matrix recognisable as this camera's.
  camera->worldProjection = glm::mat4(2.0f);
  auto black = MakeObject("BlackFadeOut");
  auto model = black->AddComponent<ECS::Render::RenderModels::RenderModel>();
  model->mesh = std::make_shared<Assets::Models::ModelData>();
  // Without a camera the fade must still set up its program and its alpha; just the projection is
  // left out.
  for (bool withCamera : {false, true}) {
    SceneManager::GetCurrentScene().camera = withCamera ? camera : nullptr;
    // Cleared in each round, so that the uniforms counted below belong to this round's fade.
    gl.ClearCalls();
    auto fade = Transitions::MakeFade(black);
    fade->speed = 0.05f;
    fade->Init(true, false);
    ASSERT_TRUE(model->shader);
    EXPECT_EQ(model->shader->fragmentName, "fshad_Fade");
    EXPECT_TRUE(model->mesh->keepHeight);
    EXPECT_EQ(gl.FindUniform("projection").size(), withCamera ? 1u : 0u);
    // The one alpha upload comes from Init, since no tick has run yet, and it starts at full
    // value.
    const auto alpha = gl.FindUniform("alpha");
    ASSERT_EQ(alpha.size(), 1u);
    EXPECT_FLOAT_EQ(alpha.front()->floats[0], 1.0f);
    if (withCamera) {
      EXPECT_FLOAT_EQ(gl.FindUniform("projection").front()->floats[0], 2.0f);
    }
  }
}

TEST_F(TransitionTest, ATransitionWithNothingToActOnEndsSoTheSceneChangeGoesOn) {
  auto bare = MakeEntity("Bare");
  auto fade = Ready(Transitions::MakeFade(bare), 0.1f, false, true);
  BeginChange();
  // Capturing begins after Init and BeginExit, so the message naming the object has to come from
  // the step itself. The object was given no render model, and the fade must end all the same, or
  // the change would wait forever.
  testing::internal::CaptureStderr();
  Pass(17ms);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Unloaded());
  EXPECT_NE(err.find("\"Bare\""), std::string::npos);
}

}  // namespace

// Scene camera: projections, view clamp, lerp timing, follow and shake.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "Platform/Random.h"
#include "Support/RenderTestSupport.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/ScreenSpace.h"

using ECS::Render::Cameras::Camera2D;

namespace {

class CameraTest : public RenderSceneTest {
 protected:
  // The listeners are given a function that reads the camera member on each call, not a fixed
  // pointer. The two listeners added after it record the requests, so tests can check what was
  // asked for as well as how the camera moved.
  void SetUp() override {
    RenderSceneTest::SetUp();
    camera = ECS::Render::Cameras::CreateCamera();
    ECS::Render::Cameras::AddCameraListeners([this] { return camera; });
    EventSender::Get().AddListener(
        EventNames::CameraLerpToPos,
        [this](const Event& e) {
          positionRequests.push_back(std::any_cast<EventNames::CameraLerpToPosPayload>(e.payload));
          // The position is stored beside each request, at the same index, because shake targets
          // are relative to where the camera was when the request was sent.
          positionsAtRequest.push_back(Position());
        },
        true);
    EventSender::Get().AddListener(
        EventNames::CameraLerpToZoom,
        [this](const Event& e) {
          zoomRequests.push_back(std::any_cast<EventNames::CameraLerpToZoomPayload>(e.payload));
        },
        true);
  }
  void TearDown() override {
    // The fixture lets go of its camera before the base class tears the scene down.
    camera.reset();
    RenderSceneTest::TearDown();
  }

  // One tick as the engine runs it: the camera upload step, then the state machines.
  void Tick(int count = 1) {
    // The state machines run last, so a lerp they request takes its first step on the next tick.
    // In return, they see a lerp that ended on this tick and can send the next request at once,
    // with no idle tick between.
    for (int i = 0; i < count; ++i) {
      if (!camera->viewValid) camera->UpdateView();
      if (camera->positionLerpRunning) camera->StepPositionLerp();
      if (camera->zoomLerpRunning) camera->StepZoomLerp();
      ECS::Behaviors::UpdateBehaviorTrees();
    }
  }

  // The two heights cancel out, so the midpoint is ((x1 + x2) / 2, 0). Returning true tells the
  // caller that both fighters were found.
  void PlaceFighters(float x1, float x2) {
    ProvideForTest(GetEngineSlots().fight.cameraTargets, [x1, x2](glm::vec2& a, glm::vec2& b) {
      a = {x1, 10.0f};
      b = {x2, -10.0f};
      return true;
    });
  }

  // This returns a reference into the transform, so a test that needs the old value must copy it
  // before stepping.
  glm::vec2& Position() { return camera->transform->position; }

  std::shared_ptr<Camera2D> camera;
  std::vector<EventNames::CameraLerpToPosPayload> positionRequests;
  std::vector<glm::vec2> positionsAtRequest;
  std::vector<EventNames::CameraLerpToZoomPayload> zoomRequests;
};

// Each unit of zoom widens the view by 16 and heightens it by 9. Zoom 60 gives 1920 + 960 = 2880
// across and 1080 + 540 = 1620 down, so the scales are -2/2880 and 2/1620. The first index is the
// column, so p[3] holds the translation.
TEST_F(CameraTest, ProjectionsMatchTheResolutionAndZoom) {
  camera->width = 1920.0f;
  camera->height = 1080.0f;
  camera->OnSnapToZoom(60.0f);
  const glm::mat4& p = camera->worldProjection;
  EXPECT_FLOAT_EQ(p[0][0], -1.0f / 1440.0f);
  EXPECT_FLOAT_EQ(p[1][1], 1.0f / 810.0f);
  EXPECT_FLOAT_EQ(p[2][2], -0.05f);
  EXPECT_FLOAT_EQ(p[3][2], -1.0f);
  EXPECT_FLOAT_EQ(p[3][3], 1.0f);
  EXPECT_FLOAT_EQ(p[3][0], 0.0f);
  EXPECT_FLOAT_EQ(p[3][1], 0.0f);
  // The screen projection keeps the start-up resolution at zoom 0.
  EXPECT_FLOAT_EQ(camera->screenProjection[0][0], -2.0f / 1280.0f);
  EXPECT_FLOAT_EQ(camera->screenProjection[1][1], 2.0f / 720.0f);
}

TEST_F(CameraTest, WorldIsNotMirroredAndLowerLayersLieInFront) {
  // This point lies inside the camera's limits, so UpdateView does not move it and the points
  // below can be judged relative to (100, 50).
  camera->OnSnapToPos({100.0f, 50.0f});
  camera->UpdateView();
  // Takes a world point through view and projection to the range -1 to 1. The projection's x scale
  // is negative, so only the product with the view can show that right stays right.
  auto toNdc = [&](glm::vec3 world) {
    const glm::vec4 clip = camera->worldProjection * camera->view * glm::vec4(world, 1.0f);
    return glm::vec3(clip) / clip.w;
  };
  EXPECT_GT(toNdc({150.0f, 50.0f, 5.0f}).x, 0.0f);  // right of the camera: right half
  EXPECT_LT(toNdc({50.0f, 50.0f, 5.0f}).x, 0.0f);
  EXPECT_GT(toNdc({100.0f, 80.0f, 5.0f}).y, 0.0f);  // above: upper half
  // Depth 0 lands on the near plane and depth 40 on the far plane, so a smaller layer number is
  // nearer to the viewer.
  EXPECT_NEAR(toNdc({100.0f, 50.0f, 0.0f}).z, -1.0f, 1e-6);
  EXPECT_NEAR(toNdc({100.0f, 50.0f, 40.0f}).z, 1.0f, 1e-6);
  EXPECT_LT(toNdc({100.0f, 50.0f, 1.0f}).z, toNdc({100.0f, 50.0f, 3.0f}).z);
}

// Every Z layer the default settings give (particle effects draw up to one
// layer behind theirs) must lie between the near and far planes, or the
// effect is clipped away.
TEST_F(CameraTest, EveryDefaultZLayerProjectsInsideTheVisibleDepth) {
  // The settings are read from the source tree, so the test does not depend on the working
  // directory. If the file cannot be opened, the parser throws on the empty input and the test
  // fails.
  std::ifstream file(std::string(TORVANE_SOURCE_DIR) + "/Assets/DefaultSettings.json");
  const auto defaults = nlohmann::ordered_json::parse(file);
  std::vector<std::pair<std::string, int>> layers;
  for (const auto& [key, value] : defaults.items()) {
    // A matching key holds either one integer or an object whose members are each a layer. The
    // member name is added to the key so that a failure names the exact setting.
    if (key.find("Z Layer") == std::string::npos) continue;
    if (value.is_number_integer()) layers.emplace_back(key, value.get<int>());
    if (!value.is_object()) continue;
    for (const auto& [member, layer] : value.items()) layers.emplace_back(key + "/" + member, layer.get<int>());
  }
  // Without this check, a renamed key would leave the list empty and the loop below would pass
  // without testing anything.
  ASSERT_FALSE(layers.empty());

  camera->UpdateView();
  for (const auto& [name, layer] : layers) {
    // Both the layer itself and the depth one behind it are tried, so a layer of 40 would fail at
    // depth 41.
    for (const float depth : {static_cast<float>(layer), static_cast<float>(layer) + 1.0f}) {
      const glm::vec4 clip = camera->worldProjection * camera->view * glm::vec4(0.0f, 0.0f, depth, 1.0f);
      const float ndcDepth = clip.z / clip.w;
      EXPECT_GE(ndcDepth, -1.0f) << name << " at depth " << depth;
      EXPECT_LE(ndcDepth, 1.0f) << name << " at depth " << depth;
    }
  }
}

// The limits are -300 to 300 in x and -580 to 870 in y. The second case is one unit outside on
// both axes, and the third lies inside and must come back unchanged.
TEST_F(CameraTest, ViewClampsThePositionAndWritesItBack) {
  struct Case {
    glm::vec2 from, to;
  };
  for (const Case& c : {Case{{400.0f, -700.0f}, {300.0f, -580.0f}}, Case{{-301.0f, 871.0f}, {-300.0f, 870.0f}},
                        Case{{12.5f, -3.0f}, {12.5f, -3.0f}}}) {
    camera->OnSnapToPos(c.from);
    // Snapping only marks the view as out of date. UpdateView does the clamping and stores the
    // result in the transform, so the position and the picture agree afterwards.
    EXPECT_FALSE(camera->viewValid);
    camera->UpdateView();
    EXPECT_TRUE(camera->viewValid);
    EXPECT_EQ(Position(), c.to);
    // The eye sits at the clamped position: the camera's own point lands at the centre.
    const glm::vec4 eye = camera->view * glm::vec4(c.to, 0.0f, 1.0f);
    EXPECT_NEAR(eye.x, 0.0f, 1e-4);
    EXPECT_NEAR(eye.y, 0.0f, 1e-4);
  }
}

// The step count comes from a single-precision division, and doing it in double could change the
// number of moves.
TEST_F(CameraTest, LerpsCountFramesInSinglePrecision) {
  struct Case {
    float seconds;
    int moves;
  };
  // 0.1 / 0.016666668 is exactly 6 in float: the >= loop moves 7 times.
  for (const Case& c : {Case{0.1f, 7}, Case{0.5f, 30}, Case{1.0f, 60}}) {
    camera->OnSnapToPos({0.0f, 0.0f});
    camera->OnLerpToPos({{60.0f, -30.0f}, c.seconds, false});
    int moves = 0;
    // The cap of 1000 turns a lerp that never ends into a failed count instead of a hanging test.
    while (camera->positionLerpRunning && moves < 1000) {
      const glm::vec2 before = Position();
      camera->StepPositionLerp();
      // Only calls that changed the position are counted, so a call that merely ended the lerp
      // would not add to the total.
      if (Position() != before) ++moves;
    }
    EXPECT_EQ(moves, c.moves) << c.seconds;
    EXPECT_TRUE(camera->following);
  }
  // The 0.1 s case overshoots to 7/6 of the way.
  camera->OnSnapToPos({0.0f, 0.0f});
  camera->OnLerpToPos({{60.0f, -30.0f}, 0.1f, false});
  for (int i = 0; i < 7; ++i) camera->StepPositionLerp();
  EXPECT_FALSE(camera->positionLerpRunning);
  // Each step covers a sixth of the way, so seven steps give 60 * 7/6 = 70 and -30 * 7/6 = -35.
  // The end point is not pulled back to the target.
  EXPECT_NEAR(Position().x, 70.0f, 1e-3);
  EXPECT_NEAR(Position().y, -35.0f, 1e-3);
}

// The distance from -50 to -20 is 30, or 5 per step over 0.1 s, and the seventh step ends at -15.
// The second lerp starts from there: -45 is 30 below, so its first step leads to -20.
TEST_F(CameraTest, ZoomLerpStepsTowardsItsTargetAndRebuildsTheProjection) {
  camera->OnSnapToZoom(-50.0f);
  camera->OnLerpToZoom({-20.0f, 0.1f, true});
  for (int i = 0; i < 7; ++i) camera->StepZoomLerp();
  EXPECT_FALSE(camera->zoomLerpRunning);
  EXPECT_NEAR(camera->zoom, -15.0f, 1e-3);  // 7 steps of 5
  // The projection has to be rebuilt from the new zoom, or the world would still be drawn at the
  // old scale.
  EXPECT_FLOAT_EQ(camera->worldProjection[0][0], -2.0f / (16.0f * camera->zoom + camera->width));

  camera->OnLerpToZoom({-45.0f, 0.1f, true});
  camera->StepZoomLerp();
  EXPECT_NEAR(camera->zoom, -20.0f, 1e-3);  // downwards now
}

// A duration of zero must not reach a division. One tick lands exactly on both targets and ends
// both lerps, and the finite check would catch an infinity or NaN that had spread into the
// projection.
TEST_F(CameraTest, ZeroSecondLerpsSnap) {
  camera->OnLerpToPos({{50.0f, 20.0f}, 0.0f, false});
  camera->OnLerpToZoom({12.0f, 0.0f, false});
  Tick();
  EXPECT_EQ(Position(), glm::vec2(50.0f, 20.0f));
  EXPECT_EQ(camera->zoom, 12.0f);
  EXPECT_FALSE(camera->positionLerpRunning);
  EXPECT_FALSE(camera->zoomLerpRunning);
  EXPECT_TRUE(camera->following);
  EXPECT_TRUE(std::isfinite(camera->worldProjection[0][0]));
}

// The last value of a request marks it as soft. The soft one for 99 is dropped while the lerp to
// 10 runs, and the hard one for -40 takes over and starts afresh, as firstTick shows.
TEST_F(CameraTest, SoftRequestsWaitForARunningLerpHardOnesReplaceIt) {
  camera->OnLerpToPos({{10.0f, 0.0f}, 0.5f, false});
  EXPECT_FALSE(camera->following);
  camera->OnLerpToPos({{99.0f, 0.0f}, 0.1f, true});
  EXPECT_EQ(camera->positionLerp.target, glm::vec2(10.0f, 0.0f));
  EXPECT_FALSE(camera->following);
  camera->OnLerpToPos({{-40.0f, 5.0f}, 0.1f, false});
  EXPECT_EQ(camera->positionLerp.target, glm::vec2(-40.0f, 5.0f));
  EXPECT_TRUE(camera->positionLerp.firstTick);
  // The same rule for the zoom.
  camera->OnLerpToZoom({5.0f, 0.5f, false});
  camera->OnLerpToZoom({9.0f, 0.1f, true});
  EXPECT_EQ(camera->zoomLerp.target, 5.0f);
}

// Entering Follow places the camera at once, before any tick: the midpoint of -100 and 200 is 50.
// From then on it moves through soft requests of 0.1 s, which do not disturb a lerp that is
// already running.
TEST_F(CameraTest, FollowSnapsToTheFightersThenLerps) {
  SetSceneName("Fight");
  PlaceFighters(-100.0f, 200.0f);
  camera->SetBehavior("Follow");
  EXPECT_EQ(Position(), glm::vec2(50.0f, 0.0f));
  EXPECT_FLOAT_EQ(camera->zoom, -50.0f);

  Tick();
  ASSERT_EQ(positionRequests.size(), 1u);
  EXPECT_EQ(std::get<0>(positionRequests[0]), glm::vec2(50.0f, 0.0f));
  EXPECT_FLOAT_EQ(std::get<1>(positionRequests[0]), 0.1f);
  EXPECT_TRUE(std::get<2>(positionRequests[0]));
  ASSERT_EQ(zoomRequests.size(), 1u);
  EXPECT_FLOAT_EQ(std::get<0>(zoomRequests[0]), -20.0f);

  // While paused the Follow state sends nothing.
  SetPaused(true);
  // The tree is updated directly, without the function that updates all trees, so the check covers
  // the state's own handling of the pause.
  camera->behavior->Update();
  EXPECT_EQ(positionRequests.size(), 1u);
}

// At this distance only the zoom request is left out; the position request is still sent.
TEST_F(CameraTest, FightersNineHundredApartSendNoZoomRequest) {
  SetSceneName("Fight");
  PlaceFighters(-450.0f, 450.0f);
  camera->SetBehavior("Follow");
  Tick();
  EXPECT_EQ(positionRequests.size(), 1u);
  EXPECT_TRUE(zoomRequests.empty());
}

// Fighter positions are available here, but the scene name decides: the camera goes to the origin
// with zoom 0 instead of the midpoint.
TEST_F(CameraTest, FollowOutsideTheFightCentresTheCamera) {
  SetSceneName("MainMenu");
  PlaceFighters(-100.0f, 200.0f);
  camera->OnSnapToPos({40.0f, 40.0f});
  camera->OnSnapToZoom(7.0f);
  camera->SetBehavior("Follow");
  EXPECT_EQ(Position(), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(camera->zoom, 0.0f);
}

TEST_F(CameraTest, MissingFightersKeepThePreviousPosition) {
  SetSceneName("Fight");
  camera->OnSnapToPos({25.0f, -5.0f});
  camera->OnSnapToZoom(3.0f);
  // No fighter lookup at all, then one that finds no opponent.
  camera->SetBehavior("Follow");
  Tick(3);
  // From here on a lookup exists but returns false. Both kinds of absence must leave position and
  // zoom alone and send no request.
  ProvideForTest(GetEngineSlots().fight.cameraTargets, [](glm::vec2&, glm::vec2&) { return false; });
  Tick(3);
  EXPECT_EQ(Position(), glm::vec2(25.0f, -5.0f));
  EXPECT_EQ(camera->zoom, 3.0f);
  EXPECT_TRUE(positionRequests.empty());
  EXPECT_TRUE(zoomRequests.empty());
}

TEST_F(CameraTest, SeededShakeMakesHardLerpsThenReturnsToFollow) {
  SetSceneName("MainMenu");
  camera->OnSnapToPos({10.0f, 20.0f});
  const std::uint32_t seed = 1234;
  // The seed is set before the shake so that the draws can be repeated below. Any other use of
  // this generator during the ticks would shift the sequence and break the comparison.
  Platform::Srand(seed);
  camera->OnShake({{10.0f, 4.0f}, 0.3f, 3});
  EXPECT_EQ(camera->behavior->GetCurrentStateName(), "Shake");
  EXPECT_FALSE(camera->following);
  // The duration is divided by the number of shakes: 0.3 s over 3 gives 0.1 s for each lerp.
  EXPECT_FLOAT_EQ(camera->shakeStep, 0.1f);

  // Three lerps of seven ticks each, back to back; the fourth request comes
  // with the switch back to Follow.
  Tick(21);
  // The first request goes out at the end of tick 1 and its lerp fills ticks 2 to 8. The next ones
  // follow on ticks 8 and 15, so there are three after 21 ticks and the fourth comes on tick 22.
  EXPECT_EQ(positionRequests.size(), 3u);
  EXPECT_EQ(camera->behavior->GetCurrentStateName(), "Shake");
  Tick();
  ASSERT_EQ(positionRequests.size(), 4u);
  EXPECT_EQ(camera->behavior->GetCurrentStateName(), "Follow");

  // Replay the generator: each target is the position at request time plus
  // (r1 % 10 - r2 % 10, r3 % 4 - r4 % 4).
  Platform::Srand(seed);
  EXPECT_EQ(positionsAtRequest[0], glm::vec2(10.0f, 20.0f));
  EXPECT_EQ(positionsAtRequest[3], glm::vec2(0.0f, 0.0f));  // Follow outside the fight snapped home first
  for (std::size_t i = 0; i < positionRequests.size(); ++i) {
    const glm::vec2 at = positionsAtRequest[i];
    // The four draws are separate declarators because those are evaluated left to right. Calls
    // written inside one expression could run in another order and swap the values.
    const int r1 = Platform::Rand(), r2 = Platform::Rand(), r3 = Platform::Rand(), r4 = Platform::Rand();
    // Each offset is the difference of two remainders, so x moves by -9 to 9 and y by -3 to 3. The
    // fourth request follows the same formula, starting from the origin.
    const glm::vec2 expected{at.x + static_cast<float>(r1 % 10 - r2 % 10), at.y + static_cast<float>(r3 % 4 - r4 % 4)};
    EXPECT_EQ(std::get<0>(positionRequests[i]), expected) << i;
    EXPECT_FLOAT_EQ(std::get<1>(positionRequests[i]), 0.1f);
    EXPECT_FALSE(std::get<2>(positionRequests[i]));
  }
  // Each lerp overshoots its target by a sixth of the way.
  const glm::vec2 overshoot =
      positionsAtRequest[0] + (std::get<0>(positionRequests[0]) - positionsAtRequest[0]) * (7.0f / 6.0f);
  EXPECT_NEAR(positionsAtRequest[1].x, overshoot.x, 1e-3);
  EXPECT_NEAR(positionsAtRequest[1].y, overshoot.y, 1e-3);
}

// An amplitude of 0 must not be used as a divisor for the remainder. Its axis gets no offset, so x
// stays at 10 both in the targets and in the position when the second request is sent.
TEST_F(CameraTest, ZeroAmplitudeAxisStaysStillAndZeroFramesSnap) {
  SetSceneName("MainMenu");
  camera->OnSnapToPos({10.0f, 20.0f});
  camera->OnShake({{0.0f, 6.0f}, 0.2f, 2});
  Tick(30);
  ASSERT_GE(positionRequests.size(), 2u);
  EXPECT_EQ(std::get<0>(positionRequests[0]).x, 10.0f);
  EXPECT_EQ(std::get<0>(positionRequests[1]).x, 10.0f);
  EXPECT_EQ(positionsAtRequest[1].x, 10.0f);

  // Only the requests are cleared. positionsAtRequest keeps its old entries, so from here on the
  // two lists no longer match by index.
  positionRequests.clear();
  camera->OnSnapToPos({-5.0f, 5.0f});
  camera->OnShake({{0.0f, 0.0f}, 0.3f, 0});
  Tick(3);
  ASSERT_EQ(positionRequests.size(), 1u);
  // With no shakes to divide by, the step is 0 s instead of 0.3 / 0. The single request snaps, and
  // the camera is back in Follow within three ticks.
  EXPECT_EQ(std::get<1>(positionRequests[0]), 0.0f);
  EXPECT_EQ(camera->behavior->GetCurrentStateName(), "Follow");
  EXPECT_FALSE(camera->positionLerpRunning);
  EXPECT_TRUE(std::isfinite(Position().x));
  EXPECT_TRUE(std::isfinite(Position().y));
}

// Widgets are placed on each call, not only when the view is rebuilt. Otherwise an offset changed
// while the camera stands still would not show until it next moved.
TEST_F(CameraTest, UpdateViewAlwaysPlacesScreenSpaceWidgets) {
  const auto widget = MakeEntity("Widget");
  const auto transform = widget->AddComponent<ECS::Transforms::Transform2D>();
  const auto link = widget->AddComponent<UI::ScreenSpace>();
  link->Attach();
  link->SetOffset({12.0f, 34.0f});
  camera->UpdateView();
  EXPECT_EQ(transform->position, glm::vec2(12.0f, 34.0f));
  link->SetOffset({5.0f, 6.0f});
  camera->UpdateView();  // view already valid
  EXPECT_EQ(transform->position, glm::vec2(5.0f, 6.0f));
}

}  // namespace

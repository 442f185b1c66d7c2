// Round after round through the scene manager, as the game changes them: the
// fight scene set up again with the new marks on its counters, the
// match-point banner once a player has two, and move lists of its own.
#include <gtest/gtest.h>

#include <string>

#include "Flow/GameFlow.h"
#include "GameAreas.h"
#include "Scripts/FightScript.h"
#include "Scripts/ScriptClock.h"
#include "Support/WorldTest.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventDef.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transitions/TransitionManager.h"
#include "ZOLTengine/UI/MenuTypes.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {

// Takes the scene manager through requested changes to the fight scene and checks by name which
// entities each one leaves behind. SetUp clears the scene, transition and UI managers, installs
// the game areas, stops the script clock at zero and sets characters and sides in the shared
// GameFlow. It then requests "Fight" and carries the change out, so a test body starts in a fight
// that is already set up. From there a test alters GameFlow or UIManager, causes another change,
// calls CarryOut and looks again.
class RoundChangeTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    SceneManager::ResetForTests();
    TransitionManager::Get().ResetForTests();
    UIManager::Get().ResetForTests();
    InstallGameAreas();
    Scripts::SetScriptClock([] { return 0.0; });
    GameFlow& flow = GameFlow::Get();
    flow.character[0] = "Kickboxer";
    flow.character[1] = "Boxer";
    flow.side[0] = 1;
    flow.side[1] = 2;
    // Captured from before the first scene change until TearDown, so what the scenes print stays
    // out of the test output. GoogleTest allows one stderr capture at a time, so a test body here
    // cannot start its own.
    testing::internal::CaptureStderr();
    SceneManager::RequestScene("Fight");
    CarryOut();
  }
  void TearDown() override {
    testing::internal::GetCapturedStderr();
    Scripts::SetScriptClock(nullptr);
    SceneManager::ResetForTests();
    WorldTest::TearDown();
  }
  // The render passes that carry a requested change out.
  static void CarryOut() {
    // A request is only pending until Update has worked it off. The limit of 1000 passes lets a
    // change that does not finish fail the checks that follow instead of hanging the test.
    for (int pass = 0; pass < 1000 && SceneManager::IsChangePending(); ++pass) SceneManager::Update();
  }
  static std::shared_ptr<ECS::ZOLTEntity> Entity(const std::string& name) {
    return ECS::EntityManager::Get().FindByName(name);
  }
  static std::string TextureOf(const std::string& name) {
    const auto entity = Entity(name);
    const auto model = entity ? entity->GetComponent<ECS::Render::RenderModels::RenderModel>() : nullptr;
    // A missing entity, one without a render model and a model without a texture all give an empty
    // name, so a comparison fails rather than dereferencing null.
    return model && model->texture ? model->texture->name : "";
  }

  RecordingGL gl;
};

}  // namespace

TEST_F(RoundChangeTest, EachRoundShowsTheMarksSoFarAndTheMatchPointComesWithTheSecond) {
  struct Round {
    const char* leftCounter;
    bool matchPoint;
  };
  const Round rounds[] = {
      {"HealthUI/WinCounterLeft0Wins", false},
      {"HealthUI/WinCounterLeft1Wins", false},
      {"HealthUI/WinCounterLeft2Wins", true},
  };
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE("round " + std::to_string(r + 1));
    ASSERT_EQ(SceneManager::GetCurrentScene().name, "Fight");
    EXPECT_EQ(GameFlow::Get().roundNumber, r + 1);
    ASSERT_TRUE(GameFlow::Get().GetPlayerEntity(0));
    ASSERT_TRUE(GameFlow::Get().GetPlayerEntity(1));
    EXPECT_EQ(TextureOf("LeftRound"), rounds[r].leftCounter);
    EXPECT_EQ(TextureOf("RightRound"), "HealthUI/WinCounterRight0Wins");
    EXPECT_EQ(Entity("MatchPoint") != nullptr, rounds[r].matchPoint);
    // The lists of this round, not a reference left from the last one.
    EXPECT_FALSE(Entity("KickboxerP1MoveList"));
    // The list was just shown to be absent, so finding it after this event proves that it was made
    // in this round.
    Bus::Send(EventNames::ViewMovelist, PlayerOne);
    EXPECT_TRUE(Entity("KickboxerP1MoveList") && Entity("KickboxerP1MoveList")->IsActive());

    // Index 0 takes every round: the left counter goes 0, 1, 2 while the right one stays at 0, and
    // the second win brings the banner in round 3.
    GameFlow::Get().AddRoundWin(0);
    GameFlow::Get().EndRound(0);
    CarryOut();
  }
}

TEST_F(RoundChangeTest, TheRoundWinTextShowsOnlyWhileTheUIIsEnabled) {
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled ? "UI enabled" : "UI disabled");
    UIManager::Get().uiVisible = enabled;
    SceneManager::RequestScene("Fight");
    CarryOut();
    // Rules out a text left over from the fight before, which would make the check after the event
    // pass by itself.
    ASSERT_FALSE(Entity("Player1WinsText"));
    Bus::Send(EventNames::PlayerDied, 2);
    EXPECT_EQ(Entity("Player1WinsText") != nullptr, enabled);
  }
  UIManager::Get().uiVisible = true;
}

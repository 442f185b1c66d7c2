// The versus screen and the win screen drawn from the match record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Flow/GameFlow.h"
#include "Platform/Random.h"
#include "Support/PostedSounds.h"
#include "Support/WorldTest.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"

namespace {

using ECS::Render::RenderModels::RenderModel;

// Checks that the versus screen, the win screen and the flow slots agree with the match record.
// Each test writes characters, palettes, sides or a winner into the record, calls a function
// through the engine slots, then reads back entity textures, posted sounds or the record itself.
// Set-up installs the flow area after the world and scene resets, and empties the sound list last
// so that only the test's own sounds count.
class ScreenTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    SceneManager::ResetForTests();
    InstallFlowArea();
    sounds.clear();
  }
  void TearDown() override {
    SceneManager::ResetForTests();
    WorldTest::TearDown();
  }
  static GameFlow& Flow() { return GameFlow::Get(); }
  // The texture shown by the entity's first render model.
  static std::string Shown(const std::string& entityName) {
    const auto entity = ECS::EntityManager::Get().FindByName(entityName);
    const auto model = entity ? entity->GetComponent<RenderModel>() : nullptr;
    // An entity without a render model also reads as "(no entity)"; "(none)" means the model is
    // there but has no texture.
    if (!model) return "(no entity)";
    return model->texture ? model->texture->name : "(none)";
  }

  RecordingGL gl;
  std::vector<std::uint32_t> sounds;
  // Declared after the list it writes to, so it is destroyed while that list still exists.
  PostedSounds recorder{[this](std::uint32_t id) { sounds.push_back(id); }};
};

TEST_F(ScreenTest, TheVersusScreenShowsEachPlayersColourAndTheBoxersPlateOnTheirSide) {
  struct Case {
    int firstSide;
    const char* first;
    const char* second;
    const char* left;
    const char* right;
    const char* leftName;
    const char* rightName;
  };
  // Sides, not player order, decide the placing: in the second row player 1 is on side 2, so
  // Kickboxer2 moves to the right. The last row has an empty palette, which leaves that player's
  // picture without a texture.
  const Case cases[] = {
      {1, "Kickboxer2", "Boxer3", "Splash/Kickboxer2", "Splash/Boxer3", "(none)", "VSScreen/BoxerNameRight"},
      {2, "Kickboxer2", "Boxer3", "Splash/Boxer3", "Splash/Kickboxer2", "VSScreen/BoxerNameLeft", "(none)"},
      {1, "Boxer1", "Boxer2", "Splash/Boxer1", "Splash/Boxer2", "VSScreen/BoxerNameLeft", "VSScreen/BoxerNameRight"},
      {2, "", "Default", "Splash/Default", "(none)", "(none)", "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstSide) + " " + c.first + " " + c.second);
    ResetWorld();
    InstallFlowArea();
    for (const char* name : {"LeftCharacter", "RightCharacter", "LeftName", "RightName"})
      ECS::EntityManager::Get().CreateEntity(name)->AddComponent<RenderModel>();
    Flow().side[0] = c.firstSide;
    // Maps side 1 to 2 and 2 to 1, so the players never share a side.
    Flow().side[1] = 3 - c.firstSide;
    const std::string palettes[2] = {c.first, c.second};
    for (int p = 0; p < 2; ++p) {
      Flow().palette[p] = palettes[p];
      // Searching backwards from position 0 makes this a prefix test: "Boxer3" matches, while
      // "Kickboxer2", "Default" and "" all count as Kickboxer and expect no name plate.
      Flow().character[p] = palettes[p].rfind("Boxer", 0) == 0 ? "Boxer" : "Kickboxer";
    }
    GetEngineSlots().flow.showVersus();
    EXPECT_EQ(Shown("LeftCharacter"), c.left);
    EXPECT_EQ(Shown("RightCharacter"), c.right);
    EXPECT_EQ(Shown("LeftName"), c.leftName);
    EXPECT_EQ(Shown("RightName"), c.rightName);
  }
}

TEST_F(ScreenTest, TheWinScreenShowsTheWinnersSplashInTheirColourAndOneOfTheirCaptions) {
  constexpr std::uint32_t BoxerWins = 842138733u;
  struct Case {
    const char* winner;
    int matchWinner;
    const char* palettes[2];
    const char* splash;
    const char* texture;
    int firstCaption, lastCaption;
  };
  // The match winner is a zero-based index into the palettes: in the first row index 1 picks
  // Boxer3. The last row's winner has an empty palette and is expected in Kickboxer1. Caption 3
  // lies in both fighters' ranges.
  const Case cases[] = {
      {"Boxer", 1, {"Kickboxer1", "Boxer3"}, "BoxerWinSplash", "Splash/Boxer3", 1, 3},
      {"Kickboxer", 0, {"Kickboxer2", "Boxer1"}, "KickboxerWinSplash", "Splash/Kickboxer2", 3, 6},
      {"Kickboxer", 1, {"Boxer1", ""}, "KickboxerWinSplash", "Splash/Kickboxer1", 3, 6},
  };
  for (const Case& c : cases) {
    // The caption depends on the random seed, so several seeds are tried and each must stay within
    // the winner's range.
    for (int seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(c.winner) + " seed " + std::to_string(seed));
      ResetWorld();
      // Run again for each seed because it also empties the sound list; otherwise the Boxer's
      // announcement would add up over the seeds and the count of 1 would fail.
      SetUp();
      Platform::Srand(seed);
      Flow().winnerName = c.winner;
      Flow().matchWinner = c.matchWinner;
      Flow().palette[0] = c.palettes[0];
      Flow().palette[1] = c.palettes[1];
      // The argument is the same in every case, even when player 2 wins, so the expected splash
      // has to follow from the record.
      GetEngineSlots().flow.setupWinScreen("Player1Won");
      EXPECT_EQ(Shown(c.splash), c.texture);
      int captions = 0;
      // A caption is recognised by its entity existing, Text1 to Text6; exactly one may have been
      // created.
      for (int n = 1; n <= 6; ++n) {
        if (!ECS::EntityManager::Get().FindByName("Text" + std::to_string(n))) continue;
        ++captions;
        EXPECT_GE(n, c.firstCaption);
        EXPECT_LE(n, c.lastCaption);
      }
      EXPECT_EQ(captions, 1);
      EXPECT_EQ(std::count(sounds.begin(), sounds.end(), BoxerWins), std::string(c.winner) == "Boxer" ? 1 : 0);
    }
  }
}

TEST_F(ScreenTest, TheFighterTheScenesAndTheEditorReachTheRecordThroughTheirSlots) {
  auto& scenes = GetEngineSlots().flow;
  scenes.setTrainingMode(true);
  EXPECT_TRUE(Flow().training);
  EXPECT_TRUE(GetEngineSlots().flow.trainingMode());
  // Players are counted from 0 here, so this puts the second player on side 2 and must leave the
  // first at 0, no side chosen.
  scenes.selectSide(1, 2);
  EXPECT_EQ(Flow().GetPlayerSide(1), 2);
  EXPECT_EQ(Flow().GetPlayerSide(0), 0);
  Flow().palette[1] = "Boxer2";
  EXPECT_EQ(Flow().PaletteName(1), "Boxer2");
  EXPECT_EQ(Flow().PaletteName(0), "");
  EXPECT_EQ(Flow().PaletteName(2), "") << "no third player";
  Flow().character[1] = "Boxer";
  const auto fighter = ECS::EntityManager::Get().CreateEntity("BoxerP2");
  // Index 1 finds "BoxerP2": the character's name, then P and the player number counted from 1.
  // Player 0 has no character yet and gets null.
  EXPECT_EQ(GetEngineSlots().flow.playerEntity(1), fighter);
  EXPECT_EQ(GetEngineSlots().flow.playerEntity(0), nullptr);

  scenes.toggleSideSwap();
  EXPECT_TRUE(InputDevice::GetSideSwapFlag());
  // Leaving training must undo the side swap, the training flag and the chosen side, which goes
  // from 2 back to 0.
  scenes.leaveTraining();
  EXPECT_FALSE(InputDevice::GetSideSwapFlag());
  EXPECT_FALSE(Flow().training);
  EXPECT_EQ(Flow().GetPlayerSide(1), 0);

  Flow().AddRoundWin(0);
  EXPECT_TRUE(Flow().roundWins[0][0]);
  Flow().SetRoundOver(0, true);
  Flow().SetRoundOver(1, false);
  // Looked at after both players have reported their round over; with a single round won, the next
  // scene is another "Fight".
  EXPECT_EQ(SceneManager::GetPendingSceneName(), "Fight");
}

}  // namespace

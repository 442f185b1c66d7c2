// The character selection on its shipped scene: what each side shows at
// entry, the random pick, the previews' colours and clips, and the start
// prompt that ignores the press that brought it up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Flow/GameFlow.h"
#include "Platform/Random.h"
#include "Scripts/CharacterSelectScript.h"
#include "Scripts/ScriptTestSupport.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/UI/MenuTypes.h"

namespace {

using ECS::Render::Animation::Animator2D;
using ECS::Render::RenderModels::RenderModel;

// Runs the shipped selection scene with its real setup script and sends it the events that its
// buttons and players would cause. Results are read back from three places: the active entities,
// the GameFlow singleton, and the recorded GL calls in `gl`, which show the colours written to the
// shaders. GameFlow is global, so it is reset before and after each test.
class CharacterSelectTest : public SceneScriptTest {
 protected:
  void SetUp() override {
    SceneScriptTest::SetUp();
    GameFlow::Get().ResetForTests();
  }
  void TearDown() override {
    GameFlow::Get().ResetForTests();
    SceneScriptTest::TearDown();
  }

  // The sides must be stored before the setup script runs, since the script chooses the previews
  // by them. 1 is left, 2 is right and 0 means that no side was chosen.
  void Enter(int firstSide, int secondSide) {
    GameFlow::Get().side[0] = firstSide;
    GameFlow::Get().side[1] = secondSide;
    LoadShippedScene("CharacterSelection");
    Scripts::SetupCharacterSelectScene();
  }
  // `player` is 0 or 1 for the two players, 2 for the shared cursor and -1 for no player.
  static void Send(const char* name, int player) {
    Event::EventWithPayload(name, 0, static_cast<PlayerHandle>(player)).Send();
  }

  // The preview entities on screen, in a fixed order.
  std::string Shown() const {
    std::string shown;
    // The nesting fixes the order as character, kind, side, and the expected strings below must
    // list the names the same way or the comparison fails.
    for (const char* character : {"Kickboxer", "Boxer"})
      for (const char* kind : {"Sprite", "SelectPortrait", "Nation"})
        for (const char* side : {"Left", "Right"}) {
          const std::string name = std::string(character) + kind + side;
          if (IsActive(name)) shown += (shown.empty() ? "" : " ") + name;
        }
    return shown;
  }

  // The last key colour written into the program of `sprite`.
  std::vector<float> KeyColourOf(const std::string& sprite) const {
    // The sprite must exist and have a render model with a shader, as nothing here checks for
    // null.
    const auto model = ECS::EntityManager::Get().FindByName(sprite)->GetComponent<RenderModel>();
    std::vector<float> last;
    // Calls are matched by program to tell one sprite from another. Each match overwrites the one
    // before, so the newest write remains; the result is empty if there was none.
    for (const GLCall* call : gl.FindUniform("keyColor[0]"))
      if (call->program == model->shader->program) last = call->floats;
    return last;
  }
  static std::vector<float> FirstKeyColour(const std::string& palette) {
    // The first entry's colour is what keyColor[0] should hold. The palette must load and have at
    // least one entry.
    const auto found = Assets::Palettes::GetOrLoadPalette(palette);
    const glm::vec4 c = found->entries.begin()->second.color;
    return {c.r, c.g, c.b, c.a};
  }
};

constexpr const char* LeftKickboxerRightBoxer =
    "KickboxerSpriteLeft KickboxerSelectPortraitLeft KickboxerNationLeft "
    "BoxerSpriteRight BoxerSelectPortraitRight BoxerNationRight";
constexpr const char* LeftBoxerRightKickboxer =
    "KickboxerSpriteRight KickboxerSelectPortraitRight KickboxerNationRight "
    "BoxerSpriteLeft BoxerSelectPortraitLeft BoxerNationLeft";

TEST_F(CharacterSelectTest, AtEntryTheFirstPlayersSideShowsTheKickboxerAndTheSecondsTheBoxerInColourOne) {
  // `sides` is what GameFlow holds before the scene is set up, `sidesAfter` what it must hold
  // then: 0/0 becomes 1/2.
  struct Case {
    int sides[2];
    const char* shown;
    int sidesAfter[2];
  };
  const Case cases[] = {
      {{1, 2}, LeftKickboxerRightBoxer, {1, 2}},
      {{2, 1}, LeftBoxerRightKickboxer, {2, 1}},
      // Reached from the main menu: nobody chose a side.
      {{0, 0}, LeftKickboxerRightBoxer, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sides[0]) + "/" + std::to_string(c.sides[1]));
    // Gives each row a fresh fixture. The pairs stay balanced, because the framework's own SetUp
    // came before the loop and its TearDown follows the last row.
    TearDown();
    SetUp();
    Enter(c.sides[0], c.sides[1]);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(GameFlow::Get().side[0], c.sidesAfter[0]);
    EXPECT_EQ(GameFlow::Get().side[1], c.sidesAfter[1]);
    // The previews are named by side, not by player. With sides 2/1 the first player is on the
    // right, so KickboxerSpriteRight must have the colours of Kickboxer1.
    const char* first = c.sidesAfter[0] == 1 ? "Left" : "Right";
    const char* second = c.sidesAfter[1] == 1 ? "Left" : "Right";
    EXPECT_EQ(KeyColourOf(std::string("KickboxerSprite") + first), FirstKeyColour("Kickboxer1"));
    EXPECT_EQ(KeyColourOf(std::string("BoxerSprite") + second), FirstKeyColour("Boxer1"));
  }
}

TEST_F(CharacterSelectTest, ARandomPickTakesTheBoxerOnAnOddDrawAndShowsItLikeANormalPick) {
  struct Case {
    int parity;
    const char* character;
    const char* shown;
  };
  // The second player's side keeps the Boxer in both rows, so an odd draw shows the Boxer on both
  // sides.
  const Case cases[] = {
      {1, "Boxer",
       "BoxerSpriteLeft BoxerSpriteRight BoxerSelectPortraitLeft BoxerSelectPortraitRight BoxerNationLeft "
       "BoxerNationRight"},
      {0, "Kickboxer", LeftKickboxerRightBoxer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    TearDown();
    SetUp();
    Enter(1, 2);
    std::uint32_t seed = 1;
    // Looks for a seed whose first draw has the wanted parity, which avoids relying on the values
    // of a particular generator.
    for (;; ++seed) {
      Platform::Srand(seed);
      if (Platform::Rand() % 2 == c.parity) break;
    }
    // The search used up the first draw, so the same seed is set again and the pick gets that
    // draw.
    Platform::Srand(seed);
    Send("RandomCharacterPicked", 0);
    EXPECT_EQ(GameFlow::Get().character[0], c.character);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(SceneManager::IsAdditiveSceneOpen("ColorSelectionLeft"));
  }
}

TEST_F(CharacterSelectTest, HoveringAColourRecoloursOnlyThatSidesPreview) {
  Enter(1, 2);
  Send("CharacterOnePicked", 0);
  Send("ColorOptionThreeSelected", 0);
  // The left sprite moves from Kickboxer1 to the third palette, while the right one keeps the
  // colour it got at entry.
  EXPECT_EQ(KeyColourOf("KickboxerSpriteLeft"), FirstKeyColour("Kickboxer3"));
  EXPECT_EQ(KeyColourOf("BoxerSpriteRight"), FirstKeyColour("Boxer1"));
}

TEST_F(CharacterSelectTest, AHoverFromTheSharedCursorOrNoPlayerRecoloursNothing) {
  Enter(1, 2);
  Send("CharacterOnePicked", 0);
  Send("CharacterTwoPicked", 1);
  for (int player : {2, -1}) {
    SCOPED_TRACE(player);
    // Entering the scene already wrote key colours. With those cleared, any write found below
    // comes from the hover.
    gl.ClearCalls();
    Send("ColorOptionTwoSelected", player);
    EXPECT_TRUE(gl.FindUniform("keyColor[0]").empty());
  }
}

TEST_F(CharacterSelectTest, AMissingOrEmptyPaletteChangesNoUniforms) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("torvane-palettes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const char* name : {"ScanningPalette", "Kickboxer1"})
    std::filesystem::copy_file("Assets/Palettes/" + std::string(name) + ".json", folder / (std::string(name) + ".json"),
                               std::filesystem::copy_options::overwrite_existing);
  // Colour 2 is the empty palette; colour 4 is the missing one, as no Kickboxer4.json is put in
  // the folder. The temporary stream closes at the end of the statement, so the file is complete
  // before it is loaded.
  std::ofstream(folder / "Kickboxer2.json") << "{}";
  Assets::Palettes::ResetPalettesForTests(folder.string() + "/");
  Enter(1, 2);
  for (int colour : {2, 4}) {
    SCOPED_TRACE(colour);
    gl.ClearCalls();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Scripts::PreviewColour(0, colour, "Kickboxer");
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // Sizes cannot be negative, so a sum of zero means that neither uniform was written.
    EXPECT_EQ(gl.FindUniform("keyColor[0]").size() + gl.FindUniform("scanColor[0]").size(), 0u);
  }
  // Stops using the temporary folder before it is deleted, so later tests do not look for palettes
  // there.
  Assets::Palettes::ResetPalettesForTests();
  std::filesystem::remove_all(folder);
}

TEST_F(CharacterSelectTest, EachPreviewPlaysItsOwnLoopingIdleClipInTextureOrder) {
  Enter(1, 2);
  // Each texture is held for `framesEach` frames in a row, so the Kickboxer's clip has 15 * 2 = 30
  // frames and the Boxer's 7 * 5 = 35.
  struct Case {
    const char* sprite;
    const char* stem;
    int textures, framesEach;
  };
  const Case cases[] = {
      {"KickboxerSpriteLeft", "KBR_Ani_01", 15, 2},
      {"KickboxerSpriteRight", "KBR_Ani_01", 15, 2},
      {"BoxerSpriteLeft", "BXR_Ani_01", 7, 5},
      {"BoxerSpriteRight", "BXR_Ani_01", 7, 5},
  };
  std::vector<const void*> clips;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    const auto animator = ECS::EntityManager::Get().FindByName(c.sprite)->GetComponent<Animator2D>();
    ASSERT_TRUE(animator && animator->clip);
    const auto& clip = *animator->clip;
    EXPECT_TRUE(clip.loop);
    ASSERT_EQ(clip.frames.size(), static_cast<std::size_t>(c.textures * c.framesEach));
    for (int i = 0; i < c.textures; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%02d", c.stem, i + 1);
      for (int k = 0; k < c.framesEach; ++k) {
        // Texture i fills the frames from i * framesEach on. For the Boxer, i = 1 and k = 0 give
        // frame 5, which must show BXR_Ani_0102.
        const auto& frame = clip.frames[static_cast<std::size_t>(i * c.framesEach + k)];
        EXPECT_EQ(frame.spriteName, name);
        EXPECT_TRUE(frame.sprite) << name;
      }
    }
    clips.push_back(animator->clip);
  }
  // std::unique finds only equal neighbours, so the pointers are sorted first. It returns the end
  // when no two sprites share a clip.
  std::sort(clips.begin(), clips.end());
  EXPECT_EQ(std::unique(clips.begin(), clips.end()), clips.end()) << "each sprite plays a copy of its own";
}

TEST_F(CharacterSelectTest, TheStartPromptIgnoresThePressThatBroughtItUp) {
  Enter(1, 2);
  Send("CharacterOnePicked", 0);
  Send("CharacterTwoPicked", 1);
  Send("ColorOptionOnePicked", 0);
  AdvanceFrameCounter();
  // The second colour pick brings up the prompt. The frame counter stands still until after the
  // next press, so that press falls in the same frame and must be ignored.
  Send("ColorOptionTwoPicked", 1);
  ASSERT_TRUE(GameFlow::promptShown);
  ASSERT_TRUE(IsActive("PressEnterToStart"));
  Event::EventWithPayload("ButtonPress", 0, PlayerTwo).Send();
  EXPECT_FALSE(SceneManager::IsChangePending()) << "the same frame's press starts nothing";
  AdvanceFrameCounter();
  Event::EventWithPayload("ButtonPress", 0, PlayerOne).Send();
  EXPECT_TRUE(SceneManager::IsChangePending()) << "the next press starts the match";
}

}  // namespace

// The splash cards on their real-time timeline, the skip keys, the late
// first tick and the prompt picture following the gamepad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/ScriptTestSupport.h"
#include "Scripts/SplashScript.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"

namespace {

using ECS::Render::RenderModels::RenderModel;

// Drives the splash sequence from a hand-set clock and checks which cards are active at each
// moment. A tick sets the time, refreshes the key state and then runs the sequence; the outcome is
// read back as one string of entity names. The sequence keeps its state between ticks, so the
// order of ticks in a test matters as much as their times.
class SplashTest : public SceneScriptTest {
 protected:
  void SetUp() override {
    SceneScriptTest::SetUp();
    LoadShippedScene("PreMainMenu");
    Scripts::SetupPreMainMenu();
  }

  void TickAt(double seconds) {
    now = seconds;
    UpdateDebugKeys(nullptr);
    Scripts::RunSplashSequence();
  }
  void PressAt(double seconds, int key) {
    // The key is down for this one tick only; left in the set, it would still be held at the next.
    input.keysDown.insert(key);
    TickAt(seconds);
    input.keysDown.erase(key);
  }

  // The cards on screen, in a fixed order; "Prompt" when the title's prompt is drawn.
  std::string Shown() const {
    std::string shown;
    for (const char* name : {"TarvixLogo", "TarvixCopyright", "TeamLogo", "WwiseLogo", "DevWord", "ControllerRec",
                             "GrayBackground", "SplashBackground"}) {
      if (IsActive(name)) shown += std::string(shown.empty() ? "" : " ") + name;
    }
    // The prompt's entity becomes active well before its picture is drawn, so the entity alone
    // would report it too early; its render model must be active too.
    if (const auto model = PromptModel(); model && model->active && IsActive("PressFToStart")) shown += " Prompt";
    return shown;
  }
  static std::shared_ptr<RenderModel> PromptModel() {
    const auto prompt = ECS::EntityManager::Get().FindByName("PressFToStart");
    return prompt ? prompt->GetComponent<RenderModel>() : nullptr;
  }
};

// The names must stand in the order of the list in Shown, as whole strings are compared.
constexpr const char* School = "TarvixLogo TarvixCopyright GrayBackground";
constexpr const char* Title = "SplashBackground Prompt";

TEST_F(SplashTest, CardsFollowTheClockToTheTitle) {
  struct Step {
    double at;
    const char* shown;
  };
  // The makers' logo starts the second stage at 3.5 s; the later cards are
  // timed from there.
  const Step steps[] = {
      {0.05, School},
      {0.2, School},
      {2.9, School},
      {3.5, "TeamLogo GrayBackground"},
      {6.4, "TeamLogo GrayBackground"},
      {6.6, "WwiseLogo GrayBackground"},
      {9.1, "DevWord GrayBackground"},
      {12.1, "ControllerRec GrayBackground"},
      {15.1, Title},
      {40.0, Title},
  };
  // All rows run on one sequence. With the second stage begun at 3.5 s, 6.4 s is 2.9 s into it and
  // still the makers' logo, while 6.6 s is 3.1 s into it and shows the next card.
  for (const Step& step : steps) {
    TickAt(step.at);
    EXPECT_EQ(Shown(), step.shown) << "at " << step.at << " s";
  }
}

TEST_F(SplashTest, ThePromptIsPreparedOnceAndTakesPressesBeforeItIsDrawn) {
  TickAt(0.05);
  EXPECT_FALSE(IsActive("PressFToStart"));
  TickAt(0.2);
  ASSERT_TRUE(IsActive("PressFToStart"));
  EXPECT_FALSE(PromptModel()->active);
  const auto button = ECS::EntityManager::Get().FindByName("PressFToStart")->GetComponent<UI::Button>();
  ASSERT_TRUE(button);
  // Both player indices have the button selected, so either player can press it.
  EXPECT_TRUE(button->IsSelectedBy(0) && button->IsSelectedBy(1));
  EXPECT_TRUE(UIManager::Get().sharedMode);
  // Prepared once: the cards it would bring back stay as the timeline has them.
  TickAt(3.5);
  TickAt(3.6);
  EXPECT_EQ(Shown(), "TeamLogo GrayBackground");
}

TEST_F(SplashTest, SkipKeysActOnlyAfterTheSchoolCard) {
  struct Case {
    const char* name;
    double pressAt;
    int key;
    const char* shownThen;
    const char* shownLater;  // at 5 s
  };
  const Case cases[] = {
      {"Space during the school card", 1.0, 32, School, "TeamLogo GrayBackground"},
      {"Enter during the school card", 2.0, 257, School, "TeamLogo GrayBackground"},
      {"Enter on the makers' logo", 4.0, 257, Title, Title},
      {"Escape on the makers' logo", 4.0, 256, Title, Title},
      {"Space on the makers' logo", 4.5, 32, Title, Title},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh sequence. GoogleTest's own SetUp and TearDown surround the loop, so
    // tearing down first keeps the calls paired.
    TearDown();
    SetUp();
    TickAt(0.2);
    // A late press needs the second stage already running, so this tick starts it. An early press
    // gets the same tick afterwards, so in both kinds of case the stage is 1.9 s old at 5 s.
    if (c.pressAt > 3.1) TickAt(3.1);
    PressAt(c.pressAt, c.key);
    EXPECT_EQ(Shown(), c.shownThen);
    if (c.pressAt < 3.1) TickAt(3.1);
    TickAt(5.0);
    EXPECT_EQ(Shown(), c.shownLater);
  }
}

TEST_F(SplashTest, AFirstTickAfterTheSchoolCardStillPreparesThePrompt) {
  // No tick falls within the school card here, so the preparation otherwise done by 0.2 s has to
  // happen on this one.
  TickAt(5.0);
  EXPECT_EQ(Shown(), "TeamLogo GrayBackground");
  EXPECT_TRUE(IsActive("PressFToStart"));
  PressAt(5.1, 257);
  EXPECT_EQ(Shown(), Title);
}

TEST_F(SplashTest, ThePromptPictureFollowsTheGamepad) {
  TickAt(0.2);
  TickAt(3.1);
  struct Step {
    bool padPresent;
    const char* picture;
  };
  const Step steps[] = {{false, "SplashScreen/PressF"},
                        {true, "SplashScreen/PressA"},
                        {true, "SplashScreen/PressA"},
                        {false, "SplashScreen/PressF"},
                        {true, "SplashScreen/PressA"}};
  // The steps run from 3.3 s to 3.7 s, when the prompt is prepared but not yet drawn: the picture
  // has to follow the pad even while unseen.
  double at = 3.2;
  for (const Step& step : steps) {
    if (step.padPresent) {
      // An entry for index 0 means a connected pad, even with a default reading; erasing it
      // unplugs the pad.
      input.pads[0] = GamepadReading{};
    } else {
      input.pads.erase(0);
    }
    TickAt(at += 0.1);
    EXPECT_EQ(PromptModel()->texture, Assets::Textures::FindTexture(step.picture)) << step.picture << " at " << at;
  }
}

}  // namespace

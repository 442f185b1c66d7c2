// Scrollers: scrolling on and off, stepping through options with and
// without wrap-around, the option events, the option object and scrollers
// without options or parts.
#include <string>
#include <vector>

#include "Support/WorldReset.h"
#include "WidgetTestSupport.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/Widgets/Scroller.h"
#include "ZOLTengine/UI/Widgets/WidgetUpdates.h"

using UI::Scroller;

namespace {

// MakeScroller gives this id to its scrollers, and SoundsPosted looks for it in decimal, as 17185.
constexpr std::uint32_t ScrollSound = 0x4321;

// Press and Scroll send events rather than call the scroller, so the tests cover its listening as
// well; what the scroller sends in return is read from the recorded payloads.
class ScrollerTest : public WidgetTest {
 protected:
  // A text scroller selected by the first player, as the reader builds it.
  std::shared_ptr<Scroller> MakeScroller(std::vector<std::string> options, bool withText = true) {
    auto entity = MakeMenuObject("SettingsAudio");
    if (withText) entity->AddComponent<ECS::Render::Text::TextRenderer>();
    auto scroller = entity->AddComponent<Scroller>();
    scroller->pressEvent = Event("AudioPressed", 0);
    scroller->releaseEvent = Event("VolumeChangeRelease", 0);
    scroller->scrollEvent = Event("VolumeChange", 0);
    scroller->selectedTexture = selected;
    scroller->scrollingTexture = MakeTexture("Scrolling");
    scroller->soundId = ScrollSound;
    scroller->options = std::move(options);
    scroller->Init("Scroller " + std::to_string(scroller->identity.id));
    scroller->FinishSetup();
    // Selection comes after Init and FinishSetup, and the frame counter then moves on, so a test's
    // first press falls in a later frame than the selection.
    scroller->Select(0);
    AdvanceFrameCounter();
    // Recording starts last, so nothing sent during setup or selection enters the counts.
    for (const char* name : {"AudioPressed", "VolumeChangeRelease", "VolumeChange", "ToggleSelectionLock"}) {
      Record(name);
    }
    return scroller;
  }

  // The same event starts and ends scrolling; the scroller's state decides which.
  static void Press() { Event::EventWithPayload("ButtonPress", 0, PlayerOne).Send(); }
  static void Scroll(UI::SelectionEventData direction) {
    Event::EventWithPayload("UIScroll", 0, UI::SelectionPayload{direction, PlayerOne}).Send();
  }
};

TEST_F(ScrollerTest, TwoPressesScrollAndReleaseWithTheOptionChosenBetween) {
  auto scroller = MakeScroller({"0", "25", "50"});
  const auto text = scroller->optionText;
  EXPECT_EQ(text->text, "0");
  EXPECT_EQ(text->color, glm::vec3(0.5f));

  Scroll(UI::ScrollRight);  // not scrolling yet
  EXPECT_EQ(scroller->currentOption, 0);
  Press();
  EXPECT_TRUE(scroller->scrolling);
  EXPECT_EQ(text->color, glm::vec3(1.0f));
  EXPECT_EQ(Shown(scroller->GetOwner()), scroller->scrollingTexture);
  Scroll(UI::ScrollRight);
  EXPECT_EQ(text->text, "25");
  Press();
  EXPECT_FALSE(scroller->scrolling);
  EXPECT_EQ(text->color, glm::vec3(0.5f));
  EXPECT_EQ(Shown(scroller->GetOwner()), selected);

  // Both presses send the press event and toggle the lock, so the lock ends as it began. The
  // release goes out with the second press alone and carries the option's index, 1, not its text
  // "25".
  EXPECT_EQ(Sent("AudioPressed"), 2);
  EXPECT_EQ(Sent("ToggleSelectionLock"), 2);
  ASSERT_EQ(Sent("VolumeChangeRelease"), 1);
  EXPECT_EQ(LastPayload<int>("VolumeChangeRelease"), 1);
  EXPECT_EQ(LastPayload<PlayerHandle>("AudioPressed"), PlayerOne);
}

TEST_F(ScrollerTest, OptionsStepWithOrWithoutWrapAround) {
  struct Case {
    bool wrap;
    int from;
    UI::SelectionEventData direction;
    int to;
    bool sounded;
  };
  // With three options the indices run from 0 to 2: left from 0 wraps to 2, but without
  // wrap-around it stays at 0 with no sound and no event. Up in the last case leaves the option at
  // 1, yet still sounds and reports it.
  const Case cases[] = {
      {true, 0, UI::ScrollLeft, 2, true},   {true, 2, UI::ScrollRight, 0, true},   {true, 1, UI::ScrollRight, 2, true},
      {false, 0, UI::ScrollLeft, 0, false}, {false, 2, UI::ScrollRight, 2, false}, {false, 1, UI::ScrollLeft, 0, true},
      {true, 1, UI::Up, 1, true},
  };
  for (const Case& c : cases) {
    NewScene();
    // The payloads outlive a scene; left in place, the sends of earlier cases would be counted
    // again.
    payloads.clear();
    auto scroller = MakeScroller({"Dummy", "Controlled", "Block"});
    scroller->wrapAround = c.wrap;
    Press();
    // Set directly, because SetOption would send VolumeChange itself and spoil the count.
    scroller->currentOption = c.from;
    testing::internal::CaptureStderr();
    Scroll(c.direction);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(scroller->currentOption, c.to) << c.from << " " << c.direction;
    EXPECT_EQ(SoundsPosted(err, ScrollSound), c.sounded ? 1 : 0);
    EXPECT_EQ(Sent("VolumeChange"), c.sounded ? 1 : 0);
    if (c.sounded) {
      EXPECT_EQ(LastPayload<int>("VolumeChange"), c.to);
    }
  }
}

TEST_F(ScrollerTest, SetOptionShowsAndReportsAnOptionKeptWithinTheList) {
  auto scroller = MakeScroller({"Fullscreen", "Windowed"});
  scroller->SetOption(1);
  EXPECT_EQ(scroller->optionText->text, "Windowed");
  EXPECT_EQ(LastPayload<int>("VolumeChange"), 1);
  // With two options, 7 is brought down to 1 and -3 up to 0. This call is reported even though the
  // option was already 1, hence three sends in total.
  scroller->SetOption(7);
  EXPECT_EQ(scroller->currentOption, 1);
  scroller->SetOption(-3);
  EXPECT_EQ(scroller->currentOption, 0);
  EXPECT_EQ(Sent("VolumeChange"), 3);
}

TEST_F(ScrollerTest, DeselectingEndsScrollingAndReportsTheOption) {
  auto scroller = MakeScroller({"a", "b"});
  Press();
  Scroll(UI::ScrollRight);
  // Takes the place of the second press: scrolling stops and the release is sent with index 1.
  scroller->Deselect(2);
  EXPECT_FALSE(scroller->scrolling);
  EXPECT_EQ(scroller->selector, UI::NobodySelects);
  EXPECT_EQ(scroller->optionText->color, glm::vec3(0.5f));
  EXPECT_EQ(LastPayload<int>("VolumeChangeRelease"), 1);
}

TEST_F(ScrollerTest, AScrollerWithoutOptionsNeitherStepsNorCrashes) {
  // The capture has to surround MakeScroller, since the message comes while the scroller is set
  // up.
  testing::internal::CaptureStderr();
  auto scroller = MakeScroller({});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("has no \"Options\""), std::string::npos);
  Press();
  Scroll(UI::ScrollLeft);
  Scroll(UI::ScrollRight);
  scroller->SetOption(2);
  EXPECT_EQ(scroller->currentOption, 0);
  EXPECT_EQ(Sent("VolumeChange"), 0);
  // Scrolling can still be started and ended with an empty list, and its end is reported.
  Press();
  EXPECT_EQ(Sent("VolumeChangeRelease"), 1);
}

TEST_F(ScrollerTest, WithoutATextTheOptionObjectShowsTheOptionPictures) {
  const auto red = MakeTexture("Red");
  const auto blue = MakeTexture("Blue");

  auto entity = MakeMenuObject("ColorScroller");
  auto scroller = entity->AddComponent<Scroller>();
  scroller->pressEvent = Event("ColorPressed", 0);
  scroller->options = {"Red", "Blue"};
  // Runs parallel to options, so index 1 stands for both "Blue" and the blue texture.
  scroller->optionTextures = {red, blue};
  scroller->optionObjectName = "MainMenuLogo";  // an object with a render model
  scroller->Init("Scroller");
  scroller->FinishSetup();
  // Asserted, because the lines below read through the pointer. The first picture already shows
  // before the scroller is selected.
  ASSERT_TRUE(scroller->optionModel);
  EXPECT_EQ(scroller->optionObject->GetName(), "MainMenuLogo");
  EXPECT_EQ(scroller->optionModel->texture, red);
  scroller->Select(0);
  AdvanceFrameCounter();
  Press();
  Scroll(UI::ScrollRight);
  EXPECT_EQ(scroller->optionModel->texture, blue);

  // The option object is a separate entity, so an update is run to carry the scroller's active
  // state over to it.
  entity->SetActive(false);
  UI::UpdateWidgets();
  EXPECT_FALSE(scroller->optionObject->IsActive());
  entity->SetActive(true);
  UI::UpdateWidgets();
  EXPECT_TRUE(scroller->optionObject->IsActive());
}

TEST_F(ScrollerTest, AScrollerWithoutTransformOrModelHaltsWithItsRecord) {
  struct Case {
    bool transform;
    const char* notes;
    const char* line;
  };
  for (const Case c : {Case{false, "UI component requires transform.", "Line: 49"},
                       Case{true, "UI component requires render model.", "Line: 56"}}) {
    // MakeMenuObject would add both parts. The second case adds the transform by hand, so that
    // Init gets past that check and fails at the render model.
    auto entity = MakeEntity("BrokenScroller");
    if (c.transform) entity->AddComponent<ECS::Transforms::Transform2D>();
    auto scroller = entity->AddComponent<Scroller>();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(scroller->Init("Scroller"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("HALTING"), std::string::npos);
    EXPECT_NE(err.find(c.notes), std::string::npos);
    EXPECT_NE(err.find(c.line), std::string::npos);
    // No expectations follow: after a failed Init these calls merely have to return without the
    // absent parts.
    scroller->FinishSetup();
    scroller->Select(0);
    scroller->Deselect(0);
  }
}

}  // namespace

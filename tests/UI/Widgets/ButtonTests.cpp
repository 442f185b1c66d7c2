// Buttons: who has them selected, what they show, when a press counts, and
// objects that cannot carry a button.
#include <string>
#include <vector>

#include "Support/WorldReset.h"
#include "WidgetTestSupport.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"

using UI::Button;

namespace {

// Builds buttons on menu objects and checks who has them selected, which texture they show and
// which events and sounds they let out. A press runs as a ButtonPress event with a player handle,
// passes the button's conditions and leaves as the button's own pressEvent with the same player.
// The support fixture records outgoing events by name, while sounds and messages are read from
// captured stderr. The frame counter matters too, because a button ignores presses in the frame
// its object was switched on.
class ButtonTest : public WidgetTest {
 protected:
  std::shared_ptr<Button> MakeButton(const std::string& objectName, const std::string& pressEventName = "StartGame") {
    auto entity = MakeMenuObject(objectName);
    auto button = entity->AddComponent<Button>();
    button->pressEvent = Event(pressEventName, 0);
    button->selectedTexture = selected;
    button->soundId = 0x1234;
    button->FinishSetup();
    return button;
  }

  // Goes out as an event and not as a call on one button, so each button that listens decides for
  // itself whether the press counts.
  static void Press(PlayerHandle p) { Event::EventWithPayload("ButtonPress", 0, p).Send(); }
};

TEST_F(ButtonTest, SelectorFollowsWhoSelectsAndDeselects) {
  struct Step {
    char op;  // 's' select, 'd' deselect
    int player;
    int selector;
  };
  // The selector is -1 for nobody, 0 or 1 for one player and 2 for both. Selecting a button that
  // already has a selector gives 2, even for the same player, as in the third run. Deselecting one
  // player from 2 leaves the other; from a single selector it gives -1, even if that player did
  // not have the button, as in the last run.
  const std::vector<std::vector<Step>> runs = {
      {{'s', 0, 0}, {'s', 1, 2}, {'d', 0, 1}, {'d', 1, -1}},
      {{'s', 1, 1}, {'s', 0, 2}, {'d', 1, 0}},
      {{'s', 0, 0}, {'s', 0, 2}, {'d', 2, -1}},
      {{'s', 0, 0}, {'d', 1, -1}},
  };
  auto button = MakeButton("StartButton");
  for (const auto& run : runs) {
    // All runs share one button, so each has to begin with nobody.
    button->selector = UI::NobodySelects;
    for (const Step& s : run) {
      if (s.op == 's') button->Select(s.player);
      if (s.op == 'd') button->Deselect(s.player);
      EXPECT_EQ(button->selector, s.selector) << s.op << s.player;
    }
  }
  button->selector = 1;
  EXPECT_TRUE(button->IsSelectedBy(1));
  EXPECT_FALSE(button->IsSelectedBy(0));
  // AnyoneSelects asks whether the button has any selector at all, so a single player is enough.
  EXPECT_TRUE(button->IsSelectedBy(UI::AnyoneSelects));
  button->selector = UI::BothSelect;
  EXPECT_TRUE(button->IsSelectedBy(0) && button->IsSelectedBy(1));
}

TEST_F(ButtonTest, TexturesShowSelectionAndDisabling) {
  auto button = MakeButton("StartButton");
  auto entity = button->GetOwner();
  button->Select(0);
  EXPECT_EQ(Shown(entity), selected);
  button->Deselect(0);
  EXPECT_EQ(Shown(entity), plain);

  // Without a disabled texture a button cannot be disabled.
  button->SetEnabled(false);
  EXPECT_TRUE(button->enabled);
  EXPECT_EQ(Shown(entity), plain);

  button->disabledTexture = disabled;
  button->SetEnabled(false);
  EXPECT_FALSE(button->enabled);
  EXPECT_EQ(Shown(entity), disabled);
  // Writing the field directly changes no texture. SetEnabled has to choose it from the selector:
  // the selected one here, and the plain one once nobody has the button.
  button->selector = 0;
  button->SetEnabled(true);
  EXPECT_EQ(Shown(entity), selected);
  button->selector = UI::NobodySelects;
  button->SetEnabled(true);
  EXPECT_EQ(Shown(entity), plain);
}

TEST_F(ButtonTest, APressCountsOnlyThroughEveryGate) {
  struct Case {
    const char* what;
    bool shared;
    int selector;
    PlayerHandle presser;
    std::string pressEvent;
    bool ownerActive;
    bool activatedThisFrame;
    bool quit;
    bool sent;
  };
  // Each refused row differs from the first row in one column, so it tests one condition alone. In
  // shared mode a single selector is not enough: the selector has to be 2, and then either
  // player's press will do.
  const Case cases[] = {
      {"own player", false, 0, PlayerOne, "StartGame", true, false, false, true},
      {"both selected", false, 2, PlayerTwo, "StartGame", true, false, false, true},
      {"the other player", false, 0, PlayerTwo, "StartGame", true, false, false, false},
      {"shared, one selector", true, 0, PlayerOne, "StartGame", true, false, false, false},
      {"shared, both", true, 2, PlayerTwo, "StartGame", true, false, false, true},
      {"nobody selected", false, -1, PlayerOne, "StartGame", true, false, false, false},
      {"no press event", false, 0, PlayerOne, "UNDEFINED", true, false, false, false},
      {"inactive object", false, 0, PlayerOne, "StartGame", false, false, false, false},
      {"switched on this frame", false, 0, PlayerOne, "StartGame", true, true, false, false},
      {"quitting", false, 0, PlayerOne, "StartGame", true, false, true, false},
  };
  for (const Case& c : cases) {
    // A new scene for each row, so that the press meets this row's button and not those of earlier
    // rows.
    NewScene();
    payloads.clear();
    auto button = MakeButton("StartButton", c.pressEvent);
    Record(c.pressEvent);
    UIManager::Get().sharedMode = c.shared;
    if (c.quit) {
      // What Quit prints is captured and dropped here, which keeps it out of the text searched for
      // sounds below.
      testing::internal::CaptureStderr();
      SceneManager::Quit();
      testing::internal::GetCapturedStderr();
    }
    button->selector = c.selector;
    auto entity = button->GetOwner();
    // Switching the object off and on again puts its activation into a known frame. The second
    // advance moves that frame into the past; in the row that skips it, the press arrives in the
    // frame of activation and must be refused.
    entity->SetActive(false);
    AdvanceFrameCounter();
    if (c.ownerActive) entity->SetActive(true);
    if (!c.activatedThisFrame) AdvanceFrameCounter();

    testing::internal::CaptureStderr();
    Press(c.presser);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Sent(c.pressEvent), c.sent ? 1 : 0) << c.what;
    // Event and sound go together: a refused press must leave neither.
    EXPECT_EQ(SoundsPosted(err, 0x1234), c.sent ? 1 : 0) << c.what;
    if (c.sent) {
      EXPECT_EQ(LastPayload<PlayerHandle>(c.pressEvent), c.presser) << c.what;
    }
    // Takes back the quit, which would otherwise refuse presses in whatever runs next.
    SceneManager::ResetForTests();
  }
}

TEST_F(ButtonTest, APressOfAnotherPayloadIsIgnoredWithAMessage) {
  auto button = MakeButton("StartButton");
  Record("StartGame");
  button->selector = 0;
  // Leaves the frame in which the object was made, so that the payload is the one reason for the
  // refusal.
  AdvanceFrameCounter();
  testing::internal::CaptureStderr();
  // The payload is a plain int and not a PlayerHandle. Its type has to match, even though its
  // value would name a player.
  Event::EventWithPayload("ButtonPress", 0, 0).Send();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ButtonPress"), std::string::npos);
  EXPECT_EQ(Sent("StartGame"), 0);
}

TEST_F(ButtonTest, SelectingSendsTheSelectEventWithThePlayer) {
  auto button = MakeButton("CharacterButton");
  Record("CharacterOneSelected");
  button->Select(1);
  EXPECT_EQ(Sent("CharacterOneSelected"), 0);
  button->selectEvent = Event("CharacterOneSelected", 0);
  // The first call already selected the button, and selecting it again still sends the event. The
  // int 1 goes out as the handle PlayerTwo.
  button->Select(1);
  ASSERT_EQ(Sent("CharacterOneSelected"), 1);
  EXPECT_EQ(LastPayload<PlayerHandle>("CharacterOneSelected"), PlayerTwo);
}

TEST_F(ButtonTest, TheDisableEventSwitchesTheButtonAndOtherPayloadsAreIgnored) {
  auto entity = MakeMenuObject("TrainingButton");
  auto button = entity->AddComponent<Button>();
  button->selectedTexture = selected;
  button->disabledTexture = disabled;
  button->disableEventName = "EnableBlockOptions";
  // The button starts disabled, so FinishSetup has to show the disabled texture before any event
  // arrives.
  button->enabled = false;
  button->FinishSetup();
  EXPECT_EQ(Shown(entity), disabled);
  // The bool is the new enabled state, so true switches the button on, although the field that
  // names the event speaks of disabling.
  Event::EventWithPayload("EnableBlockOptions", 0, true).Send();
  EXPECT_TRUE(button->enabled);
  EXPECT_EQ(Shown(entity), plain);
  testing::internal::CaptureStderr();
  // An int is not taken for a bool, not even 1; the event is reported and otherwise ignored.
  Event::EventWithPayload("EnableBlockOptions", 0, 1).Send();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("EnableBlockOptions"), std::string::npos);
  EXPECT_TRUE(button->enabled);
}

TEST_F(ButtonTest, AnObjectWithoutTransformOrModelHasItsButtonRefused) {
  auto bare = MakeEntity("BareButton");
  testing::internal::CaptureStderr();
  // The add still hands back a button that can be called. IsReady is how a caller learns that it
  // was refused.
  auto noTransform = bare->AddComponent<Button>();
  auto onlyTransform = MakeEntity("FlatButton");
  onlyTransform->AddComponent<ECS::Transforms::Transform2D>();
  auto noModel = onlyTransform->AddComponent<Button>();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\"BareButton\": the object has no transform"), std::string::npos);
  EXPECT_NE(err.find("\"FlatButton\": the object has no render model"), std::string::npos);
  Record("CharacterOneSelected");
  // A refused button has to take these calls without effect: Select leaves the selector at nobody
  // and sends nothing, although a select event is set.
  for (const auto& button : {noTransform, noModel}) {
    EXPECT_FALSE(button->IsReady());
    button->pressEvent = Event("StartGame", 0);
    button->selectEvent = Event("CharacterOneSelected", 0);
    button->selectedTexture = selected;
    button->FinishSetup();
    button->Select(0);
    EXPECT_EQ(button->selector, UI::NobodySelects);
    button->SetEnabled(false);
    button->Deselect(2);
  }
  Record("StartGame");
  // With the selector forced, a press event set and the frame advanced, the refusal of the button
  // is what keeps this press from counting.
  noTransform->selector = 0;
  AdvanceFrameCounter();
  Press(PlayerOne);
  EXPECT_EQ(Sent("StartGame"), 0);
  EXPECT_EQ(Sent("CharacterOneSelected"), 0);
}

TEST_F(ButtonTest, TheFirstButtonIsOfferedToTheUIManager) {
  std::vector<std::shared_ptr<Button>> offered;
  auto first = MakeButton("First");
  MakeButton("Second");
  // The first button made takes slot 0, and the second must not push it out.
  const auto& slot = UIManager::Get().slots[0];
  EXPECT_EQ(slot.button, first);
  EXPECT_EQ(slot.index, 0);
  EXPECT_EQ(first->selector, UI::NobodySelects) << "offered, not selected";
  // The component's name is built from its own id, not from the name of its object.
  EXPECT_EQ(first->name, "Button " + std::to_string(first->identity.id));
  // No icon position was set, so the unset marker comes back instead of a place.
  EXPECT_EQ(first->GetIconPosition(1), UI::UnsetIconPosition);
}

}  // namespace

// The UI manager's selection moves over a menu of real buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UI/Widgets/WidgetTestSupport.h"
#include "ZOLTengine/Core/Slot.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/MenuTypes.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"
#include "ZOLTengine/UI/Widgets/Scroller.h"

namespace {

// Sends selection changes as events and looks at which button each slot then holds, whether a move
// sounded and where the players' icons went. The fixture builds a menu of Quit, Credits and Fight
// at indexes 0 to 2 and opens it at index 2, so the selection begins at Fight, and Down leads
// towards the lower indexes. An Initial change puts the selection in place before any other move
// is tried. Sounds and messages are read from captured stderr.
constexpr std::uint32_t MoveSound = 0x1D8BC48Fu;

class SelectionTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    UIManager::Get().ResetForTests();
    SceneManager::ResetForTests();
    // Joins the event to the manager's handler, so that the tests go through the event sender and
    // not through a direct call.
    Bus::Listen(EventNames::UISelectionChange,
                [](const UI::SelectionPayload& request) { UIManager::Get().OnSelectionChange(request); });
    for (const char* name : {"Quit", "Credits", "Fight"}) {
      auto entity = MakeMenuObject(name);
      auto button = entity->AddComponent<UI::Button>();
      // The texture is filled in before FinishSetup, and the button joins the menu only when it is
      // complete.
      button->selectedTexture = selected;
      button->FinishSetup();
      UIManager::Get().AddToMenu(button, "MainMenu");
    }
    UIManager::Get().SetActiveMenu("MainMenu", 2);
  }
  void TearDown() override {
    UIManager::Get().ResetForTests();
    WidgetTest::TearDown();
  }
  // Sends one selection change; the sounds it posted.
  int Move(UI::SelectionEventData direction, PlayerHandle player = PlayerOne) {
    // Posted sounds show up in stderr here, so counting MoveSound in the captured text tells
    // whether the selection moved.
    testing::internal::CaptureStderr();
    Event::EventWithPayload("UISelectionChange", 0, UI::SelectionPayload{direction, player}).Send();
    return SoundsPosted(testing::internal::GetCapturedStderr(), MoveSound);
  }
  static std::string Selected(int slot) {
    // An empty slot gives a name that no button has, so a comparison fails with a readable text
    // instead of following a null pointer.
    const auto& button = UIManager::Get().slots[slot].button;
    return button ? button->GetOwner()->GetName() : "(none)";
  }
};

TEST_F(SelectionTest, MovesStopAtTheEndsAndSoundOnlyWhenTheyMove) {
  // Placing the first selection is not a move, so it stays silent.
  EXPECT_EQ(Move(UI::Initial), 0);
  EXPECT_EQ(Selected(0), "Fight");
  EXPECT_EQ(Move(UI::Up), 0);  // the last button: the list does not wrap
  EXPECT_EQ(Selected(0), "Fight");
  EXPECT_EQ(Move(UI::Down), 1);
  EXPECT_EQ(Selected(0), "Credits");
  EXPECT_EQ(Selected(1), "Credits");  // shared mode mirrors the first slot
  EXPECT_EQ(Move(UI::Down), 1);
  // The Down before this one reached Quit at index 0, so there is nowhere left to go and no sound.
  EXPECT_EQ(Move(UI::Down), 0);
  EXPECT_EQ(Selected(0), "Quit");
  // The slot and the button each record the selection, and the two must agree.
  EXPECT_TRUE(UIManager::Get().slots[0].button->IsSelectedBy(0));
}

TEST_F(SelectionTest, InTheFightEitherPlayerMovesTheFirstSlot) {
  Move(UI::Initial);
  SceneManager::GetCurrentScene().name = "Fight";
  UIManager::Get().sharedMode = false;
  // Only the second player is selecting, yet the move below lands in slot 0, because the scene is
  // named Fight.
  UIManager::Get().selecting[1] = true;
  EXPECT_EQ(Move(UI::Down, PlayerTwo), 1);
  EXPECT_EQ(Selected(0), "Credits");
}

TEST_F(SelectionTest, AChangeWithNoPlayerIsRefused) {
  Move(UI::Initial);
  testing::internal::CaptureStderr();
  // Sent by hand and not through Move, because the message is wanted here and Move returns just
  // the count of sounds.
  Event::EventWithPayload("UISelectionChange", 0, UI::SelectionPayload{UI::Down, NoPlayer}).Send();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error: Tried to switch UI with no player.\n"),
            std::string::npos);
  EXPECT_EQ(Selected(0), "Fight");
}

}  // namespace

namespace {

TEST_F(SelectionTest, IconsFollowEachPlayersSelectionOrTheButtonsOwnIconPlace) {
  auto& ui = UIManager::Get();
  // The icons are looked up by these names, so they have to exist before Initial places them.
  for (const char* name : {"P1Selection", "P2Selection"}) MakeMenuObject(name);
  const auto fight = ECS::EntityManager::Get().FindByName("Fight");
  fight->GetComponent<ECS::Transforms::Transform2D>()->position = {5.0f, 6.0f};
  // Only the second player's entry is set. The first player's stays unset, so that icon falls back
  // to the button's position of 5, 6.
  fight->GetComponent<UI::Button>()->iconPositions[1] = {-1.0f, 2.0f};
  ui.sharedMode = false;
  ui.selecting[0] = ui.selecting[1] = true;
  // Sent for the first player alone, but it has to place both icons.
  Move(UI::Initial);
  const auto place = [](const char* icon) {
    return ECS::EntityManager::Get().FindByName(icon)->GetComponent<ECS::Transforms::Transform2D>()->position;
  };
  EXPECT_EQ(place("P1Selection"), glm::vec2(5.0f, 6.0f));  // no place of its own: the button's
  EXPECT_EQ(place("P2Selection"), glm::vec2(-1.0f, 2.0f));
}

TEST_F(SelectionTest, AMenuWithoutIconsSaysSoAndStillMoves) {
  // Shared mode is off as in the icon test, but no icon objects are made here, so the manager has
  // to report that and go on.
  UIManager::Get().sharedMode = false;
  UIManager::Get().selecting[0] = true;
  testing::internal::CaptureStderr();
  Event::EventWithPayload("UISelectionChange", 0, UI::SelectionPayload{UI::Initial, PlayerOne}).Send();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("doesn't have player selection icons"), std::string::npos);
  EXPECT_EQ(Selected(0), "Fight");
}

// With no slot filled, as the engine alone runs it: the first button and the
// first scroller of a scene each take the first player's slot, unselected,
// in place of whatever the last scene left there.
TEST_F(WidgetTest, TheFirstButtonAndTheFirstScrollerOfASceneTakeTheFirstSlot) {
  auto& ui = UIManager::Get();
  ui.ResetForTests();
  // Stands for what an earlier scene left behind. The index of 2 is there to show that the new
  // button replaces the index along with the button.
  ui.slots[0] = {2, MakeMenuObject("LastScenesButton")->AddComponent<UI::Button>()};
  // Entities and component lists are emptied, so that the next button is again the first one in
  // its manager. Emptying the slots then leaves the engine without anything joined to it.
  ECS::EntityManager::Get().Clear();
  for (ECS::BaseComponentManager* manager : ECS::AllComponentManagers()) manager->OnClearAllComponents();
  Join::EmptyAllSlots();

  const auto first = MakeMenuObject("Fight")->AddComponent<UI::Button>();
  EXPECT_EQ(ui.slots[0].index, 0);
  EXPECT_EQ(ui.slots[0].button, first);
  EXPECT_EQ(first->selector, UI::NobodySelects);
  EXPECT_FALSE(ui.slots[1].button);
  MakeMenuObject("Quit")->AddComponent<UI::Button>();
  EXPECT_EQ(ui.slots[0].button, first) << "only the first button of the manager";

  // Buttons and scrollers are counted apart: the first scroller takes the slot over from the first
  // button, while a second one of either kind leaves it as it is.
  const auto scroller = MakeMenuObject("SettingsAudio")->AddComponent<UI::Scroller>();
  EXPECT_EQ(ui.slots[0].index, 0);
  EXPECT_EQ(ui.slots[0].button, scroller);
  EXPECT_EQ(scroller->selector, UI::NobodySelects);
  MakeMenuObject("SettingsFullscreen")->AddComponent<UI::Scroller>();
  EXPECT_EQ(ui.slots[0].button, scroller);
  // The manager outlives the test, so its slot must not go on holding this test's scroller.
  ui.ResetForTests();
}

}  // namespace

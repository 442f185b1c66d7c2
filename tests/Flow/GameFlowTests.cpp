// The match record: side and character selection, the rounds and marks, the
// end of a match and its win scene, time-over and the health cheats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Fight/Fighter.h"
#include "Flow/GameFlow.h"
#include "Support/PostedSounds.h"
#include "Support/WorldTest.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"

namespace {

// Each EndRound call posts this id once. A draw calls EndRound for both fighters, so it adds two
// where a knock-out adds one.
constexpr std::uint32_t RoundEndSound = 0x5A9B7897u;
constexpr std::uint32_t BackToMainMenuSound = 0x1B27793Bu;

// Gives each test empty scene and UI state plus a record of the posted sounds. The flow and both
// managers are global, so anything left over would leak into the next test.
class FlowTest : public WorldTest {
 protected:
  // The table tests call this again for each row, so it runs twice before the first row and must
  // bear repetition. The sounds are cleared last so that nothing posted during the setup is
  // counted.
  void SetUp() override {
    WorldTest::SetUp();
    SceneManager::ResetForTests();
    UIManager::Get().ResetForTests();
    sounds.clear();
  }
  // The UI slots refer to buttons on entities of the test world, so they are emptied before the
  // base class finishes its own teardown.
  void TearDown() override {
    SceneManager::ResetForTests();
    UIManager::Get().ResetForTests();
    WorldTest::TearDown();
  }

  static GameFlow& Flow() { return GameFlow::Get(); }
  // The name is read only while a change is pending. A test can thus tell "nothing was asked for"
  // from a request for a real scene.
  static std::string Requested() {
    return SceneManager::IsChangePending() ? SceneManager::GetPendingSceneName() : std::string("(none)");
  }
  static std::shared_ptr<ECS::ZOLTEntity> Make(const std::string& name, bool active = true) {
    auto entity = ECS::EntityManager::Get().CreateEntity(name);
    entity->SetActive(active);
    return entity;
  }
  // The component is added and set up while the entity is active, and the wanted state is applied
  // last. A hidden button is therefore as complete as a visible one.
  static std::shared_ptr<UI::Button> MakeButton(const std::string& name, bool active = true) {
    auto entity = Make(name);
    auto button = entity->AddComponent<UI::Button>();
    button->FinishSetup();
    entity->SetActive(active);
    return button;
  }
  // A missing entity and an inactive one both give false, so only a true answer proves that the
  // entity exists.
  static bool Active(const std::string& name) {
    const auto entity = ECS::EntityManager::Get().FindByName(name);
    return entity && entity->IsActive();
  }
  static std::string SelectedBy(int player) {
    const auto& button = UIManager::Get().slots[player].button;
    return button ? button->GetOwner()->GetName() : "(none)";
  }
  int Count(std::uint32_t sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

  std::vector<std::uint32_t> sounds;
  // Declared after `sounds` because its callback writes there. Members are destroyed in reverse
  // order, so the recorder goes before the vector it fills.
  PostedSounds recorder{[this](std::uint32_t id) { sounds.push_back(id); }};
};

// --- Rounds and the match ---------------------------------------------------

class MatchTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Flow().character[0] = "Kickboxer";
    Flow().character[1] = "Boxer";
    // The fighter manager's order is the players' order.
    for (int p = 0; p < 2; ++p) {
      // Entities are created in player order and named "KickboxerP1" and "BoxerP2". Creating them
      // the other way round would swap the players for code that goes by that order.
      const auto entity = Make(Flow().character[p] + (p == 0 ? "P1" : "P2"));
      fighters[p] = entity->AddComponent<ECS::Fight::Fighter>();
      fighters[p]->playerIndex = p;
      fighters[p]->characterName = Flow().character[p];
      fighters[p]->health = fighters[p]->data.health;
    }
  }
  // A knock-out: the winner's mark, then both fighters finish their poses.
  static void KnockOut(int winner) {
    // The mark comes first because the second SetRoundOver ends the round, and the end of the
    // match is decided from the marks held at that moment. The loser's pose finishes before the
    // winner's.
    Flow().AddRoundWin(winner);
    Flow().SetRoundOver(1 - winner, false);
    Flow().SetRoundOver(winner, true);
  }
  // A draw: both fighters hear "Round Draw".
  static void Draw() {
    // The second call must add no mark and change no result, though it does post the round-end
    // sound again.
    Flow().EndRound(-1);
    Flow().EndRound(-1);
  }

  std::shared_ptr<ECS::Fight::Fighter> fighters[2];
};

// Three marks win the match, and the scene is named after the winner's side, not the player. The
// first player winning from side 2 gets "Player2Won", while winnerName still says "Kickboxer".
TEST_F(MatchTest, RoundsEndInTheNextRoundOrTheWinSceneOfTheWinnersSide) {
  struct Case {
    const char* name;
    int firstSide;
    std::vector<int> rounds;  // the round's winner; -1 a draw
    const char* scene;
    int matchWinner;
    const char* winnerName;
    int roundEnds;
  };
  // In the row with draws, 0, -1, 1, -1, 0 leaves two marks against one, so the match goes on. Its
  // sounds are 1 + 2 + 1 + 2 + 1 = 7.
  const Case cases[] = {
      {"first player sweeps from the left", 1, {0, 0, 0}, "Player1Won", 0, "Kickboxer", 3},
      {"first player sweeps from the right", 2, {0, 0, 0}, "Player2Won", 0, "Kickboxer", 3},
      {"right-hand second player after two marks", 1, {1, 0, 1, 0, 1}, "Player2Won", 1, "Boxer", 5},
      {"left-hand second player", 2, {1, 1, 1}, "Player1Won", 1, "Boxer", 3},
      {"draws give no marks", 1, {0, -1, 1, -1, 0}, "Fight", -1, "", 7},
      {"two marks each is not yet the match", 1, {0, 1, 0, 1}, "Fight", -1, "", 4},
      {"a draw before the third mark", 2, {1, 1, -1, 1}, "Player1Won", 1, "Boxer", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework sets up once per test, not per row, so each row starts and finishes its own
    // world by hand.
    SetUp();
    Flow().side[0] = c.firstSide;
    // Sides are 1 and 2, so 3 minus one side gives the other.
    Flow().side[1] = 3 - c.firstSide;
    // Any number but 0 would do. It shows that a won match sets the count back to 0 and that an
    // unfinished one leaves it at 4.
    Flow().roundNumber = 4;
    for (int winner : c.rounds) {
      if (winner < 0)
        Draw();
      else
        KnockOut(winner);
      // Before the match is decided, each round must ask for another fight. The deciding round
      // skips this check and is judged by the scene below.
      if (Flow().matchWinner < 0) {
        EXPECT_EQ(Requested(), "Fight");
      }
    }
    EXPECT_EQ(Requested(), c.scene);
    EXPECT_EQ(Flow().matchWinner, c.matchWinner);
    EXPECT_EQ(Flow().winnerName, c.winnerName);
    EXPECT_EQ(Flow().roundNumber, c.matchWinner < 0 ? 4 : 0);
    EXPECT_EQ(Count(RoundEndSound), c.roundEnds);
    // The end of a round clears its own winner and both pose flags. If one stayed set, the first
    // pose of the next round could end that round too early.
    EXPECT_EQ(Flow().roundWinner, -1);
    EXPECT_FALSE(Flow().roundOver[0] || Flow().roundOver[1]);
    TearDown();
  }
}

// EndRound takes the match winner from the marks. With player 1 holding all of them and 0 passed
// in, matchWinner is still 1 and the scene is "Player2Won", from side 2.
TEST_F(MatchTest, TheMarksNameTheMatchWinnerWhateverRoundWinnerIsPassed) {
  struct Case {
    int marksOf;
    int passed;
  };
  for (const Case c : {Case{0, -1}, Case{0, 1}, Case{1, -1}, Case{1, 0}}) {
    SCOPED_TRACE(std::to_string(c.marksOf) + " passed " + std::to_string(c.passed));
    SetUp();
    Flow().side[0] = 1;
    Flow().side[1] = 2;
    // The marks are written directly, so AddRoundWin has no part in the result and only EndRound
    // is tested.
    for (bool& mark : Flow().roundWins[c.marksOf]) mark = true;
    Flow().EndRound(c.passed);
    EXPECT_EQ(Flow().matchWinner, c.marksOf);
    EXPECT_EQ(Requested(), c.marksOf == 0 ? "Player1Won" : "Player2Won");
    TearDown();
  }
}

TEST_F(MatchTest, ResetAndRestartDropAHalfFinishedRoundEnd) {
  // Lambdas without captures convert to plain function pointers, so both ways of clearing can
  // share one table and run the same checks.
  const std::pair<const char*, void (*)()> clears[] = {
      {"Reset", [] { Flow().Reset(); }},
      {"RestartMatch", [] { Flow().RestartMatch(); }},
  };
  for (const auto& [name, clear] : clears) {
    SCOPED_TRACE(name);
    SetUp();
    Flow().side[0] = 1;
    Flow().side[1] = 2;
    // Two marks here and a third from AddRoundWin put player 1 at the point of winning, with only
    // the loser's pose still to come.
    Flow().roundWins[1][0] = Flow().roundWins[1][1] = true;
    Flow().AddRoundWin(1);
    Flow().SetRoundOver(1, true);  // the match is left during the winner's pose
    clear();
    // RestartMatch itself asks for "Fight". Dropping that request makes sure the checks below see
    // only what the next round asks for.
    SceneManager::ResetForTests();
    EXPECT_EQ(Flow().roundWinner, -1);
    EXPECT_FALSE(Flow().roundOver[1]);
    Flow().SetRoundOver(0, false);  // the next round's first pose alone ends nothing
    EXPECT_EQ(Requested(), "(none)");
    // This is the first mark after the clearing, so one more fight follows. Had player 1's three
    // marks survived, this round end would have named a match winner.
    KnockOut(0);
    EXPECT_EQ(Requested(), "Fight");
    EXPECT_EQ(Flow().matchWinner, -1);
    TearDown();
  }
}

TEST_F(MatchTest, RestartKeepsTheRoundCountAndTheChoices) {
  Flow().roundNumber = 3;
  Flow().palette[0] = "Kickboxer2";
  Flow().roundWins[0][0] = true;
  // Only the marks are dropped here. The same fighters meet again, so their colours and the
  // running round count have to survive.
  Flow().RestartMatch();
  EXPECT_EQ(Requested(), "Fight");
  EXPECT_EQ(Flow().roundNumber, 3);
  EXPECT_EQ(Flow().palette[0], "Kickboxer2");
  EXPECT_FALSE(Flow().roundWins[0][0]);
}

TEST_F(MatchTest, TrainingCountsNoMarks) {
  Flow().training = true;
  Flow().AddRoundWin(0);
  Flow().training = false;
  // Training is switched off first, so the refusal of 2 and -1 comes from the range check on the
  // player and not from training mode.
  Flow().AddRoundWin(2);
  Flow().AddRoundWin(-1);
  for (const auto& marks : Flow().roundWins)
    for (bool mark : marks) EXPECT_FALSE(mark);
}

TEST_F(MatchTest, EachCounterShowsItsPlayersLastMarkOnThatPlayersSide) {
  RecordingGL gl;
  std::shared_ptr<ECS::Render::RenderModels::RenderModel> counters[2];
  for (int i = 0; i < 2; ++i)
    counters[i] = Make(i == 0 ? "LeftRound" : "RightRound")->AddComponent<ECS::Render::RenderModels::RenderModel>();
  // The sides are crossed on purpose. Player 0 stands on the right, so his two marks must show on
  // "RightRound" and the single mark of player 1 on "LeftRound".
  Flow().side[0] = 2;
  Flow().side[1] = 1;
  Flow().AddRoundWin(0);
  Flow().AddRoundWin(0);
  Flow().AddRoundWin(1);
  ASSERT_TRUE(counters[0]->texture && counters[1]->texture);
  EXPECT_EQ(counters[1]->texture->name, "HealthUI/WinCounterRight2Wins");
  EXPECT_EQ(counters[0]->texture->name, "HealthUI/WinCounterLeft1Wins");
}

// The fighter with less health loses and equal health is a draw. The payload counts players from
// 1, so 90 against 40 sends "Player Died 2" for index 1.
TEST_F(MatchTest, TimeOverSendsTheLoserOrADraw) {
  struct Case {
    float first, second;
    std::string sent;
  };
  const Case cases[] = {
      {80.0f, 80.0f, "Round Draw 0"},
      {90.0f, 40.0f, "Player Died 2"},
      {10.0f, 40.0f, "Player Died 1"},
      {0.5f, 0.25f, "Player Died 2"},
  };
  std::vector<std::string> sent;
  // Both events write to one list, so comparing the whole list also proves that the other event
  // was not sent and that nothing was sent twice.
  for (const char* name : {EventNames::RoundDraw, EventNames::PlayerDied}) {
    EventSender::Get().AddListener(
        name, [&sent, name](const Event& e) { sent.push_back(name + (" " + std::to_string(*PayloadAs<int>(e)))); },
        false);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    sent.clear();
    // Health is compared with its fraction. In the last row 0.5 beats 0.25, though both would be 0
    // as whole numbers and look like a draw.
    fighters[0]->health = c.first;
    fighters[1]->health = c.second;
    Flow().OnTimeOver();
    EXPECT_EQ(sent, std::vector<std::string>{c.sent});
  }
}

TEST_F(MatchTest, TheHealthCheatsClampAndAKnockOutSendsPlayerDied) {
  struct Case {
    int player;
    float health;
    int amount;
    float after;
    bool died;
  };
  // The amount is taken away, so a negative one heals: 100 - (-80) = 180 is cut to 150. 20 - 50 =
  // -30 is raised to 0 and counts as a death, as does landing exactly on 0.
  const Case cases[] = {
      {0, 100.0f, 30, 70.0f, false},
      {1, 100.0f, -80, 150.0f, false},  // never above the maximum
      {1, 20.0f, 50, 0.0f, true},
      {0, 5.0f, 5, 0.0f, true},
  };
  std::vector<int> died;
  EventSender::Get().AddListener(
      EventNames::PlayerDied, [&died](const Event& e) { died.push_back(*PayloadAs<int>(e)); }, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.player) + " " + std::to_string(c.amount));
    died.clear();
    fighters[c.player]->health = c.health;
    Flow().ChangeHealth(c.player, c.amount);
    EXPECT_FLOAT_EQ(fighters[c.player]->health, c.after);
    EXPECT_EQ(died, c.died ? std::vector<int>{c.player + 1} : std::vector<int>{});
  }
  // The round ends through the fighters' own knock-out, not here.
  EXPECT_EQ(Count(RoundEndSound), 0);
  EXPECT_EQ(Requested(), "(none)");
}

// --- Sides, characters and colours ------------------------------------------

TEST_F(FlowTest, ASideHeldByTheOtherPlayerIsRefusedAndTheSecondSideStartsSelection) {
  MakeButton("LeftSideSelectionButton");
  MakeButton("RightSideSelectionButton");
  // Side 1 is the left, 2 the right and 0 means none yet. A granted side hides its button, but one
  // player alone does not move the game on.
  Flow().SelectSide(0, 1);
  EXPECT_EQ(Flow().GetPlayerSide(0), 1);
  EXPECT_FALSE(Active("LeftSideSelectionButton"));
  EXPECT_EQ(Requested(), "(none)");
  // The refusal leaves player 1 without a side, so they can still take the free one below, which
  // completes the pair and asks for the next scene.
  Flow().SelectSide(1, 1);
  EXPECT_EQ(Flow().GetPlayerSide(1), 0);
  EXPECT_EQ(Requested(), "(none)");
  Flow().SelectSide(1, 2);
  EXPECT_EQ(Flow().GetPlayerSide(1), 2);
  EXPECT_FALSE(Active("RightSideSelectionButton"));
  EXPECT_EQ(Requested(), "CharacterSelection");
}

// Builds the entities that the flow finds by name on the selection screen, with a palette folder
// of its own so the results don't depend on the game's files.
class SelectionTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The process id keeps test programs running at the same time from writing to, or deleting,
    // each other's folder.
    palettes = std::filesystem::temp_directory_path() / ("torvane-flow-palettes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(palettes);
    std::ofstream(palettes / "Kickboxer1.json") << R"({"00_Skin": [1, 0, 0, 1, 0.003]})";
    std::ofstream(palettes / "Boxer2.json") << "{}";
    Assets::Palettes::ResetPalettesForTests(palettes.string() + "/");
    // The sides decide which names are used: player 0 gets the "Left" colour options and ready
    // sign, player 1 the "Right" ones.
    Flow().side[0] = 1;
    Flow().side[1] = 2;
    for (const char* name : {"ColorSelectOptionOneLeft", "ColorSelectOptionOneRight", "CharacterOneButton"})
      MakeButton(name);
    // The prompt and the ready signs start hidden, so finding one active later proves that the
    // flow showed it.
    MakeButton("PressEnterToStart", false);
    Make("LeftReady", false);
    Make("RightReady", false);
    Make("P1Selection");
    Make("P2Selection");
  }
  // The palettes stop using the temporary folder before it is deleted.
  void TearDown() override {
    Assets::Palettes::ResetPalettesForTests();
    std::filesystem::remove_all(palettes);
    FlowTest::TearDown();
  }
  // Picks a character and a colour; what the pick printed.
  static std::string Choose(int player, const std::string& character, int colour) {
    // A player who already has a character keeps it, so for them this call only adds the colour.
    // Capturing starts afterwards and holds nothing but the output of PickColour.
    Flow().PickCharacter(player, character);
    testing::internal::CaptureStdout();
    Flow().PickColour(player, colour);
    return testing::internal::GetCapturedStdout();
  }

  std::filesystem::path palettes;
};

TEST_F(SelectionTest, APaletteMissingOrWithoutColoursFallsBackToDefault) {
  struct Case {
    const char* character;
    int colour;
    const char* palette;
  };
  // The rows are a usable palette, a file with an empty object and no file at all. The last two
  // must end the same way, with the player ready on "Default".
  for (const Case c : {Case{"Kickboxer", 1, "Kickboxer1"}, Case{"Boxer", 2, "Default"}, Case{"Boxer", 3, "Default"}}) {
    SCOPED_TRACE(std::string(c.character) + std::to_string(c.colour));
    // Without this the character picked in the row before would stay, because a second pick is
    // ignored.
    Flow().Reset();
    const std::string printed = Choose(0, c.character, c.colour);
    EXPECT_EQ(Flow().palette[0], c.palette);
    const std::string message = "Could not find palette: " + std::string(c.character) + std::to_string(c.colour) +
                                "\nSetting to Default palette.\n";
    EXPECT_EQ(printed, std::string(c.palette) == "Default" ? message : "");
    EXPECT_TRUE(Flow().ready[0]);
  }
}

TEST_F(SelectionTest, BothPlayersPickThenTheStartPromptTakesBothSelections) {
  auto& ui = UIManager::Get();
  Flow().PickCharacter(0, "Kickboxer");
  Flow().PickCharacter(0, "Boxer");  // a second pick is ignored
  EXPECT_EQ(Flow().character[0], "Kickboxer");
  // Picking a character moves that player's selection to the colours on their own side. Player 1
  // is still among the characters, so their layout stays horizontal.
  EXPECT_EQ(SelectedBy(0), "ColorSelectOptionOneLeft");
  EXPECT_TRUE(ui.horizontalLayout[1]);
  Flow().PickColour(0, 1);
  EXPECT_TRUE(Active("LeftReady"));
  EXPECT_FALSE(GameFlow::promptShown);

  Flow().PickCharacter(1, "Boxer");
  EXPECT_EQ(SelectedBy(1), "ColorSelectOptionOneRight");
  EXPECT_FALSE(ui.horizontalLayout[0] || ui.horizontalLayout[1]);
  // Set to false by hand so that the true found below can only come from the prompt appearing.
  // From then on both players select the same button.
  ui.sharedMode = false;
  Choose(1, "Boxer", 1);
  EXPECT_TRUE(Active("RightReady"));
  EXPECT_TRUE(GameFlow::promptShown);
  EXPECT_TRUE(Active("PressEnterToStart"));
  EXPECT_TRUE(ui.sharedMode);
  EXPECT_EQ(SelectedBy(0), "PressEnterToStart");
  EXPECT_EQ(SelectedBy(1), "PressEnterToStart");
}

TEST_F(SelectionTest, GoingBackWithThePromptUpClearsBothPlayers) {
  Choose(0, "Kickboxer", 1);
  Choose(1, "Boxer", 1);
  // Going back takes another path while the prompt is up, so the test stops here if the prompt
  // never appeared.
  ASSERT_TRUE(GameFlow::promptShown);
  // Only player 1 goes back, yet both lose their choices and return to the first character button.
  // This counts as undoing, so no scene is asked for.
  Flow().GoBack(1);
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(Flow().character[p], "");
    EXPECT_EQ(Flow().palette[p], "");
    EXPECT_FALSE(Flow().ready[p]);
    EXPECT_EQ(SelectedBy(p), "CharacterOneButton");
    EXPECT_TRUE(UIManager::Get().horizontalLayout[p]);
  }
  EXPECT_FALSE(GameFlow::promptShown);
  EXPECT_FALSE(Active("PressEnterToStart") || Active("LeftReady") || Active("RightReady"));
  EXPECT_FALSE(UIManager::Get().sharedMode);
  EXPECT_EQ(Requested(), "(none)");
  EXPECT_EQ(Count(BackToMainMenuSound), 0);
}

TEST_F(SelectionTest, GoingBackUndoesOnePlayerOrLeavesForTheMainMenu) {
  Choose(0, "Kickboxer", 1);
  Flow().PickCharacter(1, "Boxer");
  // Player 1 has no colour yet, so the prompt is not up and only player 0's choices are undone.
  Flow().GoBack(0);
  EXPECT_EQ(Flow().character[0], "");
  EXPECT_EQ(Flow().character[1], "Boxer");  // the other player keeps their pick
  EXPECT_FALSE(Active("LeftReady"));
  EXPECT_EQ(Requested(), "(none)");
  Flow().GoBack(1);
  EXPECT_EQ(Requested(), "(none)");
  // Both players have already undone their picks. With nothing left to take back, this step leaves
  // for the main menu and posts its sound once.
  Flow().GoBack(0);
  EXPECT_EQ(Requested(), "MainMenu");
  EXPECT_EQ(Count(BackToMainMenuSound), 1);
}

TEST_F(SelectionTest, ResetEmptiesTheChoicesAndKeepsSidesAndTraining) {
  Choose(0, "Kickboxer", 1);
  Flow().training = true;
  Flow().winnerName = "Boxer";
  Flow().roundNumber = 2;
  Flow().Reset();
  EXPECT_EQ(Flow().character[0], "");
  EXPECT_EQ(Flow().palette[0], "");
  EXPECT_FALSE(Flow().ready[0]);
  EXPECT_EQ(Flow().winnerName, "");
  EXPECT_EQ(Flow().roundNumber, 0);
  EXPECT_EQ(Flow().side[0], 1);
  EXPECT_TRUE(Flow().training);
  // The count covers the whole test, so each of these two ids is posted once by Reset and not at
  // all by the picks before it.
  EXPECT_EQ(Count(0xF7CED5EBu), 1);
  EXPECT_EQ(Count(0xF1431839u), 1);
  // Drops what Reset kept, the sides and the training flag.
  Flow().LeaveTraining();
  EXPECT_EQ(Flow().side[0], 0);
  EXPECT_FALSE(Flow().training);
}

}  // namespace

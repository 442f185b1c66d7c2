// The record of one match and the operations that move it along.
#include "Flow/GameFlow.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

#include "Fight/Fighter.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"

namespace {

namespace Sounds {
inline constexpr std::uint32_t ResetMusic = 0xF7CED5EBu;
inline constexpr std::uint32_t ResetAmbience = 0xF1431839u;
inline constexpr std::uint32_t BackToMainMenu = 0x1B27793Bu;
inline constexpr std::uint32_t RoundEnd = 0x5A9B7897u;
}  // namespace Sounds

// Sides other than 1 use the right-hand objects, as a side of 0 does too.
const char* SideWord(int side) { return side == 1 ? "Left" : "Right"; }

std::shared_ptr<ECS::ZOLTEntity> FindEntity(const std::string& name) {
  return ECS::EntityManager::Get().FindByName(name);
}

// A name that matches no entity is skipped, so callers may name an object the current scene does
// not have.
void SetEntityActive(const std::string& name, bool active) {
  if (const auto entity = FindEntity(name)) entity->SetActive(active);
}

// The entity of that name made active, or created and loaded from the object
// file of that name.
std::shared_ptr<ECS::ZOLTEntity> ShowObject(const std::string& name) {
  // An entity already there is reused, so showing the same object again does not create a second
  // one under its name.
  if (auto entity = FindEntity(name)) {
    entity->SetActive(true);
    return entity;
  }
  auto entity = ECS::EntityManager::Get().CreateEntity(name);
  Objects::LoadObject(entity, name);
  return entity;
}

// Stamps every component as switched on in this frame, so a button refuses
// the press that made it appear.
void StampSwitchedOnNow(ECS::ZOLTEntity& entity) {
  for (const auto& component : entity.components)
    component->activationFrame = static_cast<std::int32_t>(GetCurrentFrame());
}

// Null when the entity is missing or carries no button; callers hand the result on unchecked.
std::shared_ptr<UI::Button> ButtonOf(const std::string& entityName) {
  const auto entity = FindEntity(entityName);
  return entity ? entity->GetComponent<UI::Button>() : nullptr;
}

// Goes through the name GetPlayerEntity builds, so it is null until an entity for the chosen
// character exists and carries a Fighter.
std::shared_ptr<ECS::Fight::Fighter> FighterOf(int player) {
  const auto entity = GameFlow::Get().GetPlayerEntity(player);
  return entity ? entity->GetComponent<ECS::Fight::Fighter>() : nullptr;
}

bool ValidPlayer(int player) { return player == 0 || player == 1; }

void ClearMarks(bool (&marks)[2][3]) {
  for (auto& player : marks)
    for (bool& mark : player) mark = false;
}

}  // namespace

GameFlow& GameFlow::Get() {
  // Both statics are built on the first call, so the reset is registered once, and only when the
  // flow has been used.
  static GameFlow flow;
  static const StateResetRegistration registration("Game flow", [] { Get().ResetForTests(); });
  return flow;
}

void GameFlow::Reset() {
  for (int p = 0; p < 2; ++p) {
    // PickCharacter refuses a player whose character is set; emptying it is what lets them choose
    // again.
    character[p].clear();
    palette[p].clear();
    ready[p] = false;
  }
  ClearMarks(roundWins);
  promptShown = false;
  winnerName.clear();
  // A match left during the round-end poses must not end the next one early.
  ClearRoundEnd();
  TriggerEvent(Sounds::ResetMusic);
  TriggerEvent(Sounds::ResetAmbience);
  roundNumber = 0;
}

void GameFlow::SetTrainingMode(bool flag) { training = flag; }

void GameFlow::LeaveTraining() {
  // SelectSide refuses a side the other player holds, so both go back to 0 for the next selection
  // to start free.
  side[0] = 0;
  side[1] = 0;
  training = false;
  InputDevice::GetSideSwapFlag() = false;
}

void ToggleSideSwap() {
  bool& swap = InputDevice::GetSideSwapFlag();
  swap = !swap;
}

void GameFlow::SelectSide(int player, int chosen) {
  // The player check must come first, because 1 - player is used as an index. With side[0] at 1,
  // player 1 choosing 1 is ignored, while choosing 2 fills both sides and requests the character
  // selection.
  if (!ValidPlayer(player) || side[1 - player] == chosen) return;
  side[player] = chosen;
  UIManager::Get().SetSideIcon(player, false);
  SetEntityActive(chosen == 1 ? "LeftSideSelectionButton" : "RightSideSelectionButton", false);
  if (side[0] != 0 && side[1] != 0) SceneManager::RequestScene("CharacterSelection");
}

int GameFlow::GetPlayerSide(int player) const { return ValidPlayer(player) ? side[player] : 0; }
std::string GameFlow::PaletteName(int player) const { return ValidPlayer(player) ? palette[player] : std::string(); }

std::shared_ptr<ECS::ZOLTEntity> GameFlow::GetPlayerEntity(int player) const {
  if (!ValidPlayer(player)) return nullptr;
  // The suffix keeps the entities apart when both players choose the same character: "BoxerP1" and
  // "BoxerP2".
  return FindEntity(character[player] + (player == 0 ? "P1" : "P2"));
}

void GameFlow::PickCharacter(int player, const std::string& name) {
  // The first choice holds: a second pick does nothing until GoBack or Reset empties the
  // character.
  if (!ValidPlayer(player) || !character[player].empty()) return;
  character[player] = name;
  const std::string word = SideWord(side[player]);
  auto& ui = UIManager::Get();
  SceneManager::OpenAdditiveScene("ColorSelection" + word, player, true);
  ui.SetActiveMenu("ColorSelect" + word, player);
  // Looked up only after the overlay is opened, since ButtonOf gives null for an entity that does
  // not exist yet.
  ui.SelectButton(ButtonOf("ColorSelectOptionOne" + word), false, player);
  if (!character[0].empty() && !character[1].empty()) {
    ui.SetHorizontalLayout(0, false);
    ui.SetHorizontalLayout(1, false);
  } else {
    // Only one player has chosen so far, so the layout is switched on for the other: a first pick
    // by player 0 sets it for player 1.
    ui.SetHorizontalLayout(1 - player, true);
  }
}

void GameFlow::PickColour(int player, int colour) {
  if (!ValidPlayer(player)) return;
  // Needs the character picked before: "Boxer" with colour 2 gives "Boxer2", the name of the
  // palette file and later of the splash picture.
  palette[player] = character[player] + std::to_string(colour);
  SceneManager::OpenAdditiveScene(std::string("ColorSelection") + SideWord(side[player]), player, true);
  // A file without colours recolours nothing, so it counts as missing.
  const auto found = Assets::Palettes::GetOrLoadPalette(palette[player]);
  if (!found || found->entries.empty()) {
    std::cout << "Could not find palette: " << palette[player] << "\nSetting to Default palette.\n";
    palette[player] = "Default";
  }
  UIManager::Get().SetSideIcon(player, false);
  Ready(player);
}

void GameFlow::Ready(int player) {
  if (!ValidPlayer(player)) return;
  ready[player] = true;
  // GoBack hides this object under the same name, so readying up again brings it back through
  // ShowObject.
  ShowObject(std::string(SideWord(side[player])) + "Ready");
  if (ready[0] && ready[1]) ShowStartPrompt();
}

void GameFlow::ShowStartPrompt() {
  promptShown = true;
  auto& ui = UIManager::Get();
  ui.SetSideIcon(0, true);
  ui.SetSideIcon(1, true);
  ui.sharedMode = true;
  const auto prompt = ShowObject("PressEnterToStart");
  // Comes after ShowObject because the stamp reaches only the components the entity already has.
  StampSwitchedOnNow(*prompt);
  ui.SelectButton(prompt->GetComponent<UI::Button>(), false, 2);
}

// Undoes one player's choice. With neither character chosen it leaves for the main menu; when only
// the other player has chosen it does nothing. The menu test runs before the clearing below, so
// undoing the last choice stays on this screen and only a further call leaves it.
void GameFlow::GoBack(int player) {
  if (!ValidPlayer(player)) return;
  if (character[0].empty() && character[1].empty()) {
    TriggerEvent(Sounds::BackToMainMenu);
    SceneManager::RequestScene("MainMenu");
  }
  if (character[player].empty()) return;
  character[player].clear();
  palette[player].clear();
  ready[player] = false;
  const std::string word = SideWord(side[player]);
  // Which overlay is open is not recorded, so each one that could be on this player's side is
  // closed.
  for (const char* overlay : {"KickboxerSpecialSelection", "BoxerSpecialSelection", "ColorSelection"})
    SceneManager::CloseAdditiveScene(overlay + word);
  SetEntityActive(word + "Ready", false);
  if (promptShown) {
    // Cleared before the call for the other player. Were it still set, that call would come back
    // here with both characters empty and request the main menu.
    promptShown = false;
    SetEntityActive("PressEnterToStart", false);
    GoBack(1 - player);
  }
  auto& ui = UIManager::Get();
  ui.SetSideIcon(player, true);
  ui.SetActiveMenu("CharacterSelect", player);
  ui.SetHorizontalLayout(player, true);
  ui.sharedMode = false;
  ui.SelectButton(ButtonOf("CharacterOneButton"), false, player);
}

// Marks fill in order, one for each win: {true, false, false}, then {true, true, false}, then all
// three, which EndRound takes as the match won. Training adds none, so it cannot finish a match
// this way.
void GameFlow::AddRoundWin(int player) {
  if (training || !ValidPlayer(player)) return;
  bool(&marks)[3] = roundWins[player];
  if (marks[1])
    marks[2] = true;
  else if (marks[0])
    marks[1] = true;
  else
    marks[0] = true;
  UpdateWinCounter(roundWins[0], side[0]);
  UpdateWinCounter(roundWins[1], side[1]);
}

// Side 2 with 2 wins gives "HealthUI/WinCounterRight2Wins". A side of 0 counts as left here,
// whereas SideWord takes it as right.
std::string WinCounterTextureName(int counterSide, int wins) {
  return std::string("HealthUI/WinCounter") + (counterSide == 2 ? "Right" : "Left") + std::to_string(wins) + "Wins";
}

void GameFlow::UpdateWinCounter(const bool (&marks)[3], int counterSide) {
  // Looked up every time: the counters of the last round went with its scene.
  const auto counter = FindEntity(counterSide == 2 ? "RightRound" : "LeftRound");
  const auto model = counter ? counter->GetComponent<ECS::Render::RenderModels::RenderModel>() : nullptr;
  if (!model) return;
  // The last mark set decides the picture: {true, true, false} sets the one-win texture, then the
  // two-win one. Without marks the counter keeps the picture it has.
  for (int i = 0; i < 3; ++i) {
    if (marks[i]) model->SetTexture(Assets::Textures::GetOrLoadTexture(WinCounterTextureName(counterSide, i + 1)));
  }
}

// Each player reports once their part of the round is over, and the second of the two reports ends
// it. A repeated report from one player does not. Without a winning report roundWinner stays -1.
void GameFlow::SetRoundOver(int player, bool isWinner) {
  if (!ValidPlayer(player)) return;
  roundOver[player] = true;
  if (isWinner) roundWinner = player;
  if (roundOver[0] && roundOver[1]) EndRound(roundWinner);
}

void GameFlow::EndRound(int /*player*/) {
  TriggerEvent(Sounds::RoundEnd);
  // The marks alone choose between another round and the win screen, so AddRoundWin has to run
  // before the second SetRoundOver.
  if (!roundWins[0][2] && !roundWins[1][2]) {
    SceneManager::RequestScene("Fight");
  } else {
    // The marks name the winner: a round winner left over from a match that
    // was abandoned during its round-end poses cannot.
    const int winner = roundWins[0][2] ? 0 : 1;
    auto& fighters = ECS::Fight::GetFighterManager().components;
    // The name comes from the fighter at the winner's index, or from the chosen character when
    // there is no such fighter.
    winnerName = static_cast<int>(fighters.size()) > winner && fighters[winner] ? fighters[winner]->characterName
                                                                                : character[winner];
    matchWinner = winner;
    // The win scene goes by side, not by player: player 1 winning on side 1 leads to "Player1Won".
    // With no sides set, player 0 counts as left and player 1 as right.
    const bool onLeft = winner == 0 ? side[0] != 2 : side[1] == 1;
    SceneManager::RequestScene(onLeft ? "Player1Won" : "Player2Won");
    roundNumber = 0;
  }
  ClearRoundEnd();
}

// Characters, palettes and sides stay, so the same pairing fights again from zero marks.
void GameFlow::RestartMatch() {
  ClearMarks(roundWins);
  ClearRoundEnd();
  SceneManager::RequestScene("Fight");
}

void GameFlow::ClearRoundEnd() {
  roundWinner = -1;
  roundOver[0] = false;
  roundOver[1] = false;
}

void GameFlow::OnTimeOver() {
  const auto first = FighterOf(0);
  const auto second = FighterOf(1);
  if (!first || !second) return;
  if (first->health == second->health)
    Send(EventNames::RoundDraw, 0);
  else
    Send(EventNames::PlayerDied, first->health > second->health ? 2 : 1);
}

// A positive amount takes health away and a negative one gives it back, held between 0 and the
// fighter's data.health. At 30, an amount of 50 leaves 0 and reports the death; at 90 of 100, an
// amount of -20 stops at 100.
void GameFlow::ChangeHealth(int player, int amount) {
  const auto fighter = FighterOf(player);
  if (!fighter) return;
  fighter->health = std::max(0.0f, std::min(fighter->health - static_cast<float>(amount), fighter->data.health));
  // A knock-out by the cheat keys ends the round as a knock-out by a hit does.
  if (fighter->health <= 0.0f) Send(EventNames::PlayerDied, player + 1);
}

void GameFlow::ResetForTests() {
  *this = GameFlow();
  // A static member is not touched by the assignment above, so it is put back by hand.
  promptShown = false;
}

// The training frame-data panels: their set-up, visibility and the text a
// move puts on them, with the move's numpad notation.
#include <cstdlib>
#include <string_view>

#include "Fight/FightMove.h"
#include "Fight/Fighter.h"
#include "Fight/FighterData.h"
#include "Training/TrainingSettings.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

using Entity = std::shared_ptr<ECS::ZOLTEntity>;

constexpr const char* P1DisplayName = "DataDisplayP1";
constexpr const char* P2DisplayName = "DataDisplayP2";
constexpr int P1DisplayZLayer = 24;

// Built from the "DataDisplay" object, which names the entity after itself.
Entity MakeDisplay(const char* suffix) {
  const Entity display = ECS::EntityManager::Get().CreateEntity(std::string("DataDisplay") + suffix);
  Objects::LoadObject(display, "DataDisplay");
  display->identity.name += suffix;
  return display;
}

// The digit of the stick on a numpad, for the requirements a player reads
// that way; motions and the catch-alls have none.
std::string_view StickNotation(StickReq stick) {
  switch (stick) {
    case StickReq::Neutral:
    case StickReq::AnyHorizontal: return "5";
    case StickReq::Forward:
    case StickReq::AnyForward: return "6";
    case StickReq::Backward:
    case StickReq::AnyBackward: return "4";
    case StickReq::Up:
    case StickReq::AnyUp: return "8";
    case StickReq::UpForward: return "7";
    case StickReq::UpBackward: return "9";
    case StickReq::Down:
    case StickReq::DownOrDownBackward:
    case StickReq::AnyDown: return "2";
    case StickReq::DownForward: return "3";
    case StickReq::DownBackward: return "1";
    default: return "";
  }
}

// The buttons a move is pressed with, for single buttons and pairs.
std::string_view ButtonNotation(ButtonReq button) {
  if (static_cast<int>(button) > static_cast<int>(ButtonReq::CD)) return "";
  return ButtonReqName(button);
}

// "+" or "-" and the size of a frame advantage.
std::string Advantage(int frames) { return (frames < 0 ? "-" : "+") + std::to_string(std::abs(frames)); }

}  // namespace

void TrainingSettings::SetupDataDisplays() {
  auto& entities = ECS::EntityManager::Get();
  Entity first = entities.FindByName(P1DisplayName);
  Entity second = entities.FindByName(P2DisplayName);
  if (!first) {
    first = MakeDisplay("P1");
    if (const auto model = first->GetComponent<ECS::Render::RenderModels::RenderModel>()) {
      model->SetZLayer(P1DisplayZLayer);
    }
    second = MakeDisplay("P2");
    // The second panel mirrors the first about the middle of the screen.
    if (const auto transform = second->GetComponent<ECS::Transforms::Transform2D>()) {
      transform->position.x = -transform->position.x;
    }
  }
  p1Display = first;
  p2Display = second;
  SetDataDisplayVisible(true, false);
  SetDataDisplayVisible(false, false);
}

void TrainingSettings::SetDataDisplayVisible(bool p1, bool visible) {
  const Entity display = (p1 ? p1Display : p2Display).lock();
  if (!display) return;
  display->SetActive(visible);
  if (const auto text = display->GetComponent<ECS::Render::Text::TextRenderer>()) {
    text->active = visible;
    text->activationFrame = GetCurrentFrame();
  }
}

bool TrainingSettings::IsDataDisplayVisible(bool p1) const {
  const Entity display = (p1 ? p1Display : p2Display).lock();
  return display && display->IsActive();
}

void TrainingSettings::ShowMoveData(bool secondPlayersMove, const ECS::Fight::FightMove& move) {
  const Entity fighterEntity = (secondPlayersMove ? secondFighter : firstFighter).lock();
  const Entity panel = (secondPlayersMove ? p1Display : p2Display).lock();
  const auto text = panel ? panel->GetComponent<ECS::Render::Text::TextRenderer>() : nullptr;
  if (!text) return;

  const ECS::Fight::MoveFrameSummary& f = move.summary;
  const int recoveryAndActive = f.active + f.recovery;
  // The damage of the move the fighter has just started.
  const auto fighter = fighterEntity ? ECS::Fight::FindFighter(*fighterEntity) : nullptr;
  const int damage = fighter ? ECS::Fight::GetCurrentDamage(fighter->data, false) : 0;
  const int counterDamage = fighter ? ECS::Fight::GetCurrentDamage(fighter->data, true) : 0;

  std::string data = "Move Notation: " + GetMoveNotation(move);
  data += "\nMove Name: " + move.GetName();
  data += "\nWindup/Active/Recovery: " + std::to_string(f.startup) + "/" + std::to_string(f.active) + "/" +
          std::to_string(f.recovery);
  data += "\nDamage: " + std::to_string(damage);
  data += "\tC.Hit Damage: " + std::to_string(counterDamage);
  data += "\nOnHit: " + Advantage(f.hitstun - recoveryAndActive);
  data += "\tOnBlock: " + Advantage(f.blockstun - recoveryAndActive);
  data += "\nOnC.Hit: " + Advantage(f.counterHitstun - recoveryAndActive);
  data += std::string("\tCancelable: ") + (ECS::Fight::IsMoveCancelable(move) ? "Yes" : "No");
  text->SetText(data);
}

std::string TrainingSettings::GetMoveNotation(const ECS::Fight::FightMove& move) {
  std::string notation(StickNotation(move.stickReq));
  notation += ButtonNotation(move.buttonReq);
  if (move.IsUnblockable()) notation += "*";
  return notation;
}

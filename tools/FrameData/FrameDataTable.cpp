// Plays each attack in the fight harness and reads its frame data off the
// game: when it lands, how long it lasts, who acts first afterwards, how far
// it reaches, what punishes it and which cancels connect.
#include "FrameDataTable.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "Fight/FightMove.h"
#include "FightHarness.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Render/Animation/AnimEventTag.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace FrameData {
namespace {

using ECS::Fight::Fighter;
using ECS::Fight::FightMove;

const char* const Characters[] = {"Boxer", "Kickboxer"};

// The fighters stand this far apart when nothing pushes them (their body
// boxes are 200 wide).
constexpr int PointBlank = 200;
constexpr int FarthestTried = 700;
constexpr int ReachStep = 5;
// Ticks with nothing pressed before each exchange, so the input history
// holds a whole window and the round has settled.
constexpr int SettleTicks = 20;
constexpr int ExchangeTicks = 240;

// Player 1 stands on the left facing right; player 2 on the right facing left.
std::uint32_t Forward(int player) { return player == 1 ? INPUT_RIGHT : INPUT_LEFT; }
std::uint32_t Back(int player) { return player == 1 ? INPUT_LEFT : INPUT_RIGHT; }

std::uint32_t ButtonWord(ButtonReq req) {
  switch (req) {
    case ButtonReq::A: return INPUT_A;
    case ButtonReq::B: return INPUT_B;
    case ButtonReq::C: return INPUT_C;
    case ButtonReq::D: return INPUT_D;
    case ButtonReq::AB: return INPUT_A | INPUT_B;
    case ButtonReq::AC: return INPUT_A | INPUT_C;
    case ButtonReq::AD: return INPUT_A | INPUT_D;
    case ButtonReq::BC: return INPUT_B | INPUT_C;
    case ButtonReq::BD: return INPUT_B | INPUT_D;
    case ButtonReq::CD: return INPUT_C | INPUT_D;
    default: return 0;
  }
}

std::uint32_t StickWord(StickReq req, int player) {
  switch (req) {
    case StickReq::Forward:
    case StickReq::AnyForward: return Forward(player);
    case StickReq::Backward:
    case StickReq::AnyBackward: return Back(player);
    case StickReq::Down:
    case StickReq::AnyDown:
    case StickReq::DownOrDownBackward: return INPUT_DOWN;
    case StickReq::DownForward: return INPUT_DOWN | Forward(player);
    case StickReq::DownBackward: return INPUT_DOWN | Back(player);
    case StickReq::Up:
    case StickReq::AnyUp: return INPUT_UP;
    default: return 0;
  }
}

std::uint32_t MoveWord(const FightMove& move, int player) {
  return ButtonWord(move.buttonReq) | StickWord(move.stickReq, player);
}

std::string InputName(const FightMove& move) {
  std::string stick;
  switch (move.stickReq) {
    case StickReq::Forward:
    case StickReq::AnyForward: stick = "forward"; break;
    case StickReq::Backward:
    case StickReq::AnyBackward: stick = "back"; break;
    case StickReq::Down:
    case StickReq::AnyDown:
    case StickReq::DownOrDownBackward: stick = "down"; break;
    case StickReq::DownForward: stick = "down-forward"; break;
    case StickReq::DownBackward: stick = "down-back"; break;
    default: break;
  }
  const std::string button(ButtonReqName(move.buttonReq));
  return stick.empty() ? button : stick + " + " + button;
}

bool CanAct(const Fighter& fighter) {
  const std::string state = fighter.GetBaseStateName();
  return (state == "Idle" || state == "WalkForward" || state == "WalkBackward") && !fighter.inHitstop;
}

// The attacks a player can pick by input, in name order.
std::vector<const FightMove*> Attacks(const Fighter& fighter) {
  std::vector<const FightMove*> attacks;
  for (const auto& [name, move] : fighter.data.moves.byName) {
    if (move.isAttack && move.inputPriority >= 0 && ButtonWord(move.buttonReq) != 0) attacks.push_back(&move);
  }
  return attacks;
}

std::vector<std::string> CancelTargets(const FightMove& move) {
  std::vector<std::string> targets;
  for (const auto& list : move.animation.eventLists) {
    if (!list) continue;
    for (const auto& [tag, args] : *list) {
      if (tag != ECS::Render::Animation::AnimEventTag::CancelOption || args.empty()) continue;
      if (const auto* name = std::get_if<std::string>(&args[0])) {
        if (std::find(targets.begin(), targets.end(), *name) == targets.end()) targets.push_back(*name);
      }
    }
  }
  return targets;
}

// What player 2 does during an exchange, tick by tick from the first press.
using Plan = std::function<std::uint32_t(int tick, const Fighter& self)>;
std::uint32_t StandStill(int, const Fighter&) { return 0; }

// One exchange: player 1's words per tick, player 2's plan. It ends when
// both can act again after the last connection, or after ExchangeTicks.
struct Exchange {
  int connections = 0;      // hits and blocks on player 2
  int blocks = 0;
  bool counterHit = false;
  bool player1Hit = false;  // player 2 landed something
  std::optional<int> firstConnection;
  std::optional<int> attackerFree;  // first tick after the press player 1 can act
  std::optional<int> defenderFree;  // first tick after the last connection player 2 can act
  int damage = 0;
  int distance = 0;  // spacing at the end
};

Exchange Play(const std::string& attacker, const std::string& defender, int spacing,
              const std::function<std::uint32_t(int tick)>& player1, const Plan& player2) {
  const float half = static_cast<float>(spacing) / 2.0f;
  FightTest::FightHarness fight({attacker, "", -half, 1}, {defender, "", half, 2});
  Exchange result;
  if (!fight.Ok()) return result;
  fight.recordDigest = false;
  for (int i = 0; i < SettleTicks; ++i) fight.Tick(0, 0);
  const Fighter& one = fight.Fighter(0);
  const Fighter& two = fight.Fighter(1);
  const float startHealth = two.health;
  bool wasInHitstop = two.inHitstop;
  for (int tick = 0; tick < ExchangeTicks; ++tick) {
    fight.Tick(player1(tick), player2(tick, two));
    for (const std::string& event : fight.tickEvents) {
      if (event == "hit:1") result.player1Hit = true;
      if (event.find(":CounterHit") != std::string::npos) result.counterHit = true;
    }
    if (two.inHitstop && !wasInHitstop) {
      ++result.connections;
      if (!result.firstConnection) result.firstConnection = tick;
      const std::string state = two.GetBaseStateName();
      if (state == "Blockstun_Medium" || state == "GGBlock") ++result.blocks;
      result.defenderFree.reset();
    }
    wasInHitstop = two.inHitstop;
    if (tick > 0 && !result.attackerFree && CanAct(one)) result.attackerFree = tick;
    if (result.connections > 0 && !result.defenderFree && CanAct(two)) result.defenderFree = tick;
    if (result.attackerFree && (result.connections == 0 || result.defenderFree) && tick > 60) break;
  }
  result.damage = static_cast<int>(std::lround(startHealth - two.health));
  const auto a = one.GetTransform();
  const auto b = two.GetTransform();
  if (a && b) result.distance = static_cast<int>(std::lround(std::fabs(b->position.x - a->position.x)));
  return result;
}

std::function<std::uint32_t(int)> PressAt(std::uint32_t word, int when = 0) {
  return [word, when](int tick) { return tick == when ? word : 0u; };
}

// Holds back from `from` on, so the block is up when the attack arrives
// without walking far out of its reach first.
Plan HoldBackFrom(int from) {
  return [from](int tick, const Fighter&) { return tick >= from ? Back(2) : 0u; };
}

std::optional<int> Advantage(const Exchange& e) {
  if (!e.attackerFree || !e.defenderFree || e.connections == 0) return std::nullopt;
  return *e.defenderFree - *e.attackerFree;
}

MoveRow Measure(const std::string& attacker, const std::string& defender, const FightMove& move,
                const std::map<std::string, FightMove>& attackerMoves,
                const std::vector<const FightMove*>& defenderAttacks) {
  MoveRow row;
  row.attacker = attacker;
  row.defender = defender;
  row.move = move.GetName();
  row.input = InputName(move);
  row.unblockable = move.IsUnblockable();
  const std::uint32_t word = MoveWord(move, 1);

  // On hit, from the closest spacing the move lands at.
  Exchange hit;
  int spacing = PointBlank;
  for (; spacing <= FarthestTried; spacing += ReachStep) {
    hit = Play(attacker, defender, spacing, PressAt(word), StandStill);
    if (hit.connections > 0) break;
  }
  if (hit.connections == 0) return row;
  row.firstActive = *hit.firstConnection + 1;
  // The move's own length, whiffed where nothing can be hit.
  row.total = Play(attacker, defender, FarthestTried + 200, PressAt(word), StandStill).attackerFree.value_or(0);
  row.damage = hit.damage;
  row.onHit = Advantage(hit);

  for (int d = FarthestTried; d >= spacing; d -= ReachStep) {
    if (Play(attacker, defender, d, PressAt(word), StandStill).connections > 0) {
      row.reach = d;
      break;
    }
  }

  // A counter hit: the defender starts its slowest attack just before the
  // hit, so it is still starting up when the hit lands.
  const FightMove* slowest = nullptr;
  for (const FightMove* candidate : defenderAttacks) {
    if (!slowest || candidate->summary.startup > slowest->summary.startup) slowest = candidate;
  }
  const int guardFrom = std::max(1, *row.firstActive - 4);
  if (slowest) {
    const Exchange counter =
        Play(attacker, defender, spacing, PressAt(word),
             [&](int tick, const Fighter&) { return tick == guardFrom ? MoveWord(*slowest, 2) : 0u; });
    if (counter.counterHit) {
      row.counterDamage = counter.damage;
      row.onCounterHit = Advantage(counter);
    }
  }

  // On block, and what the defender can punish it with.
  if (!row.unblockable) {
    const Exchange block = Play(attacker, defender, spacing, PressAt(word), HoldBackFrom(guardFrom));
    if (block.blocks > 0) {
      row.onBlock = Advantage(block);
      row.distanceAfterBlock = block.distance;
      for (const FightMove* answer : defenderAttacks) {
        // The defender presses its answer on its first free tick; the
        // attacker holds back from its own first free tick.
        const Exchange punish = Play(
            attacker, defender, spacing,
            [&](int tick) {
              if (tick == 0) return word;
              return block.attackerFree && tick >= *block.attackerFree ? Back(1) : 0u;
            },
            [&](int tick, const Fighter&) {
              if (block.defenderFree && tick == *block.defenderFree) return MoveWord(*answer, 2);
              return tick >= guardFrom && (!block.defenderFree || tick < *block.defenderFree) ? Back(2) : 0u;
            });
        if (punish.player1Hit) row.punishedBy.push_back(answer->GetName());
      }
    }
  }

  // Cancel routes: the follow-up pressed at every delay within the move.
  for (const std::string& target : CancelTargets(move)) {
    CancelRoute route;
    route.to = target;
    const auto follow = attackerMoves.find(target);
    if (follow != attackerMoves.end()) {
      const std::uint32_t second = MoveWord(follow->second, 1);
      for (int delay = 1; delay < row.total; ++delay) {
        const auto both = [word, second, delay](int tick) { return tick == 0 ? word : tick == delay ? second : 0u; };
        if (!route.onHit && Play(attacker, defender, spacing, both, StandStill).connections >= 2) route.onHit = delay;
        if (!route.onBlock && !row.unblockable &&
            Play(attacker, defender, spacing, both, HoldBackFrom(guardFrom)).blocks >= 2) {
          route.onBlock = delay;
        }
        if (route.onHit && (route.onBlock || row.unblockable)) break;
      }
    }
    row.cancels.push_back(route);
  }
  return row;
}

std::string Signed(const std::optional<int>& value) {
  if (!value) return "-";
  return (*value > 0 ? "+" : "") + std::to_string(*value);
}

std::string Plain(const std::optional<int>& value) { return value ? std::to_string(*value) : "-"; }

}  // namespace

std::vector<MoveRow> MeasureAll() {
  std::vector<MoveRow> rows;
  for (const char* attacker : Characters) {
    for (const char* defender : Characters) {
      // One fight to read both move sets; each exchange builds its own.
      const FightTest::FightHarness fight({attacker, "", -100.0f, 1}, {defender, "", 100.0f, 2});
      if (!fight.Ok()) continue;
      const auto& attackerMoves = fight.Fighter(0).data.moves.byName;
      const auto defenderAttacks = Attacks(fight.Fighter(1));
      for (const FightMove* move : Attacks(fight.Fighter(0))) {
        rows.push_back(Measure(attacker, defender, *move, attackerMoves, defenderAttacks));
      }
    }
  }
  return rows;
}

std::string FormatTable(const std::vector<MoveRow>& rows) {
  std::ostringstream out;
  out << "| Move | Against | Input | Hits on frame | Total | Damage (counter) | On hit | On block | On counter hit "
         "| Reach | Spacing after block | Punished by | Cancels: first delay that connects on hit / on block |\n";
  out << "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const MoveRow& row : rows) {
    std::string punishers;
    for (const std::string& name : row.punishedBy) punishers += (punishers.empty() ? "" : ", ") + name;
    std::string cancels;
    for (const CancelRoute& route : row.cancels) {
      if (!cancels.empty()) cancels += "; ";
      cancels += route.to + " " + (route.onHit ? std::to_string(*route.onHit) : "never") + " / " +
                 (row.unblockable ? "-" : route.onBlock ? std::to_string(*route.onBlock) : "never");
    }
    out << "| " << row.attacker << " " << row.move << " | " << row.defender << " | " << row.input << " | "
        << Plain(row.firstActive) << " | " << row.total << " | " << row.damage << " ("
        << Plain(row.counterDamage) << ") | " << Signed(row.onHit) << " | "
        << (row.unblockable ? "unblockable" : Signed(row.onBlock)) << " | " << Signed(row.onCounterHit) << " | "
        << Plain(row.reach) << " | " << Plain(row.distanceAfterBlock) << " | "
        << (row.unblockable ? "-" : punishers.empty() ? "nothing" : punishers) << " | "
        << (cancels.empty() ? "-" : cancels) << " |\n";
  }
  return out.str();
}

}  // namespace FrameData

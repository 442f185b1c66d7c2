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

#include "AI/AI.h"
#include "Fight/FightMove.h"
#include "FightHarness.h"
#include "ZOLTengine/ECS/Entity.h"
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

// The text first argument of each of the move's events with this tag, in
// clip order, each once.
std::vector<std::string> TextArguments(const FightMove& move, ECS::Render::Animation::AnimEventTag wanted) {
  std::vector<std::string> texts;
  for (const auto& list : move.animation.eventLists) {
    if (!list) continue;
    for (const auto& [tag, args] : *list) {
      if (tag != wanted || args.empty()) continue;
      if (const auto* text = std::get_if<std::string>(&args[0])) {
        if (std::find(texts.begin(), texts.end(), *text) == texts.end()) texts.push_back(*text);
      }
    }
  }
  return texts;
}

std::vector<std::string> CancelTargets(const FightMove& move) {
  return TextArguments(move, ECS::Render::Animation::AnimEventTag::CancelOption);
}

std::string Intensity(const FightMove& move) {
  const auto texts = TextArguments(move, ECS::Render::Animation::AnimEventTag::AttackIntensity);
  return texts.empty() ? "light" : texts.front();
}

// What player 2 does during an exchange, tick by tick from the first press.
using Plan = std::function<std::uint32_t(int tick, const Fighter& self)>;
std::uint32_t StandStill(int, const Fighter&) { return 0; }

// One exchange: player 1's words per tick, player 2's plan. It ends when
// both can act again after the last connection, or after ExchangeTicks.
struct Exchange {
  int connections = 0;  // hits and blocks on player 2
  int blocks = 0;
  bool counterHit = false;
  bool player1Hit = false;  // player 2 landed something
  std::optional<int> firstConnection;
  std::vector<int> connectionFrames;  // the press being frame 1
  std::optional<int> attackerFree;    // first tick after the press player 1 can act
  std::optional<int> defenderFree;    // first tick after the last connection player 2 can act
  int damage = 0;
  std::optional<int> distance;  // spacing on the first tick both can act after the last connection
};

// With `dummy`, player 2 is the training dummy set to block everything by
// holding back, and player 2's plan is not played.
Exchange Play(const std::string& attacker, const std::string& defender, int spacing,
              const std::function<std::uint32_t(int tick)>& player1, const Plan& player2, bool dummy = false) {
  const float half = static_cast<float>(spacing) / 2.0f;
  FightTest::FightHarness fight({attacker, "", -half, 1}, {defender, "", half, 2});
  Exchange result;
  if (!fight.Ok()) return result;
  fight.recordDigest = false;
  if (dummy) {
    using namespace ECS::AIComponent;
    const auto ai = fight.Entity(1)->AddComponent<AI>();
    InstallAIArea();
    fight.Tick(0, 0);  // the dummy takes the device over in this tick
    ai->SetMode(ModeBlock);
    ai->blockMode = BlockAlways;
    ai->blockType = 0;
  }
  for (int i = 0; i < SettleTicks; ++i) fight.Tick(0, 0);
  const Fighter& one = fight.Fighter(0);
  const Fighter& two = fight.Fighter(1);
  const float startHealth = two.health;
  bool wasInHitstop = two.inHitstop;
  for (int tick = 0; tick < ExchangeTicks; ++tick) {
    fight.Tick(player1(tick), player2(tick, two));
    for (const std::string& event : fight.tickEvents) {
      if (event == "hit:1") result.player1Hit = true;
      if (event == "fx:1:CounterHit") result.counterHit = true;  // the spark is the attacker's
    }
    if (two.inHitstop && !wasInHitstop) {
      ++result.connections;
      if (!result.firstConnection) result.firstConnection = tick;
      result.connectionFrames.push_back(tick + 1);
      const std::string state = two.GetBaseStateName();
      if (state == "Blockstun_Medium" || state == "GGBlock") ++result.blocks;
      result.defenderFree.reset();
      result.distance.reset();
    }
    wasInHitstop = two.inHitstop;
    if (tick > 0 && !result.attackerFree && CanAct(one)) result.attackerFree = tick;
    if (result.connections > 0 && !result.defenderFree && CanAct(two)) result.defenderFree = tick;
    if (result.connections > 0 && result.defenderFree && result.attackerFree && !result.distance) {
      const auto a = one.GetTransform();
      const auto b = two.GetTransform();
      if (a && b) result.distance = static_cast<int>(std::lround(std::fabs(b->position.x - a->position.x)));
    }
    if (result.attackerFree && (result.connections == 0 || result.defenderFree) && tick > 60) break;
  }
  result.damage = static_cast<int>(std::lround(startHealth - two.health));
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

// Holds back, or for an unblockable holds C, from `from` until the first
// connection, then lets go.
Plan GuardFrom(int from, bool gritGuard) {
  return [from, gritGuard, guarded = false](int tick, const Fighter& self) mutable {
    guarded = guarded || self.inHitstop;
    if (tick < from || guarded) return 0u;
    return gritGuard ? std::uint32_t{INPUT_C} : Back(2);
  };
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
  row.intensity = Intensity(move);
  row.startup = move.summary.startup;
  const std::uint32_t word = MoveWord(move, 1);

  // On hit, from the closest spacing at which the move lands soonest (a
  // move that travels lands soonest from the range it travels for).
  Exchange hit;
  int spacing = PointBlank;
  for (int d = PointBlank; d <= FarthestTried; d += ReachStep) {
    const Exchange tried = Play(attacker, defender, d, PressAt(word), StandStill);
    if (tried.connections == 0) continue;
    row.reach = d;
    if (hit.connections == 0 || *tried.firstConnection < *hit.firstConnection) {
      hit = tried;
      spacing = d;
    }
  }
  if (hit.connections == 0) return row;
  row.firstActive = *hit.firstConnection + 1;
  row.spacing = spacing;
  // The move's own length, whiffed where nothing can be hit.
  row.total = Play(attacker, defender, FarthestTried + 200, PressAt(word), StandStill).attackerFree.value_or(0);
  row.damage = hit.damage;
  row.onHit = Advantage(hit);

  const int guardFrom = std::max(1, *row.firstActive - 4);
  // A counter hit: the defender starts an attack just before the hit, its
  // slowest first, so it is still starting up when the hit lands (one that
  // steps away may take the defender out of reach: then the next).
  std::vector<const FightMove*> bySlowness = defenderAttacks;
  std::stable_sort(bySlowness.begin(), bySlowness.end(),
                   [](const FightMove* a, const FightMove* b) { return a->summary.startup > b->summary.startup; });
  for (const FightMove* answer : bySlowness) {
    const Exchange counter = Play(attacker, defender, spacing, PressAt(word), [&](int tick, const Fighter&) {
      return tick == guardFrom ? MoveWord(*answer, 2) : 0u;
    });
    if (!counter.counterHit) continue;
    row.counterDamage = counter.damage;
    row.onCounterHit = Advantage(counter);
    break;
  }

  // On block (an unblockable against the grit guard), and what the
  // defender can punish it with.
  {
    const Exchange block = Play(attacker, defender, spacing, PressAt(word), GuardFrom(guardFrom, row.unblockable));
    if (block.blocks > 0) {
      row.onBlock = Advantage(block);
      row.distanceAfterBlock = block.distance;
      for (const FightMove* answer : defenderAttacks) {
        // The defender presses its answer on its first free tick; the
        // attacker guards from its own first free tick (with the grit guard
        // against an unblockable answer).
        const Exchange punish = Play(
            attacker, defender, spacing,
            [&](int tick) {
              if (tick == 0) return word;
              if (!block.attackerFree || tick < *block.attackerFree) return 0u;
              return answer->IsUnblockable() ? std::uint32_t{INPUT_C} : Back(1);
            },
            [&, guard = GuardFrom(guardFrom, row.unblockable)](int tick, const Fighter& self) mutable {
              if (block.defenderFree && tick == *block.defenderFree) return MoveWord(*answer, 2);
              return guard(tick, self);
            });
        if (punish.player1Hit) row.punishedBy.push_back(answer->GetName());
      }
    }
  }

  // The training dummy set to block everything, at every spacing the move
  // connects from.
  if (!row.unblockable) {
    for (int d = PointBlank; row.reach && d <= *row.reach; d += ReachStep) {
      const Exchange guarded = Play(attacker, defender, d, PressAt(word), StandStill, true);
      if (guarded.connections > guarded.blocks) row.dummyMisses.push_back(d);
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

std::string DummyText(const MoveRow& row) {
  if (row.unblockable || !row.reach) return "-";
  if (row.dummyMisses.empty()) return "blocks";
  std::string text = "hit from";
  for (const int d : row.dummyMisses) text += " " + std::to_string(d);
  return text;
}

}  // namespace

std::vector<int> ConnectionFrames(const std::string& attacker, const std::string& defender, int spacing,
                                  const std::string& move, const std::string& followUp, int delay) {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  {
    const FightTest::FightHarness fight({attacker, "", -100.0f, 1}, {defender, "", 100.0f, 2});
    if (!fight.Ok()) return {};
    const auto& moves = fight.Fighter(0).data.moves;
    if (const FightMove* m = moves.FindByName(move)) first = MoveWord(*m, 1);
    if (const FightMove* m = followUp.empty() ? nullptr : moves.FindByName(followUp)) second = MoveWord(*m, 1);
  }
  const auto words = [first, second, delay](int tick) {
    return tick == 0 ? first : second != 0 && tick == delay ? second : 0u;
  };
  return Play(attacker, defender, spacing, words, StandStill).connectionFrames;
}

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
  out << "| Move | Against | Input | Hits on frame | From | Total | Damage (counter) | On hit | On block | On counter "
         "hit "
         "| Reach | Spacing after block | Punished by | Blocking dummy | Cancels: first delay that connects on hit / "
         "on block |\n";
  out << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const MoveRow& row : rows) {
    std::string punishers;
    for (const std::string& name : row.punishedBy) punishers += (punishers.empty() ? "" : ", ") + name;
    std::string cancels;
    for (const CancelRoute& route : row.cancels) {
      if (!cancels.empty()) cancels += "; ";
      cancels += route.to + " " + (route.onHit ? std::to_string(*route.onHit) : "never") + " / " +
                 (row.unblockable ? "-"
                  : route.onBlock ? std::to_string(*route.onBlock)
                                  : "never");
    }
    out << "| " << row.attacker << " " << row.move << " | " << row.defender << " | " << row.input << " | "
        << Plain(row.firstActive) << " | " << (row.firstActive ? std::to_string(row.spacing) : "-") << " | "
        << row.total << " | " << row.damage << " (" << Plain(row.counterDamage) << ") | " << Signed(row.onHit) << " | "
        << (row.unblockable ? "unblockable, grit guard " : "") << Signed(row.onBlock) << " | "
        << Signed(row.onCounterHit) << " | " << Plain(row.reach) << " | " << Plain(row.distanceAfterBlock) << " | "
        << (punishers.empty() ? "nothing" : punishers) << " | " << DummyText(row) << " | "
        << (cancels.empty() ? "-" : cancels) << " |\n";
  }
  return out.str();
}

}  // namespace FrameData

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
#include "MoveInput.h"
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
  // Per connection, the move player 1 was performing and whether it was
  // blocked; and the moves player 1 started as cancels.
  std::vector<std::pair<std::string, bool>> connectionMoves;
  std::vector<std::string> cancelsStarted;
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
      if (event.starts_with("cancel:1:")) result.cancelsStarted.push_back(event.substr(9));
    }
    if (two.inHitstop && !wasInHitstop) {
      ++result.connections;
      if (!result.firstConnection) result.firstConnection = tick;
      result.connectionFrames.push_back(tick + 1);
      const std::string state = two.GetBaseStateName();
      const bool blocked = state == "Blockstun_Medium" || state == "GGBlock";
      if (blocked) ++result.blocks;
      result.connectionMoves.emplace_back(one.data.currentMove ? one.data.currentMove->GetName() : "", blocked);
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

// The follow-up came out as the move named, as a cancel, and connected
// after the first move did (blocked or not, as asked).
bool FollowUpConnects(const Exchange& e, const std::string& followUp, bool blocked) {
  if (std::find(e.cancelsStarted.begin(), e.cancelsStarted.end(), followUp) == e.cancelsStarted.end()) return false;
  for (std::size_t i = 1; i < e.connectionMoves.size(); ++i) {
    if (e.connectionMoves[i].first == followUp && e.connectionMoves[i].second == blocked) return true;
  }
  return false;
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
  row.distanceAfterHit = hit.distance;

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
      route.unblockable = follow->second.IsUnblockable();
      const bool blockable = !row.unblockable && !route.unblockable;
      for (int delay = 1; delay < row.total; ++delay) {
        const auto both = [word, second, delay](int tick) { return tick == 0 ? word : tick == delay ? second : 0u; };
        if (!route.onHit && FollowUpConnects(Play(attacker, defender, spacing, both, StandStill), target, false)) {
          route.onHit = delay;
        }
        if (!route.onBlock && blockable &&
            FollowUpConnects(Play(attacker, defender, spacing, both, HoldBackFrom(guardFrom)), target, true)) {
          route.onBlock = delay;
        }
        if (route.onHit && (route.onBlock || !blockable)) break;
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

// Each fighter's moves (of those `counted`) with the largest value against
// each defender: "Boxer Haymaker (350 against Boxer, 340 against
// Kickboxer)", "(392 against either)" when the same against both; ties all
// named.
std::string Largest(const std::vector<MoveRow>& rows, const std::function<std::optional<int>(const MoveRow&)>& value,
                    const std::function<bool(const MoveRow&)>& counted) {
  std::string text;
  for (const char* attacker : Characters) {
    std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> winners;  // move, values
    for (const char* defender : Characters) {
      std::optional<int> best;
      for (const MoveRow& row : rows) {
        if (row.attacker == attacker && row.defender == defender && counted(row) && value(row)) {
          best = std::max(best.value_or(*value(row)), *value(row));
        }
      }
      for (const MoveRow& row : rows) {
        if (row.attacker != attacker || row.defender != defender || !counted(row) || !best || value(row) != best) {
          continue;
        }
        auto known = std::find_if(winners.begin(), winners.end(), [&](const auto& w) { return w.first == row.move; });
        if (known == winners.end()) known = winners.insert(winners.end(), {row.move, {}});
        known->second.emplace_back(*best, defender);
      }
    }
    for (const auto& [move, values] : winners) {
      std::string shown;
      const int first = values.front().first;
      if (values.size() == std::size(Characters) &&
          std::all_of(values.begin(), values.end(), [first](const auto& v) { return v.first == first; })) {
        shown = std::to_string(first) + " against either";
      } else {
        for (const auto& [number, defender] : values) {
          shown += (shown.empty() ? "" : ", ") + std::to_string(number) + " against " + defender;
        }
      }
      text += (text.empty() ? "" : "; ") + std::string(attacker) + " " + move + " (" + shown + ")";
    }
  }
  return text;
}

}  // namespace

std::optional<std::vector<Connection>> Probe(const std::string& attacker, const std::string& defender, int spacing,
                                             const std::string& move, const std::string& followUp, int delay,
                                             bool guarding) {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  {
    const FightTest::FightHarness fight({attacker, "", -100.0f, 1}, {defender, "", 100.0f, 2});
    if (!fight.Ok()) return std::nullopt;
    const auto attacks = Attacks(fight.Fighter(0));
    const auto word = [&attacks](const std::string& name) {
      const auto found = std::find_if(attacks.begin(), attacks.end(),
                                      [&name](const FightMove* attack) { return attack->GetName() == name; });
      return found == attacks.end() ? 0u : MoveWord(**found, 1);
    };
    first = word(move);
    second = followUp.empty() ? 0u : word(followUp);
    if (first == 0 || (!followUp.empty() && second == 0)) return std::nullopt;
  }
  const auto words = [first, second, delay](int tick) {
    return tick == 0 ? first : second != 0 && tick == delay ? second : 0u;
  };
  Exchange played = Play(attacker, defender, spacing, words, StandStill);
  if (guarding && !played.connectionFrames.empty()) {
    // The first connection frame is the first active one.
    played = Play(attacker, defender, spacing, words, HoldBackFrom(std::max(1, played.connectionFrames[0] - 4)));
  }
  std::vector<Connection> connections;
  for (std::size_t i = 0; i < played.connectionFrames.size(); ++i) {
    connections.push_back(
        {played.connectionFrames[i], played.connectionMoves[i].first, played.connectionMoves[i].second});
  }
  return connections;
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
         "| Reach | Spacing after hit | Spacing after block | Punished by | Blocking dummy | Cancels: first delay that "
         "connects on hit / "
         "on block |\n";
  out << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const MoveRow& row : rows) {
    std::string punishers;
    for (const std::string& name : row.punishedBy) punishers += (punishers.empty() ? "" : ", ") + name;
    std::string cancels;
    for (const CancelRoute& route : row.cancels) {
      if (!cancels.empty()) cancels += "; ";
      cancels += route.to + " " + (route.onHit ? std::to_string(*route.onHit) : "never") + " / " +
                 (row.unblockable     ? "-"
                  : route.unblockable ? "unblockable"
                  : route.onBlock     ? std::to_string(*route.onBlock)
                                      : "never");
    }
    out << "| " << row.attacker << " " << row.move << " | " << row.defender << " | " << row.input << " | "
        << Plain(row.firstActive) << " | " << (row.firstActive ? std::to_string(row.spacing) : "-") << " | "
        << row.total << " | " << row.damage << " (" << Plain(row.counterDamage) << ") | " << Signed(row.onHit) << " | "
        << (row.unblockable ? "unblockable, grit guard " : "") << Signed(row.onBlock) << " | "
        << Signed(row.onCounterHit) << " | " << Plain(row.reach) << " | " << Plain(row.distanceAfterHit) << " | "
        << Plain(row.distanceAfterBlock) << " | " << (punishers.empty() ? "nothing" : punishers) << " | "
        << DummyText(row) << " | " << (cancels.empty() ? "-" : cancels) << " |\n";
  }
  const auto any = [](const MoveRow&) { return true; };
  const auto normal = [](const MoveRow& row) { return row.intensity != "heavy"; };
  const auto reach = [](const MoveRow& row) { return row.reach; };
  const auto pushed = [](const MoveRow& row) { return row.distanceAfterHit; };
  out << "\n- Reaches farthest: " << Largest(rows, reach, any) << ".\n";
  out << "- Pushes farthest on hit (spacing after hit): " << Largest(rows, pushed, any) << ".\n";
  out << "- Of the light and medium moves, pushes farthest on hit: " << Largest(rows, pushed, normal) << ".\n";
  return out.str();
}

}  // namespace FrameData

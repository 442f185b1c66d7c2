/*
 * Plays seeded rounds between two table-driven players and turns the tallies into Markdown.
 * PlayBalance runs PlayRound for each pairing; every tick there asks both ScriptedPlayers for an
 * input word through Decide, advances the fight with the two words, then hands that tick's events
 * to Observe. The order matters, because Observe records the move starts, hits and blocks that the
 * next Decide reads. The players keep pointers into the caller's table, so it must stay in place
 * and unchanged while rounds run.
 */
#include "Balance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "FightHarness.h"
#include "MoveInput.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace FrameData {
namespace {

using ECS::Fight::Fighter;
using ECS::Fight::FightMove;

// The names must match the table's attacker and defender spelling exactly, or a player ends up
// with no rows to choose from.
const char* const Characters[] = {"Boxer", "Kickboxer"};
constexpr float StartX = 300.0f;  // the fight scene's start places

// A press waits this long for its move to come out before it is given up.
constexpr int PressPatience = 12;

// Horizontal distance only. A missing transform gives 0, which counts as within reach of any move
// that has a reach.
float Spacing(const Fighter& a, const Fighter& b) {
  const auto ta = a.GetTransform();
  const auto tb = b.GetTransform();
  return ta && tb ? std::fabs(tb->position.x - ta->position.x) : 0.0f;
}

// One side's player. It sees the opponent's attacks a reaction time after
// they start, and knows the table of its own and the opponent's moves.
class ScriptedPlayer {
 public:
  ScriptedPlayer(int player, const std::string& self, const std::string& opponent, const std::vector<MoveRow>& table,
                 std::uint32_t seed)
      : player(player), random(seed) {
    // The maps store addresses of rows, not copies. If the table repeats a move for the same
    // matchup, the later row wins.
    for (const MoveRow& row : table) {
      if (row.attacker == self && row.defender == opponent) mine[row.move] = &row;
      if (row.attacker == opponent && row.defender == self) theirs[row.move] = &row;
    }
    reaction = 10 + Roll(7);  // 10 to 16 ticks
  }

  // Called once per tick before the fight advances. The checks run in priority order and the first
  // that applies returns: a press in flight, our own attack, stun, guard, punishes, defence, and
  // last the neutral game.
  std::uint32_t Decide(int tick, const Fighter& self, const Fighter& other) {
    const std::string state = self.GetBaseStateName();
    const std::string before = previousState;
    // Updated before any early return, so `before` is always the state seen one call earlier.
    previousState = state;
    facing = self.mirrored ? 2 : 1;
    const float spacing = Spacing(self, other);

    // A press whose move has not come out yet: the stick stays where it was.
    if (pending) {
      // Only the directions are repeated. A press made at tick 100 holds them through tick 112 and
      // is dropped at 113, unless Observe sees the move start first.
      if (tick - pendingAt <= PressPatience) return pendingStick;
      pending.reset();
    }
    if (state == "Attack") return Confirm(tick, self);
    if (state == "Hitstun_Medium" || state == "Blockstun_Medium") return Back(facing);
    // The guard input is kept up only while an unblockable attack still threatens; otherwise it is
    // released.
    if (state.starts_with("GG")) return Threatened(tick, other, spacing, true) ? std::uint32_t{INPUT_C} : 0u;
    if (!CanAct(self)) return 0;

    // Out of a block: punish what the table says is punishable.
    if ((before == "Blockstun_Medium" || before == "GGBlock" || before == "GGLoop") && blockedMove) {
      const auto found = theirs.find(*blockedMove);
      // Cleared after the lookup so that one block gives at most one punish attempt.
      blockedMove.reset();
      if (found != theirs.end()) {
        const MoveRow* best = nullptr;
        for (const std::string& name : found->second->punishedBy) {
          const MoveRow* row = Mine(name);
          // The strict comparison keeps the first listed move when damage is equal.
          if (row && Affordable(self, name) && InReach(*row, spacing) && (!best || row->damage > best->damage)) {
            best = row;
          }
        }
        if (best) return Press(tick, self, best->move);
      }
    }
    if (Threatened(tick, other, spacing, false)) {
      return TheirMove(other) && TheirMove(other)->unblockable ? std::uint32_t{INPUT_C} : Back(facing);
    }
    if (const auto whiffPunish = WhiffPunish(tick, self, other, spacing)) return *whiffPunish;

    // Between decisions the last neutral choice is repeated, so a walk or guard lasts several
    // ticks.
    if (tick < nextDecision) return neutral;
    return Neutral(tick, self, spacing);
  }

  // What the tick showed: moves started, hits landed, blocks made.
  void Observe(int tick, const std::vector<std::string>& events, const Fighter& self) {
    const std::string me = std::to_string(player);
    // Players are numbered 1 and 2, so subtracting from 3 gives the other one.
    const std::string them = std::to_string(3 - player);
    for (const std::string& event : events) {
      if (event.starts_with("move:" + them + ":")) {
        theirStart = tick;
        // "move:" plus one digit and a colon is 7 characters, so "move:2:Jab" leaves "Jab".
        theirMove = event.substr(7);
      } else if (event.starts_with("move:" + me + ":")) {
        ourStart = tick;
        ourMove = event.substr(7);
        // A new move starts with a clean slate: a hit from the move before must not confirm this
        // one. Clearing `confirmed` also lets a cancel be followed by another.
        landed = false;
        confirmed = false;
        if (pending && *pending == ourMove) pending.reset();
      } else if (event == "hit:" + them) {
        landed = true;
      }
    }
    const std::string state = self.GetBaseStateName();
    // theirMove is the last move they started, so it still names the blocked attack after that
    // attack has ended.
    if ((state == "Blockstun_Medium" || state == "GGBlock") && !theirMove.empty()) blockedMove = theirMove;
  }

 private:
  // The standard fixes the output of mt19937 but not that of its distributions, so a plain
  // remainder gives the same rolls with every standard library.
  std::uint32_t Roll(std::uint32_t below) { return static_cast<std::uint32_t>(random() % below); }

  const MoveRow* Mine(const std::string& name) const {
    const auto found = mine.find(name);
    return found == mine.end() ? nullptr : found->second;
  }

  // A non-null result also guarantees that other.data.currentMove is set; Threatened and
  // WhiffPunish dereference it on that basis.
  const MoveRow* TheirMove(const Fighter& other) const {
    if (other.GetBaseStateName() != "Attack" || !other.data.currentMove) return nullptr;
    const auto found = theirs.find(other.data.currentMove->GetName());
    return found == theirs.end() ? nullptr : found->second;
  }

  // A move with no resource requirement passes whatever the stamina; a name the fighter doesn't
  // have fails.
  static bool Affordable(const Fighter& self, const std::string& name) {
    const FightMove* move = self.data.moves.FindByName(name);
    return move && (move->resourceReq <= 0.0f || self.data.stamina.current >= move->resourceReq);
  }

  // A row without a reach is never in reach.
  static bool InReach(const MoveRow& row, float spacing) {
    return row.reach && spacing <= static_cast<float>(*row.reach);
  }

  std::uint32_t Press(int tick, const Fighter& self, const std::string& name) {
    const FightMove* move = self.data.moves.FindByName(name);
    if (!move) return 0;
    const std::uint32_t word = MoveWord(*move, facing);
    pending = name;
    pendingAt = tick;
    // Keeps just the direction bits of the word for Decide to repeat while the press is pending;
    // the full word goes out for this one tick.
    pendingStick = word & (INPUT_UP | INPUT_DOWN | INPUT_LEFT | INPUT_RIGHT);
    return word;
  }

  // An attack of the opponent seen coming that can still reach: blocked by
  // holding back, or by the grit guard when it is unblockable (only those
  // when `unblockableOnly`).
  bool Threatened(int tick, const Fighter& other, float spacing, bool unblockableOnly) const {
    const MoveRow* row = TheirMove(other);
    // With a start at tick 100 and a reaction of 12, nothing is seen before 112. A move first
    // active after 20 ticks and active for 4 threatens from 112 to 124; one that is over by 108 is
    // never answered here.
    if (!row || !row->firstActive || !row->reach || tick < theirStart + reaction) return false;
    if (unblockableOnly && !row->unblockable) return false;
    const FightMove* move = other.data.currentMove;
    const int activeEnds = theirStart + *row->firstActive + move->summary.active;
    // The extra 60 units keep the guard up slightly outside the tabled reach.
    return tick <= activeEnds && spacing <= static_cast<float>(*row->reach) + 60.0f;
  }

  // The opponent's attack seen missing: the most damaging move of ours that
  // lands before it recovers.
  std::optional<std::uint32_t> WhiffPunish(int tick, const Fighter& self, const Fighter& other, float spacing) {
    const MoveRow* row = TheirMove(other);
    if (!row || !row->firstActive || tick < theirStart + reaction) return std::nullopt;
    const int activeEnds = theirStart + *row->firstActive + other.data.currentMove->summary.active;
    const int recovered = theirStart + row->total;
    // The punish window opens only once the active ticks are past.
    if (tick <= activeEnds) return std::nullopt;
    const MoveRow* best = nullptr;
    for (const auto& [name, mineRow] : mine) {
      if (!mineRow->firstActive || !InReach(*mineRow, spacing) || !Affordable(self, name)) continue;
      // Our hit must come out before they recover. If they recover at 140, then at tick 125 a move
      // first active after 14 ticks qualifies (139), but one of 15 does not.
      if (tick + *mineRow->firstActive >= recovered) continue;
      if (!best || mineRow->damage > best->damage) best = mineRow;
    }
    if (!best) return std::nullopt;
    return Press(tick, self, best->move);
  }

  // During our own attack: a hit is confirmed into the most damaging cancel
  // route that connects on hit, pressed as early as it connects.
  std::uint32_t Confirm(int tick, const Fighter& self) {
    // Waits until Observe reports a hit, and gives each move of ours one confirm at most.
    if (!landed || confirmed) return 0;
    const MoveRow* row = Mine(ourMove);
    if (!row) return 0;
    const MoveRow* best = nullptr;
    int bestDelay = 0;
    for (const CancelRoute& route : row->cancels) {
      const MoveRow* to = Mine(route.to);
      if (!route.onHit || !to || !Affordable(self, route.to)) continue;
      if (!best || to->damage > best->damage) {
        best = to;
        bestDelay = *route.onHit;
      }
    }
    if (!best) {
      confirmed = true;
      return 0;
    }
    // The route's delay counts from the start of our move: started at 200 with a delay of 14, the
    // press goes out at 214. Until then the route is chosen afresh each tick, so a change in
    // stamina can alter it.
    if (tick < ourStart + bestDelay) return 0;
    confirmed = true;
    return Press(tick, self, best->move);
  }

  // Free, nothing to answer: attack what is in reach, walk in or hold a
  // guard for a while.
  std::uint32_t Neutral(int tick, const Fighter& self, float spacing) {
    std::vector<std::pair<const MoveRow*, std::uint32_t>> inReach;  // move, weight
    std::uint32_t total = 0;
    for (const auto& [name, row] : mine) {
      if (!row->firstActive || !InReach(*row, spacing) || !Affordable(self, name)) continue;
      // Quick and safe moves are the ones a player reaches for; a heavy or
      // an unblockable is mostly kept for a punish.
      std::uint32_t weight = static_cast<std::uint32_t>(std::max(1, 40 - *row->firstActive));
      // For example, a light move first active at 10 and -2 on block weighs 30 * 3 = 90, while a
      // heavy first active at 25 and -20 on block weighs 15 / 3 = 5.
      if (row->onBlock && *row->onBlock >= -3) weight *= 3;
      if (row->intensity == "heavy") weight /= 3;
      inReach.emplace_back(row, weight);
      total += weight;
    }
    float theirReach = 0.0f;
    for (const auto& [name, row] : theirs) {
      if (row->reach && (!row->firstActive || *row->firstActive <= 12)) {
        theirReach = std::max(theirReach, static_cast<float>(*row->reach));
      }
    }
    // One roll decides the whole branch. Close with a move in reach, it gives 35% attack, 45%
    // guard, 10% stand and 10% walk in; far away with nothing in reach, it is always a walk in.
    const std::uint32_t roll = Roll(100);
    if (!inReach.empty() && roll < 35) {
      std::uint32_t pick = Roll(total);
      for (const auto& [row, weight] : inReach) {
        // Weighted pick: with weights 90 and 5, a pick of 92 passes the first, becomes 2 and
        // selects the second.
        if (pick < weight) {
          // No new neutral choice until the chosen move would have run its full length.
          nextDecision = tick + row->total;
          neutral = 0;
          return Press(tick, self, row->move);
        }
        pick -= weight;
      }
    }
    // Holds the choice for 6 to 19 ticks.
    nextDecision = tick + 6 + static_cast<int>(Roll(14));
    const bool close = spacing <= theirReach + 40.0f;
    if (close && roll < 80) {
      neutral = Back(facing);
    } else if (!inReach.empty() && roll < 90) {
      neutral = 0;
    } else {
      neutral = Forward(facing);
    }
    return neutral;
  }

  int player;
  std::mt19937 random;
  int reaction = 12;
  // 1 normally, 2 when mirrored; refreshed by each Decide before any direction is built from it.
  int facing = 1;
  std::map<std::string, const MoveRow*> mine;
  std::map<std::string, const MoveRow*> theirs;

  std::string previousState;
  // Set by Observe while blocking, used up by Decide on the way out.
  std::optional<std::string> blockedMove;
  std::optional<std::string> pending;
  int pendingAt = 0;
  std::uint32_t pendingStick = 0;
  int nextDecision = 0;
  std::uint32_t neutral = 0;

  int theirStart = -1000;
  std::string theirMove;
  int ourStart = -1000;
  std::string ourMove;
  bool landed = false;
  bool confirmed = false;
};

// One round; the winner's player number, 0 for a draw; `timedOut` when it
// ran its whole time.
int PlayRound(const std::vector<MoveRow>& table, const std::string& left, const std::string& right, std::uint32_t seed,
              bool& timedOut, int& ticks) {
  FightTest::FightHarness fight({left, "", -StartX, 1}, {right, "", StartX, 2});
  timedOut = false;
  // A fight that fails to set up leaves `ticks` untouched and returns 0, the same value as a draw.
  if (!fight.Ok()) return 0;
  fight.recordDigest = false;
  // Gives the two players different seeds that no neighbouring round shares: seed 5 yields 11 and
  // 12, seed 6 yields 13 and 14.
  ScriptedPlayer one(1, left, right, table, seed * 2 + 1);
  ScriptedPlayer two(2, right, left, table, seed * 2 + 2);
  const Fighter& a = fight.Fighter(0);
  const Fighter& b = fight.Fighter(1);
  for (int tick = 0; tick < RoundTicks; ++tick) {
    ticks = tick + 1;
    // Both words are chosen from the same state before either takes effect, so neither player sees
    // the other's input first.
    const std::uint32_t w1 = one.Decide(tick, a, b);
    const std::uint32_t w2 = two.Decide(tick, b, a);
    fight.Tick(w1, w2);
    one.Observe(tick, fight.tickEvents, a);
    two.Observe(tick, fight.tickEvents, b);
    for (const std::string& event : fight.tickEvents) {
      // The event names the fighter who died, so the other player is returned. If both die on one
      // tick, the event listed first decides.
      if (event == "died:1") return 2;
      if (event == "died:2") return 1;
    }
  }
  timedOut = true;
  // As the game ends a round on time: the one with less health loses.
  return a.health > b.health ? 1 : b.health > a.health ? 2 : 0;
}

std::string Percent(int part, int whole) {
  if (whole == 0) return "-";
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(1);
  text << 100.0 * part / whole << " %";
  return text.str();
}

// The mean length of the rounds in seconds ("23.4 s").
std::string Seconds(long long ticks, int rounds) {
  if (rounds == 0) return "-";
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(1);
  // Sixty ticks make a second: 7200 ticks over 4 rounds give "30.0 s".
  text << static_cast<double>(ticks) / 60.0 / rounds << " s";
  return text.str();
}

}  // namespace

std::vector<PairingResult> PlayBalance(const std::vector<MoveRow>& table, int rounds) {
  std::vector<PairingResult> results;
  std::uint32_t pairing = 0;
  for (const char* left : Characters) {
    for (const char* right : Characters) {
      PairingResult result;
      result.left = left;
      result.right = right;
      for (int round = 0; round < rounds; ++round) {
        bool timedOut = false;
        int ticks = 0;
        // The factor keeps the seeds of different pairings apart as long as a pairing has at most
        // 100003 rounds.
        const int winner =
            PlayRound(table, left, right, pairing * 100003u + static_cast<std::uint32_t>(round), timedOut, ticks);
        result.ticks += ticks;
        ++result.rounds;
        if (winner == 1) ++result.leftWins;
        if (winner == 2) ++result.rightWins;
        if (winner == 0) ++result.draws;
        // Counted on top of the result, so wins and draws alone add up to the rounds.
        if (timedOut) ++result.timeOuts;
      }
      results.push_back(result);
      ++pairing;
    }
  }
  return results;
}

std::string FormatBalance(const std::vector<PairingResult>& results) {
  std::ostringstream out;
  out << "| Left | Right | Rounds | Left wins | Right wins | Draws | Time-outs | Round length |\n";
  out << "|---|---|---|---|---|---|---|---|\n";
  int totalRounds = 0;
  int totalTimeOuts = 0;
  std::map<std::string, int> wins;  // in the mixed pairings
  int mixedRounds = 0;
  for (const PairingResult& r : results) {
    out << "| " << r.left << " | " << r.right << " | " << r.rounds << " | " << r.leftWins << " | " << r.rightWins
        << " | " << r.draws << " | " << r.timeOuts << " (" << Percent(r.timeOuts, r.rounds) << ") | "
        << Seconds(r.ticks, r.rounds) << " |\n";
    totalRounds += r.rounds;
    totalTimeOuts += r.timeOuts;
    // Mirror matches are left out, since a character playing itself says nothing about the
    // matchup.
    if (r.left != r.right) {
      // Indexing creates the entry even when adding 0, so a character without a win still gets its
      // line.
      wins[r.left] += r.leftWins;
      wins[r.right] += r.rightWins;
      mixedRounds += r.rounds;
    }
  }
  out << "\n";
  for (const auto& [character, won] : wins) {
    out << "- " << character << " wins " << won << " of " << mixedRounds << " Boxer-Kickboxer rounds ("
        << Percent(won, mixedRounds) << ").\n";
  }
  out << "- Time-outs: " << totalTimeOuts << " of " << totalRounds << " rounds (" << Percent(totalTimeOuts, totalRounds)
      << ").\n";
  return out.str();
}

}  // namespace FrameData

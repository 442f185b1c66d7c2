// What a bank defines: events with their actions, real-time parameters,
// state groups and switch groups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SoundKit/SoundKit.h"

namespace SoundKit::Banks {

enum class Bus { Sfx, Music };
inline constexpr int BusCount = 2;

struct PlayAction {
  std::string media;  // relative to the bank folder
  float gain = 1.0f;
  bool loop = false;
  Bus bus = Bus::Sfx;
  // Plays only while the object's switch of this group has this value.
  std::optional<std::pair<UniqueId, UniqueId>> when;
};

struct StopAction {
  enum class Target { Media, Bus } target = Target::Media;
  std::string media;
  Bus bus = Bus::Sfx;
};

struct Action {
  enum class Kind { Play, Stop } kind = Kind::Play;
  PlayAction play;
  StopAction stop;
};

// How an entry was named in its bank, for messages.
struct EntryName {
  UniqueId id = 0;
  std::string name;  // empty when the bank gave an explicit identifier
  std::string Describe(const char* kind) const;
};

struct EventDef {
  EntryName name;
  int line = 0;
  std::vector<Action> actions;
};

struct ParameterDef {
  EntryName name;
  int line = 0;
  float min = 0.0f, max = 1.0f, defaultValue = 0.0f;
  // The parameter scales this gain: the whole mix, or one bus.
  enum class Target { Master, Music, Sfx } target = Target::Master;
  // (value, gain) points, rising in value; linear between them.
  std::vector<std::pair<float, float>> curve;
  float GainAt(float value) const;
};

struct StateDef {
  EntryName name;
  float busGain[BusCount] = {1.0f, 1.0f};
};

struct StateGroupDef {
  EntryName name;
  int line = 0;
  UniqueId defaultState = 0;
  std::vector<StateDef> states;
  const StateDef* Find(UniqueId state) const;
};

struct SwitchGroupDef {
  EntryName name;
  int line = 0;
  UniqueId defaultSwitch = 0;
  std::vector<EntryName> switches;
  bool Has(UniqueId value) const;
};

// One parsed bank: the entries that parsed, and a message for each entry
// that did not.
struct BankContent {
  std::vector<EventDef> events;
  std::vector<ParameterDef> parameters;
  std::vector<StateGroupDef> stateGroups;
  std::vector<SwitchGroupDef> switchGroups;
  std::vector<std::string> messages;
};

}  // namespace SoundKit::Banks

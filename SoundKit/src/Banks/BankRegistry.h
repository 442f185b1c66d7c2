// Everything the loaded banks define, by identifier.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Banks/BankTypes.h"
#include "Media/MediaLibrary.h"

namespace SoundKit::Banks {

template <typename T>
struct Entry {
  T def;
  std::string bank;
};

class BankRegistry {
 public:
  bool IsLoaded(const std::string& bank) const { return loadedBanks.count(bank) != 0; }
  // Adds a parsed bank. An entry whose identifier is already taken, or whose
  // media cannot be loaded, is left out with a message; the rest is added.
  // Returns the messages, the parser's included.
  std::vector<std::string> Add(BankContent content, const std::string& bank, Media::MediaLibrary& media,
                               Output::Sink& sink);
  void Clear();

  const EventDef* FindEvent(UniqueId id) const;
  const ParameterDef* FindParameter(UniqueId id) const;
  const StateGroupDef* FindStateGroup(UniqueId id) const;
  const SwitchGroupDef* FindSwitchGroup(UniqueId id) const;
  const std::map<UniqueId, Entry<ParameterDef>>& Parameters() const { return parameters; }
  const std::map<UniqueId, Entry<StateGroupDef>>& StateGroups() const { return stateGroups; }

 private:
  std::set<std::string> loadedBanks;
  std::map<UniqueId, Entry<EventDef>> events;
  std::map<UniqueId, Entry<ParameterDef>> parameters;
  std::map<UniqueId, Entry<StateGroupDef>> stateGroups;
  std::map<UniqueId, Entry<SwitchGroupDef>> switchGroups;
};

}  // namespace SoundKit::Banks

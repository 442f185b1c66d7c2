// Merging banks: identifiers are unique per kind over all loaded banks.
#include "Banks/BankRegistry.h"

namespace SoundKit::Banks {
namespace {

// Merges parsed banks into one map per kind of entry, where the first holder of an identifier
// wins, and answers lookups from those maps. Add passes entries through Take, which appends its
// refusals to the list that already holds the parser's messages. Events pass a further gate: the
// media they play must load before they are stored. The Find methods return pointers into the
// maps, which stay valid while more banks are added but not past Clear.
std::string Message(const std::string& bank, int line, const std::string& entry, const std::string& what) {
  return "SoundKit: bank \"" + bank + "\", line " + std::to_string(line) + ", " + entry + ": " + what +
         "; the entry is left out.";
}

template <typename T>
bool Take(std::map<UniqueId, Entry<T>>& into, T def, const std::string& bank, const char* kind,
          std::vector<std::string>& messages) {
  auto it = into.find(def.name.id);
  if (it != into.end()) {
    messages.push_back(Message(bank, def.line, def.name.Describe(kind),
                               "identifier " + std::to_string(def.name.id) + " is already used by " +
                                   it->second.def.name.Describe(kind) + " (line " +
                                   std::to_string(it->second.def.line) + " of \"" + it->second.bank + "\")"));
    return false;
  }
  // The key is copied out before def is moved away, so the call below does not read it from a
  // moved-from object.
  const UniqueId id = def.name.id;
  into.emplace(id, Entry<T>{std::move(def), bank});
  return true;
}

}  // namespace

std::vector<std::string> BankRegistry::Add(BankContent content, const std::string& bank, Media::MediaLibrary& media,
                                           Output::Sink& sink) {
  std::vector<std::string> messages = std::move(content.messages);
  // The bank counts as loaded even if entries of it are refused below, so IsLoaded does not tell
  // whether all of it got in.
  loadedBanks.insert(bank);
  for (auto& p : content.parameters) Take(parameters, std::move(p), bank, "parameter", messages);
  for (auto& g : content.stateGroups) Take(stateGroups, std::move(g), bank, "state group", messages);
  for (auto& g : content.switchGroups) Take(switchGroups, std::move(g), bank, "switch group", messages);
  for (auto& e : content.events) {
    // A taken identifier is found before the media loop, so a refused event loads no files. Take
    // is called here just for its message.
    if (auto it = events.find(e.name.id); it != events.end()) {
      Take(events, std::move(e), bank, "event", messages);
      continue;
    }
    std::string error;
    bool ok = true;
    // The first media file that fails drops the whole event. Files already loaded for its earlier
    // actions stay in the library.
    for (const auto& a : e.actions)
      if (a.kind == Action::Kind::Play && !media.Load(a.play.media, sink, error)) {
        messages.push_back(Message(bank, e.line, e.name.Describe("event"), error));
        ok = false;
        break;
      }
    if (ok) Take(events, std::move(e), bank, "event", messages);
  }
  return messages;
}

void BankRegistry::Clear() {
  loadedBanks.clear();
  events.clear();
  parameters.clear();
  stateGroups.clear();
  switchGroups.clear();
}

const EventDef* BankRegistry::FindEvent(UniqueId id) const {
  auto it = events.find(id);
  return it == events.end() ? nullptr : &it->second.def;
}
const ParameterDef* BankRegistry::FindParameter(UniqueId id) const {
  auto it = parameters.find(id);
  return it == parameters.end() ? nullptr : &it->second.def;
}
const StateGroupDef* BankRegistry::FindStateGroup(UniqueId id) const {
  auto it = stateGroups.find(id);
  return it == stateGroups.end() ? nullptr : &it->second.def;
}
const SwitchGroupDef* BankRegistry::FindSwitchGroup(UniqueId id) const {
  auto it = switchGroups.find(id);
  return it == switchGroups.end() ? nullptr : &it->second.def;
}

}  // namespace SoundKit::Banks

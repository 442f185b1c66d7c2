// The event dispatcher.
#include "ZOLTengine/Events/EventSender.h"

#include <algorithm>
#include <any>
#include <iostream>

// Keeps one process-wide table from lower-cased event name to listener records and calls them
// synchronously. Registration, dispatch and the queries all pass names through Normalise, so
// "Round Start" and "round start" share an entry. A bad_any_cast from one listener is reported and
// the rest still run; any other exception reaches the sender.
EventSender& EventSender::Get() {
  static EventSender instance;
  return instance;
}

std::string EventSender::Normalise(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

void EventSender::AddListener(const std::string& name, EventCallback callback, bool removeOnSceneChange) {
  listeners[Normalise(name)].push_back(ListenerRecord{removeOnSceneChange, std::move(callback)});
}

void EventSender::RemoveSceneListeners() {
  for (auto it = listeners.begin(); it != listeners.end();) {
    auto& records = it->second;
    records.erase(
        std::remove_if(records.begin(), records.end(), [](const ListenerRecord& r) { return r.removeOnSceneChange; }),
        records.end());
    // erase hands back the next valid iterator; advancing the erased one would be undefined
    // behaviour.
    it = records.empty() ? listeners.erase(it) : std::next(it);
  }
}

void EventSender::Dispatch(const Event& event) {
  auto found = listeners.find(Normalise(event.name));
  if (found == listeners.end()) return;
  // A callback may register under this same name, and push_back could then reallocate the vector
  // being walked.
  const std::vector<ListenerRecord> copy = found->second;
  for (const ListenerRecord& record : copy) {
    if (!record.callback) continue;
    try {
      record.callback(event);
    } catch (const std::bad_any_cast&) {
      // A listener read the payload as another type than the sender gave.
      std::cerr << "Event \"" << event.name << "\": a listener could not read its payload; ignored.\n";
    }
  }
}

// Uses find because operator[] would insert an empty entry, and HasName would then report that
// name as present.
std::size_t EventSender::ListenerCount(const std::string& name) const {
  auto found = listeners.find(Normalise(name));
  return found == listeners.end() ? 0 : found->second.size();
}

bool EventSender::HasName(const std::string& name) const { return listeners.count(Normalise(name)) != 0; }

void SendEventImmediately(const Event& event) { EventSender::Get().Dispatch(event); }

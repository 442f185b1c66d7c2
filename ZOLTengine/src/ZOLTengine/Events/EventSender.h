// The event dispatcher: listeners by case-insensitive name, called at once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ZOLTengine/Events/Event.h"

using EventCallback = std::function<void(const Event&)>;

struct ListenerRecord {
  bool removeOnSceneChange = false;  // false: permanent; true: dropped at scene unload
  EventCallback callback;
};

class EventSender {
 public:
  static EventSender& Get();

  // Registers a listener under `name`; there is no handle to remove it.
  void AddListener(const std::string& name, EventCallback callback, bool removeOnSceneChange);

  // Drops every scene-scoped listener, and every name left without listeners.
  void RemoveSceneListeners();
  // Drops every listener, permanent ones too (the world reset).
  void RemoveAllListeners() {
    listeners.clear();
    ++generation;
  }
  // Rises with every RemoveAllListeners, so code that subscribes once can
  // tell that its listener is gone.
  std::uint64_t Generation() const { return generation; }

  void Dispatch(const Event& event);

  // Number of listeners under a name (for the editor and tests).
  std::size_t ListenerCount(const std::string& name) const;
  bool HasName(const std::string& name) const;

  // Lower-cases A..Z in the ASCII way; every other byte stays as it is.
  static std::string Normalise(const std::string& name);

 private:
  EventSender() = default;
  std::map<std::string, std::vector<ListenerRecord>> listeners;
  std::uint64_t generation = 1;
};

// Delivers `event` to the listeners of its name, in registration order. The
// list is copied first, so listeners added or dropped during the send take
// effect from the next send. Sends may nest.
void SendEventImmediately(const Event& event);

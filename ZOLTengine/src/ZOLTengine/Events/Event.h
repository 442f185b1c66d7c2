// A named message with an optional payload of any type.
#pragma once

#include <any>
#include <cstdint>
#include <iostream>
#include <string>
#include <typeinfo>

class Event {
 public:
  // An event without payload: the payload holds the integer 0.
  Event(std::string name, std::int32_t type);

  // An event carrying `payload`.
  template <typename T>
  static Event EventWithPayload(std::string name, std::int32_t type, T payload, bool flag = false) {
    Event e(std::move(name), type);
    e.payload = std::move(payload);
    e.flag = flag;
    return e;
  }

  std::string GetName() const { return name; }

  // Delivers the event to every listener of its name, now.
  void Send() const;

  std::int32_t type = 0;  // 1 for "AnimEvent", 0 for every other event
  std::any payload;
  bool flag = false;
  std::string name;
};

// Reads an event's payload as the exact type a listener expects. Object files
// name events freely, so a payload of another type is possible: it is
// ignored with one message rather than thrown out of the dispatch.
template <typename T>
const T* PayloadAs(const Event& event) {
  const T* value = std::any_cast<T>(&event.payload);
  if (!value) {
    std::cerr << "Event \"" << event.name << "\": payload is not of the expected type (" << typeid(T).name()
              << "); ignored.\n";
  }
  return value;
}

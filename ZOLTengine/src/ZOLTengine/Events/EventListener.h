// Base of entities, components and managers: the shared default handler.
#pragma once

class Event;

class EventListener {
 public:
  virtual ~EventListener() = default;
  // Prints a string payload and a line break; any other payload is ignored.
  virtual void OnEvent(const Event& event);
};

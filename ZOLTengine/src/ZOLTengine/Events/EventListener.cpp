// The shared default event handler.
#include "ZOLTengine/Events/EventListener.h"

#include <any>
#include <iostream>
#include <string>

#include "ZOLTengine/Events/Event.h"

// The pointer form of any_cast gives null on a type mismatch, so a const char* payload is skipped
// without throwing.
void EventListener::OnEvent(const Event& event) {
  if (const auto* text = std::any_cast<std::string>(&event.payload)) {
    std::cout << *text << "\n";
  }
}

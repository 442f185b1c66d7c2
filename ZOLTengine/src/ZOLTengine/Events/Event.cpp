// Event construction and sending.
#include "ZOLTengine/Events/Event.h"

#include "ZOLTengine/Events/EventSender.h"

// The payload is exactly std::int32_t, so PayloadAs reads the 0 only as that type.
Event::Event(std::string eventName, std::int32_t eventType)
    : type(eventType), payload(std::int32_t{0}), name(std::move(eventName)) {}

void Event::Send() const { SendEventImmediately(*this); }

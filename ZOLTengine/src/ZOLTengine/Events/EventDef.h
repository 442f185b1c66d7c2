// Typed events: a name bound to its payload type, and the send, listen and
// read helpers that keep both ends of an event on that one type.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventSender.h"

namespace Bus {

// One event of the bus: its name as the game spells it, the payload every
// sender puts in and every listener takes out (void: none, the integer 0 on
// the wire), and the event's type number. Names that come from content (a
// widget's or timer's event in its object file) go through `Named`.
template <typename P>
struct EventDef {
  using Payload = P;
  const char* name;
  std::int32_t type = 0;

  // Code that still speaks in plain names (the untyped bus calls, tables of
  // names) gets these.
  constexpr operator const char*() const { return name; }
  operator std::string() const { return name; }
  // The exact spelling, as a plain name compared.
  friend bool operator==(const EventDef& def, const std::string& plain) { return plain == def.name; }
};

// An event whose name comes from content, for the call at hand only: it
// points into `name`.
template <typename P>
EventDef<P> Named(const std::string& name) {
  return EventDef<P>{name.c_str()};
}

// A listener takes the payload, or nothing when it only cares that the event
// happened; a handler does the same with the object it belongs to first.
template <typename F, typename P>
concept TakesPayload = !std::is_void_v<P> && std::invocable<F, const P&>;
template <typename F, typename P>
concept ListenerOf = std::invocable<F> || TakesPayload<F, P>;
template <typename H, typename T, typename P>
concept HandlerTakesPayload = !std::is_void_v<P> && std::invocable<H, T&, const P&>;
template <typename H, typename T, typename P>
concept HandlerOf = std::invocable<H, T&> || HandlerTakesPayload<H, T, P>;
template <typename P>
concept Carried = !std::is_void_v<P>;

inline void Send(const EventDef<void>& def) { Event(def.name, def.type).Send(); }

// The payload is converted to the event's own type here, so a listener that
// reads that type always finds it.
template <Carried P>
void Send(const EventDef<P>& def, std::type_identity_t<P> payload, bool flag = false) {
  Event::EventWithPayload(def.name, def.type, std::move(payload), flag).Send();
}

// The payload of an event already in hand; null (with one message) when
// content sent the name with another payload.
template <Carried P>
const P* PayloadOf(const EventDef<P>&, const Event& event) {
  return PayloadAs<P>(event);
}

namespace Detail {
template <typename P, typename F>
EventCallback Callback(F fn) {
  if constexpr (!TakesPayload<F, P>) {
    return [fn = std::move(fn)](const Event&) mutable { fn(); };
  } else {
    return [fn = std::move(fn)](const Event& event) mutable {
      if (const P* payload = PayloadAs<P>(event)) fn(*payload);
    };
  }
}
}  // namespace Detail

// Heard until the next scene unload.
template <typename P, ListenerOf<P> F>
void Listen(const EventDef<P>& def, F fn) {
  EventSender::Get().AddListener(def.name, Detail::Callback<P>(std::move(fn)), true);
}

// Heard for the rest of the run (start-up and static set-up only).
template <typename P, ListenerOf<P> F>
void ListenPermanently(const EventDef<P>& def, F fn) {
  EventSender::Get().AddListener(def.name, Detail::Callback<P>(std::move(fn)), false);
}

// Heard until the next scene unload, by an object that may go first: the
// call is skipped once the object is gone. `handler` is a member function
// or a callable taking the object first.
template <typename P, typename T, HandlerOf<T, P> H>
void ListenFor(const EventDef<P>& def, const std::shared_ptr<T>& target, H handler) {
  const std::weak_ptr<T> weak = target;
  if constexpr (!HandlerTakesPayload<H, T, P>) {
    Listen(def, [weak, handler] {
      if (const auto object = weak.lock()) std::invoke(handler, *object);
    });
  } else {
    Listen(def, [weak, handler](const P& payload) {
      if (const auto object = weak.lock()) std::invoke(handler, *object, payload);
    });
  }
}

}  // namespace Bus

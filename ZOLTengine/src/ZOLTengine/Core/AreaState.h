// Where each area keeps what it remembers between calls, and how the tests'
// world reset finds all of it.
//
// An area's mutable state is one object of its own type, reached through
// AreaState<T>(area). The object is built on first use, and at that moment
// its reset is registered: assigning a fresh T, or the reset the area gives.
// ResetAllAreaStates() walks the registry, so every state that was ever
// touched is put back as a fresh program has it, and a state that was never
// touched is fresh already. A new area that keeps its state here cannot be
// left out of the world reset.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Adds `reset` to the registry under `area`'s name. AreaState does this for
// its objects; the singletons with an accessor of their own (the UI manager,
// the game flow, ...) do it in that accessor.
void RegisterStateReset(const char* area, std::function<void()> reset);

// Registers a singleton's reset the first time its accessor is reached:
//   static UIManager manager;
//   static const StateResetRegistration registration("UI manager", [] { ... });
struct StateResetRegistration {
  StateResetRegistration(const char* area, void (*reset)()) { RegisterStateReset(area, reset); }
};

// Runs every registered reset, in the order the states were first used.
void ResetAllAreaStates();

// The names of the registered states, in registration order.
std::vector<std::string> RegisteredStateAreas();

namespace AreaStateDetail {

template <typename T>
struct Held {
  T value{};
  void (*reset)(T&) = nullptr;
};

template <typename T>
Held<T>& HeldState(const char* area = nullptr, void (*reset)(T&) = nullptr) {
  static Held<T> held = [&] {
    RegisterStateReset(area, [] {
      Held<T>& state = HeldState<T>();
      if (state.reset) {
        state.reset(state.value);
      } else {
        state.value = T{};
      }
    });
    return Held<T>{T{}, reset};
  }();
  return held;
}

}  // namespace AreaStateDetail

// The one state object of type T, registered under `area` when first used.
// `reset`, when given, replaces the plain assignment of a fresh T (for state
// that keeps something a test's world does not own, such as the window).
template <typename T>
T& AreaState(const char* area, void (*reset)(T&) = nullptr) {
  return AreaStateDetail::HeldState<T>(area, reset).value;
}

// A static its class names in its design (`UIManager::hudShown`, ...): read
// as a plain value, and its reset registered the first time it is written,
// so the world reset puts it back whether or not the class's singleton was
// ever reached. It is built at compile time, so nothing runs before `main`.
template <typename T>
class RegisteredStatic {
 public:
  constexpr RegisteredStatic(const char* area, T fresh) : area_(area), fresh_(fresh), value_(fresh) {}
  RegisteredStatic(const RegisteredStatic&) = delete;
  RegisteredStatic& operator=(const RegisteredStatic&) = delete;

  operator const T&() const { return value_; }
  const T& Value() const { return value_; }
  RegisteredStatic& operator=(const T& value) {
    Edit() = value;
    return *this;
  }
  // The value to change in place; registers the reset first.
  T& Edit() {
    if (!registered_) {
      registered_ = true;
      RegisterStateReset(area_, [this] { value_ = fresh_; });
    }
    return value_;
  }

 private:
  const char* area_;
  T fresh_;
  T value_;
  bool registered_ = false;
};

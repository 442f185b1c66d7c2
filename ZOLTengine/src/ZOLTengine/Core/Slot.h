// Slots: how the engine library reaches the game it cannot link against.
//
// A slot is a named function that its owner calls (the engine's tick calls
// "fight.actors", the collision pass "fight.playerNumber") and that exactly
// one area provides. The engine's slots are declared in EngineSlots.h, in one
// group for each area of the game that answers them; installers
// (`InstallXxxArea()`) say which slots their area provides. Code that can
// call its callee's header calls it directly. Every slot lives in one registry, so one
// report at start-up names each slot the shipped game needs that nothing
// filled, and one reset empties them all.
//
// Rules that keep the result independent of the order the installers run in:
// - A slot has at most one provider. A second `Provide` is refused with a
//   message naming both providers; the first stays.
// - An empty slot answers its fallback (given where the slot is declared), or
//   does nothing and returns a value-initialised result.
// - `Wrap` decorates the current provider (a test's recorder, a profiler);
//   it is the only way to change a filled slot.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Join {

// Whether the shipped game needs a provider, or the fallback is the answer
// it ships with.
enum class Need {
  Shipped,   // reported at start-up when empty
  Optional,  // the fallback is a complete answer (tests and tools provide)
};

class SlotBase {
 public:
  SlotBase(std::string table, std::string name, Need need);
  virtual ~SlotBase();
  SlotBase(const SlotBase&) = delete;
  SlotBase& operator=(const SlotBase&) = delete;

  // "<table>.<name>", as the report and the tests spell it.
  std::string FullName() const { return table + "." + name; }
  const std::string& Provider() const { return provider; }
  Need GetNeed() const { return need; }
  virtual bool Filled() const = 0;
  // Drops the provider (the world reset).
  virtual void Empty() = 0;

 protected:
  // False, with a message, when the slot already has a provider.
  bool Accept(const std::string& newProvider);
  std::string provider;

 private:
  std::string table;
  std::string name;
  Need need;
};

template <typename Signature>
class Slot;

template <typename Result, typename... Args>
class Slot<Result(Args...)> final : public SlotBase {
 public:
  using Function = std::function<Result(Args...)>;

  Slot(std::string table, std::string name, Need need, Function fallbackAnswer = nullptr)
      : SlotBase(std::move(table), std::move(name), need), fallback(std::move(fallbackAnswer)) {}

  void Provide(const std::string& providerName, Function function) {
    if (!function || !Accept(providerName)) return;
    provided = std::move(function);
  }

  // Replaces the provider with `wrap(current)`; `current` may be empty.
  void Wrap(const std::string& wrapperName, const std::function<Function(Function)>& wrap) {
    provided = wrap(provided ? provided : fallback);
    provider = provider.empty() ? wrapperName : provider + "+" + wrapperName;
  }

  Result operator()(Args... args) const {
    if (provided) return provided(std::forward<Args>(args)...);
    if (fallback) return fallback(std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<Result>) return Result{};
  }

  bool Filled() const override { return static_cast<bool>(provided); }
  void Empty() override {
    provided = nullptr;
    provider.clear();
  }

 private:
  Function provided;
  Function fallback;
};

// Every slot of every table that has been created, in creation order.
const std::vector<SlotBase*>& AllSlots();
// The full names of the slots the shipped game needs that have no provider.
std::vector<std::string> EmptyShippedSlots();
// Writes one line per empty shipped slot; returns how many there were.
int ReportEmptyShippedSlots(std::ostream& out);
// Empties every slot (tests start each case from nothing provided).
void EmptyAllSlots();

}  // namespace Join

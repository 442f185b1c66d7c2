// The registry of the areas' state resets.
#include "ZOLTengine/Core/AreaState.h"

#include <utility>

namespace {

struct Registration {
  std::string area;
  std::function<void()> reset;
};

std::vector<Registration>& Registry() {
  static std::vector<Registration> registry;  // never reset: it is the list itself
  return registry;
}

}  // namespace

void RegisterStateReset(const char* area, std::function<void()> reset) {
  Registry().push_back({area ? area : "", std::move(reset)});
}

void ResetAllAreaStates() {
  // A reset may build another area's state, which joins the end of the list
  // (and may move the list): each reset runs from its own copy.
  for (std::size_t i = 0; i < Registry().size(); ++i) {
    const std::function<void()> reset = Registry()[i].reset;
    reset();
  }
}

std::vector<std::string> RegisteredStateAreas() {
  std::vector<std::string> names;
  for (const Registration& registration : Registry()) names.push_back(registration.area);
  return names;
}

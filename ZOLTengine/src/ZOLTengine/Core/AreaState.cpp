// The registry of the areas' state resets.
#include "ZOLTengine/Core/AreaState.h"

namespace {

struct Registration {
  std::string area;
  void (*reset)();
};

std::vector<Registration>& Registry() {
  static std::vector<Registration> registry;  // never reset: it is the list itself
  return registry;
}

}  // namespace

void RegisterStateReset(const char* area, void (*reset)()) { Registry().push_back({area ? area : "", reset}); }

void ResetAllAreaStates() {
  // A reset may build another area's state, which joins the end of the list.
  for (std::size_t i = 0; i < Registry().size(); ++i) Registry()[i].reset();
}

std::vector<std::string> RegisteredStateAreas() {
  std::vector<std::string> names;
  for (const Registration& registration : Registry()) names.push_back(registration.area);
  return names;
}

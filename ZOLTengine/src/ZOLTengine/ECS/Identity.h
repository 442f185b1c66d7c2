// The id and name that every entity and component carries.
#pragma once

#include <cstdint>
#include <string>

namespace ECS {

struct Identity {
  std::int32_t id = 0;
  std::string name;
};

// Two running counters, one for entities and one for components. They start
// at 0 and are never reset, so ids are never reused within a run.
std::int32_t NextEntityId();
std::int32_t NextComponentId();

}  // namespace ECS

// The program's random generator.
#include "Platform/Random.h"

namespace Platform {
namespace {
std::uint32_t g_state = 1;
}

void Srand(std::uint32_t seed) { g_state = seed; }

int Rand() {
  g_state = g_state * 1103515245u + 12345u;
  return static_cast<int>((g_state / 65536u) % 32768u);
}

}  // namespace Platform

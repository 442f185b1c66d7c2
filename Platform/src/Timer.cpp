// Millisecond timer and Sleep on the steady clock.
#include "Platform/Timer.h"

#include <chrono>
#include <thread>

namespace Platform {

std::uint32_t TimeGetTime() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

void Sleep(std::uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace Platform

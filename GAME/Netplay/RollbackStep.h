// The tick's online branch and the frame step that the tick and the
// library's re-simulation share.
#pragma once

#include <cstdint>

struct GLFWwindow;

namespace Netplay {

// One tick through the session: the local word in, both words out, one
// frame on. A failed library call is reported once per run of failures.
void OnlineTick(GLFWwindow* window);
// One frame on the exchanged words, then its checksum, then the library
// is told the frame is complete.
void AdvanceFrame(std::uint32_t player1Word, std::uint32_t player2Word, int disconnectFlags);
// The game part of a frame: the rollback state's frame, the words applied
// to both devices, the ordered system steps.
void SimulateFrame(std::int32_t& frame, std::uint32_t player1Word, std::uint32_t player2Word, int disconnectFlags);

void ResetRollbackStepForTests();

}  // namespace Netplay

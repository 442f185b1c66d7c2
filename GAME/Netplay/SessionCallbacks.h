// The game's side of a session: saving, loading and logging the rollback
// state, re-simulating a frame, and turning the library's events into the
// netplay state.
#pragma once

#include <cstdint>

#include "Rollback/Rollback.h"

namespace Netplay {

bool OnBeginGame(const char* game);
bool OnSaveState(unsigned char** buffer, int* length, int* checksum, int frame);
// Refuses any buffer but one of the state's 12 bytes.
bool OnLoadState(unsigned char* buffer, int length);
void OnFreeBuffer(void* buffer);
bool OnLogState(const char* fileName, unsigned char* buffer, int length);
bool OnAdvanceFrame(int flags);
bool OnEvent(const Rollback::Event& event);

// All of the above, as the session start hands them over.
Rollback::Callbacks SessionCallbacks();

// The time-sync wait (default: Platform::Sleep), replaceable by tests.
void SetSleepForTests(void (*sleep)(std::uint32_t milliseconds));

}  // namespace Netplay

// The session callbacks and the event table.
#include "Netplay/SessionCallbacks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "Netplay/Netplay.h"
#include "Netplay/RollbackApi.h"
#include "Netplay/RollbackState.h"
#include "Netplay/RollbackStep.h"
#include "Platform/Timer.h"

namespace Netplay {
namespace {
// Connects the rollback library to the game. Saving copies the 12-byte state into a heap buffer,
// loading copies such a buffer back, and OnAdvanceFrame replays a frame through the same
// AdvanceFrame as the normal tick. OnEvent turns connection events into the player entries of the
// netplay state, and answers a time-sync event by sleeping. SessionCallbacks bundles the functions
// for the session start.
void (*g_sleep)(std::uint32_t) = nullptr;

// The peer decides how far ahead it says we are; more than this is no
// longer a clock to correct but a stall.
constexpr int MaxTimeSyncFrames = 9;
}  // namespace

void SetSleepForTests(void (*sleep)(std::uint32_t)) { g_sleep = sleep; }

bool OnBeginGame(const char*) { return true; }

// The buffer handed out here comes from malloc and passes to the caller, which gives it back
// through OnFreeBuffer. When the allocation fails, the buffer pointer and the checksum stay
// unwritten.
bool OnSaveState(unsigned char** buffer, int* length, int* checksum, int) {
  *length = sizeof(RollbackState);
  auto* copy = static_cast<unsigned char*>(std::malloc(sizeof(RollbackState)));
  if (!copy) return false;
  std::memcpy(copy, &GetRollbackState(), sizeof(RollbackState));
  *buffer = copy;
  // The checksum is computed from the copy, so it describes exactly the bytes handed over. It is
  // the same calculation as ChecksumOf.
  std::int16_t words[6];
  std::memcpy(words, copy, sizeof words);
  *checksum = static_cast<int>(Fletcher32(words, 6));
  return true;
}

bool OnLoadState(unsigned char* buffer, int length) {
  // The size is checked before the copy, so a refused buffer leaves the current state untouched.
  if (!buffer || length != static_cast<int>(sizeof(RollbackState))) {
    std::cerr << "Rollback state of " << length << " bytes refused: the state holds " << sizeof(RollbackState) << ".\n";
    return false;
  }
  std::memcpy(&GetRollbackState(), buffer, sizeof(RollbackState));
  return true;
}

// Must stay free, to match the malloc in OnSaveState.
void OnFreeBuffer(void* buffer) { std::free(buffer); }

bool OnLogState(const char* fileName, unsigned char* buffer, int length) {
  if (!fileName || !buffer || length != static_cast<int>(sizeof(RollbackState))) return false;
  RollbackState state;
  // Works on a local copy, so logging an old state does not disturb the live one.
  std::memcpy(&state, buffer, sizeof state);
  std::ofstream out(fileName, std::ios::trunc);
  if (!out) return false;
  const std::string rule(57, '-');
  out << "Frame: " << state.frame << "\n";
  out << "Player: " << 1 << "\n";
  out << "Health: " << state.health1 << "\n";
  out << rule << "\n";
  out << "Player: " << 2 << "\n";
  out << "Health: " << state.health2 << "\n";
  out << rule << "\n";
  return true;
}

bool OnAdvanceFrame(int) {
  // Zeroed first: a failed synchronise must not leave stale words behind.
  std::uint32_t words[2] = {0, 0};
  int disconnectFlags = 0;
  GetRollbackApi().synchronizeInput(GetSession(), words, sizeof words, &disconnectFlags);
  // The result of the synchronise call is not examined: after a failure the frame still runs, on
  // whatever the words then hold.
  AdvanceFrame(words[0], words[1], disconnectFlags);
  return true;
}

bool OnEvent(const Rollback::Event& event) {
  NetplayState& state = GetNetplayState();
  // Null when the handle matches no entry. The cases that use it check for that, while Running and
  // TimeSync do not need it.
  NetplayPlayer* player = state.Find(event.player);
  switch (event.code) {
    case Rollback::EventCode::ConnectedToPeer:
      if (player) {
        player->connectState = Synchronizing;
        player->connectProgress = 0;
      }
      break;
    // A count of 2 out of 5 gives 2 * 100 / 5 = 40. Multiplying first matters, since 2 / 5 in
    // integers would be 0.
    case Rollback::EventCode::SynchronizingWithPeer:
      // A total of 0 says nothing about progress.
      if (player && event.total > 0) player->connectProgress = event.count * 100 / event.total;
      break;
    case Rollback::EventCode::SynchronizedWithPeer:
      if (player) player->connectProgress = 100;
      break;
    case Rollback::EventCode::Running:
      // Applies to both entries, whichever player the event names.
      for (NetplayPlayer& each : state.players) each.connectState = Running;
      break;
    case Rollback::EventCode::DisconnectedFromPeer:
      std::cout << "Disconnected from peer.\n";
      if (player) {
        player->connectState = Disconnected;
        player->connectProgress = 0;
      }
      break;
    case Rollback::EventCode::TimeSync: {
      // The lower bound matters as much as the upper: a negative count would turn into a huge
      // unsigned wait. 3 frames give 3000 / 60 = 50 ms, and 20 are cut to 9, which give 150 ms.
      const int frames = std::clamp(event.framesAhead, 0, MaxTimeSyncFrames);
      const auto milliseconds = static_cast<std::uint32_t>(frames * 1000 / 60);
      if (g_sleep) {
        g_sleep(milliseconds);
      } else {
        Platform::Sleep(milliseconds);
      }
      break;
    }
    case Rollback::EventCode::ConnectionInterrupted:
      std::cout << "Connection interrupted. Timeout counter started.\n";
      if (player) {
        // The timeout and its starting time are stored together, so the time left can be worked
        // out from the same millisecond timer.
        player->connectState = Disconnecting;
        player->disconnectTimeout = event.disconnectTimeout;
        player->disconnectStart = static_cast<std::int32_t>(Platform::TimeGetTime());
      }
      break;
    case Rollback::EventCode::ConnectionResumed:
      if (player) {
        player->connectState = Running;
        player->connectProgress = 0;
      }
      break;
  }
  return true;
}

Rollback::Callbacks SessionCallbacks() {
  Rollback::Callbacks callbacks;
  callbacks.beginGame = &OnBeginGame;
  callbacks.saveGameState = &OnSaveState;
  callbacks.loadGameState = &OnLoadState;
  callbacks.logGameState = &OnLogState;
  callbacks.freeBuffer = &OnFreeBuffer;
  callbacks.advanceFrame = &OnAdvanceFrame;
  callbacks.onEvent = &OnEvent;
  return callbacks;
}

}  // namespace Netplay

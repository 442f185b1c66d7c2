// The rollback library as online play calls it: one table of entry points,
// the real library unless a test has put a recording stand-in in its place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Rollback/Rollback.h"

namespace Netplay {

struct RollbackApi {
  std::function<Rollback::ErrorCode(Rollback::Session**, const Rollback::Callbacks&, const char* game, int players,
                                    int inputSize, std::uint16_t localPort)>
      startSession;
  std::function<Rollback::ErrorCode(Rollback::Session**, const Rollback::Callbacks&, const char* game, int players,
                                    int inputSize, int checkDistance)>
      startSyncTest;
  std::function<Rollback::ErrorCode(Rollback::Session*)> closeSession;
  std::function<Rollback::ErrorCode(Rollback::Session*, int)> setDisconnectTimeout;
  std::function<Rollback::ErrorCode(Rollback::Session*, int)> setDisconnectNotifyStart;
  std::function<Rollback::ErrorCode(Rollback::Session*, const Rollback::Player&, Rollback::PlayerHandle*)> addPlayer;
  std::function<Rollback::ErrorCode(Rollback::Session*, Rollback::PlayerHandle, int)> setFrameDelay;
  // The text arrives formatted.
  std::function<void(Rollback::Session*, const std::string&)> log;
  std::function<Rollback::ErrorCode(Rollback::Session*, Rollback::PlayerHandle, const void*, int)> addLocalInput;
  std::function<Rollback::ErrorCode(Rollback::Session*, void*, int, int*)> synchronizeInput;
  std::function<Rollback::ErrorCode(Rollback::Session*)> advanceFrame;
  std::function<Rollback::ErrorCode(Rollback::Session*, int)> idle;
  std::function<Rollback::ErrorCode(Rollback::Session*, Rollback::PlayerHandle, Rollback::NetworkStats*)>
      getNetworkStats;
};

RollbackApi& GetRollbackApi();
// Back to the real library.
void ResetRollbackApi();

}  // namespace Netplay

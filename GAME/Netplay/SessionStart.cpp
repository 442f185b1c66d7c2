// The session start: configuration, handshake, player records, the start
// call and the netplay state.
#include "Netplay/SessionStart.h"

#include <cstring>
#include <iostream>

#include "Netplay/Handshake.h"
#include "Netplay/Netplay.h"
#include "Netplay/NetworkConfig.h"
#include "Netplay/RollbackApi.h"
#include "Netplay/RollbackState.h"
#include "Netplay/SessionCallbacks.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Render/Window.h"

namespace Netplay {
namespace {
// Brings up an online session or a sync test. StartSession reads the configuration into a plan,
// runs the handshake the plan's mode calls for, starts the library session and then registers both
// players, filling the netplay state as it goes. Failures before the library start simply return,
// while a failed registration goes through Abandon, because by then the session is already
// published.
constexpr const char* GameName = "Torvane";
constexpr int NumPlayers = 2;
// Bytes of input per player: the 32-bit word that OnlineTick submits. Two of them fill the 8-byte
// array passed to synchronizeInput.
constexpr int InputSize = 4;
constexpr int SyncTestCheckDistance = 1;

Rollback::Player PlayerRecord(const SessionPlan& plan, int number) {
  Rollback::Player record;
  record.size = sizeof(Rollback::Player);
  record.playerNum = number;
  record.type = number == plan.localPlayer ? Rollback::PlayerType::Local : Rollback::PlayerType::Remote;
  // A local player's record keeps its default address and port.
  if (record.type == Rollback::PlayerType::Remote) {
    std::strncpy(record.ipAddress, plan.remoteAddress.c_str(), sizeof record.ipAddress - 1);
    record.port = plan.remotePort;
  }
  return record;
}

// Undoes a start that failed half-way, so the game stays in local play.
void Abandon(Rollback::Session* session) {
  GetRollbackApi().closeSession(session);
  SetSession(nullptr);
  // Needed because the first player may already be registered: if that one was local, sessionFlag
  // is set, and OnlineTick would go on as if a session existed.
  GetNetplayState() = NetplayState{};
}
}  // namespace

void StartSession() {
  if (!IsNetworkingEnabled()) return;
  std::cout << "Starting session\n";
  LoadGameControllers(GetWindow(), false);

  const auto config = ReadNetworkConfig(NetworkConfigPath);
  if (!config) {
    std::cerr << "Failed to open network file.\n";
    return;
  }
  SessionPlan plan = PlanSession(*config);
  if (!plan.error.empty()) {
    std::cerr << plan.error;
    return;
  }
  switch (plan.mode) {
    case SessionMode::Host: {
      const std::string client = HostHandshake(plan.portText);
      // The handshake reports failure through this string in place of an address.
      if (client == "ERROR") return;
      // The host learns the peer's address only from the handshake, and PlayerRecord needs it
      // below for the remote player.
      plan.remoteAddress = client;
      break;
    }
    case SessionMode::LocalHost:
    case SessionMode::LocalClient: break;
    case SessionMode::Client:
      if (ClientHandshake(plan.address, plan.portText) != 0) {
        std::cerr << "Client failed to find specified server.\n";
        return;
      }
      break;
  }

  RollbackApi& api = GetRollbackApi();
  const Rollback::Callbacks callbacks = SessionCallbacks();
  Rollback::Session* session = nullptr;
  const Rollback::ErrorCode started =
      IsSyncTest() ? api.startSyncTest(&session, callbacks, GameName, NumPlayers, InputSize, SyncTestCheckDistance)
                   : api.startSession(&session, callbacks, GameName, NumPlayers, InputSize, plan.localPort);
  // Both the code and the pointer are checked, so a start that reports success without a session
  // is refused too.
  if (!Rollback::Succeeded(started) || !session) {
    std::cerr << "The session could not start (code " << static_cast<int>(started) << "); see the log.\n";
    return;
  }
  // From here on a failure has to go through Abandon, or GetSession would keep returning a
  // half-built session.
  SetSession(session);
  // 0 turns both off: the library never drops the peer on its own.
  api.setDisconnectTimeout(session, 0);
  api.setDisconnectNotifyStart(session, 0);

  NetplayState& state = GetNetplayState();
  // Players count from 1 and entries from 0, so player 2 is stored in players[1].
  for (int number = 1; number <= NumPlayers; ++number) {
    const Rollback::Player record = PlayerRecord(plan, number);
    Rollback::PlayerHandle handle = Rollback::InvalidHandle;
    const Rollback::ErrorCode added = api.addPlayer(session, record, &handle);
    if (!Rollback::Succeeded(added)) {
      std::cerr << "Player " << number << " could not join the session (code " << static_cast<int>(added)
                << "); see the log.\n";
      Abandon(session);
      return;
    }
    NetplayPlayer& entry = state.players[number - 1];
    // Stored before SetConnectState below, which finds the entry by this handle.
    entry.handle = handle;
    entry.type = record.type == Rollback::PlayerType::Local ? 0 : 1;
    if (record.type == Rollback::PlayerType::Local) {
      entry.connectProgress = 100;
      state.localPlayerHandle = handle;
      state.SetConnectState(handle, Connecting);
      // OnlineTick tests this flag; while it is false, the tick runs the local simulation on empty
      // input.
      state.sessionFlag = true;
      api.setFrameDelay(session, handle, 0);
    } else {
      entry.connectProgress = 0;
    }
  }
  state.numPlayers = NumPlayers;
  api.log(session, std::string("Starting session as ") + plan.role + "\n");
}

}  // namespace Netplay

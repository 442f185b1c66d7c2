// Rollback: rollback networking for online play and the local sync test.
//
// A session exchanges one fixed-size input per player and tick with the
// peer, predicts the inputs it has not received, and when a prediction turns
// out wrong loads a saved state and re-simulates the frames since. A sync
// test does the same on one machine, rolling back every frame and comparing
// the checksums of the saved states. Everything runs inside the game's calls
// on its main thread: there are no threads of its own.
#pragma once

#include <cstdint>

namespace Rollback {

enum class ErrorCode : int {
  Ok = 0,
  Failure = -1,
  Unsupported = 1,
  NotSynchronized = 2,
  InvalidSession = 3,
  InvalidPlayerHandle = 4,
  PlayerOutOfRange = 5,
  PredictionThreshold = 6,
  InRollback = 7,
  PlayerDisconnected = 8,
  TooManySpectators = 9,
  InvalidRequest = 10,
};

inline bool Succeeded(ErrorCode code) { return code == ErrorCode::Ok; }

using PlayerHandle = int;
inline constexpr PlayerHandle InvalidHandle = -1;
inline constexpr int MaxPlayers = 4;

enum class PlayerType { Local, Remote };

struct Player {
  int size = sizeof(Player);
  PlayerType type = PlayerType::Local;
  int playerNum = 0;  // 1-based
  char ipAddress[32] = {};
  std::uint16_t port = 0;
};

// The event codes a session reports to the game.
enum class EventCode : int {
  ConnectedToPeer = 1000,
  SynchronizingWithPeer = 1001,
  SynchronizedWithPeer = 1002,
  Running = 1003,
  DisconnectedFromPeer = 1004,
  TimeSync = 1005,
  ConnectionInterrupted = 1006,
  ConnectionResumed = 1007,
};

struct Event {
  EventCode code = EventCode::Running;
  PlayerHandle player = InvalidHandle;
  int count = 0, total = 0;   // synchronizing progress
  int framesAhead = 0;        // time sync
  int disconnectTimeout = 0;  // connection interrupted
};

struct NetworkStats {
  int sendQueueLength = 0;     // local inputs the peer has not acknowledged
  int receiveQueueLength = 0;  // remote inputs received but not yet simulated
  int ping = 0;                // milliseconds, round trip
  int kbpsSent = 0;            // kilobytes per second sent to the peer
  int localFramesBehind = 0;
  int remoteFramesBehind = 0;
  int datagramsDropped = 0;  // foreign, malformed or out-of-window datagrams
  // Of those, the ones from the peer's address before it answered our
  // synchronisation challenge: spoofed, or left over from an earlier session.
  int droppedBeforeSync = 0;
};

// The game's side of a session.
struct Callbacks {
  bool (*beginGame)(const char* game) = nullptr;
  bool (*saveGameState)(unsigned char** buffer, int* length, int* checksum, int frame) = nullptr;
  bool (*loadGameState)(unsigned char* buffer, int length) = nullptr;
  bool (*logGameState)(const char* filename, unsigned char* buffer, int length) = nullptr;
  void (*freeBuffer)(void* buffer) = nullptr;
  // Called once per re-simulated frame; it synchronises the inputs and
  // advances exactly as a normal tick does (both calls are allowed from
  // inside it).
  bool (*advanceFrame)(int flags) = nullptr;
  bool (*onEvent)(const Event& event) = nullptr;
};

class Session;

ErrorCode StartSession(Session** session, const Callbacks& callbacks, const char* game, int numPlayers, int inputSize,
                       std::uint16_t localPort);
ErrorCode StartSyncTest(Session** session, const Callbacks& callbacks, const char* game, int numPlayers, int inputSize,
                        int checkDistance);
// Frees the session and every saved state it still holds.
ErrorCode CloseSession(Session* session);

// 0 turns the disconnect (and the interruption notice) off; both are
// ignored by a sync test.
ErrorCode SetDisconnectTimeout(Session* session, int milliseconds);
ErrorCode SetDisconnectNotifyStart(Session* session, int milliseconds);
// In a peer-to-peer session the handle given back is the player number. A
// peer-to-peer session carries one local player per machine; each remote
// player is reached at its own address ("a.b.c.d") and port. In a sync test
// every player counts as local.
ErrorCode AddPlayer(Session* session, const Player& player, PlayerHandle* handle);
ErrorCode SetFrameDelay(Session* session, PlayerHandle player, int frames);
void Log(Session* session, const char* format, ...) __attribute__((format(printf, 2, 3)));

ErrorCode AddLocalInput(Session* session, PlayerHandle player, const void* values, int size);
ErrorCode SynchronizeInput(Session* session, void* values, int size, int* disconnectFlags);
ErrorCode AdvanceFrame(Session* session);
// Network work, timers, events and any pending rollback; never blocks longer
// than `milliseconds` (a sync test sleeps that long, so a pacing loop does
// not spin).
ErrorCode Idle(Session* session, int milliseconds);
// The peer link's figures for any valid handle; zero-filled and
// Unsupported in a sync test.
ErrorCode GetNetworkStats(Session* session, PlayerHandle player, NetworkStats* stats);

}  // namespace Rollback

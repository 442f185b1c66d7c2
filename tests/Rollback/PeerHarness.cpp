// The two-peer harness: link, clock, toy game and its callbacks.
#include "PeerHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Platform/Random.h"
#include "Platform/Timer.h"

namespace PeerTest {
namespace {
// Runs two real sessions against each other on a clock that moves only when told to. Pass() idles
// a peer, offers its scripted word and steps the toy game; the library calls back into Load and
// Advance when it has to correct a prediction. Those callbacks share g_peers with Pass() and count
// what looks wrong in rollbackFaults instead of failing on the spot. Outgoing datagrams wait in
// LossyTransport until a call finds them due. StartPeers() comes first, then SynchronizePeers(),
// then passes that advance, and StopPeers() last.
std::uint32_t g_now = 1000;

// FNV-1a over the four bytes of the value, lowest first, so the result does not depend on the
// machine's byte order.
std::uint32_t Mix(std::uint32_t hash, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    hash ^= (value >> (8 * i)) & 0xFF;
    hash *= 16777619u;
  }
  return hash;
}

// The additions come before the XOR, so a position depends on the order of the words and a wrong
// one tends to leave a trace. From position 0, word 0x83 adds 5 and then XORs 3, giving 6.
void Step(ToyState& state, const std::uint32_t words[2]) {
  for (int p = 0; p < 2; ++p) {
    state.position[p] += (words[p] & 64) ? -3 : 0;
    state.position[p] += (words[p] & 128) ? 5 : 0;
    state.position[p] ^= static_cast<std::int32_t>(words[p] & 0x0F);
    state.hash = Mix(state.hash, words[p]);
  }
  state.hash = Mix(state.hash, static_cast<std::uint32_t>(state.position[0] - state.position[1]));
  ++state.frame;
}

std::uint32_t TrueWord(int player, int frame) { return ScriptedWord(player, frame); }

template <int P>
void RunFrame(const std::uint32_t words[2]) {
  Peer& peer = g_peers[P];
  const auto frame = static_cast<std::size_t>(peer.state.frame);
  if (peer.usedInputs.size() <= frame) peer.usedInputs.resize(frame + 1);
  // A replayed frame overwrites its earlier entry, so this holds the words used last.
  peer.usedInputs[frame] = (static_cast<std::uint64_t>(words[0]) << 32) | words[1];
  Step(peer.state, words);
}

template <int P>
bool Save(unsigned char** buffer, int* length, int* checksum, int) {
  auto* copy = static_cast<unsigned char*>(std::malloc(sizeof(ToyState)));
  if (!copy) return false;
  std::memcpy(copy, &g_peers[P].state, sizeof(ToyState));
  *buffer = copy;
  *length = sizeof(ToyState);
  *checksum = static_cast<int>(g_peers[P].state.hash ^ static_cast<std::uint32_t>(g_peers[P].state.frame));
  return true;
}

template <int P>
bool Load(unsigned char* buffer, int length) {
  Peer& peer = g_peers[P];
  if (length != sizeof(ToyState)) {
    ++peer.rollbackFaults;
    return false;
  }
  // Read before the copy below replaces the state, or the frame that had been reached would be
  // lost.
  peer.rollbackFrom = peer.state.frame;
  std::memcpy(&peer.state, buffer, sizeof(ToyState));
  peer.loadedFrame = peer.state.frame;
  peer.advancesSinceLoad = 0;
  peer.inRollback = true;
  ++peer.loads;
  // The loaded frame must be the first one played on a wrong input: every
  // frame before it (as far back as a rollback can reach) was right.
  const int k = peer.loadedFrame;
  const int remote = peer.localPlayer == 1 ? 2 : 1;
  const auto used = [&](int frame, int player) {
    const std::uint64_t both = peer.usedInputs[static_cast<std::size_t>(frame)];
    return static_cast<std::uint32_t>(player == 1 ? both >> 32 : both);
  };
  // The size check comes first because it guards the index in used(). A remote word that was
  // already right at frame k means the load went back too far.
  if (k >= static_cast<int>(peer.usedInputs.size()) || used(k, remote) == TrueWord(remote, k)) ++peer.rollbackFaults;
  // For k = 100 this checks frames 84 to 99, for k = 5 frames 0 to 4.
  for (int j = std::max(0, k - 16); j < k; ++j) {
    if (used(j, 1) != TrueWord(1, j) || used(j, 2) != TrueWord(2, j)) ++peer.rollbackFaults;
  }
  return true;
}

void Free(void* buffer) { std::free(buffer); }

template <int P>
bool Advance(int) {
  Peer& peer = g_peers[P];
  std::uint32_t words[2] = {};
  int flags = 0;
  if (Rollback::SynchronizeInput(peer.session, words, sizeof words, &flags) != Rollback::ErrorCode::Ok) {
    ++peer.rollbackFaults;
  }
  RunFrame<P>(words);
  ++peer.advancesSinceLoad;
  ++peer.resimulated;
  Rollback::AdvanceFrame(peer.session);
  return true;
}

template <int P>
bool OnEvent(const Rollback::Event& event) {
  g_peers[P].events.push_back(static_cast<int>(event.code));
  return true;
}

bool BeginGame(const char*) { return true; }

template <int P>
Rollback::Callbacks CallbacksOf() {
  Rollback::Callbacks callbacks;
  callbacks.beginGame = &BeginGame;
  callbacks.saveGameState = &Save<P>;
  callbacks.loadGameState = &Load<P>;
  callbacks.freeBuffer = &Free;
  callbacks.advanceFrame = &Advance<P>;
  callbacks.onEvent = &OnEvent<P>;
  return callbacks;
}

// After a library call that may have rolled back: the game must have been
// re-run once per frame between the loaded frame and the present.
void AfterCall(Peer& peer) {
  if (!peer.inRollback) return;
  // Having reached frame 10 and loaded frame 7 calls for three advances.
  if (peer.advancesSinceLoad != peer.rollbackFrom - peer.loadedFrame) ++peer.rollbackFaults;
  peer.inRollback = false;
}
}  // namespace

Peer g_peers[2];

std::uint32_t Now() { return g_now; }
void AdvanceClock(std::uint32_t milliseconds) { g_now += milliseconds; }

bool LossyTransport::Send(const Rollback::PeerAddress& to, const std::uint8_t* data, std::size_t length) {
  bytesOffered += length;
  ++datagramsOffered;
  lastDatagram.assign(data, data + length);
  // A dropped datagram still reports success, as a loss on a real network would, and has already
  // been counted as offered. At 10 percent, remainders 0 to 9 are dropped.
  if (silent || Platform::Rand() % 100 < lossPercent_) return true;
  held_.push_back({Now() + delay_, to, std::vector<std::uint8_t>(data, data + length)});
  Flush();
  return true;
}

void LossyTransport::Flush() {
  // The delay is fixed for a link, so the queue is in due order and the loop can stop at the first
  // datagram not yet due.
  while (!held_.empty() && Platform::TimeReached(Now(), held_.front().due)) {
    inner_->Send(held_.front().to, held_.front().data.data(), held_.front().data.size());
    held_.pop_front();
  }
}

int LossyTransport::Receive(Rollback::PeerAddress* from, std::uint8_t* buffer, std::size_t capacity) {
  Flush();
  return inner_->Receive(from, buffer, capacity);
}

void LossyTransport::SendRaw(const Rollback::PeerAddress& to, const std::vector<std::uint8_t>& bytes) {
  inner_->Send(to, bytes.data(), bytes.size());
}

std::uint32_t ScriptedWord(int player, int frame) {
  // Player 1 holds a word for 5 frames and player 2 for 7: frames 0 to 4 share one word for player
  // 1, frames 0 to 6 for player 2.
  const std::uint32_t span = player == 1 ? 5u : 7u;
  std::uint32_t h =
      Mix(2166136261u, static_cast<std::uint32_t>(frame) / span + static_cast<std::uint32_t>(player) * 7919u);
  return h & 0x7FF;
}

bool Peer::Running() const {
  for (int code : events) {
    if (code == static_cast<int>(Rollback::EventCode::Running)) return true;
  }
  return false;
}

void StartPeers(int lossPercent, std::uint32_t delay) {
  Platform::Srand(20261226);
  const Rollback::Callbacks callbacks[2] = {CallbacksOf<0>(), CallbacksOf<1>()};
  // Both sockets are opened first, since each session needs the other's port.
  std::unique_ptr<LossyTransport> links[2];
  for (int p = 0; p < 2; ++p) {
    int error = 0;
    auto udp = Rollback::OpenUdpTransport(0, &error);
    ASSERT_NE(udp, nullptr) << "errno " << error;
    links[p] = std::make_unique<LossyTransport>(std::move(udp), lossPercent, delay);
  }
  const std::uint16_t ports[2] = {links[0]->LocalPort(), links[1]->LocalPort()};
  for (int p = 0; p < 2; ++p) {
    Peer& peer = g_peers[p];
    // This forgets the old session pointer without closing it, so StopPeers() has to come before a
    // restart.
    peer = Peer{};
    // Taken before the link is moved into the session, which owns it from then on.
    peer.transport = links[p].get();
    peer.localPlayer = p + 1;
    const std::uint16_t otherPort = ports[1 - p];
    ASSERT_EQ(Rollback::StartSessionOn(&peer.session, callbacks[p], "Torvane", 2, 4, std::move(links[p]), &Now),
              Rollback::ErrorCode::Ok);
    for (int player = 1; player <= 2; ++player) {
      Rollback::Player record;
      record.playerNum = player;
      record.type = player == peer.localPlayer ? Rollback::PlayerType::Local : Rollback::PlayerType::Remote;
      std::strcpy(record.ipAddress, "127.0.0.1");
      record.port = otherPort;
      Rollback::PlayerHandle handle = Rollback::InvalidHandle;
      ASSERT_EQ(Rollback::AddPlayer(peer.session, record, &handle), Rollback::ErrorCode::Ok);
      EXPECT_EQ(handle, player);
    }
  }
}

void StopPeers() {
  for (Peer& peer : g_peers) {
    if (peer.session) Rollback::CloseSession(peer.session);
    // Lets StopPeers() run twice, as when a test stops the peers before TearDown does.
    peer.session = nullptr;
  }
}

bool SynchronizePeers(std::uint32_t limitMs) {
  for (std::uint32_t waited = 0; waited < limitMs; waited += 16) {
    AdvanceClock(16);
    for (int p = 0; p < 2; ++p) Pass(p, false);
    if (g_peers[0].Running() && g_peers[1].Running()) return true;
  }
  return false;
}

Rollback::ErrorCode Pass(int p, bool advance) {
  Peer& peer = g_peers[p];
  Rollback::Idle(peer.session, 0);
  // Idle can roll back, so the replay is checked before state.frame picks the word to offer.
  AfterCall(peer);
  if (!advance) return Rollback::ErrorCode::Ok;
  const std::uint32_t word = ScriptedWord(peer.localPlayer, peer.state.frame);
  const Rollback::ErrorCode added = Rollback::AddLocalInput(peer.session, peer.localPlayer, &word, sizeof word);
  // The frame has not moved, so the next pass offers the same word again.
  if (added != Rollback::ErrorCode::Ok) return added;
  std::uint32_t words[2] = {};
  int flags = 0;
  const Rollback::ErrorCode synced = Rollback::SynchronizeInput(peer.session, words, sizeof words, &flags);
  if (synced != Rollback::ErrorCode::Ok) return synced;
  if (p == 0) {
    RunFrame<0>(words);
  } else {
    RunFrame<1>(words);
  }
  Rollback::AdvanceFrame(peer.session);
  AfterCall(peer);
  return Rollback::ErrorCode::Ok;
}

}  // namespace PeerTest

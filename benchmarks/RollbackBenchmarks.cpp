// The rollback library's own cost: one peer's frame with nothing to
// receive, and an eight-frame rollback, over an in-memory link between two
// sessions with a game that does no work of its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "Rollback/Rollback.h"
#include "Rollback/Transport.h"

namespace {
std::uint32_t g_now = 1000;
std::uint32_t Now() { return g_now; }

struct Datagram {
  Rollback::PeerAddress from;
  std::vector<std::uint8_t> bytes;
};

// Two queues; the one towards peer 0 can be held back.
struct Wire {
  std::deque<Datagram> towards[2];
  bool holdTowardsFirst = false;
};

class MemoryTransport final : public Rollback::Transport {
 public:
  MemoryTransport(Wire& wire, int side) : wire_(wire), side_(side) {}
  bool Send(const Rollback::PeerAddress&, const std::uint8_t* data, std::size_t length) override {
    wire_.towards[1 - side_].push_back({Address(side_), std::vector<std::uint8_t>(data, data + length)});
    return true;
  }
  int Receive(Rollback::PeerAddress* from, std::uint8_t* buffer, std::size_t capacity) override {
    auto& queue = wire_.towards[side_];
    if (queue.empty() || (side_ == 0 && wire_.holdTowardsFirst)) return -1;
    const Datagram& d = queue.front();
    *from = d.from;
    const int length = d.bytes.size() <= capacity ? static_cast<int>(d.bytes.size()) : 0;
    if (length > 0) std::memcpy(buffer, d.bytes.data(), d.bytes.size());
    queue.pop_front();
    return length;
  }
  std::uint16_t LocalPort() const override { return Address(side_).port; }
  static Rollback::PeerAddress Address(int side) { return {0x7F000001, static_cast<std::uint16_t>(40000 + side)}; }

 private:
  Wire& wire_;
  int side_;
};

// A UDP socket whose sends can be held back and let go later.
class HeldUdpTransport final : public Rollback::Transport {
 public:
  explicit HeldUdpTransport(std::unique_ptr<Rollback::Transport> inner, bool* hold)
      : inner_(std::move(inner)), hold_(hold) {}
  bool Send(const Rollback::PeerAddress& to, const std::uint8_t* data, std::size_t length) override {
    held_.push_back({to, std::vector<std::uint8_t>(data, data + length)});
    if (!*hold_) Release();
    return true;
  }
  int Receive(Rollback::PeerAddress* from, std::uint8_t* buffer, std::size_t capacity) override {
    if (!*hold_) Release();
    return inner_->Receive(from, buffer, capacity);
  }
  std::uint16_t LocalPort() const override { return inner_->LocalPort(); }
  void Release() {
    for (const Datagram& d : held_) inner_->Send(d.from, d.bytes.data(), d.bytes.size());
    held_.clear();
  }

 private:
  std::unique_ptr<Rollback::Transport> inner_;
  bool* hold_;
  std::vector<Datagram> held_;
};

struct BenchPeer {
  Rollback::Session* session = nullptr;
  bool running = false;
  int loads = 0;
};
BenchPeer g_bench[2];
unsigned char g_stateBuffer[12];

bool Save(unsigned char** buffer, int* length, int* checksum, int) {
  *buffer = g_stateBuffer;
  *length = sizeof g_stateBuffer;
  *checksum = 0;
  return true;
}
template <int P>
bool Load(unsigned char*, int) {
  ++g_bench[P].loads;
  return true;
}
void Free(void*) {}
template <int P>
bool Advance(int) {
  std::uint32_t words[2];
  int flags = 0;
  Rollback::SynchronizeInput(g_bench[P].session, words, sizeof words, &flags);
  Rollback::AdvanceFrame(g_bench[P].session);
  return true;
}
template <int P>
bool OnEvent(const Rollback::Event& event) {
  if (event.code == Rollback::EventCode::Running) g_bench[P].running = true;
  return true;
}
template <int P>
Rollback::Callbacks CallbacksOf() {
  Rollback::Callbacks c;
  c.saveGameState = &Save;
  c.loadGameState = &Load<P>;
  c.freeBuffer = &Free;
  c.advanceFrame = &Advance<P>;
  c.onEvent = &OnEvent<P>;
  return c;
}

// False when the session refused the input (the frame did not run).
bool Frame(int p, std::uint32_t word) {
  Rollback::Session* s = g_bench[p].session;
  if (Rollback::AddLocalInput(s, p + 1, &word, sizeof word) != Rollback::ErrorCode::Ok) return false;
  std::uint32_t words[2];
  int flags = 0;
  Rollback::SynchronizeInput(s, words, sizeof words, &flags);
  Rollback::AdvanceFrame(s);
  return true;
}

// Two running sessions joined by `wire`, or over loopback UDP when `udp`
// (the second peer's sends then held while the wire holds).
bool StartPair(Wire& wire, bool udp = false) {
  const Rollback::Callbacks callbacks[2] = {CallbacksOf<0>(), CallbacksOf<1>()};
  std::unique_ptr<Rollback::Transport> links[2];
  std::uint16_t ports[2];
  for (int p = 0; p < 2; ++p) {
    if (udp) {
      int error = 0;
      links[p] = Rollback::OpenUdpTransport(0, &error);
      if (!links[p]) return false;
      if (p == 1) links[p] = std::make_unique<HeldUdpTransport>(std::move(links[p]), &wire.holdTowardsFirst);
    } else {
      links[p] = std::make_unique<MemoryTransport>(wire, p);
    }
    ports[p] = links[p]->LocalPort();
  }
  for (int p = 0; p < 2; ++p) {
    g_bench[p] = BenchPeer{};
    Rollback::StartSessionOn(&g_bench[p].session, callbacks[p], "Torvane", 2, 4, std::move(links[p]), &Now);
    for (int player = 1; player <= 2; ++player) {
      Rollback::Player record;
      record.playerNum = player;
      record.type = player == p + 1 ? Rollback::PlayerType::Local : Rollback::PlayerType::Remote;
      std::strcpy(record.ipAddress, "127.0.0.1");
      record.port = ports[1 - p];
      Rollback::PlayerHandle handle;
      Rollback::AddPlayer(g_bench[p].session, record, &handle);
    }
  }
  for (int i = 0; i < 1000 && !(g_bench[0].running && g_bench[1].running); ++i) {
    g_now += 16;
    for (auto& peer : g_bench) Rollback::Idle(peer.session, 0);
  }
  return g_bench[0].running && g_bench[1].running;
}

void StopPair() {
  for (auto& peer : g_bench) Rollback::CloseSession(peer.session);
}

using BenchClock = std::chrono::steady_clock;

// Add local input, synchronise, advance and idle for one peer, with
// nothing waiting to be received; argument 1: over loopback UDP, system
// calls included.
void BM_RollbackFrameOnePeer(benchmark::State& state) {
  Wire wire;
  if (!StartPair(wire, state.range(0) == 1)) {
    state.SkipWithError("peers did not synchronise");
    return;
  }
  for (auto _ : state) {
    wire.holdTowardsFirst = true;
    const auto start = BenchClock::now();
    const bool ran = Frame(0, 0);
    Rollback::Idle(g_bench[0].session, 0);
    const auto end = BenchClock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (!ran) {
      state.SkipWithError("the peer's inputs did not arrive");
      break;
    }
    // The peer's frame and its delivery are not counted.
    Rollback::Idle(g_bench[1].session, 0);
    Frame(1, 0);
    wire.holdTowardsFirst = false;
    Rollback::Idle(g_bench[1].session, 0);
    Rollback::Idle(g_bench[0].session, 0);
    g_now += 16;
  }
  state.counters["rollbacks"] = g_bench[0].loads;
  StopPair();
}
BENCHMARK(BM_RollbackFrameOnePeer)->Arg(0)->Arg(1)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The peer's eight newest inputs arrive at once and all differ from the
// prediction: the timed idle receives them, loads eight frames back and
// re-simulates them.
void BM_RollbackEightFrames(benchmark::State& state) {
  Wire wire;
  if (!StartPair(wire)) {
    state.SkipWithError("peers did not synchronise");
    return;
  }
  std::uint32_t block = 0;
  for (auto _ : state) {
    ++block;
    wire.holdTowardsFirst = true;
    for (int f = 0; f < 8; ++f) {
      Frame(0, 0);
      Rollback::Idle(g_bench[1].session, 0);
      Frame(1, block);
      g_now += 16;
    }
    wire.holdTowardsFirst = false;
    Rollback::Idle(g_bench[1].session, 0);
    const int loadsBefore = g_bench[0].loads;
    const auto start = BenchClock::now();
    Rollback::Idle(g_bench[0].session, 0);
    const auto end = BenchClock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (g_bench[0].loads != loadsBefore + 1) {
      state.SkipWithError("no rollback happened");
      break;
    }
  }
  StopPair();
}
BENCHMARK(BM_RollbackEightFrames)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

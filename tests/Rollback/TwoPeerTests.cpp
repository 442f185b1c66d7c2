// Two sessions in one process over loopback UDP: synchronising, playing
// through loss and delay with rollbacks, going silent, refusing datagrams
// that are not the peer's, and playing on through a flood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <vector>

#include "Messages.h"
#include "PeerHarness.h"
#include "Protocol.h"

using namespace PeerTest;
using Rollback::ErrorCode;
using Rollback::EventCode;

namespace {
class TwoPeerTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too. Tests that stop the peers themselves reach this a second
  // time, so StopPeers has to accept peers that are already stopped.
  void TearDown() override { StopPeers(); }

  // Plays both peers to `frames`; a peer that may not take input yet waits.
  void PlayTo(int frames, int iterationLimit) {
    // The limit counts passes, so two peers that wait on each other for ever end in the failure
    // below instead of a hang.
    for (int i = 0; i < iterationLimit; ++i) {
      if (g_peers[0].state.frame >= frames && g_peers[1].state.frame >= frames) return;
      AdvanceClock(i % 3 == 0 ? 17 : 16);  // 60 frames a second on average
      for (int p = 0; p < 2; ++p) {
        // A peer already at the target still idles, since the other needs its datagrams to catch
        // up, but runs no further frame. Both therefore stop exactly on `frames`, which the later
        // state comparisons depend on.
        const ErrorCode result = Pass(p, g_peers[p].state.frame < frames);
        ASSERT_TRUE(result == ErrorCode::Ok || result == ErrorCode::PredictionThreshold)
            << "peer " << p << " got " << static_cast<int>(result);
      }
    }
    // A fatal failure here leaves only this helper. The calling test carries on unless it checks
    // HasFatalFailure itself.
    FAIL() << "peers stuck at frames " << g_peers[0].state.frame << " and " << g_peers[1].state.frame;
  }
  // Idles both without advancing, so late inputs arrive and rollbacks finish.
  void Drain(std::uint32_t milliseconds) {
    // Rounds up to whole steps of 16 ms: a drain of 1000 makes 63 passes and moves the clock 1008
    // ms.
    for (std::uint32_t t = 0; t < milliseconds; t += 16) {
      AdvanceClock(16);
      for (int p = 0; p < 2; ++p) Pass(p, false);
    }
  }
};

// The handle of the player on the other side, as peer 0 holds player 1 and peer 1 holds player 2.
int RemoteHandle(int p) { return p == 0 ? 2 : 1; }

std::vector<std::uint8_t> Encode(const Rollback::Message& m) {
  std::vector<std::uint8_t> out(Rollback::MaxDatagramSize);
  // The buffer starts at the largest datagram size and is cut to the length the encoder reports,
  // so no padding bytes are sent.
  out.resize(Rollback::EncodeMessage(m, out.data(), out.size()));
  return out;
}

Rollback::PeerAddress AddressOf(int p) {
  Rollback::PeerAddress address;
  EXPECT_TRUE(Rollback::ParsePeerAddress("127.0.0.1", g_peers[p].transport->LocalPort(), &address));
  return address;
}

// Frames below `frames` that peer `p` kept with inputs other than the players' own.
int FramesKeptOnWrongInputs(int p, int frames) {
  const Peer& peer = g_peers[p];
  // A record that is too short counts as wrong on every frame, so missing frames cannot pass for
  // correct ones.
  if (peer.usedInputs.size() < static_cast<std::size_t>(frames)) return frames;
  int wrong = 0;
  for (int f = 0; f < frames; ++f) {
    // Packed as in usedInputs, player 1 high and player 2 low: words 5 and 9 make
    // 0x0000000500000009.
    const std::uint64_t truth = (static_cast<std::uint64_t>(ScriptedWord(1, f)) << 32) | ScriptedWord(2, f);
    if (peer.usedInputs[static_cast<std::size_t>(f)] != truth) ++wrong;
  }
  return wrong;
}
}  // namespace

TEST_F(TwoPeerTest, SynchroniseThenPlayTenThousandFramesThroughLossAndDelay) {
  StartPeers(10, 100);
  ASSERT_TRUE(SynchronizePeers(30000));
  for (const Peer& peer : g_peers) {
    // Connected, progress for each round trip but the last, synchronized, running.
    ASSERT_GE(peer.events.size(), 4u);
    EXPECT_EQ(peer.events.front(), static_cast<int>(EventCode::ConnectedToPeer));
    // Skips the connected event, then walks over the progress events. Ending at 2 or more proves
    // there was at least one, without fixing how many.
    std::size_t i = 1;
    while (i < peer.events.size() && peer.events[i] == static_cast<int>(EventCode::SynchronizingWithPeer)) ++i;
    EXPECT_GE(i, 2u);
    // Guards the two reads below, which look at i and i + 1.
    ASSERT_LT(i + 1, peer.events.size());
    EXPECT_EQ(peer.events[i], static_cast<int>(EventCode::SynchronizedWithPeer));
    EXPECT_EQ(peer.events[i + 1], static_cast<int>(EventCode::Running));
  }

  const std::uint32_t start = Now();
  constexpr int Frames = 10000;
  PlayTo(Frames, 200000);
  // Without this a stalled match would go on to report a string of misleading mismatches.
  if (HasFatalFailure()) return;
  const std::uint32_t played = Now() - start;
  // The last frames may still rest on predictions when play stops. The drain lets the real inputs
  // arrive and the final rollbacks run before anything is compared.
  Drain(1000);

  for (int p = 0; p < 2; ++p) {
    const Peer& peer = g_peers[p];
    EXPECT_GT(peer.loads, 0) << "no misprediction was ever corrected";
    EXPECT_EQ(peer.rollbackFaults, 0) << "peer " << p;
    EXPECT_EQ(FramesKeptOnWrongInputs(p, Frames), 0) << "peer " << p;
  }
  EXPECT_EQ(g_peers[0].usedInputs, g_peers[1].usedInputs);
  // Comparing raw bytes works because ToyState holds only 32-bit members and so has no padding.
  EXPECT_EQ(std::memcmp(&g_peers[0].state, &g_peers[1].state, sizeof(ToyState)), 0);
  EXPECT_EQ(g_peers[0].state.frame, Frames);

  for (int p = 0; p < 2; ++p) {
    const double seconds = played / 1000.0;
    const double bytesPerSecond = static_cast<double>(g_peers[p].transport->bytesOffered) / seconds;
    const double datagramsPerSecond = static_cast<double>(g_peers[p].transport->datagramsOffered) / seconds;
    std::cout << "peer " << p << ": " << bytesPerSecond << " bytes of payload in " << datagramsPerSecond
              << " datagrams sent per second over " << Frames << " frames, " << g_peers[p].loads << " rollbacks, "
              << g_peers[p].resimulated << " frames re-simulated\n";
    RecordProperty(p == 0 ? "BytesPerSecondPeer1" : "BytesPerSecondPeer2", static_cast<int>(bytesPerSecond));
    Rollback::NetworkStats stats;
    EXPECT_EQ(Rollback::GetNetworkStats(g_peers[p].session, RemoteHandle(p), &stats), ErrorCode::Ok);
    // The nominal round trip is 200 ms; the lower bound leaves room for a clock that moves in
    // steps of 16 or 17 ms.
    EXPECT_GT(stats.ping, 150);  // 100 ms each way
    EXPECT_GT(stats.kbpsSent, 0);
  }
}

TEST_F(TwoPeerTest, SilentPeerIsReportedInterruptedThenDisconnectedWhenTimeoutsAreSet) {
  // The second round sets both times to 0, which must turn the reports off: the silent peer then
  // blocks the game instead of being dropped.
  for (const bool timeoutsOn : {true, false}) {
    SCOPED_TRACE(timeoutsOn ? "timeouts set" : "timeouts 0");
    StartPeers(0, 10);
    for (Peer& peer : g_peers) {
      ASSERT_EQ(Rollback::SetDisconnectNotifyStart(peer.session, timeoutsOn ? 500 : 0), ErrorCode::Ok);
      ASSERT_EQ(Rollback::SetDisconnectTimeout(peer.session, timeoutsOn ? 2000 : 0), ErrorCode::Ok);
    }
    ASSERT_TRUE(SynchronizePeers(10000));
    PlayTo(120, 2000);
    // Peer 1 keeps its session and is still pumped below; only its link goes dead. The events are
    // cleared next so that the counts cover the silence alone.
    g_peers[1].transport->silent = true;
    g_peers[0].events.clear();
    int blocked = 0;
    // 625 passes of 16 ms. About 125 of them go by before the 2000 ms timeout, leaving some 500 to
    // run frames on top of the first 120, well past the 400 expected below.
    for (std::uint32_t t = 0; t < 10000; t += 16) {
      AdvanceClock(16);
      // Peer 0 asks to advance on every pass, so each refusal marks a pass in which it had used up
      // its allowed predictions.
      if (Pass(0, true) == ErrorCode::PredictionThreshold) ++blocked;
      Pass(1, false);
    }
    const auto& events = g_peers[0].events;
    const auto count = [&](EventCode code) { return std::count(events.begin(), events.end(), static_cast<int>(code)); };
    if (timeoutsOn) {
      EXPECT_EQ(count(EventCode::ConnectionInterrupted), 1);
      EXPECT_EQ(count(EventCode::DisconnectedFromPeer), 1);
      const auto interrupted =
          std::find(events.begin(), events.end(), static_cast<int>(EventCode::ConnectionInterrupted));
      const auto disconnected =
          std::find(events.begin(), events.end(), static_cast<int>(EventCode::DisconnectedFromPeer));
      EXPECT_LT(interrupted, disconnected);
      // A disconnected player no longer holds the game back.
      EXPECT_GT(g_peers[0].state.frame, 400);
    } else {
      EXPECT_EQ(count(EventCode::ConnectionInterrupted), 0);
      EXPECT_EQ(count(EventCode::DisconnectedFromPeer), 0);
      EXPECT_GT(blocked, 0);
    }
    StopPeers();
  }
}

TEST_F(TwoPeerTest, ForeignTruncatedAndMalformedDatagramsAreDroppedAndCounted) {
  StartPeers(0, 10);
  ASSERT_TRUE(SynchronizePeers(10000));
  PlayTo(60, 1000);

  const Rollback::PeerAddress target = AddressOf(0);
  // A well-formed message of the peer's own session, as the peer sent it.
  const std::vector<std::uint8_t> genuine = g_peers[1].transport->lastDatagram;
  // The session's nonce is needed to forge messages that are wrong in one respect only, so the
  // sample has to decode.
  ASSERT_GE(genuine.size(), Rollback::HeaderSize);
  Rollback::Message own;
  ASSERT_TRUE(Rollback::DecodeMessage(genuine.data(), genuine.size(), &own));

  Rollback::Message farAhead;
  farAhead.type = Rollback::MessageType::Input;
  farAhead.nonce = own.nonce;
  farAhead.player = 2;
  farAhead.inputSize = 4;
  // Nonce, player and input size all fit the match; the start frame, a million ahead, is what must
  // get this one refused.
  farAhead.startFrame = 1000000;
  farAhead.count = 1;
  Rollback::Message otherSession = farAhead;
  // XOR with a non-zero constant always gives a different nonce. The start frame is now a
  // plausible one, so the refusal must come from the session check.
  otherSession.nonce = own.nonce ^ 0x5A5A5A5A;
  otherSession.startFrame = g_peers[0].state.frame;
  Rollback::Message wrongPlayer = otherSession;
  wrongPlayer.nonce = own.nonce;
  // The right session and a plausible frame again, but player 1 is peer 0's own player, whose
  // input must not come from the network.
  wrongPlayer.player = 1;

  std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {0x52},
      std::vector<std::uint8_t>(genuine.begin(), genuine.end() - 1),
      std::vector<std::uint8_t>(600, 0xFF),
      Encode(farAhead),
      Encode(otherSession),
      Encode(wrongPlayer),
  };
  std::vector<std::uint8_t> longer = genuine;
  // One byte too many, the counterpart of the copy cut one byte short: a message must fill its
  // datagram exactly.
  longer.push_back(0);
  bad.push_back(longer);

  Rollback::NetworkStats before, after;
  ASSERT_EQ(Rollback::GetNetworkStats(g_peers[0].session, 2, &before), ErrorCode::Ok);
  for (const auto& datagram : bad) g_peers[1].transport->SendRaw(target, datagram);
  // The same garbage from an address that is not the peer's.
  int error = 0;
  auto stranger = Rollback::OpenUdpTransport(0, &error);
  ASSERT_NE(stranger, nullptr);
  // These are the genuine bytes unchanged, so only the source address can get them refused.
  stranger->Send(target, genuine.data(), genuine.size());
  Pass(0, false);
  ASSERT_EQ(Rollback::GetNetworkStats(g_peers[0].session, 2, &after), ErrorCode::Ok);
  // Eight bad datagrams and the stranger's one: the count must rise by exactly 9 in a single pass.
  EXPECT_EQ(after.datagramsDropped - before.datagramsDropped, static_cast<int>(bad.size()) + 1);

  PlayTo(600, 5000);
  for (const Peer& peer : g_peers) EXPECT_EQ(peer.rollbackFaults, 0);
  Drain(500);
  EXPECT_EQ(std::memcmp(&g_peers[0].state, &g_peers[1].state, sizeof(ToyState)), 0);
}

TEST_F(TwoPeerTest, SpoofedOrStaleDatagramsBeforeThePeerStartsAreDroppedAndCounted) {
  // Another session's id, as a spoofer or an earlier run of the peer would use.
  constexpr std::uint32_t OtherSession = 0x0BADF00D;
  Rollback::Message syncRequest;
  syncRequest.type = Rollback::MessageType::SyncRequest;
  syncRequest.nonce = OtherSession;
  syncRequest.random = 777;
  Rollback::Message syncReply = syncRequest;
  syncReply.type = Rollback::MessageType::SyncReply;
  Rollback::Message keepAlive;
  keepAlive.type = Rollback::MessageType::InputAck;
  keepAlive.nonce = OtherSession;
  // An acknowledgement of a frame that a session which has not started cannot have sent.
  keepAlive.ackFrame = 250;
  Rollback::Message report;
  report.type = Rollback::MessageType::QualityReport;
  report.nonce = OtherSession;
  report.frameAdvantage = 3;
  report.timestamp = 5000;
  Rollback::Message input;
  input.type = Rollback::MessageType::Input;
  input.nonce = OtherSession;
  input.player = 2;
  input.inputSize = 4;
  input.count = 1;
  // If this input were accepted for player 2, it would show up in the wrong-input check at the end
  // of the case.
  input.inputs[0] = 0xFF;

  struct Case {
    const char* name;
    std::vector<Rollback::Message> datagrams;
    int counted;  // a sync request is answered, not counted
  };
  const Case cases[] = {
      {"a spoofed sync request", {syncRequest}, 0},
      {"a spoofed sync reply", {syncReply}, 1},
      {"a spoofed input for frame 0", {input}, 1},
      {"a stale session's keep-alives and quality report", {keepAlive, report, keepAlive, keepAlive}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartPeers(0, 10);
    // Peer 1's socket is bound but its session has not said a word: what
    // comes from its address now is not the peer.
    for (const Rollback::Message& m : c.datagrams) g_peers[1].transport->SendRaw(AddressOf(0), Encode(m));
    // For 320 ms only peer 0 runs, so it handles the stray datagrams before the real peer has sent
    // anything.
    for (int i = 0; i < 20; ++i) {
      AdvanceClock(16);
      Pass(0, false);
    }
    if (!SynchronizePeers(5000)) {
      ADD_FAILURE() << "the peers never reached running";
      // The `continue` skips the stop at the end of the loop, so the peers are stopped here before
      // the next case starts new ones.
      StopPeers();
      continue;
    }
    PlayTo(120, 2000);
    Drain(500);
    Rollback::NetworkStats stats;
    ASSERT_EQ(Rollback::GetNetworkStats(g_peers[0].session, 2, &stats), ErrorCode::Ok);
    EXPECT_EQ(stats.droppedBeforeSync, c.counted);
    // Only a lower bound, as the total may also include datagrams dropped after synchronising.
    EXPECT_GE(stats.datagramsDropped, c.counted);
    for (int p = 0; p < 2; ++p) {
      EXPECT_EQ(g_peers[p].rollbackFaults, 0) << "peer " << p;
      EXPECT_EQ(FramesKeptOnWrongInputs(p, 120), 0) << "peer " << p;
    }
    StopPeers();
  }
}

TEST_F(TwoPeerTest, AFloodFromAForeignAddressDoesNotStallTheMatch) {
  StartPeers(0, 10);
  ASSERT_TRUE(SynchronizePeers(10000));
  int error = 0;
  auto stranger = Rollback::OpenUdpTransport(0, &error);
  ASSERT_NE(stranger, nullptr) << "errno " << error;
  const Rollback::PeerAddress target = AddressOf(0);
  const std::vector<std::uint8_t> junk(48, 0xA5);

  // 20,000 datagrams a second at 60 passes a second: 320 before each pass,
  // ahead of the peer's own, as they would be in a steady flood.
  constexpr int PerPass = 320;
  constexpr int Frames = 300;
  const std::uint32_t start = Now();
  int reachedInFiveSeconds = -1;
  // The slower peer's frame, so one stalled side is enough to show.
  const auto reached = [] { return std::min(g_peers[0].state.frame, g_peers[1].state.frame); };
  // Twice the passes an undisturbed match needs, so a stall ends in a failed expectation rather
  // than an endless loop.
  for (int i = 0; i < 2 * Frames && reached() < Frames; ++i) {
    AdvanceClock(i % 3 == 0 ? 17 : 16);
    for (int d = 0; d < PerPass; ++d) stranger->Send(target, junk.data(), junk.size());
    // Peer 1 goes first, so whatever leaves it in this pass queues behind the junk already waiting
    // at peer 0.
    for (const int p : {1, 0}) Pass(p, g_peers[p].state.frame < Frames);
    if (reachedInFiveSeconds < 0 && Now() - start >= 5000) reachedInFiveSeconds = reached();
  }
  // An undisturbed match is over before the mark: 300 passes take 100 times 49 ms, or 4900 ms. The
  // figure is then the final frame; it is printed, not tested.
  if (reachedInFiveSeconds < 0) reachedInFiveSeconds = reached();
  std::cout << "under a flood of 20,000 datagrams a second: " << reachedInFiveSeconds << " of " << Frames
            << " frames in 5 s, " << reached() << " in " << (Now() - start) << " ms\n";
  EXPECT_EQ(reached(), Frames);
  for (const Peer& peer : g_peers) EXPECT_EQ(peer.rollbackFaults, 0);
}

TEST_F(TwoPeerTest, AnEchoOfAReportFromHoursAgoIsCountedAsTheLongestPing) {
  StartPeers(0, 10);
  ASSERT_TRUE(SynchronizePeers(10000));
  PlayTo(60, 1000);
  // Ten hours into the session, a quality reply from the peer's session
  // echoing a time just after the start: a round trip of ten hours, whose
  // frame count overflowed a 32-bit product.
  AdvanceClock(10 * 3600 * 1000);
  Rollback::Message own;
  ASSERT_TRUE(Rollback::DecodeMessage(g_peers[1].transport->lastDatagram.data(),
                                      g_peers[1].transport->lastDatagram.size(), &own));
  Rollback::Message reply;
  reply.type = Rollback::MessageType::QualityReply;
  // The reply carries the real session's nonce and is sent from the peer's own socket, so it gets
  // as far as the ping calculation.
  reply.nonce = own.nonce;
  // The echoed time makes a round trip of 35,999,900 ms. Times 60 that is 2,159,994,000, just over
  // the signed 32-bit limit of 2,147,483,647.
  reply.timestamp = Now() - 10 * 3600 * 1000 + 100;
  g_peers[1].transport->SendRaw(AddressOf(0), Encode(reply));
  Pass(0, false);
  Rollback::NetworkStats stats;
  ASSERT_EQ(Rollback::GetNetworkStats(g_peers[0].session, 2, &stats), ErrorCode::Ok);
  EXPECT_EQ(stats.ping, static_cast<int>(Rollback::Protocol::MaxPingMs));
  // Half the round trip turned into frames at 60 a second, so a ping of 1000 ms would give 30. An
  // overflow could show as a negative number, which the next line rules out.
  EXPECT_LE(stats.localFramesBehind, static_cast<int>(Rollback::Protocol::MaxPingMs * 60 / 1000 / 2));
  EXPECT_GE(stats.localFramesBehind, 0);
  // The match must still advance from frame 60 after the clock's jump and the absurd ping.
  PlayTo(180, 3000);
  for (const Peer& peer : g_peers) EXPECT_EQ(peer.rollbackFaults, 0);
}

// The entry points' contract: a missing session, player records, handles,
// a port that cannot be bound.
#include <gtest/gtest.h>

#include <cstring>

#include "Rollback/Rollback.h"
#include "Rollback/Transport.h"

using Rollback::ErrorCode;

namespace {
// Pins down which error code the session calls give for bad arguments and what they write to their
// outputs when they fail. Record() supplies a usable player, and the tests then spoil a field or
// an argument. Sessions are started with empty callbacks and closed without a frame being played,
// so no peer has to answer. Order matters in the second test, where players added earlier decide
// how later calls are answered.
Rollback::Player Record(int number, Rollback::PlayerType type, std::uint16_t port = 7000) {
  Rollback::Player record;
  record.playerNum = number;
  record.type = type;
  std::strcpy(record.ipAddress, "127.0.0.1");
  record.port = port;
  return record;
}
}  // namespace

TEST(SessionApi, EveryCallOnAMissingSessionReportsIt) {
  std::uint32_t words[2] = {};
  // The outputs start with other values, so the zeros and InvalidHandle checked below must have
  // been written by the calls.
  int flags = 5;
  Rollback::PlayerHandle handle = 3;
  Rollback::NetworkStats stats;
  stats.ping = 9;
  EXPECT_EQ(Rollback::AddLocalInput(nullptr, 1, words, 4), ErrorCode::InvalidSession);
  EXPECT_EQ(Rollback::SynchronizeInput(nullptr, words, 8, &flags), ErrorCode::InvalidSession);
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(Rollback::AdvanceFrame(nullptr), ErrorCode::InvalidSession);
  EXPECT_EQ(Rollback::Idle(nullptr, 5), ErrorCode::InvalidSession);
  EXPECT_EQ(Rollback::AddPlayer(nullptr, Record(1, Rollback::PlayerType::Local), &handle), ErrorCode::InvalidSession);
  EXPECT_EQ(handle, Rollback::InvalidHandle);
  EXPECT_EQ(Rollback::SetFrameDelay(nullptr, 1, 0), ErrorCode::InvalidSession);
  EXPECT_EQ(Rollback::SetDisconnectTimeout(nullptr, 0), ErrorCode::InvalidSession);
  EXPECT_EQ(Rollback::SetDisconnectNotifyStart(nullptr, 0), ErrorCode::InvalidSession);
  EXPECT_EQ(Rollback::GetNetworkStats(nullptr, 1, &stats), ErrorCode::InvalidSession);
  EXPECT_EQ(stats.ping, 0);
  EXPECT_EQ(Rollback::CloseSession(nullptr), ErrorCode::InvalidSession);
  // Log gives no result to check here; the test only needs it to return.
  Rollback::Log(nullptr, "nothing %d\n", 1);
}

TEST(SessionApi, PlayersAreCheckedAndTheirHandlesAreTheirNumbers) {
  Rollback::Session* session = nullptr;
  ASSERT_EQ(Rollback::StartSession(&session, Rollback::Callbacks{}, "Torvane", 2, 4, 0), ErrorCode::Ok);
  ASSERT_NE(session, nullptr);
  Rollback::PlayerHandle handle = 0;

  Rollback::Player wrongSize = Record(1, Rollback::PlayerType::Local);
  wrongSize.size = 4;
  EXPECT_EQ(Rollback::AddPlayer(session, wrongSize, &handle), ErrorCode::InvalidRequest);
  // Two players are numbered 1 and 2, so 0 and 3 lie just outside the range on either side.
  EXPECT_EQ(Rollback::AddPlayer(session, Record(0, Rollback::PlayerType::Local), &handle), ErrorCode::PlayerOutOfRange);
  EXPECT_EQ(Rollback::AddPlayer(session, Record(3, Rollback::PlayerType::Local), &handle), ErrorCode::PlayerOutOfRange);
  Rollback::Player badAddress = Record(1, Rollback::PlayerType::Remote);
  std::strcpy(badAddress.ipAddress, "not.an.address");
  EXPECT_EQ(Rollback::AddPlayer(session, badAddress, &handle), ErrorCode::InvalidRequest);
  EXPECT_EQ(Rollback::AddPlayer(session, Record(1, Rollback::PlayerType::Remote, 0), &handle),
            ErrorCode::InvalidRequest);

  // Player 2 is added first, which shows that the handle follows the player number and not the
  // order of adding.
  EXPECT_EQ(Rollback::AddPlayer(session, Record(2, Rollback::PlayerType::Local), &handle), ErrorCode::Ok);
  EXPECT_EQ(handle, 2);
  EXPECT_EQ(Rollback::SetFrameDelay(session, 2, 0), ErrorCode::Ok);
  EXPECT_EQ(Rollback::AddPlayer(session, Record(2, Rollback::PlayerType::Local), &handle), ErrorCode::InvalidRequest);
  EXPECT_EQ(Rollback::AddPlayer(session, Record(1, Rollback::PlayerType::Remote), &handle), ErrorCode::Ok);
  EXPECT_EQ(handle, 1);
  EXPECT_EQ(Rollback::SetFrameDelay(session, 1, 0), ErrorCode::InvalidRequest);  // not ours to delay

  // Before the peers have synchronised there is nothing to play.
  const std::uint32_t word = 1;
  std::uint32_t words[2] = {};
  // Player 2 is local and the size is right, so only the missing synchronisation is left to
  // report. The next two calls show that a remote handle or a 3-byte word is reported ahead of it.
  EXPECT_EQ(Rollback::AddLocalInput(session, 2, &word, 4), ErrorCode::NotSynchronized);
  EXPECT_EQ(Rollback::AddLocalInput(session, 1, &word, 4), ErrorCode::InvalidPlayerHandle);
  EXPECT_EQ(Rollback::AddLocalInput(session, 2, &word, 3), ErrorCode::InvalidRequest);
  // Two players at 4 bytes need 8, so room for 4 is refused.
  EXPECT_EQ(Rollback::SynchronizeInput(session, words, 4, nullptr), ErrorCode::InvalidRequest);
  EXPECT_EQ(Rollback::SynchronizeInput(session, words, 8, nullptr), ErrorCode::NotSynchronized);

  // Statistics answer for either handle.
  Rollback::NetworkStats stats;
  EXPECT_EQ(Rollback::GetNetworkStats(session, 1, &stats), ErrorCode::Ok);
  EXPECT_EQ(Rollback::GetNetworkStats(session, 2, &stats), ErrorCode::Ok);
  EXPECT_EQ(Rollback::GetNetworkStats(session, 3, &stats), ErrorCode::InvalidPlayerHandle);
  EXPECT_EQ(Rollback::CloseSession(session), ErrorCode::Ok);
}

TEST(SessionApi, APortThatCannotBeBoundGivesNoSession) {
  int error = 0;
  // Keeps its port bound for the whole test, which is what makes StartSession fail on it.
  auto holder = Rollback::OpenUdpTransport(0, &error);
  ASSERT_NE(holder, nullptr);
  // A made-up non-null value, so the null checked below must have been written by the failed
  // start.
  Rollback::Session* session = reinterpret_cast<Rollback::Session*>(1);
  EXPECT_EQ(Rollback::StartSession(&session, Rollback::Callbacks{}, "Torvane", 2, 4, holder->LocalPort()),
            ErrorCode::Failure);
  EXPECT_EQ(session, nullptr);
  EXPECT_EQ(Rollback::StartSession(&session, Rollback::Callbacks{}, "Torvane", 2, 9, 0), ErrorCode::InvalidRequest);
  // A check distance of 0 would leave nothing to re-run.
  EXPECT_EQ(Rollback::StartSyncTest(&session, Rollback::Callbacks{}, "Torvane", 2, 4, 0), ErrorCode::InvalidRequest);
  EXPECT_EQ(session, nullptr);
}

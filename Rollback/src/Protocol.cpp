// The protocol state machine of one peer link.
#include "Protocol.h"

#include <algorithm>
#include <cstring>

#include "PosixPlatform.h"

namespace Rollback {

Protocol::Protocol(Transport& transport, const PeerAddress& peer, int remotePlayer, int inputSize, std::uint32_t nonce,
                   std::uint32_t now)
    : transport_(transport),
      peer_(peer),
      remotePlayer_(remotePlayer),
      inputSize_(inputSize),
      nonce_(nonce),
      startTime_(now),
      lastReceive_(now),
      lastQualityReport_(now) {}

void Protocol::Send(Message& message, std::uint32_t now) {
  if (state_ == State::Disconnected) return;
  message.nonce = nonce_;
  message.sequence = sequence_++;
  std::uint8_t buffer[MaxDatagramSize];
  const std::size_t length = EncodeMessage(message, buffer, sizeof buffer);
  if (length == 0) return;
  transport_.Send(peer_, buffer, length);
  bytesSent_ += length;
  lastSend_ = now;
}

void Protocol::SendSyncRequest(std::uint32_t now) {
  if (!syncSent_) {
    // Unpredictable, so that only a peer that has seen this request can
    // answer it; the same challenge is sent again until it is answered.
    syncRandom_ = Os::NewNonce();
    syncSent_ = true;
  }
  Message request;
  request.type = MessageType::SyncRequest;
  request.random = syncRandom_;
  Send(request, now);
  lastSyncSend_ = now;
}

void Protocol::SendPendingInputs(std::uint32_t now) {
  if (localPlayer_ == 0 || firstUnacked_ > lastAdded_) return;
  Message input;
  input.type = MessageType::Input;
  input.ackFrame = lastReceived_;
  input.player = static_cast<std::uint8_t>(localPlayer_);
  input.inputSize = static_cast<std::uint8_t>(inputSize_);
  input.startFrame = firstUnacked_;
  input.count = static_cast<std::uint8_t>(std::min(lastAdded_ - firstUnacked_ + 1, MaxInputsPerMessage));
  for (int i = 0; i < input.count; ++i) {
    std::memcpy(input.inputs + i * inputSize_, pending_[(firstUnacked_ + i) % PendingCapacity],
                static_cast<std::size_t>(inputSize_));
  }
  Send(input, now);
  lastInputSend_ = now;
}

void Protocol::SendInput(int frame, const std::uint8_t* bytes, std::uint32_t now) {
  if (state_ == State::Disconnected || frame != lastAdded_ + 1) return;
  // The peer acknowledges long before this fills; if it never does, the
  // oldest inputs are given up and the peer will see a gap it refuses.
  if (lastAdded_ - firstUnacked_ + 1 >= PendingCapacity) ++firstUnacked_;
  std::memcpy(pending_[frame % PendingCapacity], bytes, static_cast<std::size_t>(inputSize_));
  lastAdded_ = frame;
  if (state_ == State::Running) SendPendingInputs(now);
}

void Protocol::Disconnect() {
  if (state_ == State::Disconnected) return;
  state_ = State::Disconnected;
  Push({ProtocolEvent::Kind::Disconnected});
}

bool Protocol::PopEvent(ProtocolEvent* out) {
  if (events_.empty()) return false;
  *out = events_.front();
  events_.pop_front();
  return true;
}

int Protocol::LocalAdvantage() const {
  // The peer has moved on by about half a round trip since it sent the
  // newest input we hold.
  const int remoteFrame = lastReceived_ + (ping_ * 60 / 1000) / 2;
  return localFrame_ - remoteFrame;
}

void Protocol::GetStats(NetworkStats* stats, std::uint32_t now) const {
  const std::uint32_t elapsed = std::max<std::uint32_t>(now - startTime_, 1);
  stats->sendQueueLength = std::max(lastAdded_ - firstUnacked_ + 1, 0);
  stats->receiveQueueLength = std::max(lastReceived_ - localFrame_, 0);
  stats->ping = ping_;
  stats->kbpsSent = static_cast<int>(bytesSent_ * 1000 / elapsed / 1024);
  stats->localFramesBehind = -LocalAdvantage();
  stats->remoteFramesBehind = -remoteAdvantage_;
  stats->datagramsDropped = dropped_;
  stats->droppedBeforeSync = droppedBeforeSync_;
}

bool Protocol::OnDatagram(const std::uint8_t* data, int length, std::uint32_t now) {
  Message message;
  if (state_ == State::Disconnected || length <= 0 ||
      !DecodeMessage(data, static_cast<std::size_t>(length), &message) || message.nonce == 0 || !FromPeer(message) ||
      !Handle(message, now)) {
    ++dropped_;
    if (peerNonce_ == 0) ++droppedBeforeSync_;
    return false;
  }
  lastReceive_ = now;
  if (interrupted_) {
    interrupted_ = false;
    Push({ProtocolEvent::Kind::Resumed});
  }
  return true;
}

bool Protocol::FromPeer(const Message& message) const {
  if (peerNonce_ != 0) return message.nonce == peerNonce_;
  // Anyone can put the peer's address on a datagram, and an earlier session
  // of the peer may still be sending: until the peer has answered our
  // challenge, only sync requests (answered, so that the peer can learn our
  // session) and replies (checked against the challenge) pass.
  return message.type == MessageType::SyncRequest || message.type == MessageType::SyncReply;
}

bool Protocol::Handle(const Message& message, std::uint32_t now) {
  switch (message.type) {
    case MessageType::SyncRequest: {
      Message reply;
      reply.type = MessageType::SyncReply;
      reply.random = message.random;
      Send(reply, now);
      return true;
    }
    case MessageType::SyncReply: {
      if (state_ != State::Syncing) return true;  // a late answer to an earlier round
      if (!syncSent_ || message.random != syncRandom_) return false;
      // Only the peer has seen the challenge: its answer names its session.
      peerNonce_ = message.nonce;
      syncSent_ = false;
      if (syncRemaining_ == SyncRoundtrips) Push({ProtocolEvent::Kind::Connected});
      --syncRemaining_;
      if (syncRemaining_ > 0) {
        ProtocolEvent progress{ProtocolEvent::Kind::Synchronizing};
        progress.count = SyncRoundtrips - syncRemaining_;
        progress.total = SyncRoundtrips;
        Push(progress);
        SendSyncRequest(now);
      } else {
        state_ = State::Running;
        Push({ProtocolEvent::Kind::Synchronized});
        SendPendingInputs(now);
      }
      return true;
    }
    case MessageType::Input: return HandleAck(message.ackFrame) && HandleInput(message);
    case MessageType::InputAck: return HandleAck(message.ackFrame);
    case MessageType::QualityReport: {
      remoteAdvantage_ = message.frameAdvantage;
      Message reply;
      reply.type = MessageType::QualityReply;
      reply.timestamp = message.timestamp;
      Send(reply, now);
      return true;
    }
    case MessageType::QualityReply: {
      const std::uint32_t roundTrip = now - message.timestamp;
      // Only an echo of a report we sent can be a round trip.
      if (roundTrip > now - startTime_) return false;
      ping_ = static_cast<int>(std::min(roundTrip, MaxPingMs));
      return true;
    }
  }
  return false;
}

bool Protocol::HandleAck(int ackFrame) {
  if (ackFrame > lastAdded_) return false;  // acknowledges what we never sent
  firstUnacked_ = std::max(firstUnacked_, ackFrame + 1);
  return true;
}

bool Protocol::HandleInput(const Message& message) {
  if (message.player != remotePlayer_ || message.inputSize != inputSize_) return false;
  // Worked out wide: a peer may name any frame, and the sum must not
  // overflow before it is checked.
  const std::int64_t first = message.startFrame;
  const std::int64_t lastWide = first + message.count - 1;
  // In order only: the message must continue or overlap what we hold, and
  // stay inside the window ahead of the local frame.
  if (first > std::int64_t{lastReceived_} + 1 || lastWide > std::int64_t{localFrame_} + InputWindowFrames) return false;
  const int last = static_cast<int>(lastWide);
  for (int frame = lastReceived_ + 1; frame <= last; ++frame) {
    ProtocolEvent event{ProtocolEvent::Kind::Input};
    event.frame = frame;
    std::memcpy(event.input, message.inputs + (frame - first) * inputSize_, static_cast<std::size_t>(inputSize_));
    Push(event);
  }
  lastReceived_ = std::max(lastReceived_, last);
  return true;
}

void Protocol::OnLoop(std::uint32_t now) {
  switch (state_) {
    case State::Disconnected: return;
    case State::Syncing:
      if (!syncSent_ || now - lastSyncSend_ >= SyncRetryMs) SendSyncRequest(now);
      return;
    case State::Running: break;
  }
  if (firstUnacked_ <= lastAdded_ && now - lastInputSend_ >= ResendMs) SendPendingInputs(now);
  if (now - lastQualityReport_ >= QualityReportMs) {
    Message report;
    report.type = MessageType::QualityReport;
    report.frameAdvantage = static_cast<std::int8_t>(std::clamp(LocalAdvantage(), -127, 127));
    report.timestamp = now;
    Send(report, now);
    lastQualityReport_ = now;
  }
  if (now - lastSend_ >= KeepAliveMs) {
    Message ack;
    ack.type = MessageType::InputAck;
    ack.ackFrame = lastReceived_;
    Send(ack, now);
  }
  // Timeouts of 0 are off.
  const std::uint32_t silent = now - lastReceive_;
  if (notifyStart_ > 0 && !interrupted_ && silent > static_cast<std::uint32_t>(notifyStart_)) {
    interrupted_ = true;
    ProtocolEvent event{ProtocolEvent::Kind::Interrupted};
    event.timeout = disconnectTimeout_ > notifyStart_ ? disconnectTimeout_ - notifyStart_ : 0;
    Push(event);
  }
  if (disconnectTimeout_ > 0 && silent > static_cast<std::uint32_t>(disconnectTimeout_)) Disconnect();
}

}  // namespace Rollback

// The peer-to-peer session: input exchange, prediction, rollback decisions,
// time sync and the events the game hears.
#include "P2PBackend.h"

#include <cstring>

#include "Log.h"
#include "PosixPlatform.h"

namespace Rollback {

// Runs a peer-to-peer session on the game's thread: local inputs go out to each peer, received
// ones fill the per-player queues, and a wrong prediction triggers a rollback. Idle and
// AdvanceFrame both drive DoPoll, which pumps the transport, drains the peers' events, decides
// whether the session may start and then checks the simulation. The players must be added and the
// links synchronized before inputs are accepted. While a rollback re-simulates frames, the same
// entry points are called again by the game, so they test InRollback to keep network work out of
// it.
P2PBackend::P2PBackend(const Callbacks& callbacks, int numPlayers, int inputSize, std::unique_ptr<Transport> transport,
                       Clock clock)
    : sync_(callbacks, numPlayers, inputSize),
      transport_(std::move(transport)),
      clock_(clock ? clock : &Os::SteadyMilliseconds),
      poll_(
          *transport_,
          [this](const PeerAddress& from, const std::uint8_t* data, int length) { Receive(from, data, length); },
          [this](std::uint32_t now) { RunTimers(now); }),
      nonce_(Os::NewNonce()) {}

// Handles count from 1 and the arrays from 0; the range test comes first so that a bad handle
// never indexes the array.
bool P2PBackend::Added(PlayerHandle handle) const {
  return handle >= 1 && handle <= sync_.NumPlayers() && added_[static_cast<std::size_t>(handle - 1)];
}

// The link with the lowest player number, or null when no remote player has been added.
Protocol* P2PBackend::AnyPeer() {
  for (auto& peer : peers_) {
    if (peer) return peer.get();
  }
  return nullptr;
}

ErrorCode P2PBackend::AddPlayer(const Player& player, PlayerHandle* handle) {
  // Set first, so each refusal below leaves the caller with an invalid handle.
  if (handle) *handle = InvalidHandle;
  if (const ErrorCode check = CheckPlayerRecord(player, sync_.NumPlayers()); check != ErrorCode::Ok) return check;
  const int index = player.playerNum - 1;
  if (added_[static_cast<std::size_t>(index)]) return ErrorCode::InvalidRequest;
  if (player.type == PlayerType::Local) {
    if (localPlayer_ != 0) return ErrorCode::InvalidRequest;
    localPlayer_ = player.playerNum;
    // Players may be added in either order: peers already there learn the local number here, later
    // ones get it when they are created.
    for (auto& peer : peers_) {
      if (peer) peer->SetLocalPlayer(localPlayer_);
    }
  } else {
    // One byte longer than the field, so an address that fills all 32 bytes is still terminated.
    char address[sizeof player.ipAddress + 1] = {};
    std::memcpy(address, player.ipAddress, sizeof player.ipAddress);
    PeerAddress peerAddress;
    if (player.port == 0 || !ParsePeerAddress(address, player.port, &peerAddress)) return ErrorCode::InvalidRequest;
    auto peer =
        std::make_unique<Protocol>(*transport_, peerAddress, player.playerNum, sync_.InputSize(), nonce_, Now());
    peer->SetLocalPlayer(localPlayer_);
    // Timeouts set before this player was added are kept in the session and handed on here; the
    // setters reach the peers that already exist.
    peer->SetDisconnectTimeout(disconnectTimeout_);
    peer->SetDisconnectNotifyStart(notifyStart_);
    peers_[static_cast<std::size_t>(index)] = std::move(peer);
  }
  added_[static_cast<std::size_t>(index)] = true;
  if (handle) *handle = player.playerNum;
  return ErrorCode::Ok;
}

ErrorCode P2PBackend::SetFrameDelay(PlayerHandle player, int frames) {
  if (!Added(player)) return ErrorCode::InvalidPlayerHandle;
  if (player != localPlayer_) return ErrorCode::InvalidRequest;
  if (frames < 0 || frames > MaxPredictionFrames) return ErrorCode::InvalidRequest;
  sync_.Queue(player - 1).SetFrameDelay(frames);
  return ErrorCode::Ok;
}

ErrorCode P2PBackend::SetDisconnectTimeout(int milliseconds) {
  if (milliseconds < 0) return ErrorCode::InvalidRequest;
  disconnectTimeout_ = milliseconds;
  for (auto& peer : peers_) {
    if (peer) peer->SetDisconnectTimeout(milliseconds);
  }
  return ErrorCode::Ok;
}

ErrorCode P2PBackend::SetDisconnectNotifyStart(int milliseconds) {
  if (milliseconds < 0) return ErrorCode::InvalidRequest;
  notifyStart_ = milliseconds;
  for (auto& peer : peers_) {
    if (peer) peer->SetDisconnectNotifyStart(milliseconds);
  }
  return ErrorCode::Ok;
}

ErrorCode P2PBackend::AddLocalInput(PlayerHandle player, const void* values, int size) {
  if (sync_.InRollback()) return ErrorCode::InRollback;
  if (!Added(player) || player != localPlayer_) return ErrorCode::InvalidPlayerHandle;
  if (!values || size != sync_.InputSize()) return ErrorCode::InvalidRequest;
  if (!running_) return ErrorCode::NotSynchronized;

  const int frame = sync_.FrameCount();
  for (int i = 0; i < sync_.NumPlayers(); ++i) {
    InputQueue& queue = sync_.Queue(i);
    // Stops the game from running too far ahead of a peer. With last confirmed frame 2, frame 10
    // is a gap of 8; before any input arrives the last confirmed frame is -1, so frame 0 is a gap
    // of 1. The check stands before any change of state, so the same tick can be tried again. A
    // disconnected queue is skipped because no more inputs will come.
    if (peers_[static_cast<std::size_t>(i)] && !queue.Disconnected() &&
        frame - queue.LastConfirmedFrame() > MaxPredictionFrames) {
      return ErrorCode::PredictionThreshold;
    }
  }
  // The starting state must be saved before the first input is taken, or a wrong prediction for
  // that frame would have nothing to go back to.
  if (!firstFrameSaved_) {
    sync_.SaveCurrentFrame();
    firstFrameSaved_ = true;
  }
  InputQueue& local = sync_.Queue(localPlayer_ - 1);
  const int target = local.AddLocalInput(frame, static_cast<const std::uint8_t*>(values));
  if (target == NullFrame) return ErrorCode::Ok;
  // A frame delay fills the frames before `target` too: the peer needs them
  // all, in order.
  const std::uint32_t now = Now();
  std::uint8_t bytes[MaxInputSize];
  // Example: frame 5 was sent without delay, then the delay becomes 2. The input of frame 6 lands
  // on 8, and the loop sends 6, 7 and 8.
  for (int f = lastSentLocalFrame_ + 1; f <= target; ++f) {
    local.GetConfirmedInput(f, bytes);
    for (auto& peer : peers_) {
      if (peer) peer->SendInput(f, bytes, now);
    }
  }
  lastSentLocalFrame_ = target;
  return ErrorCode::Ok;
}

ErrorCode P2PBackend::SynchronizeInput(void* values, int size, int* disconnectFlags) {
  if (disconnectFlags) *disconnectFlags = 0;
  const int needed = sync_.NumPlayers() * sync_.InputSize();
  // A larger buffer is accepted; two players with 4-byte inputs need 8 bytes. There is no
  // InRollback test, as re-simulated frames fetch their inputs here too.
  if (!values || size < needed) return ErrorCode::InvalidRequest;
  if (!running_) return ErrorCode::NotSynchronized;
  sync_.SynchronizeInputs(static_cast<std::uint8_t*>(values), disconnectFlags);
  return ErrorCode::Ok;
}

ErrorCode P2PBackend::AdvanceFrame() {
  sync_.IncrementFrame();
  // A re-simulated frame only moves the counter. Telling the peers or polling here would announce
  // old frames and take in new inputs in the middle of the replay.
  if (sync_.InRollback()) return ErrorCode::Ok;
  const int frame = sync_.FrameCount();
  for (auto& peer : peers_) {
    if (peer) peer->SetLocalFrame(frame);
  }
  if (Protocol* peer = AnyPeer()) timeSync_.AdvanceFrame(frame, peer->LocalAdvantage(), peer->RemoteAdvantage());
  DoPoll();
  return ErrorCode::Ok;
}

// The time allowance is unused: one poll is made and the call returns without sleeping.
ErrorCode P2PBackend::Idle(int) {
  if (sync_.InRollback()) return ErrorCode::InRollback;
  DoPoll();
  if (running_) {
    if (const int wait = timeSync_.RecommendFrameWait(sync_.FrameCount()); wait > 0) {
      Event event;
      event.code = EventCode::TimeSync;
      event.framesAhead = wait;
      Report(event);
    }
  }
  return ErrorCode::Ok;
}

ErrorCode P2PBackend::GetNetworkStats(PlayerHandle player, NetworkStats* stats) {
  if (!stats) return ErrorCode::InvalidRequest;
  *stats = NetworkStats{};
  if (!Added(player)) return ErrorCode::InvalidPlayerHandle;
  // A remote handle names its own link; the local one, the first link.
  Protocol* peer = peers_[static_cast<std::size_t>(player - 1)].get();
  if (!peer) peer = AnyPeer();
  if (peer) peer->GetStats(stats, Now());
  // Datagrams from unknown addresses belong to no link, so their count is added whichever player
  // is asked for.
  stats->datagramsDropped += foreignDropped_;
  return ErrorCode::Ok;
}

void P2PBackend::Receive(const PeerAddress& from, const std::uint8_t* data, int length) {
  for (auto& peer : peers_) {
    // Address and port must both match.
    if (peer && peer->Address() == from) {
      peer->OnDatagram(data, length, Now());
      return;
    }
  }
  ++foreignDropped_;
}

void P2PBackend::RunTimers(std::uint32_t now) {
  for (auto& peer : peers_) {
    if (peer) peer->OnLoop(now);
  }
}

void P2PBackend::Report(const Event& event) {
  if (sync_.GameCallbacks().onEvent) sync_.GameCallbacks().onEvent(event);
}

void P2PBackend::DeliverEvents(int playerIndex, Protocol& peer) {
  ProtocolEvent in;
  while (peer.PopEvent(&in)) {
    Event out;
    out.player = playerIndex + 1;
    switch (in.kind) {
      case ProtocolEvent::Kind::Input:
        if (!sync_.Queue(playerIndex).AddConfirmedInput(in.frame, in.input)) {
          WriteLog("Input of player %d for frame %d arrived out of order\n", out.player, in.frame);
        }
        // Inputs go to the queue and are not reported to the game, so this skips Report.
        continue;
      case ProtocolEvent::Kind::Connected:
        out.code = EventCode::ConnectedToPeer;
        if (peer.DroppedBeforeSync() > 0) {
          WriteLog("Player %d answered the challenge; %d datagrams from its address before were dropped\n", out.player,
                   peer.DroppedBeforeSync());
        }
        break;
      case ProtocolEvent::Kind::Synchronizing:
        out.code = EventCode::SynchronizingWithPeer;
        out.count = in.count;
        out.total = in.total;
        break;
      case ProtocolEvent::Kind::Synchronized: out.code = EventCode::SynchronizedWithPeer; break;
      case ProtocolEvent::Kind::Interrupted:
        out.code = EventCode::ConnectionInterrupted;
        out.disconnectTimeout = in.timeout;
        break;
      case ProtocolEvent::Kind::Resumed: out.code = EventCode::ConnectionResumed; break;
      case ProtocolEvent::Kind::Disconnected:
        out.code = EventCode::DisconnectedFromPeer;
        // The queue is switched to zeros before the game hears of it; predictions this makes wrong
        // are picked up by CheckSimulation later in the same poll.
        sync_.Queue(playerIndex).Disconnect();
        WriteLog("Player %d disconnected at frame %d\n", out.player, sync_.FrameCount());
        break;
    }
    Report(out);
  }
}

void P2PBackend::DoPoll() {
  poll_.Pump(Now());
  for (int i = 0; i < MaxPlayers; ++i) {
    if (peers_[static_cast<std::size_t>(i)]) DeliverEvents(i, *peers_[static_cast<std::size_t>(i)]);
  }
  if (!running_) {
    bool all = localPlayer_ != 0;
    for (int i = 0; i < sync_.NumPlayers(); ++i) {
      const auto& peer = peers_[static_cast<std::size_t>(i)];
      // A peer that has disconnected counts as ready, so it cannot hold up the others. A player
      // number not yet added does hold up the start.
      if (!added_[static_cast<std::size_t>(i)] || (peer && !peer->Synchronized() && !peer->Disconnected())) all = false;
    }
    if (all) {
      running_ = true;
      WriteLog("Session running\n");
      Event event;
      event.code = EventCode::Running;
      Report(event);
    }
  }
  // Comes last, so that all inputs and disconnects drained above are covered by a single rollback.
  CheckSimulation();
}

void P2PBackend::CheckSimulation() {
  if (sync_.InRollback()) return;
  const int first = sync_.FirstIncorrectFrame();
  // A wrong prediction for a frame not yet simulated needs no rollback. With first 12 and current
  // frame 15, frames 12, 13 and 14 have to be run again.
  if (first == NullFrame || first >= sync_.FrameCount()) return;
  if (!sync_.RollBackTo(first)) {
    WriteLog("No saved state for frame %d: cannot roll back from frame %d\n", first, sync_.FrameCount());
    for (int i = 0; i < sync_.NumPlayers(); ++i) sync_.Queue(i).ResetPrediction(sync_.FrameCount());
  }
}

}  // namespace Rollback

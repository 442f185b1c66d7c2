// The wire layout of the peers' datagrams: a fixed header (magic, version,
// type, the sender's session nonce, a sequence number) and one body per
// message type. All integers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Rollback {

inline constexpr std::uint16_t WireMagic = 0x5652;  // "RV"
inline constexpr std::uint8_t WireVersion = 1;
inline constexpr int MaxInputSize = 8;
inline constexpr int MaxInputsPerMessage = 32;
inline constexpr std::size_t HeaderSize = 10;
inline constexpr std::size_t InputBodyFixedSize = 11;
inline constexpr std::size_t MaxDatagramSize = HeaderSize + InputBodyFixedSize + MaxInputsPerMessage * MaxInputSize;

enum class MessageType : std::uint8_t {
  SyncRequest = 1,
  SyncReply = 2,
  Input = 3,
  InputAck = 4,
  QualityReport = 5,
  QualityReply = 6,
};

struct Message {
  MessageType type = MessageType::InputAck;
  std::uint32_t nonce = 0;  // the sender's session nonce
  std::uint16_t sequence = 0;

  std::uint32_t random = 0;  // SyncRequest, SyncReply: the challenge

  // Input: `count` inputs of `player` from `startFrame` on. Input and
  // InputAck: the last frame of the receiver's player received in order.
  std::int32_t ackFrame = -1;
  std::uint8_t player = 0;
  std::uint8_t inputSize = 0;
  std::int32_t startFrame = 0;
  std::uint8_t count = 0;
  std::uint8_t inputs[MaxInputsPerMessage * MaxInputSize] = {};

  std::int8_t frameAdvantage = 0;  // QualityReport
  std::uint32_t timestamp = 0;     // QualityReport, QualityReply
};

// The datagram's length, or 0 when the message is not well formed.
std::size_t EncodeMessage(const Message& message, std::uint8_t* out, std::size_t capacity);
// False for anything but one whole, well-formed message of this version:
// wrong magic or version, an unknown type, a length that does not match the
// type, an input size or count outside its bounds, or negative frames.
bool DecodeMessage(const std::uint8_t* data, std::size_t length, Message* out);

}  // namespace Rollback

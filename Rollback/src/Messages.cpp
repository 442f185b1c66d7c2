// Encoding and decoding of the peers' datagrams.
#include "Messages.h"

#include <cstring>

namespace Rollback {
namespace {

// Failure sticks: after one write that doesn't fit, the rest are ignored and Finish gives 0, so
// EncodeMessage need not check each field.
class Writer {
 public:
  Writer(std::uint8_t* out, std::size_t capacity) : out_(out), capacity_(capacity) {}
  void U8(std::uint8_t v) { Bytes(&v, 1); }
  void U16(std::uint16_t v) {
    // Shifts fix the byte order whatever the host's: 0x5652 goes out as 52, 56.
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    Bytes(b, 2);
  }
  void U32(std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    Bytes(b, 4);
  }
  void Bytes(const std::uint8_t* data, std::size_t n) {
    // The size never exceeds the capacity, so the unsigned subtraction can't wrap.
    if (!ok_ || n > capacity_ - size_) {
      ok_ = false;
      return;
    }
    std::memcpy(out_ + size_, data, n);
    size_ += n;
  }
  std::size_t Finish() const { return ok_ ? size_ : 0; }

 private:
  std::uint8_t* out_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  bool ok_ = true;
};

// Mirrors Writer: a read past the end clears the ok flag and leaves the target untouched, so the
// integer readers return their initial zeros.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t length) : data_(data), length_(length) {}
  std::uint8_t U8() {
    std::uint8_t v = 0;
    Bytes(&v, 1);
    return v;
  }
  std::uint16_t U16() {
    std::uint8_t b[2] = {};
    Bytes(b, 2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  }
  std::uint32_t U32() {
    std::uint8_t b[4] = {};
    Bytes(b, 4);
    // Each byte is widened to unsigned before shifting; as a plain int, a top byte of 128 or more
    // would shift into the sign bit.
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  }
  void Bytes(std::uint8_t* out, std::size_t n) {
    if (!ok_ || n > length_ - offset_) {
      ok_ = false;
      return;
    }
    std::memcpy(out, data_ + offset_, n);
    offset_ += n;
  }
  std::size_t Remaining() const { return length_ - offset_; }
  bool Ok() const { return ok_; }

 private:
  const std::uint8_t* data_;
  std::size_t length_;
  std::size_t offset_ = 0;
  bool ok_ = true;
};

// These bounds keep size times count within the message's input array: at most 8 * 32 = 256 bytes.
bool InputShapeValid(int inputSize, int count) {
  return inputSize >= 1 && inputSize <= MaxInputSize && count >= 1 && count <= MaxInputsPerMessage;
}

}  // namespace

std::size_t EncodeMessage(const Message& m, std::uint8_t* out, std::size_t capacity) {
  Writer w(out, capacity);
  w.U16(WireMagic);
  w.U8(WireVersion);
  w.U8(static_cast<std::uint8_t>(m.type));
  w.U32(m.nonce);
  w.U16(m.sequence);
  switch (m.type) {
    case MessageType::SyncRequest:
    case MessageType::SyncReply: w.U32(m.random); break;
    case MessageType::Input:
      if (!InputShapeValid(m.inputSize, m.count) || m.startFrame < 0 || m.ackFrame < -1) return 0;
      // A frame of -1, meaning none received yet, travels as 0xFFFFFFFF and is cast back when
      // decoded.
      w.U32(static_cast<std::uint32_t>(m.ackFrame));
      w.U8(m.player);
      w.U8(m.inputSize);
      w.U32(static_cast<std::uint32_t>(m.startFrame));
      w.U8(m.count);
      // Only the inputs in use are sent: three of 4 bytes make a datagram of 10 + 11 + 12 = 33
      // bytes.
      w.Bytes(m.inputs, static_cast<std::size_t>(m.inputSize) * m.count);
      break;
    case MessageType::InputAck:
      if (m.ackFrame < -1) return 0;
      w.U32(static_cast<std::uint32_t>(m.ackFrame));
      break;
    case MessageType::QualityReport:
      w.U8(static_cast<std::uint8_t>(m.frameAdvantage));
      w.U32(m.timestamp);
      break;
    case MessageType::QualityReply: w.U32(m.timestamp); break;
    default: return 0;
  }
  return w.Finish();
}

// Fields are gathered in a local message and copied out at the very end, so a refused datagram
// leaves the caller's message unchanged.
bool DecodeMessage(const std::uint8_t* data, std::size_t length, Message* out) {
  if (!data || !out || length < HeaderSize || length > MaxDatagramSize) return false;
  Reader r(data, length);
  if (r.U16() != WireMagic || r.U8() != WireVersion) return false;
  Message m;
  // Any byte value can be cast here; an unknown type falls to the default case and is refused.
  m.type = static_cast<MessageType>(r.U8());
  m.nonce = r.U32();
  m.sequence = r.U16();
  switch (m.type) {
    case MessageType::SyncRequest:
    case MessageType::SyncReply:
      if (r.Remaining() != 4) return false;
      m.random = r.U32();
      break;
    case MessageType::Input: {
      if (r.Remaining() < InputBodyFixedSize) return false;
      m.ackFrame = static_cast<std::int32_t>(r.U32());
      m.player = r.U8();
      m.inputSize = r.U8();
      m.startFrame = static_cast<std::int32_t>(r.U32());
      m.count = r.U8();
      // Checked before the length is worked out and the inputs are copied, as both numbers come
      // from the datagram.
      if (!InputShapeValid(m.inputSize, m.count) || m.startFrame < 0 || m.ackFrame < -1) return false;
      const std::size_t bytes = static_cast<std::size_t>(m.inputSize) * m.count;
      // An exact match refuses both a cut-off input list and extra bytes behind it.
      if (r.Remaining() != bytes) return false;
      r.Bytes(m.inputs, bytes);
      break;
    }
    case MessageType::InputAck:
      if (r.Remaining() != 4) return false;
      m.ackFrame = static_cast<std::int32_t>(r.U32());
      if (m.ackFrame < -1) return false;
      break;
    case MessageType::QualityReport:
      if (r.Remaining() != 5) return false;
      // The signed cast restores negative values: -3 is sent as 253 and read back as -3.
      m.frameAdvantage = static_cast<std::int8_t>(r.U8());
      m.timestamp = r.U32();
      break;
    case MessageType::QualityReply:
      if (r.Remaining() != 4) return false;
      m.timestamp = r.U32();
      break;
    default: return false;
  }
  if (!r.Ok() || r.Remaining() != 0) return false;
  *out = m;
  return true;
}

}  // namespace Rollback

// The datagram layout: every message survives a round trip, and anything
// that is not exactly one well-formed message of this version is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Messages.h"

using Rollback::DecodeMessage;
using Rollback::EncodeMessage;
using Rollback::Message;
using Rollback::MessageType;

namespace {
// Checks the encoder and decoder against each other and against damaged bytes. A full Input
// message is the common sample: the round trip compares it field by field, and the refusal test
// damages copies of its encoded form, one change at a time. The last test decodes files from disk,
// so the stored corpus has to stay in step with the message layout.
std::vector<std::uint8_t> Encode(const Message& m) {
  std::vector<std::uint8_t> out(Rollback::MaxDatagramSize);
  out.resize(EncodeMessage(m, out.data(), out.size()));
  return out;
}
Message InputMessage() {
  Message m;
  m.type = MessageType::Input;
  m.nonce = 0xA1B2C3D4;
  m.sequence = 77;
  m.ackFrame = 41;
  m.player = 2;
  m.inputSize = 4;
  m.startFrame = 40;
  m.count = 3;
  // Three frames of four bytes fill 12 bytes with distinct values, 0, 17, 34 up to 187, so a
  // shifted or swapped byte shows.
  for (int i = 0; i < 12; ++i) m.inputs[i] = static_cast<std::uint8_t>(i * 17);
  return m;
}
}  // namespace

TEST(Messages, EveryTypeSurvivesARoundTrip) {
  std::vector<Message> messages(6);
  messages[0].type = MessageType::SyncRequest;
  messages[0].random = 0xDEADBEEF;
  messages[1].type = MessageType::SyncReply;
  messages[1].random = 12345;
  messages[2] = InputMessage();
  messages[3].type = MessageType::InputAck;
  messages[3].ackFrame = -1;
  messages[4].type = MessageType::QualityReport;
  messages[4].frameAdvantage = -5;
  messages[4].timestamp = 987654;
  messages[5].type = MessageType::QualityReply;
  messages[5].timestamp = 42;
  // Taken by value so the nonce can be set on a copy; its four bytes differ, which exposes an
  // encoder and decoder that disagree on byte order.
  for (Message m : messages) {
    m.nonce = 0x01020304;
    const auto bytes = Encode(m);
    ASSERT_FALSE(bytes.empty());
    Message back;
    ASSERT_TRUE(DecodeMessage(bytes.data(), bytes.size(), &back));
    EXPECT_EQ(back.type, m.type);
    EXPECT_EQ(back.nonce, m.nonce);
    EXPECT_EQ(back.random, m.random);
    EXPECT_EQ(back.ackFrame, m.ackFrame);
    EXPECT_EQ(back.startFrame, m.startFrame);
    EXPECT_EQ(back.count, m.count);
    EXPECT_EQ(std::vector<std::uint8_t>(back.inputs, back.inputs + 12),
              std::vector<std::uint8_t>(m.inputs, m.inputs + 12));
    EXPECT_EQ(back.frameAdvantage, m.frameAdvantage);
    EXPECT_EQ(back.timestamp, m.timestamp);
  }
}

TEST(Messages, MalformedDatagramsAreRefused) {
  const auto good = Encode(InputMessage());
  ASSERT_EQ(good.size(), Rollback::HeaderSize + Rollback::InputBodyFixedSize + 12);
  struct Case {
    const char* name;
    std::size_t offset;  // byte to overwrite, or npos for a length change
    std::uint8_t value;
    int lengthChange;
  };
  // Offsets after the header count from here. 0x80 in the top byte of a little-endian field sets
  // its sign bit: start frame 40 becomes 0x80000028, which is negative as a 32-bit int.
  const std::size_t body = Rollback::HeaderSize;
  const Case cases[] = {
      {"magic", 0, 0x00, 0},
      {"version", 2, 2, 0},
      {"unknown type", 3, 9, 0},
      {"type zero", 3, 0, 0},
      {"count zero", body + 10, 0, 0},
      {"count beyond the bound", body + 10, 33, 0},
      {"input size zero", body + 5, 0, 0},
      {"input size beyond the bound", body + 5, 9, 0},
      {"negative start frame", body + 9, 0x80, 0},
      {"ack frame below -1", body + 3, 0x80, 0},
      {"one byte short", std::string::npos, 0, -1},
      {"one byte long", std::string::npos, 0, 1},
      {"header only", std::string::npos, 0, -static_cast<int>(Rollback::InputBodyFixedSize + 12)},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    if (c.offset != std::string::npos) bytes[c.offset] = c.value;
    // The sum is done in int because the change can be negative; the last case takes off the fixed
    // body and the 12 input bytes, leaving exactly HeaderSize.
    if (c.lengthChange != 0) bytes.resize(static_cast<std::size_t>(static_cast<int>(bytes.size()) + c.lengthChange));
    Message out;
    EXPECT_FALSE(DecodeMessage(bytes.data(), bytes.size(), &out)) << c.name;
  }
  Message out;
  EXPECT_FALSE(DecodeMessage(nullptr, 0, &out));
  EXPECT_FALSE(DecodeMessage(good.data(), 4, &out));
  // A valid message sits at the front, followed by zeros up to one byte past the largest size.
  std::vector<std::uint8_t> huge(Rollback::MaxDatagramSize + 1, 0);
  std::copy(good.begin(), good.end(), huge.begin());
  EXPECT_FALSE(DecodeMessage(huge.data(), huge.size(), &out));
}

TEST(Messages, TheFuzzersSeedCorpusDecodes) {
  const std::filesystem::path folder = std::filesystem::path(TORVANE_SOURCE_DIR) / "tests/fuzz/corpus/DatagramFuzz";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Message out;
    EXPECT_TRUE(DecodeMessage(bytes.data(), bytes.size(), &out)) << entry.path();
    ++files;
  }
  // Without a minimum, an empty folder would pass with nothing decoded.
  EXPECT_GE(files, 4);
}

// Sound kit test helpers.
#include "SoundKitTestSupport.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

namespace SoundKitTest {

using namespace SoundKit;

// Brings the sound kit up and down for a test, writes its media and measures what it renders. The
// file device is a single static object, created on first use and shared by start-up, bank loading
// and shutdown, so it is initialised and terminated again for each test. StartWithBanks runs
// StartKit, points the device at the folder, loads the banks and only then registers the object
// that PostAndRender posts on. Render feeds the measuring functions, which return 0 for an empty
// buffer.
FileDevice& TestDevice() {
  static FileDevice device;
  return device;
}

// A failing step returns at once and leaves the earlier ones running, so the caller still has to
// call StopKit.
bool StartKit(Engine::Output output) {
  Memory::Settings memory;
  Memory::GetDefaultSettings(memory);
  if (Memory::Init(memory) != Result::Success) return false;
  Stream::Settings stream;
  Stream::GetDefaultSettings(stream);
  if (!Stream::Create(stream)) return false;
  Stream::DeviceSettings device;
  Stream::GetDefaultDeviceSettings(device);
  if (TestDevice().Init(device) != Result::Success) return false;
  Engine::InitSettings init;
  Engine::GetDefaultInitSettings(init);
  init.samplesPerFrame = 1024;
  init.output = output;
  Engine::PlatformInitSettings platform;
  Engine::GetDefaultPlatformInitSettings(platform);
  platform.refillBuffersPerVoice = 2;
  if (Engine::Init(init, platform) != Result::Success) return false;
  Music::Settings music;
  Music::GetDefaultSettings(music);
  return Music::Init(music) == Result::Success;
}

// Objects and banks go while the engine still runs, and the device is terminated before the stream
// manager; the engine ends last.
void StopKit() {
  Engine::UnregisterAllGameObj();
  Engine::ClearBanks();
  TestDevice().Term();
  Stream::Destroy();
  Engine::Term();
}

BankFolder::BankFolder() {
  std::random_device rd;
  root = std::filesystem::temp_directory_path() / ("soundkit-banks-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(root);
}

BankFolder::~BankFolder() {
  // With an error code remove_all reports failure instead of throwing, which would end the program
  // from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void BankFolder::Write(const std::string& relative, const std::string& text) const {
  const auto path = root / relative;
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps WAV bytes from being changed by line-end translation. The temporary stream
  // closes at the end of the statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary) << text;
}

void BankFolder::WriteTone(const std::string& relative, double hz, double seconds, double amp) const {
  const int rate = 22050;
  // 0.3 s gives 6615 frames, hence 13230 data bytes and a RIFF size of 13266.
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::string bytes;
  // WAV fields are little-endian; shifting the bytes out gives that order on any host.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](std::uint16_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  };
  bytes += "RIFF";
  u32(36 + frames * 2);
  bytes += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  bytes += "data";
  u32(frames * 2);
  // The amplitude must stay within 1, or the sample no longer fits 16 bits.
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::lround(amp * 32767.0 * std::sin(2.0 * 3.14159265358979 * hz * i / rate)))));
  Write(relative, bytes);
}

bool StartWithBanks(const BankFolder& folder, const std::vector<std::string>& banks) {
  if (!StartKit(Engine::Output::Loopback)) return false;
  // Must precede the loading loop, since the banks are given by bare names.
  TestDevice().SetBasePath(folder.Path().string());
  Stream::SetCurrentLanguage("English(US)");
  for (const auto& b : banks) {
    BankId id = 0;
    if (Engine::LoadBank(b, id) != Result::Success) return false;
  }
  const GameObjectId listener = 0;
  Engine::RegisterGameObj(listener, "Default Listener");
  Engine::SetDefaultListeners(&listener, 1);
  return true;
}

std::vector<float> Render(std::uint32_t frames) {
  std::vector<float> stereo(frames * 2, 0.0f), left(frames);
  if (!Engine::RenderLoopback(stereo.data(), frames)) return {};
  // The samples are interleaved, so left sits at the even indexes.
  for (std::uint32_t i = 0; i < frames; ++i) left[i] = stereo[2 * i];
  return left;
}

float Rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

double Frequency(const std::vector<float>& s) {
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
  // A full wave crosses zero twice: 176 crossings in 0.2 s give 176 / 2 / 0.2 = 440 Hz.
  return s.empty() ? 0.0 : crossings / 2.0 / (static_cast<double>(s.size()) / Engine::LoopbackSampleRate);
}

PlayingId PostAndRender(UniqueId event) {
  const PlayingId id = Engine::PostEvent(event, 0);
  Engine::RenderAudio(true);
  return id;
}

}  // namespace SoundKitTest

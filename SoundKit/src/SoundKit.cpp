// SoundKit's first implementation: every start-up step succeeds and nothing
// plays yet (no bank is read, so every post fails with playing id 0).
#include "SoundKit/SoundKit.h"

namespace SoundKit {
namespace {
// Answers the sound interface with flags and fixed results instead of real work. Memory, stream
// and engine each record their own start-up here, and several calls return NotInitialized until
// the matching step has run. The steps do not check one another, except that Music::Init needs the
// engine flag. Name hashing is the one real computation and depends on no state.
bool g_memory = false;
bool g_engine = false;
Stream::Manager* g_stream = nullptr;
}  // namespace

class Stream::Manager {};

void Memory::GetDefaultSettings(Settings&) {}
Result Memory::Init(const Settings&) {
  g_memory = true;
  return Result::Success;
}
bool Memory::IsInitialized() { return g_memory; }

void Stream::GetDefaultSettings(Settings&) {}
Stream::Manager* Stream::Create(const Settings&) {
  // Every Create returns this same static object, so Destroy has nothing to free and just clears
  // the pointer.
  static Manager manager;
  g_stream = &manager;
  return g_stream;
}
void Stream::GetDefaultDeviceSettings(DeviceSettings&) {}
Result Stream::SetCurrentLanguage(const std::string&) { return g_stream ? Result::Success : Result::NotInitialized; }
void Stream::Destroy() { g_stream = nullptr; }

Result FileDevice::Init(const Stream::DeviceSettings&) {
  initialized = true;
  return Result::Success;
}
Result FileDevice::SetBasePath(const std::string&) { return initialized ? Result::Success : Result::NotInitialized; }
void FileDevice::Term() { initialized = false; }

// Overwrites the whole struct, so callers must change fields after this call, not before.
void Engine::GetDefaultInitSettings(InitSettings& settings) { settings = InitSettings{}; }
void Engine::GetDefaultPlatformInitSettings(PlatformInitSettings& settings) { settings = PlatformInitSettings{}; }
Result Engine::Init(const InitSettings&, const PlatformInitSettings&) {
  g_engine = true;
  return Result::Success;
}
bool Engine::IsInitialized() { return g_engine; }
void Engine::Term() { g_engine = false; }
Result Engine::LoadBank(const std::string&, BankId& outBankId) {
  // Set before the result is decided, so the caller gets 0 on both failures.
  outBankId = 0;
  return g_engine ? Result::Fail : Result::NotInitialized;
}
Result Engine::ClearBanks() { return Result::Success; }
Result Engine::RegisterGameObj(GameObjectId, const std::string&) { return g_engine ? Result::Success : Result::NotInitialized; }
Result Engine::UnregisterAllGameObj() { return Result::Success; }
Result Engine::SetDefaultListeners(const GameObjectId*, std::uint32_t) { return Result::Success; }
PlayingId Engine::PostEvent(UniqueId, GameObjectId) { return InvalidPlayingId; }
Result Engine::SetRTPCValue(UniqueId, float, GameObjectId, std::int32_t, Curve) { return Result::Success; }
Result Engine::SetState(UniqueId, UniqueId) { return Result::Success; }
Result Engine::SetSwitch(UniqueId, UniqueId, GameObjectId) { return Result::Success; }
Result Engine::RenderAudio(bool) { return Result::Success; }

// 32-bit FNV-1 over the name with ASCII capitals lowered, so "Play" and "PLAY" share an id. An
// empty name gives the starting value.
UniqueId Engine::GetIDFromString(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    // Without the cast, a signed char above 127 would extend its sign and flip the hash's upper
    // bits.
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
    // Multiplying before the xor is what makes this FNV-1; swapping the two would change the ids.
    // Overflow wraps modulo 2^32.
    hash *= 16777619u;
    hash ^= b;
  }
  return hash;
}

void Music::GetDefaultSettings(Settings&) {}
Result Music::Init(const Settings&) { return g_engine ? Result::Success : Result::NotInitialized; }

}  // namespace SoundKit

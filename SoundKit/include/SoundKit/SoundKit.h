// SoundKit: the game's sound engine.
//
// Start-up runs in this order, each step reporting success before the next:
// Memory::Init, Stream::Create, FileDevice::Init, Engine::Init, Music::Init.
// Shutdown: Engine::UnregisterAllGameObj, Engine::ClearBanks,
// FileDevice::Term, Stream::Destroy, Engine::Term; every shutdown step is
// safe after a partial or failed start-up, and safe to repeat.
// All calls come from the game's main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace SoundKit {

enum class Result : int {
  Success = 1,
  Fail = 2,
  NotInitialized = 3,
  InvalidParameter = 4,
  FileNotFound = 5,
  BankReadError = 6,
  UnknownId = 7,
};

using UniqueId = std::uint32_t;      // events, parameters, state and switch groups and values
using GameObjectId = std::uint64_t;  // objects that sounds play on
using PlayingId = std::uint32_t;     // one playing instance of an event; 0 = failed
using BankId = std::uint32_t;

inline constexpr PlayingId InvalidPlayingId = 0;

enum class Curve { Linear };

namespace Memory {
struct Settings {};
void GetDefaultSettings(Settings& settings);
Result Init(const Settings& settings);
bool IsInitialized();
}  // namespace Memory

namespace Stream {
struct Settings {};
struct DeviceSettings {};
class Manager;
void GetDefaultSettings(Settings& settings);
// The stream manager; null on failure.
Manager* Create(const Settings& settings);
void GetDefaultDeviceSettings(DeviceSettings& settings);
// Media are looked up in the base path, then in base path/<language>/.
Result SetCurrentLanguage(const std::string& language);
void Destroy();
}  // namespace Stream

// The blocking low-level file device that reads banks and media.
class FileDevice {
 public:
  Result Init(const Stream::DeviceSettings& settings);
  Result SetBasePath(const std::string& path);
  void Term();
  bool IsInitialized() const { return initialized; }

 private:
  bool initialized = false;
};

namespace Engine {
// Where the mix goes. Device: the system's audio output through OpenAL Soft,
// silent when there is none. Loopback: no device; the caller pulls the mix
// with RenderLoopback (tests measure it). Silent: no output at all.
enum class Output { Device, Loopback, Silent };

struct InitSettings {
  std::uint32_t samplesPerFrame = 512;
  Output output = Output::Device;
};
struct PlatformInitSettings {
  std::uint32_t refillBuffersPerVoice = 4;
};
void GetDefaultInitSettings(InitSettings& settings);
void GetDefaultPlatformInitSettings(PlatformInitSettings& settings);
// Opens the audio output. Without an audio device it still succeeds and the
// engine runs silent.
Result Init(const InitSettings& settings, const PlatformInitSettings& platform);
bool IsInitialized();
void Term();

Result LoadBank(const std::string& name, BankId& outBankId);
Result ClearBanks();

Result RegisterGameObj(GameObjectId object, const std::string& name);
Result UnregisterAllGameObj();
Result SetDefaultListeners(const GameObjectId* objects, std::uint32_t count);

// Plays an event on an object; the playing id is 0 exactly when it failed.
PlayingId PostEvent(UniqueId eventId, GameObjectId object);
Result SetRTPCValue(UniqueId parameter, float value, GameObjectId object, std::int32_t transitionMs, Curve curve);
Result SetState(UniqueId group, UniqueId state);
Result SetSwitch(UniqueId group, UniqueId switchValue, GameObjectId object);

// One call of the four above as it was made, for a call monitor. `value` is
// the state or switch value; `number` the parameter's value; `object` is 0
// for SetState, which acts on no object.
struct Call {
  enum class Kind { PostEvent, SetRTPCValue, SetState, SetSwitch };
  Kind kind = Kind::PostEvent;
  UniqueId id = 0;  // the event, parameter, state group or switch group
  UniqueId value = 0;
  float number = 0.0f;
  GameObjectId object = 0;
};
using CallMonitor = std::function<void(const Call&)>;
// Sees each PostEvent, SetRTPCValue, SetState and SetSwitch call with its
// arguments before it is carried out, whether or not the engine is started
// and whether or not the call succeeds (tests record through it what the
// game asks of the sound engine). One monitor at a time; an empty one stops
// the watch.
void SetCallMonitor(CallMonitor monitor);

// Hands this frame's queued work to the mixer; once per rendered frame.
Result RenderAudio(bool allowSyncRender);

// The identifier the banks use for a name: 32-bit FNV-1 over the lower-cased
// name.
UniqueId GetIDFromString(std::string_view name);

// Loopback output only: mixes the next `frames` frames of interleaved stereo
// float samples at LoopbackSampleRate into out. False (and out untouched)
// when the engine does not run on the loopback output.
bool RenderLoopback(float* out, std::uint32_t frames);
inline constexpr std::uint32_t LoopbackSampleRate = 44100;
// True while the engine runs without any output (no device, or Silent).
bool IsSilent();
}  // namespace Engine

namespace Music {
struct Settings {};
void GetDefaultSettings(Settings& settings);
Result Init(const Settings& settings);
}  // namespace Music

}  // namespace SoundKit

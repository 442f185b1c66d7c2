// Sound manager over SoundKit.
#include "ZOLTengine/Sound/SoundManager.h"

#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Input/InputBackend.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Settings/SettingsFile.h"
#include "ZOLTengine/Trace/TraceRecord.h"

namespace {
using SoundKit::Result;

// The kit's blocking low-level file device, built with the program.
SoundKit::FileDevice g_fileDevice;
// Set once the stream manager exists, so Term after an early Init failure does not destroy what
// was never created.
bool g_streamCreated = false;

// The focus the last update saw, so a change is sent once.
struct FocusRecord {
  // Zero means unfocused, so the first focused update counts as a change and sends the stored
  // volume. A run that starts without focus sends nothing until focus arrives.
  int lastSeenFocus = 0;
};

FocusRecord& Focus() { return AreaState<FocusRecord>("Sound focus"); }
}  // namespace

SoundManager& SoundManager::Get() {
  static SoundManager instance;
  return instance;
}

// Each step returns at once on failure and leaves the earlier ones running for Term to take down.
// The volume is read last, so a failed Init leaves it at its initial value.
bool SoundManager::Init() {
  SoundKit::Memory::Settings memory;
  SoundKit::Memory::GetDefaultSettings(memory);
  if (SoundKit::Memory::Init(memory) != Result::Success) return false;

  SoundKit::Stream::Settings stream;
  SoundKit::Stream::GetDefaultSettings(stream);
  if (!SoundKit::Stream::Create(stream)) return false;
  g_streamCreated = true;

  SoundKit::Stream::DeviceSettings device;
  SoundKit::Stream::GetDefaultDeviceSettings(device);
  if (g_fileDevice.Init(device) != Result::Success) return false;

  SoundKit::Engine::InitSettings init;
  SoundKit::Engine::GetDefaultInitSettings(init);
  init.samplesPerFrame = 1024;
  SoundKit::Engine::PlatformInitSettings platform;
  SoundKit::Engine::GetDefaultPlatformInitSettings(platform);
  platform.refillBuffersPerVoice = 2;
  if (SoundKit::Engine::Init(init, platform) != Result::Success) return false;

  SoundKit::Music::Settings music;
  SoundKit::Music::GetDefaultSettings(music);
  if (SoundKit::Music::Init(music) != Result::Success) return false;

  // A missing or non-numeric "Volume" keeps the current value. Nothing is sent to the engine here;
  // Update does that when it first sees the window focused.
  if (auto v = SettingsFile::ReadIntIfPresent("Volume")) volume = *v;
  return true;
}

void SoundManager::LoadBanks() {
  // The base path and language are set before the loads because the banks are named by bare file
  // name. The listener object is registered before it is made the default listener.
  g_fileDevice.SetBasePath("Assets/Audio/Banks/");
  SoundKit::Stream::SetCurrentLanguage("English(US)");
  SoundKit::BankId bank = 0;
  SoundKit::Engine::LoadBank("Init.bnk", bank);
  SoundKit::Engine::LoadBank("Main.bnk", bank);
  SoundKit::Engine::RegisterGameObj(DefaultListenerObject, "Default Listener");
  SoundKit::Engine::SetDefaultListeners(&DefaultListenerObject, 1);
  SoundKit::Engine::RegisterGameObj(UniversalEmitterObject, "Universal Emitter");
}

void TriggerEvent(std::uint32_t eventId) {
  if (eventId == 0) return;
  // A failed post is reported without halting the game. The identifier is printed as signed, so
  // one from 0x80000000 up shows as negative: 0x80000000 itself appears as -2147483648.
  if (SoundKit::Engine::PostEvent(eventId, DefaultListenerObject) == SoundKit::InvalidPlayingId) {
    ReportTraceFormatted("TriggerEvent", __FILE__, __LINE__, TRACE_UNHANDLED,
                         "Wwise failed to play event with ID: %d\n", static_cast<std::int32_t>(eventId));
  }
}

void SoundManager::SetRTPCValue(std::uint32_t parameter, float value) {
  SoundKit::Engine::SetRTPCValue(parameter, value, DefaultListenerObject, 0, SoundKit::Curve::Linear);
}

void SoundManager::SetState(std::uint32_t group, std::uint32_t state) { SoundKit::Engine::SetState(group, state); }

void SoundManager::SetSwitch(std::uint32_t group, std::uint32_t switchValue) {
  // Switches and parameters are set on the listener object because TriggerEvent posts on that same
  // object; a state takes no object.
  SoundKit::Engine::SetSwitch(group, switchValue, DefaultListenerObject);
}

void SoundManager::Update() {
  // Read through the input backend, as the players' input reads it, so both
  // agree and a scripted backend can drive the mute in tests.
  const int focus = GetInputBackend().IsWindowFocused(GetWindow()) ? 1 : 0;
  // The volume is sent on a change of focus, not on each frame. Code that changes `volume` while
  // the window stays focused must also call SetRTPCValue to make it heard at once.
  if (focus != Focus().lastSeenFocus) {
    Focus().lastSeenFocus = focus;
    SetWindowFocused(focus != 0);
    SetRTPCValue(MasterVolumeRTPC, focus != 0 ? static_cast<float>(volume) : 0.0f);
  }
  // Runs with or without focus, so the engine keeps rendering while muted.
  SoundKit::Engine::RenderAudio(true);
}

void SoundManager::Term() {
  SoundKit::Engine::UnregisterAllGameObj();
  SoundKit::Engine::ClearBanks();
  g_fileDevice.Term();
  // Clearing the flag lets a second Term skip the destroy.
  if (g_streamCreated) {
    SoundKit::Stream::Destroy();
    g_streamCreated = false;
  }
  SoundKit::Engine::Term();
}

void SoundManager::ResetFocusForTests() { Focus().lastSeenFocus = 0; }

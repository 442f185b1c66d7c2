// The sound engine: banks, game objects, events, parameters, states and
// switches. Game calls queue their work; RenderAudio hands it to the output.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Banks/BankParser.h"
#include "Banks/BankRegistry.h"
#include "Kit.h"
#include "Media/MediaLibrary.h"
#include "Mixer/Voices.h"
#include "Output/Output.h"
#include "Platform/CompilerQuirks.h"
#include "Platform/InputFile.h"

namespace SoundKit {
namespace {

using Banks::Bus;

// One piece of work waiting for RenderAudio. Play uses the play member, StopMedia uses media and
// StopBus uses bus; the others stay at their defaults.
struct Command {
  enum class Kind { Play, StopMedia, StopBus } kind;
  Mixer::VoiceStart play;
  std::string media;
  Bus bus = Bus::Sfx;
};

// What lives from Init to Term. The maps for switches, states and parameters hold only values the
// game has set; a missing entry means the bank's default, so clearing a map brings the defaults
// back.
struct EngineState {
  std::unique_ptr<Output::Sink> sink;
  Banks::BankRegistry banks;
  Media::MediaLibrary media;
  Mixer::Voices voices;
  std::set<GameObjectId> objects;
  std::vector<GameObjectId> listeners;
  std::map<GameObjectId, std::map<UniqueId, UniqueId>> switches;
  std::map<UniqueId, UniqueId> states;
  std::map<UniqueId, float> parameters;
  std::vector<Command> queue;
  // Counts on through ClearBanks and UnregisterAllGameObj, so ids from before them are not handed
  // out again soon.
  PlayingId lastPlaying = 0;
};

// Null while the engine is not started.
std::unique_ptr<EngineState> g_engine;

// Kept outside EngineState, so a monitor can be set before Init and stays in place after Term.
Engine::CallMonitor& Monitor() {
  static Engine::CallMonitor monitor;
  return monitor;
}

// Called first in the four monitored functions, ahead of their checks, so refused calls are seen
// too.
void Notify(const Engine::Call& call) {
  if (Monitor()) Monitor()(call);
}

// The static flag lasts for the process, so starting the engine again does not repeat the line.
void SayNoDeviceOnce() {
  static bool said = false;
  if (said) return;
  said = true;
  std::fputs("SoundKit: no audio output device found; the game runs without sound.\n", stdout);
  std::fflush(stdout);
}

float ParameterValue(const EngineState& e, const Banks::ParameterDef& p) {
  auto it = e.parameters.find(p.name.id);
  return it == e.parameters.end() ? p.defaultValue : it->second;
}

UniqueId CurrentState(const EngineState& e, const Banks::StateGroupDef& g) {
  auto it = e.states.find(g.name.id);
  return it == e.states.end() ? g.defaultState : it->second;
}

// The gains that states and parameters give the whole mix and each bus.
void Gains(const EngineState& e, float& master, float bus[Banks::BusCount]) {
  // Gains multiply, starting from 1. A music parameter at 0.6 and a state with music gain 0.5
  // leave the music bus at 0.3, and the master gain is kept apart from both buses.
  master = 1.0f;
  for (int i = 0; i < Banks::BusCount; ++i) bus[i] = 1.0f;
  for (const auto& [id, entry] : e.banks.Parameters()) {
    const float g = entry.def.GainAt(ParameterValue(e, entry.def));
    switch (entry.def.target) {
      case Banks::ParameterDef::Target::Master: master *= g; break;
      case Banks::ParameterDef::Target::Music: bus[static_cast<int>(Bus::Music)] *= g; break;
      case Banks::ParameterDef::Target::Sfx: bus[static_cast<int>(Bus::Sfx)] *= g; break;
    }
  }
  for (const auto& [id, entry] : e.banks.StateGroups())
    if (const Banks::StateDef* s = entry.def.Find(CurrentState(e, entry.def)))
      for (int i = 0; i < Banks::BusCount; ++i) bus[i] *= s->busGain[i];
}

// The switch value an object holds for a group, else the group's default.
UniqueId SwitchValue(const EngineState& e, GameObjectId object, UniqueId group) {
  // Uses find, so asking for a switch adds no empty entries for objects that never set one.
  if (auto o = e.switches.find(object); o != e.switches.end())
    if (auto s = o->second.find(group); s != o->second.end()) return s->second;
  const Banks::SwitchGroupDef* g = e.banks.FindSwitchGroup(group);
  // With no bank defining the group there is no default either, and 0 is returned.
  return g ? g->defaultSwitch : 0;
}

}  // namespace

bool Internal::EngineStarted() { return g_engine != nullptr; }

void Engine::SetCallMonitor(CallMonitor monitor) { Monitor() = std::move(monitor); }

void Engine::GetDefaultInitSettings(InitSettings& settings) { settings = InitSettings{}; }
void Engine::GetDefaultPlatformInitSettings(PlatformInitSettings& settings) { settings = PlatformInitSettings{}; }

// A second call succeeds and ignores its settings. The state is built in a local pointer and
// published last, so a failed loopback leaves the engine unstarted.
Result Engine::Init(const InitSettings& settings, const PlatformInitSettings& platform) {
  if (g_engine) return Result::Success;
  if (!Internal::Kit().device) return Result::NotInitialized;
  if (settings.samplesPerFrame == 0 || platform.refillBuffersPerVoice == 0) return Result::InvalidParameter;
  auto state = std::make_unique<EngineState>();
  switch (settings.output) {
    case Output::Device:
      state->sink = SoundKit::Output::OpenDevice(settings.samplesPerFrame);
      // Having no device is not an error: the silent sink takes its place and Init goes on to
      // succeed.
      if (!state->sink) {
        SayNoDeviceOnce();
        state->sink = SoundKit::Output::OpenSilent();
      }
      break;
    case Output::Loopback:
      state->sink = SoundKit::Output::OpenLoopback(LoopbackSampleRate);
      if (!state->sink) return Result::Fail;
      break;
    case Output::Silent: state->sink = SoundKit::Output::OpenSilent(); break;
  }
  g_engine = std::move(state);
  return Result::Success;
}

bool Engine::IsInitialized() { return g_engine != nullptr; }

// An engine that is not started counts as silent too.
bool Engine::IsSilent() { return !g_engine || g_engine->sink->Silent(); }

void Engine::Term() {
  if (g_engine) {
    // Voices and media both need the sink to let go of what they hold, so they are cleared before
    // reset destroys it.
    g_engine->voices.StopAll(g_engine->sink.get());
    g_engine->media.Clear(g_engine->sink.get());
    g_engine.reset();
  }
  // The music engine lives inside the sound engine.
  Internal::Kit().music = false;
}

// Success means the bank file was read, even when some of its entries were left out; those are
// reported on stderr. On failure outBankId stays 0.
Result Engine::LoadBank(const std::string& name, BankId& outBankId) {
  outBankId = 0;
  if (!g_engine) return Result::NotInitialized;
  if (name.empty()) return Result::InvalidParameter;
  const BankId id = GetIDFromString(name);
  // A loaded bank is answered with its id without reading the file again.
  if (g_engine->banks.IsLoaded(name)) {
    outBankId = id;
    return Result::Success;
  }
  const std::string path = Internal::ResolveFile(name);
  if (path.empty()) return Result::FileNotFound;
  const Platform::InputFile file = Platform::ReadInputFile(path);
  if (!file.Ok()) {
    std::cerr << "SoundKit: bank \"" << name << "\" " << file.Problem() << "; nothing of it is loaded.\n";
    return Result::BankReadError;
  }
  auto messages = g_engine->banks.Add(Banks::ParseBank(file.text, name), name, g_engine->media, *g_engine->sink);
  for (const auto& m : messages) std::cerr << m << '\n';
  outBankId = id;
  return Result::Success;
}

// The queue goes first, as its commands name media that is about to be cleared. Set states and
// parameters go with the banks, while objects and their switch values stay.
Result Engine::ClearBanks() {
  if (!g_engine) return Result::NotInitialized;
  g_engine->queue.clear();
  g_engine->voices.StopAll(g_engine->sink.get());
  g_engine->media.Clear(g_engine->sink.get());
  g_engine->banks.Clear();
  g_engine->states.clear();
  g_engine->parameters.clear();
  // The last RenderAudio may have lowered the master gain through parameters that are now gone.
  g_engine->sink->SetMasterGain(1.0f);
  return Result::Success;
}

// Registering an object twice changes nothing; the name is not used.
Result Engine::RegisterGameObj(GameObjectId object, const std::string&) {
  if (!g_engine) return Result::NotInitialized;
  g_engine->objects.insert(object);
  return Result::Success;
}

Result Engine::UnregisterAllGameObj() {
  if (!g_engine) return Result::NotInitialized;
  // An object's sounds end with it.
  g_engine->queue.clear();
  // Stops the voices of the whole engine, which fits because no object is left. States and
  // parameters belong to no object and are kept.
  g_engine->voices.StopAll(g_engine->sink.get());
  g_engine->objects.clear();
  g_engine->listeners.clear();
  g_engine->switches.clear();
  return Result::Success;
}

Result Engine::SetDefaultListeners(const GameObjectId* objects, std::uint32_t count) {
  if (!g_engine) return Result::NotInitialized;
  if (count > 0 && !objects) return Result::InvalidParameter;
  // Checks the whole list before storing it, so one unregistered object leaves the previous
  // listeners in place. A count of 0 clears them, even with a null pointer.
  for (std::uint32_t i = 0; i < count; ++i)
    if (!g_engine->objects.count(objects[i])) return Result::InvalidParameter;
  g_engine->listeners.assign(objects, objects + count);
  return Result::Success;
}

// GCC 12 false alarm: -Wmaybe-uninitialized on the string members of the
// commands built here, every one of which is constructed.
GCC12_FALSE_ALARM_BEGIN("-Wmaybe-uninitialized")
PlayingId Engine::PostEvent(UniqueId eventId, GameObjectId object) {
  Notify({Call::Kind::PostEvent, eventId, 0, 0.0f, object});
  if (!g_engine || !g_engine->objects.count(object)) return InvalidPlayingId;
  const Banks::EventDef* event = g_engine->banks.FindEvent(eventId);
  if (!event) return InvalidPlayingId;
  PlayingId playing = ++g_engine->lastPlaying;
  // After 4294967295 the counter wraps to 0, which would read as a failure, so the next id, 1, is
  // taken.
  if (playing == InvalidPlayingId) playing = ++g_engine->lastPlaying;
  // Switches are read now, so a switch set after the post does not change it.
  for (const auto& a : event->actions) {
    if (a.kind == Banks::Action::Kind::Play) {
      // Skips just this action; the event's other actions are still queued.
      if (a.play.when && SwitchValue(*g_engine, object, a.play.when->first) != a.play.when->second) continue;
      Command c{Command::Kind::Play, {playing, object, a.play.media, a.play.gain, a.play.loop, a.play.bus}, {}, {}};
      g_engine->queue.push_back(std::move(c));
    } else if (a.stop.target == Banks::StopAction::Target::Media) {
      // Stop commands carry neither object nor playing id, so they are not limited to sounds of
      // the object the event was posted on.
      g_engine->queue.push_back({Command::Kind::StopMedia, {}, a.stop.media, {}});
    } else {
      g_engine->queue.push_back({Command::Kind::StopBus, {}, {}, a.stop.bus});
    }
  }
  // Not zero even when switches ruled out each play and nothing was queued.
  return playing;
}
GCC12_FALSE_ALARM_END

Result Engine::SetRTPCValue(UniqueId parameter, float value, GameObjectId object, std::int32_t, Curve) {
  Notify({Call::Kind::SetRTPCValue, parameter, 0, value, object});
  if (!g_engine) return Result::NotInitialized;
  // Parameters act on the whole mix, whichever object they are set on.
  const Banks::ParameterDef* p = g_engine->banks.FindParameter(parameter);
  if (!p) return Result::UnknownId;
  // Clamp would let NaN through, as its comparisons are false, and the gains would turn NaN with
  // it.
  if (value != value) return Result::InvalidParameter;  // NaN
  // Out-of-range values are clamped, not refused: 130 in a range of 0 to 100 is stored as 100.
  // Heard from the next RenderAudio on.
  g_engine->parameters[parameter] = std::clamp(value, p->min, p->max);
  return Result::Success;
}

Result Engine::SetState(UniqueId group, UniqueId state) {
  Notify({Call::Kind::SetState, group, state, 0.0f, 0});
  if (!g_engine) return Result::NotInitialized;
  const Banks::StateGroupDef* g = g_engine->banks.FindStateGroup(group);
  // Only states the group defines are stored, so CurrentState gives Gains one it can find.
  if (!g || !g->Find(state)) return Result::UnknownId;
  g_engine->states[group] = state;
  return Result::Success;
}

// Must come before the PostEvent it is meant to steer, since the post reads switches at once.
Result Engine::SetSwitch(UniqueId group, UniqueId switchValue, GameObjectId object) {
  Notify({Call::Kind::SetSwitch, group, switchValue, 0.0f, object});
  if (!g_engine) return Result::NotInitialized;
  if (!g_engine->objects.count(object)) return Result::InvalidParameter;
  const Banks::SwitchGroupDef* g = g_engine->banks.FindSwitchGroup(group);
  if (!g || !g->Has(switchValue)) return Result::UnknownId;
  g_engine->switches[object][group] = switchValue;
  return Result::Success;
}

// Gains are worked out first because starting a voice needs the bus gains. The queue then runs in
// the order it was posted, so an event that stops the music bus and then plays a new track does
// not stop its own track. ApplyGains comes last, to bring voices from earlier frames to the
// current gains as well.
Result Engine::RenderAudio(bool) {
  if (!g_engine) return Result::NotInitialized;
  EngineState& e = *g_engine;
  SoundKit::Output::Sink& sink = *e.sink;
  float master = 1.0f, bus[Banks::BusCount];
  Gains(e, master, bus);
  e.voices.Reap(sink);
  for (const auto& c : e.queue) {
    switch (c.kind) {
      case Command::Kind::Play: e.voices.Start(c.play, sink, e.media, bus); break;
      case Command::Kind::StopMedia: e.voices.StopMedia(c.media, sink); break;
      case Command::Kind::StopBus: e.voices.StopBus(c.bus, sink); break;
    }
  }
  // Emptied here so that the next frame does not start the same sounds again.
  e.queue.clear();
  e.voices.ApplyGains(sink, bus);
  sink.SetMasterGain(master);
  return Result::Success;
}

bool Engine::RenderLoopback(float* out, std::uint32_t frames) {
  // A null buffer is refused like an engine that is not started; otherwise the sink decides
  // whether it can render.
  if (!g_engine || !out) return false;
  return g_engine->sink->RenderLoopback(out, frames);
}

}  // namespace SoundKit

// Voice bookkeeping over the output.
#include "Mixer/Voices.h"

#include <algorithm>

namespace SoundKit::Mixer {

using Banks::Bus;

// Keeps a list of sounding voices in step with the sink that plays them. Starting appends at the
// back, so the front entry is the oldest and gives way when the sink returns no voice. Each entry
// keeps its unscaled gain, so a bus change is multiplied in afresh and never compounds.
void Voices::Start(const VoiceStart& start, Output::Sink& sink, const Media::MediaLibrary& media,
                   const float busGain[Banks::BusCount]) {
  if (start.bus == Bus::Music) {
    for (auto& v : voices)
      if (v.start.bus == Bus::Music && v.start.media == start.media && sink.Playing(v.handle)) return;
    StopBus(Bus::Music, sink);
  }
  const Output::MediaHandle handle = media.Handle(start.media);
  if (handle == 0) return;  // silent output
  const float gain = start.gain * busGain[static_cast<int>(start.bus)];
  Output::VoiceHandle voice = sink.Start(handle, gain, start.loop);
  if (voice == 0 && !voices.empty()) {
    // Every voice is busy: the oldest gives way to the newest sound.
    sink.Stop(voices.front().handle);
    voices.erase(voices.begin());
    voice = sink.Start(handle, gain, start.loop);
  }
  // A zero handle is not recorded, so every entry names a voice the sink accepted.
  if (voice != 0) voices.push_back({start, voice});
}

void Voices::StopMedia(const std::string& media, Output::Sink& sink) {
  std::erase_if(voices, [&](const Voice& v) {
    if (v.start.media != media) return false;
    sink.Stop(v.handle);
    return true;
  });
}

void Voices::StopBus(Bus bus, Output::Sink& sink) {
  std::erase_if(voices, [&](const Voice& v) {
    if (v.start.bus != bus) return false;
    sink.Stop(v.handle);
    return true;
  });
}

void Voices::StopAll(Output::Sink* sink) {
  if (sink)
    for (auto& v : voices) sink->Stop(v.handle);
  voices.clear();
}

void Voices::ApplyGains(Output::Sink& sink, const float busGain[Banks::BusCount]) {
  for (auto& v : voices) sink.SetGain(v.handle, v.start.gain * busGain[static_cast<int>(v.start.bus)]);
}

void Voices::Reap(Output::Sink& sink) {
  // Asking Playing also hands a finished OpenAL source back for reuse; until that query or a Stop,
  // the source stays taken.
  std::erase_if(voices, [&](const Voice& v) { return !sink.Playing(v.handle); });
}

}  // namespace SoundKit::Mixer

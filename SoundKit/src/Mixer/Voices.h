// The voices that are playing: who started them, on which bus, and how loud.
#pragma once

#include <string>
#include <vector>

#include "Banks/BankTypes.h"
#include "Media/MediaLibrary.h"
#include "Output/Output.h"

namespace SoundKit::Mixer {

struct VoiceStart {
  PlayingId playing = 0;
  GameObjectId object = 0;
  std::string media;
  float gain = 1.0f;
  bool loop = false;
  Banks::Bus bus = Banks::Bus::Sfx;
};

class Voices {
 public:
  // The music bus plays one track at a time: a track that already plays goes
  // on untouched (menus post their music again on every visit), any other
  // track is stopped for the new one.
  void Start(const VoiceStart& start, Output::Sink& sink, const Media::MediaLibrary& media,
             const float busGain[Banks::BusCount]);
  void StopMedia(const std::string& media, Output::Sink& sink);
  void StopBus(Banks::Bus bus, Output::Sink& sink);
  void StopAll(Output::Sink* sink);
  void ApplyGains(Output::Sink& sink, const float busGain[Banks::BusCount]);
  // Forgets the voices that have played to their end.
  void Reap(Output::Sink& sink);
  std::size_t Count() const { return voices.size(); }

 private:
  struct Voice {
    VoiceStart start;
    Output::VoiceHandle handle;
  };
  std::vector<Voice> voices;  // oldest first
};

}  // namespace SoundKit::Mixer

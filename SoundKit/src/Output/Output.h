// Where voices are played: OpenAL Soft on a device or its loopback, or
// nowhere at all.
#pragma once

#include <cstdint>
#include <memory>

#include "Media/Decoder.h"

namespace SoundKit::Output {

using MediaHandle = std::uint32_t;  // 0: nothing uploaded
using VoiceHandle = std::uint32_t;  // 0: no voice

// Voices the output plays at once; the oldest is given up for a new one.
inline constexpr int MaxVoices = 48;

class Sink {
 public:
  virtual ~Sink() = default;
  virtual bool Silent() const = 0;
  virtual MediaHandle Upload(const Media::Pcm& pcm) = 0;
  // Only for media that no voice plays.
  virtual void Release(MediaHandle media) = 0;
  // 0 when every voice is busy.
  virtual VoiceHandle Start(MediaHandle media, float gain, bool loop) = 0;
  virtual void SetGain(VoiceHandle voice, float gain) = 0;
  virtual void Stop(VoiceHandle voice) = 0;
  // False once the voice has played to its end; the handle is then free.
  virtual bool Playing(VoiceHandle voice) = 0;
  virtual void SetMasterGain(float gain) = 0;
  virtual bool RenderLoopback(float* /*out*/, std::uint32_t /*frames*/) { return false; }
};

// The system's audio device; null when there is none.
std::unique_ptr<Sink> OpenDevice(std::uint32_t samplesPerFrame);
// The loopback device of ALC_SOFT_loopback; null when it cannot be opened.
std::unique_ptr<Sink> OpenLoopback(std::uint32_t sampleRate);
std::unique_ptr<Sink> OpenSilent();

}  // namespace SoundKit::Output

// Output through OpenAL Soft: one buffer per media file, one source per
// voice; OpenAL's own mixer thread does the mixing on a device.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <vector>

#include "Output/Output.h"

namespace SoundKit::Output {
namespace {

// Plays uploaded samples through a pool of OpenAL sources that grows on demand and is reused. A
// source is taken in Start and given back by Stop, or by Playing once it finds the sound ended;
// the busy flag carries that state between them. The two open functions prepare a device and pass
// it through MakeCurrent, which hands device and context to the sink. From then on the sink owns
// both, and its calls rely on that context being current.
class OpenALSink final : public Sink {
 public:
  OpenALSink(ALCdevice* d, ALCcontext* c, LPALCRENDERSAMPLESSOFT render)
      : device(d), context(c), renderSamples(render) {
    // Sounds are not placed in space: no distance fall-off.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);
  }

  ~OpenALSink() override {
    // Sources go before buffers because OpenAL refuses to delete a buffer still attached to a
    // source; likewise the context is released and destroyed before its device closes.
    for (auto& s : sources) {
      alSourceStop(s.id);
      alSourcei(s.id, AL_BUFFER, 0);
      alDeleteSources(1, &s.id);
    }
    for (ALuint b : buffers) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
  }

  bool Silent() const override { return false; }

  MediaHandle Upload(const Media::Pcm& pcm) override {
    ALuint buffer = 0;
    // Clears any error left by an earlier call, so the checks below report on this upload.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: 2000 samples of 16 bits make 4000.
    alBufferData(buffer, format, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)),
                 pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers.push_back(buffer);
    return buffer;
  }

  void Release(MediaHandle media) override {
    auto it = std::find(buffers.begin(), buffers.end(), media);
    if (it == buffers.end()) return;
    ALuint b = *it;
    alDeleteBuffers(1, &b);
    buffers.erase(it);
  }

  VoiceHandle Start(MediaHandle media, float gain, bool loop) override {
    if (media == 0) return 0;
    Source* free = nullptr;
    for (auto& s : sources)
      if (!s.busy) {
        free = &s;
        break;
      }
    // Sources are created one at a time, up to MaxVoices, and kept until destruction.
    if (!free && static_cast<int>(sources.size()) < MaxVoices) {
      ALuint id = 0;
      alGetError();
      alGenSources(1, &id);
      if (alGetError() != AL_NO_ERROR) return 0;
      // Relative to the listener at the origin, a mono sound stays centred.
      alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
      sources.push_back({id, false});
      free = &sources.back();
    }
    if (!free) return 0;
    alSourcei(free->id, AL_BUFFER, static_cast<ALint>(media));
    alSourcei(free->id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(free->id, AL_GAIN, gain);
    alSourcePlay(free->id);
    free->busy = true;
    return free->id;
  }

  void SetGain(VoiceHandle voice, float gain) override {
    if (Source* s = Find(voice)) alSourcef(s->id, AL_GAIN, gain);
  }

  void Stop(VoiceHandle voice) override {
    if (Source* s = Find(voice)) {
      // Stopping comes first because the buffer of a playing source cannot be changed. Detaching
      // it then lets Release delete the buffer.
      alSourceStop(s->id);
      alSourcei(s->id, AL_BUFFER, 0);
      s->busy = false;
    }
  }

  bool Playing(VoiceHandle voice) override {
    Source* s = Find(voice);
    if (!s) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(s->id, AL_SOURCE_STATE, &state);
    // Paused or stopped counts as ended, and the source is given back here.
    if (state == AL_PLAYING || state == AL_INITIAL) return true;
    alSourcei(s->id, AL_BUFFER, 0);
    s->busy = false;
    return false;
  }

  void SetMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }

  bool RenderLoopback(float* out, std::uint32_t frames) override {
    if (!renderSamples) return false;
    // The loopback context is stereo float, so the caller's array needs room for two floats per
    // frame.
    renderSamples(device, out, static_cast<ALCsizei>(frames));
    return true;
  }

 private:
  struct Source {
    ALuint id;
    bool busy;
  };

  // A handle is the source's own id, which returns with the next voice on that source. Callers
  // must therefore drop a handle after Stop or once Playing answers false.
  Source* Find(VoiceHandle voice) {
    for (auto& s : sources)
      if (s.id == voice && s.busy) return &s;
    return nullptr;
  }

  ALCdevice* device;
  ALCcontext* context;
  LPALCRENDERSAMPLESSOFT renderSamples;
  std::vector<Source> sources;
  std::vector<ALuint> buffers;
};

// Takes over the device in every case: on failure it is closed here, so callers must not close it
// again.
std::unique_ptr<Sink> MakeCurrent(ALCdevice* device, const ALCint* attributes, LPALCRENDERSAMPLESSOFT render) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenALSink>(device, context, render);
}

}  // namespace

std::unique_ptr<Sink> OpenDevice(std::uint32_t samplesPerFrame) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  // The engine's frame size becomes the mixer's update size.
  const ALCint rate = 44100;
  // With 1024 samples a frame, 44100 / 1024 gives 43 updates a second. The inner maximum avoids
  // dividing by zero, the outer keeps frames longer than a second from giving 0.
  const ALCint refresh = std::max<ALCint>(1, rate / static_cast<ALCint>(std::max<std::uint32_t>(samplesPerFrame, 1)));
  const ALCint attributes[] = {ALC_FREQUENCY, rate, ALC_REFRESH, refresh, 0};
  return MakeCurrent(device, attributes, nullptr);
}

std::unique_ptr<Sink> OpenLoopback(std::uint32_t sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !supported || !render) return nullptr;
  ALCdevice* device = open(nullptr);
  if (!device) return nullptr;
  const ALCint rate = static_cast<ALCint>(sampleRate);
  // A loopback device renders in the format its context asks for, so support is checked before the
  // same values go into the attributes.
  if (!supported(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    return nullptr;
  }
  const ALCint attributes[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, rate, 0};
  return MakeCurrent(device, attributes, render);
}

}  // namespace SoundKit::Output

// The output of a kit without an audio device: it accepts everything and
// plays nothing.
#include "Output/Output.h"

namespace SoundKit::Output {
namespace {

class SilentSink final : public Sink {
 public:
  bool Silent() const override { return true; }
  MediaHandle Upload(const Media::Pcm&) override { return 0; }
  void Release(MediaHandle) override {}
  VoiceHandle Start(MediaHandle, float, bool) override { return 0; }
  void SetGain(VoiceHandle, float) override {}
  void Stop(VoiceHandle) override {}
  bool Playing(VoiceHandle) override { return false; }
  void SetMasterGain(float) override {}
};

}  // namespace

std::unique_ptr<Sink> OpenSilent() { return std::make_unique<SilentSink>(); }

}  // namespace SoundKit::Output

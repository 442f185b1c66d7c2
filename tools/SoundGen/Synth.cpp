// The synthesiser's voices and the WAV writer.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace SoundGen {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Phase counts in cycles, not radians, and only its fraction matters: 2.25 and 0.25 give the same
// value. The triangle runs from -1 at 0 up to 1 at 0.5 and back, so 0.75 gives 0.
double Oscillate(Wave w, double phase, double duty) {
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(2.0 * Pi * p);
    case Wave::Square: return p < duty ? 1.0 : -1.0;
    case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::Saw: return 2.0 * p - 1.0;
  }
  return 0.0;
}

// Short fades at both ends keep notes from clicking.
double Edges(double t, double length, double attack) {
  // The fade out takes 6 ms, or a quarter of a note shorter than 24 ms: a 10 ms note fades over
  // its last 2.5 ms.
  const double release = std::min(0.006, length / 4.0);
  double g = 1.0;
  if (attack > 0.0 && t < attack) g = t / attack;
  if (t > length - release) g *= std::max(0.0, (length - t) / release);
  return g;
}

}  // namespace

Sound::Sound(double seconds) : samples(static_cast<std::size_t>(std::lround(seconds * SampleRate)), 0.0) {}

void AddTone(Sound& s, const ToneLayer& t) {
  const long first = std::lround(t.start * SampleRate);
  const long count = std::lround(t.length * SampleRate);
  // Phase is summed sample by sample because the pitch may change along the way; multiplying the
  // current pitch by the time would make the wave jump during glides and vibrato.
  double phase = 0.0;
  for (long i = 0; i < count; ++i) {
    const long at = first + i;
    // Samples outside the sound are dropped, so a layer may overhang either end without growing
    // it.
    if (at < 0 || at >= static_cast<long>(s.samples.size())) continue;
    const double time = static_cast<double>(i) / SampleRate;
    double f = t.freq;
    // Equal times give equal pitch ratios: from 440 to 880 Hz, the halfway point is 440 * 2^0.5,
    // about 622 Hz. The start pitch must be above zero, as it is the divisor.
    if (t.freqEnd > 0.0) f = t.freq * std::pow(t.freqEnd / t.freq, time / t.length);
    if (t.vibrato > 0.0) f *= std::pow(2.0, t.vibrato * std::sin(2.0 * Pi * 6.0 * time) / 12.0);
    phase += f / SampleRate;
    const double env = Edges(time, t.length, t.attack) * (t.decay > 0.0 ? std::exp(-t.decay * time) : 1.0);
    // Layers add to what is already there, so overlapping ones can exceed 1 until Normalise scales
    // them or WriteWav clamps them.
    s.samples[at] += t.amp * env * Oscillate(t.wave, phase, t.duty);
  }
}

void AddNoise(Sound& s, const NoiseLayer& n) {
  const long first = std::lround(n.start * SampleRate);
  const long count = std::lround(n.length * SampleRate);
  // Xorshift never leaves a zero state, which would give a constant instead of noise, so seed 0
  // acts as seed 1.
  std::uint32_t state = n.seed ? n.seed : 1u;
  double low = 0.0;
  for (long i = 0; i < count; ++i) {
    // xorshift32: the same noise on every run and every machine.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 maps the 32-bit state onto the range between -1 and 1.
    const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
    // The generator and filter advance even for samples dropped below, so clipping the start
    // doesn't shift the noise pattern.
    low = n.smooth * low + (1.0 - n.smooth) * white;
    const long at = first + i;
    if (at < 0 || at >= static_cast<long>(s.samples.size())) continue;
    const double time = static_cast<double>(i) / SampleRate;
    s.samples[at] += n.amp * Edges(time, n.length, n.attack) * std::exp(-n.decay * time) * low;
  }
}

void Soften(Sound& s, double smooth) {
  double low = 0.0;
  for (double& v : s.samples) {
    low = smooth * low + (1.0 - smooth) * v;
    v = low;
  }
}

void Normalise(Sound& s, double peak) {
  double top = 0.0;
  for (double v : s.samples) top = std::max(top, std::fabs(v));
  // A silent or empty sound has no peak to scale by, and dividing by it would fill the samples
  // with NaN.
  if (top <= 0.0) return;
  for (double& v : s.samples) v *= peak / top;
}

// Note 69 is 440 Hz and twelve notes double the pitch, so 81 gives 880 Hz.
double MidiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void AddSequence(Sound& s, double bpm, const std::vector<Note>& notes, Wave wave, double amp, double duty, double decay,
                 double gate) {
  const double beat = 60.0 / bpm;
  for (const Note& n : notes) {
    if (n.midi <= 0) continue;  // a rest
    ToneLayer t;
    t.start = n.beat * beat;
    // At 120 bpm a beat lasts 0.5 s, so a one-beat note at beat 2 with gate 0.8 starts at 1.0 s
    // and sounds for 0.4 s.
    t.length = n.beats * beat * gate;
    t.freq = MidiToHz(n.midi);
    t.amp = amp;
    t.wave = wave;
    t.duty = duty;
    t.decay = decay;
    AddTone(s, t);
  }
}

bool WriteWav(const std::string& path, const Sound& s) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Bytes go out lowest first, as WAV requires, whatever the byte order of the machine.
  auto u32 = [&](std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own 8 bytes of the 44-byte header: one second has 44100 data
  // bytes and stores 44136.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(SampleRate);
  u32(SampleRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  for (double v : s.samples) {
    // Clamping first keeps loud mixes from wrapping round in the 16-bit cast; 1.0 becomes 32767
    // and -1.0 becomes -32767.
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  const bool ok = std::ferror(f) == 0;
  // Closing comes first in the condition so that the file is closed even after a write error, and
  // a failed final flush counts as failure.
  return std::fclose(f) == 0 && ok;
}

}  // namespace SoundGen

// A tiny deterministic synthesiser: tones, sweeps, noise and note sequences
// rendered into mono 16-bit WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SoundGen {

inline constexpr int SampleRate = 22050;

enum class Wave { Sine, Square, Triangle, Saw };

struct Sound {
  explicit Sound(double seconds);
  std::vector<double> samples;
  double Seconds() const { return static_cast<double>(samples.size()) / SampleRate; }
};

// One tonal layer of a sound: a wave at a pitch (gliding or not) under its
// envelope.
struct ToneLayer {
  double start = 0.0;    // seconds
  double length = 0.1;   // seconds
  double freq = 440.0;   // Hz at the start
  double freqEnd = 0.0;  // Hz at the end (exponential glide); 0: no glide
  double amp = 0.5;
  Wave wave = Wave::Sine;
  double duty = 0.5;      // square only
  double decay = 0.0;     // exponential decay per second; 0: held
  double attack = 0.004;  // seconds
  double vibrato = 0.0;   // depth in semitones, at 6 Hz
};
void AddTone(Sound& s, const ToneLayer& t);

// One noise layer of a sound: filtered noise under its envelope.
struct NoiseLayer {
  double start = 0.0;
  double length = 0.1;
  double amp = 0.5;
  double decay = 20.0;
  double smooth = 0.5;  // one-pole low-pass, 0 (none) to just below 1 (dull)
  std::uint32_t seed = 1;
  double attack = 0.001;  // seconds of linear rise
};
void AddNoise(Sound& s, const NoiseLayer& n);

// A one-pole low-pass over the whole sound, to take the edge off squares.
void Soften(Sound& s, double smooth);
// Scales the sound so that its loudest sample is `peak`.
void Normalise(Sound& s, double peak);

// One note of a sequence, in beats; a midi note number (60 = middle C).
struct Note {
  double beat;
  double beats;
  int midi;
};
double MidiToHz(int midi);
// Plays the notes on one voice; `gate` is the part of each note that sounds.
void AddSequence(Sound& s, double bpm, const std::vector<Note>& notes, Wave wave, double amp, double duty, double decay,
                 double gate);

bool WriteWav(const std::string& path, const Sound& s);

}  // namespace SoundGen

// The game's sounds: recipes for every media file and the events that play
// them. Names and identifiers here are the ones docs/sound-banks.md lists.
#include "Content.h"

namespace SoundGen {
namespace {

// Fills a layer with the six values nearly all tones need. The duty, attack, vibrato and freqEnd
// fields keep the defaults of ToneLayer, so a recipe that wants one of them holds the layer in a
// variable and sets the field before AddTone.
ToneLayer T(double start, double length, double freq, double amp, Wave wave, double decay) {
  ToneLayer t;
  t.start = start;
  t.length = length;
  t.freq = freq;
  t.amp = amp;
  t.wave = wave;
  t.decay = decay;
  return t;
}

// Builds a steady tone at the starting pitch with T, then sets freqEnd, so the pitch moves from
// one frequency to the other over the length of the layer.
ToneLayer Glide(double start, double length, double from, double to, double amp, Wave wave, double decay) {
  ToneLayer t = T(start, length, from, amp, wave, decay);
  t.freqEnd = to;
  return t;
}

// The caller hands in the seed. In this file it is a constant or counted up from one, so a recipe
// takes nothing from a clock or a random device.
NoiseLayer N(double start, double length, double amp, double decay, double smooth, std::uint32_t seed) {
  NoiseLayer n;
  n.start = start;
  n.length = length;
  n.amp = amp;
  n.decay = decay;
  n.smooth = smooth;
  n.seed = seed;
  return n;
}

// Last step of every recipe. It takes the sound by value, normalises it to the given peak and
// hands it back, so the amplitudes inside a recipe only set the balance between its layers, while
// the peak sets how loud the file is against the others.
Sound Finish(Sound s, double peak) {
  Normalise(s, peak);
  return s;
}

// A two- or three-note blip for the menus.
Sound Blips(const std::vector<double>& freqs, double step, double length) {
  // The last note starts at step times the note count less one, then needs its own length, plus
  // 0.02 s of room. UiAccept gives 0.06 + 0.1 + 0.02 = 0.18 s. The list must hold at least one
  // note, because size() - 1 is unsigned and would wrap round on an empty one.
  Sound s(step * static_cast<double>(freqs.size() - 1) + length + 0.02);
  for (std::size_t i = 0; i < freqs.size(); ++i) {
    ToneLayer t = T(step * static_cast<double>(i), length, freqs[i], 0.5, Wave::Square, 18.0);
    t.duty = 0.25;
    AddTone(s, t);
    // A softer triangle an octave below, at half the frequency, gives the thin square wave some
    // body.
    AddTone(s, T(step * static_cast<double>(i), length, freqs[i] / 2.0, 0.3, Wave::Triangle, 14.0));
  }
  // Softening changes the samples, so it comes before Finish; the other way round the peak would
  // no longer be the one asked for.
  Soften(s, 0.35);
  return Finish(s, 0.6);
}

// A single blip with a sine an octave below it. It is the shortest sound here, as a selection can
// move many times in a row.
Sound UiMove() {
  Sound s(0.07);
  ToneLayer t = T(0.0, 0.06, 1320.0, 0.5, Wave::Square, 40.0);
  t.duty = 0.25;
  AddTone(s, t);
  AddTone(s, T(0.0, 0.06, 660.0, 0.4, Wave::Sine, 30.0));
  Soften(s, 0.35);
  return Finish(s, 0.55);
}
// The direction of the notes carries the meaning: accept rises from 784 Hz, back falls from the
// same note.
Sound UiAccept() { return Blips({784.0, 1175.0}, 0.06, 0.1); }
Sound UiBack() { return Blips({784.0, 523.25}, 0.06, 0.1); }
// Pause and unpause use the same three notes in opposite order, so a change to one belongs in the
// other as well.
Sound UiPause() { return Blips({987.77, 783.99, 587.33}, 0.07, 0.11); }
Sound UiUnpause() { return Blips({587.33, 783.99, 987.77}, 0.07, 0.11); }

Sound TitlePrompt() {
  Sound s(0.9);
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int i = 0; i < 4; ++i) {
    // Each note starts 0.08 s after the one before and is shorter by the same amount, so all four
    // end together at 0.9 s. The last one starts at 0.24 s and lasts 0.66 s.
    AddTone(s, T(0.08 * i, 0.9 - 0.08 * i, notes[i], 0.4, Wave::Sine, 5.0));
    // A short shimmer an octave above each note; the last of them is over at 0.24 + 0.3 = 0.54 s.
    AddTone(s, T(0.08 * i, 0.3, notes[i] * 2.0, 0.1, Wave::Triangle, 12.0));
  }
  return Finish(s, 0.6);
}

// Adds the chord to a sound that already exists and leaves softening and normalising to the
// caller. The longest layer lasts 0.7 s, so the sound must reach at least 0.7 s beyond the start:
// the countdown has 3.75 s for a start at 3.0, RoundStart 0.75 s for a start at 0.
void FightChord(Sound& s, double at) {
  for (double f : {440.0, 659.25, 880.0}) AddTone(s, T(at, 0.7, f, 0.3, Wave::Saw, 3.5));
  AddTone(s, Glide(at, 0.3, 160.0, 50.0, 0.7, Wave::Sine, 9.0));
  AddNoise(s, N(at, 0.25, 0.4, 14.0, 0.6, 7));
}

// The beeps fall on seconds 0, 1 and 2 and the chord on 3. All of it is one file, so the spacing
// is fixed here and cannot drift with the game's tick.
Sound RoundCountdown() {
  Sound s(3.75);
  for (int i = 0; i < 3; ++i) {
    ToneLayer t = T(1.0 * i, 0.16, 880.0, 0.5, Wave::Square, 8.0);
    t.duty = 0.5;
    AddTone(s, t);
  }
  FightChord(s, 3.0);
  Soften(s, 0.4);
  return Finish(s, 0.7);
}

Sound RoundStart() {
  Sound s(0.75);
  FightChord(s, 0.0);
  Soften(s, 0.4);
  return Finish(s, 0.75);
}

// A struck bell: the upper partials sit at 2.76 and 5.4 times the base of 660 Hz, about 1822 and
// 3564 Hz, which are not whole multiples and so sound like metal. The higher a partial, the
// shorter it is and the faster it fades. The 0.03 s of noise is the stroke itself.
Sound RoundEnd() {
  Sound s(1.5);
  AddTone(s, T(0.0, 1.5, 660.0, 0.5, Wave::Sine, 2.5));
  AddTone(s, T(0.0, 1.0, 660.0 * 2.76, 0.25, Wave::Sine, 5.0));
  AddTone(s, T(0.0, 0.6, 660.0 * 5.4, 0.12, Wave::Sine, 9.0));
  AddNoise(s, N(0.0, 0.03, 0.3, 60.0, 0.2, 11));
  return Finish(s, 0.75);
}

Sound TimerWarning() {
  Sound s(0.34);
  // Two beeps, at 0 and 0.18 s; the second ends at 0.3 s, inside the 0.34 s of the sound.
  for (int i = 0; i < 2; ++i) {
    ToneLayer t = T(0.18 * i, 0.12, 1000.0, 0.5, Wave::Square, 6.0);
    t.duty = 0.5;
    AddTone(s, t);
  }
  Soften(s, 0.45);
  return Finish(s, 0.6);
}

// A hit: a body thump gliding down under a burst of noise. Brighter noise
// and a higher thump make the Kickboxer's set snappier than the Boxer's.
Sound Hit(double length, double thumpFrom, double thumpTo, double noiseSmooth, double decay, bool crack,
          std::uint32_t seed) {
  Sound s(length + 0.02);
  AddTone(s, Glide(0.0, length, thumpFrom, thumpTo, 0.8, Wave::Sine, decay));
  // The noise lasts four fifths of the hit and decays 1.6 times as fast, so the low thump is what
  // remains at the end. For HitHeavyBoxer that is 0.288 s with a decay of 16 against 0.36 s with a
  // decay of 10.
  AddNoise(s, N(0.0, length * 0.8, 0.6, decay * 1.6, noiseSmooth, seed));
  // The crack is a very short, barely smoothed burst on the first 0.03 s. Its seed is moved by 100
  // so that it does not repeat the noise of the burst it lies on.
  if (crack) AddNoise(s, N(0.0, 0.03, 0.5, 90.0, 0.05, seed + 100));
  return Finish(s, 0.85);
}

// From light to heavy each set grows longer, starts and ends lower and decays more slowly, and
// only the heavy hits have the crack. Each hit has its own seed.
Sound HitLightBoxer() { return Hit(0.13, 190.0, 95.0, 0.45, 30.0, false, 21); }
Sound HitMediumBoxer() { return Hit(0.22, 150.0, 62.0, 0.55, 18.0, false, 22); }
Sound HitHeavyBoxer() { return Hit(0.36, 115.0, 42.0, 0.65, 10.0, true, 23); }
Sound HitLightKickboxer() { return Hit(0.12, 270.0, 135.0, 0.25, 32.0, false, 31); }
Sound HitMediumKickboxer() { return Hit(0.2, 220.0, 90.0, 0.32, 20.0, false, 32); }
Sound HitHeavyKickboxer() { return Hit(0.34, 170.0, 55.0, 0.4, 11.0, true, 33); }
// Belongs to neither fighter's set: it is longer and lower than both heavy hits and has an event
// of its own.
Sound HitHeavy() { return Hit(0.45, 95.0, 34.0, 0.7, 8.0, true, 41); }

// A dull knock with a 0.05 s tap four times as high as the starting pitch, 1280 Hz for the Boxer
// and 1720 Hz for the Kickboxer. The glide ends at 0.12 s, inside the fixed 0.14 s.
Sound Block(double from, double to, double smooth, std::uint32_t seed) {
  Sound s(0.14);
  AddTone(s, Glide(0.0, 0.12, from, to, 0.7, Wave::Sine, 35.0));
  AddTone(s, T(0.0, 0.05, from * 4.0, 0.12, Wave::Triangle, 60.0));
  AddNoise(s, N(0.0, 0.07, 0.5, 50.0, smooth, seed));
  return Finish(s, 0.75);
}
Sound BlockBoxer() { return Block(320.0, 240.0, 0.55, 51); }
Sound BlockKickboxer() { return Block(430.0, 300.0, 0.35, 52); }

// Both layers rise to three times their starting pitch, and the second starts 0.05 s later but
// ends at the same moment, 0.45 s.
Sound GritGuardStart() {
  Sound s(0.5);
  ToneLayer a = Glide(0.0, 0.45, 330.0, 990.0, 0.5, Wave::Triangle, 2.0);
  a.vibrato = 0.3;
  AddTone(s, a);
  AddTone(s, Glide(0.05, 0.4, 660.0, 1980.0, 0.25, Wave::Sine, 3.0));
  return Finish(s, 0.7);
}

Sound GritGuardBlock() {
  Sound s(0.38);
  AddTone(s, T(0.0, 0.36, 1568.0, 0.45, Wave::Sine, 12.0));
  AddTone(s, T(0.0, 0.3, 2349.3, 0.3, Wave::Sine, 14.0));
  ToneLayer ring = T(0.0, 0.1, 3136.0, 0.12, Wave::Square, 40.0);
  AddTone(s, ring);
  AddNoise(s, N(0.0, 0.03, 0.3, 80.0, 0.2, 61));
  Soften(s, 0.2);
  return Finish(s, 0.7);
}

// The counterpart of the rising start: both layers fall to a sixth of their pitch, 660 to 110 Hz
// and 330 to 55 Hz. They share start and length, so they stay an octave apart all the way down.
Sound GritGuardExhaust() {
  Sound s(0.65);
  AddTone(s, Glide(0.0, 0.6, 660.0, 110.0, 0.4, Wave::Saw, 3.0));
  AddTone(s, Glide(0.0, 0.6, 330.0, 55.0, 0.5, Wave::Sine, 2.5));
  Soften(s, 0.5);
  return Finish(s, 0.7);
}

Sound GritGuardEnd() {
  Sound s(0.2);
  AddTone(s, Glide(0.0, 0.18, 880.0, 440.0, 0.5, Wave::Triangle, 10.0));
  return Finish(s, 0.5);
}

// Three layers at once: a long wash of noise, a falling square tone for the splinters and a low
// thump for weight.
Sound GuardBreak() {
  Sound s(0.6);
  AddNoise(s, N(0.0, 0.55, 0.6, 6.0, 0.2, 71));
  ToneLayer shard = Glide(0.0, 0.45, 1200.0, 300.0, 0.35, Wave::Square, 5.0);
  shard.duty = 0.3;
  AddTone(s, shard);
  AddTone(s, Glide(0.0, 0.3, 120.0, 40.0, 0.7, Wave::Sine, 9.0));
  Soften(s, 0.3);
  return Finish(s, 0.8);
}

Sound KnockOut() {
  Sound s(1.2);
  AddTone(s, Glide(0.0, 1.1, 80.0, 30.0, 0.9, Wave::Sine, 3.0));
  AddNoise(s, N(0.0, 0.9, 0.5, 5.0, 0.85, 81));
  AddNoise(s, N(0.0, 0.04, 0.5, 70.0, 0.05, 82));
  AddTone(s, T(0.05, 1.1, 220.0, 0.25, Wave::Sine, 3.0));
  return Finish(s, 0.9);
}

Sound Versus() {
  Sound s(1.15);
  // The negative decay makes the noise grow instead of fade. It stops at 0.42 s, exactly where the
  // thump and the chord below come in, so these times must be changed together.
  NoiseLayer rise = N(0.0, 0.42, 0.35, -6.0, 0.8, 91);
  AddNoise(s, rise);
  AddTone(s, Glide(0.42, 0.5, 100.0, 40.0, 0.8, Wave::Sine, 6.0));
  for (double f : {220.0, 329.63, 440.0}) AddTone(s, T(0.42, 0.7, f, 0.22, Wave::Saw, 4.0));
  Soften(s, 0.4);
  return Finish(s, 0.8);
}

// A swing through the air: noise that swells and fades, with a faint tone
// gliding down under it. Kicks are longer and lower than punches.
Sound Swing(double length, double smooth, double from, double to, std::uint32_t seed) {
  Sound s(length + 0.02);
  // The decay is divided by the length, so decay times length is 4 for every swing and the fade
  // has the same shape however long it is: about 33 for the 0.12 s punch, 12.5 for the 0.32 s
  // kick.
  NoiseLayer air = N(0.0, length, 0.7, 4.0 / length, smooth, seed);
  // The attack scales as well, taking 45 percent of the length; this is the swelling half of the
  // swing.
  air.attack = length * 0.45;
  AddNoise(s, air);
  ToneLayer hum = Glide(0.0, length, from, to, 0.12, Wave::Sine, 3.0 / length);
  hum.attack = length * 0.4;
  AddTone(s, hum);
  return Finish(s, 0.6);
}
Sound SwingLight() { return Swing(0.12, 0.7, 900.0, 500.0, 101); }
Sound SwingMedium() { return Swing(0.17, 0.78, 700.0, 350.0, 102); }
Sound SwingHeavy() { return Swing(0.25, 0.85, 500.0, 220.0, 103); }
Sound KickSwingLight() { return Swing(0.16, 0.8, 600.0, 320.0, 111); }
Sound KickSwingMedium() { return Swing(0.22, 0.86, 480.0, 240.0, 112); }
Sound KickSwingHeavy() { return Swing(0.32, 0.9, 380.0, 160.0, 113); }

// A short grunt of effort: a buzzing low voice with a little wobble.
Sound Effort(double pitch, std::uint32_t seed) {
  Sound s(0.3);
  // The pitch sinks from 15 percent above the given one to 15 percent below it, 138 to 102 Hz for
  // the Boxer's 120.
  ToneLayer voice = Glide(0.0, 0.28, pitch * 1.15, pitch * 0.85, 0.5, Wave::Saw, 6.0);
  voice.attack = 0.02;
  voice.vibrato = 0.4;
  AddTone(s, voice);
  // The factors 2.3 and 1.7 are twice those of the voice, so this layer stays an octave above it
  // during the whole glide.
  AddTone(s, Glide(0.0, 0.28, pitch * 2.3, pitch * 1.7, 0.15, Wave::Sine, 7.0));
  AddNoise(s, N(0.0, 0.1, 0.15, 20.0, 0.6, seed));
  Soften(s, 0.75);
  return Finish(s, 0.6);
}
Sound BoxerEffort() { return Effort(120.0, 121); }
Sound KickboxerEffort() { return Effort(165.0, 122); }

// The second beep is higher than the first and starts 0.14 s later, after the first has ended at
// 0.12 s. The triangle at 587 Hz, an octave below the first beep, runs under both and ties them
// together.
Sound UnblockableWarning() {
  Sound s(0.36);
  for (int i = 0; i < 2; ++i) {
    ToneLayer t = T(0.14 * i, 0.12, i == 0 ? 1175.0 : 1568.0, 0.45, Wave::Square, 9.0);
    t.duty = 0.25;
    AddTone(s, t);
  }
  AddTone(s, T(0.0, 0.34, 587.0, 0.2, Wave::Triangle, 6.0));
  Soften(s, 0.3);
  return Finish(s, 0.6);
}

Sound BodyFall() {
  Sound s(0.45);
  AddTone(s, Glide(0.0, 0.4, 90.0, 38.0, 0.9, Wave::Sine, 9.0));
  AddNoise(s, N(0.0, 0.3, 0.5, 14.0, 0.8, 131));
  AddNoise(s, N(0.09, 0.15, 0.25, 25.0, 0.85, 132));  // a small bounce
  return Finish(s, 0.85);
}

// A short fanfare: lead, harmony a third below and a bass.
Sound Fanfare(const std::vector<Note>& lead, const std::vector<Note>& bass, double beats) {
  const double bpm = 150.0;
  // At 150 beats a minute a beat lasts 0.4 s, so Win with 5.5 beats is 2.2 s long and WinBoxer
  // with 3.5 beats 1.4 s. The beats must reach the end of the last note in either list.
  Sound s(beats * 60.0 / bpm);
  AddSequence(s, bpm, lead, Wave::Square, 0.35, 0.25, 1.5, 0.9);
  AddSequence(s, bpm, bass, Wave::Triangle, 0.45, 0.5, 1.0, 0.95);
  Soften(s, 0.35);
  return Finish(s, 0.7);
}

// A note is its start in beats, its length in beats and its MIDI number. The lead climbs through a
// C major chord, and its last note, 2.5 beats from beat 3, ends on the 5.5 passed as the length.
Sound Win() {
  return Fanfare(
      {{0, 0.5, 72}, {0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 0.5, 84}, {2, 0.5, 79}, {2.5, 0.5, 84}, {3, 2.5, 88}},
      {{0, 1, 48}, {1, 1, 55}, {2, 1, 52}, {3, 2.5, 48}}, 5.5);
}

// Shorter than Win and in G major; both voices end at beat 3.5.
Sound WinBoxer() {
  return Fanfare({{0, 0.5, 67}, {0.5, 0.5, 71}, {1, 0.5, 74}, {1.5, 2, 79}}, {{0, 1.5, 43}, {1.5, 2, 50}}, 3.5);
}

// Music loops: whole bars, every note ending inside the loop, so the end
// joins the start without a click.
void Drums(Sound& s, double bpm, int beats, bool kickAndSnare, std::uint32_t seed) {
  const double beat = 60.0 / bpm;
  // The index counts half beats, so 16 beats give 32 steps. Odd steps lie between the beats and
  // get a short tick.
  for (int i = 0; i < beats * 2; ++i) {
    if (i % 2 == 1) AddNoise(s, N(i * beat / 2.0, 0.04, 0.12, 90.0, 0.05, seed + i));
    // Without kick and snare only the ticks between the beats are left, as in the menu and credits
    // music.
    if (!kickAndSnare) continue;
    // The kick falls on every beat, also under the snare.
    if (i % 2 == 0) AddTone(s, Glide(i * beat / 2.0, 0.12, 110.0, 40.0, 0.6, Wave::Sine, 25.0));
    // Steps 2, 6, 10 and so on are the second and fourth beat of each four-beat bar. The offset of
    // 500 keeps the snare's seeds apart from those of the ticks, which reach only 31 above the
    // base in these loops.
    if (i % 4 == 2) AddNoise(s, N(i * beat / 2.0, 0.12, 0.3, 25.0, 0.3, seed + 500 + i));
  }
}

// Places the numbers half a beat apart, so the list order is the rhythm: 32 numbers fill 16 beats.
// A 0 also takes up its half beat, and the notes after it keep their place.
std::vector<Note> Eighths(const std::vector<int>& midi) {
  std::vector<Note> out;
  for (std::size_t i = 0; i < midi.size(); ++i) out.push_back({0.5 * static_cast<double>(i), 0.5, midi[i]});
  return out;
}

// The same with one beat for each number, so 16 numbers fill 16 beats.
std::vector<Note> Quarters(const std::vector<int>& midi) {
  std::vector<Note> out;
  for (std::size_t i = 0; i < midi.size(); ++i) out.push_back({static_cast<double>(i), 1.0, midi[i]});
  return out;
}

Sound MusicMenu() {
  const double bpm = 120.0;
  // Sixteen beats at 120 a minute are 8 s. The 32 eighths and the 16 quarters fill them exactly;
  // one number more in either list would run past the loop point.
  Sound s(16 * 60.0 / bpm);
  AddSequence(s, bpm, Eighths({76, 79, 84, 79, 76, 79, 74, 76, 72, 76, 81, 76, 72, 76, 71, 72,
                               69, 72, 77, 72, 74, 72, 69, 67, 71, 74, 79, 74, 71, 74, 77, 74}),
              Wave::Square, 0.3, 0.25, 3.0, 0.8);
  // Each bar alternates a root with its octave, moving through C, A, F and G.
  AddSequence(s, bpm, Quarters({48, 60, 48, 60, 45, 57, 45, 57, 41, 53, 41, 53, 43, 55, 43, 55}), Wave::Triangle, 0.45,
              0.5, 1.5, 0.9);
  Drums(s, bpm, 16, false, 1000);
  Soften(s, 0.3);
  return Finish(s, 0.7);
}

Sound MusicFight() {
  const double bpm = 150.0;
  // Sixteen beats at 150 a minute are 6.4 s, so all times follow when bpm is changed.
  Sound s(16 * 60.0 / bpm);
  AddSequence(s, bpm, Eighths({76, 76, 0, 79, 81, 0, 79, 76, 77, 77, 0,  76, 72, 0,  74, 76,
                               79, 79, 0, 77, 74, 0, 71, 74, 76, 0,  80, 0,  83, 80, 76, 71}),
              Wave::Square, 0.28, 0.25, 2.0, 0.75);
  // The bass plays eighths here instead of quarters, eight to a bar, over the roots A, F, G and E.
  AddSequence(s, bpm, Eighths({45, 57, 45, 57, 45, 57, 45, 57, 41, 53, 41, 53, 41, 53, 41, 53,
                               43, 55, 43, 55, 43, 55, 43, 55, 40, 52, 40, 52, 40, 52, 40, 52}),
              Wave::Triangle, 0.45, 0.5, 2.0, 0.85);
  // The fight loop is the one with kick and snare. The seed bases 1000, 2000 and 3000 are far
  // enough apart that no two loops share drum noise.
  Drums(s, bpm, 16, true, 2000);
  Soften(s, 0.3);
  return Finish(s, 0.7);
}

Sound MusicCredits() {
  const double bpm = 105.0;
  Sound s(16 * 60.0 / bpm);
  AddSequence(s, bpm, Eighths({65, 69, 72, 77, 72, 69, 65, 69, 62, 65, 69, 74, 69, 65, 62, 65,
                               58, 62, 65, 70, 65, 62, 58, 62, 60, 64, 67, 72, 67, 64, 60, 64}),
              Wave::Triangle, 0.3, 0.5, 2.5, 0.85);
  // A slow second voice of two-beat notes, written out because neither helper makes that length.
  // The last one starts at beat 14 and ends on the loop point at 16.
  AddSequence(s, bpm,
              {{0, 2, 81}, {2, 2, 79}, {4, 2, 77}, {6, 2, 74}, {8, 2, 74}, {10, 2, 77}, {12, 2, 79}, {14, 2, 76}},
              Wave::Square, 0.18, 0.125, 0.8, 0.9);
  // Each bar plays the root, the root again, its fifth and the root, over F, D, B flat and C.
  AddSequence(s, bpm, Quarters({41, 41, 48, 41, 38, 38, 45, 38, 34, 34, 41, 34, 36, 36, 43, 36}), Wave::Sine, 0.5, 0.5,
              1.2, 0.9);
  Drums(s, bpm, 16, false, 3000);
  Soften(s, 0.25);
  return Finish(s, 0.65);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. It holds functions, not sounds: reading the names costs nothing, and a recipe runs
// when its make is called. A file that an event plays must have a row here under the same path.
const std::vector<SoundRecipe>& AllMedia() {
  static const std::vector<SoundRecipe> media = {
      {"Media/ui_move.wav", UiMove},
      {"Media/ui_accept.wav", UiAccept},
      {"Media/ui_back.wav", UiBack},
      {"Media/ui_pause.wav", UiPause},
      {"Media/ui_unpause.wav", UiUnpause},
      {"Media/title_prompt.wav", TitlePrompt},
      {"Media/round_countdown.wav", RoundCountdown},
      {"Media/round_start.wav", RoundStart},
      {"Media/round_end.wav", RoundEnd},
      {"Media/timer_warning.wav", TimerWarning},
      {"Media/hit_light_boxer.wav", HitLightBoxer},
      {"Media/hit_medium_boxer.wav", HitMediumBoxer},
      {"Media/hit_heavy_boxer.wav", HitHeavyBoxer},
      {"Media/hit_light_kickboxer.wav", HitLightKickboxer},
      {"Media/hit_medium_kickboxer.wav", HitMediumKickboxer},
      {"Media/hit_heavy_kickboxer.wav", HitHeavyKickboxer},
      {"Media/hit_heavy.wav", HitHeavy},
      {"Media/block_boxer.wav", BlockBoxer},
      {"Media/block_kickboxer.wav", BlockKickboxer},
      {"Media/gritguard_start.wav", GritGuardStart},
      {"Media/gritguard_block.wav", GritGuardBlock},
      {"Media/gritguard_exhaust.wav", GritGuardExhaust},
      {"Media/gritguard_end.wav", GritGuardEnd},
      {"Media/guard_break.wav", GuardBreak},
      {"Media/knock_out.wav", KnockOut},
      {"Media/versus.wav", Versus},
      {"Media/swing_light.wav", SwingLight},
      {"Media/swing_medium.wav", SwingMedium},
      {"Media/swing_heavy.wav", SwingHeavy},
      {"Media/kick_swing_light.wav", KickSwingLight},
      {"Media/kick_swing_medium.wav", KickSwingMedium},
      {"Media/kick_swing_heavy.wav", KickSwingHeavy},
      {"Media/boxer_effort.wav", BoxerEffort},
      {"Media/kickboxer_effort.wav", KickboxerEffort},
      {"Media/unblockable_warning.wav", UnblockableWarning},
      {"Media/body_fall.wav", BodyFall},
      {"Media/win.wav", Win},
      {"Media/win_boxer.wav", WinBoxer},
      {"Media/music_menu.wav", MusicMenu},
      {"Media/music_fight.wav", MusicFight},
      {"Media/music_credits.wav", MusicCredits},
  };
  return media;
}

namespace {

// Takes the bare name and adds folder and extension, so the path matches the one in AllMedia. The
// path must stay the second word, where the check in SoundGen.cpp looks for it. "ui_move" with
// "gain=0.7" gives "play Media/ui_move.wav gain=0.7", and empty options leave no blank at the end.
std::string Play(const std::string& media, const std::string& options = "") {
  return "play Media/" + media + ".wav" + (options.empty() ? "" : " " + options);
}
// All looping music goes through here. The bus=music mark is the name that the Stop_Music event
// uses to stop whatever plays there.
std::string Music(const std::string& media) { return Play(media, "gain=0.6 loop bus=music"); }
// Stops by file rather than by event, so it names the sound whichever event started it.
std::string Stop(const std::string& media) { return "stop media=Media/" + media + ".wav"; }

// The hit-intensity switch group and its values, as the fighters set them.
const std::string Light = "when=0x930C3049:Light";
// The group and its values must match the switchgroup in InitBankText. AllEvents reads both
// strings when it is first called, so it must not be called while the globals of another file are
// still being set up.
const std::string Medium = "when=0x930C3049:Medium";

}  // namespace

// A row has either a name, with 0 as its identifier, or an empty name and a bare identifier; the
// empty name is what tells the two kinds apart. Some sounds can be reached both ways, and then the
// rows are separate, so a new gain must be set in each. The actions are written to the bank in the
// order given, as in Stop_Music_Credits, which stops one loop and then starts the other.
const std::vector<BankSoundEvent>& AllEvents() {
  static const std::vector<BankSoundEvent> events = {
      // Named events: object files ("Accept Event") and fighter data name
      // these; several are also the identifiers the game posts from code.
      {"Play_Menu_Move", 0, "a menu selection moves", {Play("ui_move", "gain=0.7")}},
      {"Play_Menu_Accept", 0, "a menu button is pressed", {Play("ui_accept", "gain=0.8")}},
      {"Play_Menu_Back", 0, "a menu is left; also character selection backed out", {Play("ui_back", "gain=0.8")}},
      {"Play_Menu_Open", 0, "pause: the pause menu opens", {Play("ui_pause", "gain=0.8")}},
      {"Play_Menu_Close", 0, "unpause: the pause or training menu closes", {Play("ui_unpause", "gain=0.8")}},
      {"Play_Title_Prompt", 0, "the title prompt is answered", {Play("title_prompt", "gain=0.8")}},
      {"Play_Countdown", 0, "every round set up: three beeps and the fight chord, 3.5 s", {Play("round_countdown")}},
      {"Play_Round_Start", 0, "the fight chord alone", {Play("round_start")}},
      {"Play_Round_End", 0, "the bell", {Play("round_end", "gain=0.8")}},
      {"Play_Timer_Warning", 0, "the round timer runs low", {Play("timer_warning", "gain=0.8")}},
      {"Play_Hit_Light_Boxer", 0, "", {Play("hit_light_boxer")}},
      {"Play_Hit_Medium_Boxer", 0, "", {Play("hit_medium_boxer")}},
      {"Play_Hit_Heavy_Boxer", 0, "", {Play("hit_heavy_boxer")}},
      {"Play_Hit_Light_Kickboxer", 0, "", {Play("hit_light_kickboxer")}},
      {"Play_Hit_Medium_Kickboxer", 0, "", {Play("hit_medium_kickboxer")}},
      {"Play_Hit_Heavy_Kickboxer", 0, "", {Play("hit_heavy_kickboxer")}},
      {"Play_Block_Boxer", 0, "", {Play("block_boxer")}},
      {"Play_Block_Kickboxer", 0, "", {Play("block_kickboxer")}},
      {"Play_GritGuard_Start", 0, "", {Play("gritguard_start", "gain=0.8")}},
      {"Play_GritGuard_Block", 0, "", {Play("gritguard_block", "gain=0.8")}},
      {"Play_GritGuard_Exhaust", 0, "", {Play("gritguard_exhaust", "gain=0.8")}},
      {"Play_GritGuard_End", 0, "", {Play("gritguard_end", "gain=0.7")}},
      {"Play_Guard_Break", 0, "", {Play("guard_break")}},
      {"Play_Swing_Light", 0, "a punch through the air", {Play("swing_light", "gain=0.6")}},
      {"Play_Swing_Medium", 0, "", {Play("swing_medium", "gain=0.6")}},
      {"Play_Swing_Heavy", 0, "", {Play("swing_heavy", "gain=0.65")}},
      {"Play_Kick_Swing_Light", 0, "a kick through the air", {Play("kick_swing_light", "gain=0.6")}},
      {"Play_Kick_Swing_Medium", 0, "", {Play("kick_swing_medium", "gain=0.6")}},
      {"Play_Kick_Swing_Heavy", 0, "", {Play("kick_swing_heavy", "gain=0.65")}},
      {"Play_Boxer_Effort", 0, "the Boxer's grunt on a heavy", {Play("boxer_effort", "gain=0.7")}},
      {"Play_Kickboxer_Effort", 0, "the Kickboxer's grunt on a heavy", {Play("kickboxer_effort", "gain=0.7")}},
      {"Play_Unblockable_Warning", 0, "an unblockable attack starts", {Play("unblockable_warning", "gain=0.8")}},
      {"Play_Body_Fall", 0, "a knocked-out fighter lands", {Play("body_fall")}},
      {"Play_KO", 0, "", {Play("knock_out")}},
      {"Play_Versus", 0, "", {Play("versus")}},
      {"Play_Win", 0, "", {Play("win", "gain=0.8")}},
      {"Play_Music_MainMenu", 0, "title prompt prepared: the menu music begins", {Music("music_menu")}},
      {"Resume_Music_MainMenu", 0, "main menu or character selection entered", {Music("music_menu")}},
      {"Stop_Music_MainMenu", 0, "credits entered (and the HUD hidden)", {Stop("music_menu")}},
      {"Play_Music_Credits", 0, "credits entered", {Music("music_credits")}},
      {"Stop_Music_Credits",
       0,
       "credits left (and the HUD hidden): back to the menu music",
       {Stop("music_credits"), Music("music_menu")}},
      {"Play_Music_Fight", 0, "", {Music("music_fight")}},
      {"Play_Music_Victory", 0, "win screen", {Play("win", "gain=0.8")}},
      {"Stop_Music", 0, "whatever music plays", {"stop bus=music"}},

      // Identifiers the game posts from code that no name above gives.
      {"", 0x1D8BC48F, "menu selection moved", {Play("ui_move", "gain=0.7")}},
      {"", 2747771117, "character selection left for a match", {Stop("music_menu")}},
      {"", 2573200772, "character selection to fight: the versus screen", {Play("versus")}},
      {"", 0xF6CE1EBF, "first round of a match set up", {Music("music_fight")}},
      {"", 0x67712521, "round timer at six seconds", {Play("timer_warning", "gain=0.8")}},
      {"", 0x5A9B7897, "round over", {Play("round_end", "gain=0.8")}},
      {"", 4047706169, "win scene, match record reset (and the HUD hidden)", {Stop("music_fight")}},
      {"", 842138733, "the Boxer won the match", {Play("win_boxer", "gain=0.8")}},
      {"", 0xF7CED5EB, "match record reset (and the HUD hidden)", {Stop("win"), Stop("win_boxer")}},
      {"",
       0xE7C525CE,
       "hit on the Boxer, by the hit-intensity switch",
       {Play("hit_light_boxer", Light), Play("hit_medium_boxer", Medium)}},
      {"",
       0xAD0D3465,
       "hit on the Kickboxer, by the hit-intensity switch",
       {Play("hit_light_kickboxer", Light), Play("hit_medium_kickboxer", Medium)}},
      {"", 0xACE2BB89, "heavy hit (or the Demon Knee)", {Play("hit_heavy")}},
      {"", 0xC1C00CB0, "block by the Boxer", {Play("block_boxer")}},
      {"", 0x89AE1E93, "block by the Kickboxer", {Play("block_kickboxer")}},
      {"", 0xE22F4ECF, "grit guard begins", {Play("gritguard_start", "gain=0.8")}},
      {"", 0xE175FEA4, "grit-guard block", {Play("gritguard_block", "gain=0.8")}},
      {"", 0xFAFA614F, "grit guard out of stamina", {Play("gritguard_exhaust", "gain=0.8")}},
      {"", 0x0EFA12B1, "grit guard ends", {Play("gritguard_end", "gain=0.7")}},
      {"", 0x904FDA25, "knock-out (and the Iron Sway landing on the Boxer)", {Play("knock_out")}},
  };
  return events;
}

// Returns a fixed text, so the identifiers in it are copies: the hit-intensity group must stay
// equal to the one in Light and Medium above.
std::string InitBankText() {
  // Everything in the raw string ends up in the file, so notes inside it need the bank's own #
  // sign. The text starts right behind the bracket to avoid an empty first line.
  return R"(# Init.bnk: the game syncs. Written by tools/SoundGen; change its tables and
# run it again rather than editing this file.

# The master volume, 0 to 99, set from the settings. It starts at 0, so a game
# that never has the focus stays silent.
parameter volume min=0 max=99 default=0 target=master
  point 0 0
  point 25 0.1
  point 50 0.3
  point 75 0.6
  point 99 1

# Paused (3072142513) or not: the music steps back while the game is paused.
stategroup Menu default=3012222945
  state id=3072142513 music=0.35
  state id=3012222945

# Set when character selection is left; it changes nothing in the mix.
stategroup id=3573931707 default=979470758
  state id=979470758

# Hit intensity, set by the fighters: Light, or Medium for medium and heavy.
switchgroup id=0x930C3049 default=Light
  switch Light
  switch Medium

# The bank's last line: without it the game reports the file as cut short.
end
)";
}

}  // namespace SoundGen

// Media files decoded into 16-bit samples, ready for the output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SoundKit::Media {

struct Pcm {
  std::vector<std::int16_t> samples;  // interleaved
  int channels = 0;                   // 1 or 2
  int sampleRate = 0;
};

// Decodes a whole file (WAV, FLAC or Ogg Vorbis, whatever libsndfile
// reads). False with a reason in error when it cannot.
bool DecodeFile(const std::string& path, Pcm& out, std::string& error);

}  // namespace SoundKit::Media

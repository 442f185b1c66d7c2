// Decoding through libsndfile.
#include "Media/Decoder.h"

#include <sndfile.h>

namespace SoundKit::Media {

// Opens a file, checks its format before allocating, then reads it whole into out. Rejections
// after the open only clear ok, so each path reaches the one sf_close.
bool DecodeFile(const std::string& path, Pcm& out, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    // There is no handle to ask after a failed open, so the library's last open error is read
    // through null.
    error = sf_strerror(nullptr);
    return false;
  }
  bool ok = true;
  if (info.channels < 1 || info.channels > 2) {
    error = "it has " + std::to_string(info.channels) + " channels (1 or 2 are played)";
    ok = false;
  } else if (info.samplerate < 8000 || info.samplerate > 192000) {
    error = "its sample rate " + std::to_string(info.samplerate) + " Hz is not played";
    ok = false;
  } else if (info.frames <= 0 || info.frames > 48000 * 600) {
    error = info.frames <= 0 ? "it holds no samples" : "it is longer than ten minutes";
    ok = false;
  }
  if (ok) {
    out.channels = info.channels;
    out.sampleRate = info.samplerate;
    // The frame limit bounds this at 28,800,000 frames of 2 channels, 57,600,000 samples.
    out.samples.assign(static_cast<std::size_t>(info.frames) * info.channels, 0);
    const sf_count_t got = sf_readf_short(file, out.samples.data(), info.frames);
    if (got <= 0) {
      error = "its samples cannot be read";
      ok = false;
    } else {
      // A short read is kept: 900 stereo frames out of 1000 leave 1800 samples.
      out.samples.resize(static_cast<std::size_t>(got) * info.channels);
    }
  }
  sf_close(file);
  return ok;
}

}  // namespace SoundKit::Media

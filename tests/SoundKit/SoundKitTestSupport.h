// Starting the sound kit for a test, bank folders of test-made media, and
// measuring what the loopback output renders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundKit/SoundKit.h"

namespace SoundKitTest {

// The whole start-up chain on one output; false at the first failing step.
bool StartKit(SoundKit::Engine::Output output);
// The whole shutdown chain, in its order; safe at any point.
void StopKit();
SoundKit::FileDevice& TestDevice();

// A temporary bank folder, removed with the object.
class BankFolder {
 public:
  BankFolder();
  ~BankFolder();
  BankFolder(const BankFolder&) = delete;
  BankFolder& operator=(const BankFolder&) = delete;
  const std::filesystem::path& Path() const { return root; }
  void Write(const std::string& relative, const std::string& text) const;
  // A mono 16-bit WAV of a sine at `hz`.
  void WriteTone(const std::string& relative, double hz, double seconds, double amp = 0.5) const;

 private:
  std::filesystem::path root;
};

// Starts the kit on the loopback output, sets the folder as base path,
// registers object 0 and loads the given banks.
bool StartWithBanks(const BankFolder& folder, const std::vector<std::string>& banks);

// Renders `frames` stereo frames from the loopback; returns the left channel.
std::vector<float> Render(std::uint32_t frames);
float Rms(const std::vector<float>& samples);
float Peak(const std::vector<float>& samples);
// The main frequency, from the zero crossings.
double Frequency(const std::vector<float>& samples);

// Posts on object 0, then hands the work to the mixer.
SoundKit::PlayingId PostAndRender(SoundKit::UniqueId event);

}  // namespace SoundKitTest

// Helpers of the input tests.
#include "InputTestSupport.h"

// Feeds input words to a device one call at a time, optionally after idle zeros, and counts
// matches in a text.
void PushWords(InputDevice& device, std::initializer_list<std::uint32_t> words) {
  for (std::uint32_t word : words) device.ApplyInputWord(word);
}

void PushAfterIdle(InputDevice& device, int count, std::initializer_list<std::uint32_t> words) {
  for (int i = 0; i < count; ++i) device.ApplyInputWord(0);
  PushWords(device, words);
}

int CountOccurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  // Resumes after the whole match, so "aa" occurs once in "aaa"; needle must not be empty.
  for (auto pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + needle.size())) ++count;
  return count;
}

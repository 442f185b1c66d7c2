// Identifiers from names: the hash that ties names in data to bank entries.
#include "SoundKit/SoundKit.h"

namespace SoundKit {

// 32-bit FNV-1 (multiply, then xor) over the ASCII-lower-cased bytes, so that
// "Play_Hit" and "play_hit" name the same entry.
UniqueId Engine::GetIDFromString(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
    hash *= 16777619u;
    hash ^= b;
  }
  return hash;
}

}  // namespace SoundKit

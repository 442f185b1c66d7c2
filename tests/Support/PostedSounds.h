// The sound events the game posts to the sound engine, seen while the
// recorder lives.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "SoundKit/SoundKit.h"

class PostedSounds {
 public:
  // Hands each posted event's id to `posted`.
  explicit PostedSounds(std::function<void(std::uint32_t)> posted) {
    SoundKit::Engine::SetCallMonitor([posted = std::move(posted)](const SoundKit::Engine::Call& call) {
      if (call.kind == SoundKit::Engine::Call::Kind::PostEvent) posted(call.id);
    });
  }
  ~PostedSounds() { SoundKit::Engine::SetCallMonitor({}); }
  PostedSounds(const PostedSounds&) = delete;
  PostedSounds& operator=(const PostedSounds&) = delete;
};

// Sprite animation clips: frames shown one per tick, with per-frame event lists.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ZOLTengine/Render/Animation/AnimEventTag.h"

namespace Assets::Textures {
struct Texture;
}

namespace ECS::Render::Animation {

// One argument of a frame event; the order of the alternatives is fixed.
using AnimEventArg = std::variant<int, std::string, float, glm::vec2, bool>;
using AnimEventList = std::deque<std::pair<AnimEventTag, std::vector<AnimEventArg>>>;

struct AnimationFrame {
  std::shared_ptr<Assets::Textures::Texture> sprite;  // empty: keep the current one
  int eventList = 0;                                  // 1-based into the clip's eventLists; 0: no events
  // The texture name the data asked for, kept when the texture did not load,
  // so saving the clip does not lose it. Its default lets a frame be written
  // {sprite, eventList} without a missing-initialiser warning.
  std::string spriteName{};
};

// The first half of the "AnimEvent" payload.
struct AnimEvent {
  std::shared_ptr<AnimEventList> events;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  // Without frames (none given, or none in the list) it says so and holds none.
  AnimationClip(std::string name, std::optional<std::deque<AnimationFrame>> frames,
                std::optional<std::vector<std::shared_ptr<AnimEventList>>> eventLists, bool loop);

  // A copy that starts at frame 0 and has no name.
  static AnimationClip CopyChecked(const AnimationClip& other);

  // A looping clip wraps, so a skip longer than the clip keeps it playing.
  void SkipFrames(int n) {
    currentFrame += n;
    if (loop && !frames.empty()) currentFrame %= static_cast<int>(frames.size());
  }

  // {name: [entries]}: sprite runs and event entries in the order the
  // fighter data reader rebuilds the frames from.
  nlohmann::ordered_json ToJson() const;
  // Appends the entries of frame `frameIndex`'s events; nothing when the
  // frame has no (valid) event list.
  void FrameEventsToJson(nlohmann::ordered_json& array, int frameIndex) const;

  std::string name;
  int currentFrame = 0;
  std::deque<AnimationFrame> frames;
  std::vector<std::shared_ptr<AnimEventList>> eventLists;
  bool loop = false;
};

// {"Sprite": [texture name or "NULL", count]}
nlohmann::ordered_json SpriteRunToJson(const AnimationFrame& run, int count);

}  // namespace ECS::Render::Animation

// Animation clips and their JSON form for fighter data files.
#include "ZOLTengine/Render/Animation/AnimationClip.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

#include <nlohmann/json.hpp>

#include "ZOLTengine/Assets/Textures/Texture.h"

namespace ECS::Render::Animation {
namespace {

// Builds and copies clips and turns them into the JSON entries of fighter data. ToJson walks the
// frames, merges neighbours with the same sprite into runs, and has FrameEventsToJson put a
// frame's events right behind the run that ends on that frame. Floats in event arguments pass
// through FileNumber on the way out.
constexpr const char* NoFramesMessage = "wtf no frames in this animation";

// The shortest decimal that reads back as the same float, as a double, so
// the file says 0.1 rather than 0.10000000149011612. nlohmann writes a
// fraction for whole numbers (30.0), which the reader needs to see a float.
double FileNumber(float value) {
  char text[64];
  // to_chars writes no terminator, and strtod needs one. The shortest form of a float is far below
  // 64 characters, so there is room for it.
  const auto result = std::to_chars(text, text + sizeof(text), value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

// A vector is flattened into two numbers, so the arguments 2 and (1.5, 3) become [2, 1.5, 3.0] and
// the array can be longer than the argument list.
nlohmann::ordered_json ArgumentsToJson(const std::vector<AnimEventArg>& arguments) {
  auto array = nlohmann::ordered_json::array();
  for (const auto& argument : arguments) {
    std::visit(
        [&array](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, float>) {
            array.push_back(FileNumber(value));
          } else if constexpr (std::is_same_v<T, glm::vec2>) {
            array.push_back(FileNumber(value.x));
            array.push_back(FileNumber(value.y));
          } else {
            array.push_back(value);
          }
        },
        argument);
  }
  return array;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, std::optional<std::deque<AnimationFrame>> frames,
                             std::optional<std::vector<std::shared_ptr<AnimEventList>>> eventLists, bool loop)
    : name(std::move(name)), loop(loop) {
  if (frames) {
    this->frames = std::move(*frames);
  } else {
    std::cout << NoFramesMessage;
  }
  if (eventLists) this->eventLists = std::move(*eventLists);
}

// The frames are copied, but the event lists are shared through their pointers: editing a list in
// one clip changes it in the other.
AnimationClip AnimationClip::CopyChecked(const AnimationClip& other) {
  AnimationClip copy;
  if (other.frames.empty()) std::cout << NoFramesMessage;
  copy.frames = other.frames;
  copy.eventLists = other.eventLists;
  copy.loop = other.loop;
  return copy;
}

// A loaded texture's own name wins over the name the data asked for; "NULL" remains when there is
// neither.
nlohmann::ordered_json SpriteRunToJson(const AnimationFrame& run, int count) {
  std::string name = "NULL";
  if (run.sprite) {
    name = run.sprite->name;
  } else if (!run.spriteName.empty()) {
    name = run.spriteName;
  }
  nlohmann::ordered_json entry = nlohmann::ordered_json::object();
  entry["Sprite"] = nlohmann::ordered_json::array({name, count});
  return entry;
}

void AnimationClip::FrameEventsToJson(nlohmann::ordered_json& array, int frameIndex) const {
  if (frameIndex < 0 || frameIndex >= static_cast<int>(frames.size())) return;
  const int list = frames[static_cast<std::size_t>(frameIndex)].eventList;
  // List numbers start at 1, so list 1 reads eventLists[0] and a number equal to the size is still
  // valid.
  if (list <= 0 || list > static_cast<int>(eventLists.size()) || !eventLists[list - 1]) return;
  for (const auto& [tag, arguments] : *eventLists[list - 1]) {
    const std::string_view tagName = AnimEventTagName(tag);
    if (tagName.empty()) {
      std::cerr << "Clip \"" << name << "\": frame event with unknown tag " << static_cast<int>(tag)
                << " not written.\n";
      continue;
    }
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry[std::string(tagName)] = ArgumentsToJson(arguments);
    // One object per event keeps the order and lets the same tag occur twice in a frame.
    array.push_back(std::move(entry));
  }
}

nlohmann::ordered_json AnimationClip::ToJson() const {
  auto entries = nlohmann::ordered_json::array();
  AnimationFrame runSprite;
  int runLength = 0;
  // Four frames of sprite A with events on the third give a run of A with count 3, the events,
  // then a run of A with count 1.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const AnimationFrame& frame = frames[i];
    // Loaded sprites are compared by pointer. Names count only for a frame without a sprite, so
    // two textures that failed to load stay separate runs.
    if (frame.sprite != runSprite.sprite || (!frame.sprite && frame.spriteName != runSprite.spriteName)) {
      if (runLength > 0) entries.push_back(SpriteRunToJson(runSprite, runLength));
      runSprite = frame;
      runLength = 0;
    }
    ++runLength;
    const bool hasEvents = frame.eventList > 0 && frame.eventList <= static_cast<int>(eventLists.size());
    if (hasEvents) {
      // The reader attaches events to the last frame of the run before them.
      entries.push_back(SpriteRunToJson(runSprite, runLength));
      FrameEventsToJson(entries, static_cast<int>(i));
      runLength = 0;
    }
  }
  entries.push_back(SpriteRunToJson(runSprite, runLength));
  nlohmann::ordered_json clip = nlohmann::ordered_json::object();
  clip[name] = std::move(entries);
  return clip;
}

}  // namespace ECS::Render::Animation

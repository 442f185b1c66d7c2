// Helpers shared by the fighter data tests.
#include "FighterDataTestSupport.h"

#include <gtest/gtest.h>

#include <deque>

namespace FighterDataTest {

// GoogleTest allows one open capture per stream, so a caller must end its own captures before
// calling this. Everything the load prints ends up in the result instead of the test log.
LoadResult LoadCaptured(const std::string& path) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  LoadResult result;
  result.data = ECS::Fight::LoadFighterDataFile(path);
  result.err = testing::internal::GetCapturedStderr();
  result.out = testing::internal::GetCapturedStdout();
  return result;
}

// Drops the extension and expresses the path relative to the data folder, climbing out of it where
// needed. With /w as the working directory, /tmp/a/ByName.fd becomes "../../../tmp/a/ByName". The
// name holds only while the working directory stays the same.
std::string NameFor(const std::filesystem::path& file) {
  const auto absolute = std::filesystem::absolute(file);
  const auto withoutExtension = absolute.parent_path() / absolute.stem();
  return std::filesystem::relative(withoutExtension, std::filesystem::absolute("./Assets/FighterData")).string();
}

Json MinimalDocument(const Json& moves) {
  Json document = Json::object();
  document["FighterID"] = "Tester";
  document["Health"] = 120.0;
  document["WalkForwardSpeed"] = 200.0;
  document["WalkBackwardSpeed"] = 150.0;
  document["Maximum Stamina"] = 100.0;
  document["Minimum Stamina"] = 0.0;
  document["Stamina Generation"] = 0.25;
  document["Exhausted Threshold"] = 10.0;
  document["Exhausted Multiplier"] = 0.5;
  document["Enhanced Threshold"] = 30.0;
  document["Enhanced Multiplier"] = 2.0;
  document["GG Drain Rate"] = 0.75;
  document["Moves"] = moves;
  return document;
}

Json MoveEntry(int priority, const std::string& button, const std::string& stick, const Json& frames) {
  Json entry = Json::object();
  entry["InputPriority"] = priority;
  entry["IsAttack"] = true;
  entry["ButtonReqs"] = button;
  entry["StickReqs"] = stick;
  entry["Frames"] = frames;
  return entry;
}

// Frame numbers must lie between 1 and `frames`; they are not checked. If a frame is listed twice,
// its later list wins.
AnimationClip ClipWithEvents(int frames, const std::vector<std::pair<int, std::vector<Event>>>& eventsByFrame) {
  std::deque<ECS::Render::Animation::AnimationFrame> clipFrames(static_cast<std::size_t>(frames));
  std::vector<std::shared_ptr<ECS::Render::Animation::AnimEventList>> lists;
  for (const auto& [frame, events] : eventsByFrame) {
    auto list = std::make_shared<ECS::Render::Animation::AnimEventList>();
    for (const auto& event : events) list->push_back(event);
    lists.push_back(list);
    // The size after the push is the 1-based number of the new list, leaving 0 for frames without
    // events. A first entry for frame 3 sets index 2 to 1.
    clipFrames[static_cast<std::size_t>(frame - 1)].eventList = static_cast<int>(lists.size());
  }
  return AnimationClip("Test", clipFrames, lists, true);
}

}  // namespace FighterDataTest

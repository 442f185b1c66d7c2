// Helpers shared by the fighter data tests: files in a scratch folder,
// captured output and hand-built clips.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Fight/FighterData.h"
#include "Fight/FighterDataReader.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

namespace FighterDataTest {

using Json = nlohmann::ordered_json;
using ECS::Render::Animation::AnimationClip;
using ECS::Render::Animation::AnimEventArg;
using ECS::Render::Animation::AnimEventTag;

// What a load printed, with its result.
struct LoadResult {
  std::optional<ECS::Fight::FighterData> data;
  std::string out;
  std::string err;
};

LoadResult LoadCaptured(const std::string& path);
// A fighter data name that LoadFighterData resolves to `file` (which ends
// in ".fd"), relative to "./Assets/FighterData/".
std::string NameFor(const std::filesystem::path& file);

// A valid document with one move per entry of `moves`.
Json MinimalDocument(const Json& moves = Json::object());
// A valid attack entry with the given frames.
Json MoveEntry(int priority, const std::string& button, const std::string& stick, const Json& frames);

// A clip of `frames` frames whose frame i (from 1) carries the events listed
// for it; events are (tag, arguments).
using Event = std::pair<AnimEventTag, std::vector<AnimEventArg>>;
AnimationClip ClipWithEvents(int frames, const std::vector<std::pair<int, std::vector<Event>>>& eventsByFrame);

// Every test runs with a recording GL in place so that a texture that does
// exist on disk is uploaded to it instead of a driver that is not there.
class FighterDataTestBase : public ::testing::Test {
 protected:
  RecordingGL gl;
  TempHome home;
  std::filesystem::path Scratch(const std::string& fileName) const { return home.Root() / fileName; }
};

}  // namespace FighterDataTest

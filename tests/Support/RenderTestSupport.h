// Shared fixture of the render component tests: an empty scene around every
// test, the engine hooks back at their defaults, and a recording GL table.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

// Unloads everything the way a scene change does, clears the hooks that
// tests set (fighter and afterimage lookups) and gives the scene manager its
// start-up state (no scene, not paused).
void ResetRenderScene();

class RenderSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRenderScene(); }
  void TearDown() override { ResetRenderScene(); }

  static std::shared_ptr<ECS::ZOLTEntity> MakeEntity(const std::string& name);
  void SetPaused(bool value);
  void SetSceneName(const std::string& name);
};

// The same, with every GL call recorded.
class RecordedRenderTest : public RenderSceneTest {
 protected:
  RecordingGL gl;
};

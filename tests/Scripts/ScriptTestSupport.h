// The scene-script tests' world: the shipped scene loaded as the scene
// manager would, the overlays known, a clock and keys set by hand.
#pragma once

#include <string>

#include "Support/WorldTest.h"
#include "ZOLTengine/Input/ScriptedInputBackend.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

class SceneScriptTest : public WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the shipped scene `name` and the overlays' records.
  void LoadShippedScene(const std::string& name);
  bool IsActive(const std::string& entityName) const;

  double now = 0.0;
  ScriptedInputBackend input;
  RecordingGL gl;
};

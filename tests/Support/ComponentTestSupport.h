// Shared fixture for the component tests: an empty scene before and after
// every test, with the pause and the global tuning values back at start.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ZOLTengine/ECS/Entity.h"

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetScene(); }
  void TearDown() override { ResetScene(); }

  // The world reset (see Support/WorldReset.h).
  static void ResetScene();

  // A listed entity, so that components added to it find their owner.
  static std::shared_ptr<ECS::ZOLTEntity> MakeEntity(const std::string& name);

  // The scene manager's pause.
  void SetPaused(bool value);
};

// Number of times `needle` occurs in `text`.
int CountOccurrences(const std::string& text, const std::string& needle);

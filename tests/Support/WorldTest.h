// A fixture that resets the world before and after each case.
#pragma once

#include <gtest/gtest.h>

#include "Support/WorldReset.h"

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
  void TearDown() override { ResetWorld(); }
};

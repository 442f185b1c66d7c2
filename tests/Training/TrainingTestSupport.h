// A training fight on the fight harness: the test fighter against itself,
// the first player on the side asked for, the dummy with its computer
// opponent, and training set up as the fight set-up does it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AI/AI.h"
#include "FightHarness.h"
#include "Training/TrainingSettings.h"
#include "ZOLTengine/Events/EventDef.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

// One choice on the training menu: a scroller's event and option.
struct MenuStep {
  Bus::EventDef<EventNames::OptionIndex> event;
  int option;
};

class TrainingFightTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // The harness with training joined, both fighters 200 apart after Init,
  // then idle ticks (the dummy's opponent takes its device over in the first).
  void Start(int firstPlayerSide = 1);
  // Both fighters at these places, as if they had walked there.
  void PlaceFighters(float first, float second);
  void Run(std::uint32_t first, int ticks);
  // A jab, then time for it to play out: the worst state it left the dummy in.
  std::string JabTheDummy();
  // Sends the steps in order; what was sent, for messages.
  std::string Choose(const std::vector<MenuStep>& steps);

  TrainingSettings& Training() { return TrainingSettings::Get(); }
  ECS::Fight::Fighter& First() { return harness->Fighter(0); }
  ECS::Fight::Fighter& Dummy() { return harness->Fighter(1); }
  std::shared_ptr<ECS::AIComponent::AI> DummyAI() { return Training().dummyAI.lock(); }

  std::unique_ptr<RecordingGL> gl;  // the panels' textures and glyphs upload here
  std::unique_ptr<FightTest::FightHarness> harness;
};

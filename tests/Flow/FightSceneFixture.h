// A headless fight scene: the shipped "Fight" scene file loaded with the
// game's object readers on a recording GL, the players' choices in the game
// flow, sounds and bus events recorded in the order they happen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fight/Fighter.h"
#include "Support/PostedSounds.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

namespace ECS {
class ZOLTEntity;
}

class FightSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The players' characters, palettes and sides for the next load.
  void Choose(const std::string& first, const std::string& second, int firstSide = 1);
  // Drops the current scene as a scene change does, then loads "Fight" and
  // runs `setup` on it (the fight set-up by default).
  void LoadFight(void (*setup)() = nullptr);

  static std::shared_ptr<ECS::ZOLTEntity> Entity(const std::string& name);
  static std::shared_ptr<ECS::Fight::Fighter> FighterOf(int player);
  // The texture the entity's first render model shows ("" without one).
  static std::string TextureOf(const std::string& entityName);

  // "snd:<id>" for every sound and the name of every event listened for,
  // in order.
  std::vector<std::string> log;
  int Count(const std::string& entry) const;

 private:
  PostedSounds sounds{[this](std::uint32_t id) { log.push_back("snd:" + std::to_string(id)); }};
  std::unique_ptr<RecordingGL> gl;
};

// Shared pieces of the fighter tests: input words, the test fighter's data
// and a fixture that starts and ends every test with a clean fight world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Fight/FightMove.h"
#include "FightHarness.h"

namespace FightTest {

inline constexpr std::uint32_t A = 1;
inline constexpr std::uint32_t B = 2;
inline constexpr std::uint32_t C = 4;
inline constexpr std::uint32_t D = 8;
inline constexpr std::uint32_t Up = 16;
inline constexpr std::uint32_t Down = 32;
inline constexpr std::uint32_t Left = 64;
inline constexpr std::uint32_t Right = 128;

// A small fighter whose numbers the tests can reason about (fixtures/).
std::string TestFighterPath();

// The stick that satisfies a stick requirement for a fighter facing right
// (`mirrored` clear) or left; none for the requirements no stick meets.
std::uint32_t StickFor(StickReq requirement, bool mirrored);
// A press of the move's button with a stick its requirement accepts.
std::uint32_t PressFor(const ECS::Fight::FightMove& move, bool mirrored);

class FightFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Two test fighters, 200 apart around the centre unless told otherwise,
  // after 20 idle ticks.
  void MakeFight(float x1 = -100.0f, float x2 = 100.0f);
  // The same with the shipped fighters (Assets/FighterData) of those names.
  void MakeShippedFight(const std::string& first, float x1, const std::string& second, float x2);
  ECS::Fight::Fighter& P1() { return harness->Fighter(0); }
  ECS::Fight::Fighter& P2() { return harness->Fighter(1); }
  void Tick(std::uint32_t w1 = 0, std::uint32_t w2 = 0, int times = 1);
  // Whether the current tick's events hold `text`.
  bool Happened(const std::string& text) const;

  std::unique_ptr<FightHarness> harness;

 private:
  void Start(const FighterSetup& first, const FighterSetup& second);
};

}  // namespace FightTest

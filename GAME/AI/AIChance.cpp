// The computer opponent's seeded chance draw.
#include "AI/AIChance.h"

#include <limits>

#include "Platform/Random.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/FrameCounter.h"

namespace ECS::AIComponent {
namespace {
constexpr std::int32_t SeedModulus = 32919;
constexpr float SeedOffset = 3850.0f;
// 2^31 exactly; every float below it and at or above -2^31 fits.
constexpr float Int32Limit = 2147483648.0f;
}  // namespace

ChanceState& GetChanceState() { return AreaState<ChanceState>("Computer opponent chance"); }

std::int32_t TruncateToInt32(float value) {
  if (!(value < Int32Limit && value >= -Int32Limit)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::int32_t MixChanceSeed(std::int32_t counter, std::uint32_t frame, std::int32_t previousSeed) {
  // Two separate single-precision roundings: every build of the game must
  // draw the same numbers, so the build forbids fusing them into one
  // multiply-add (the seed table's rows past 2^24 fail where it does).
  const float product = static_cast<float>(counter) * static_cast<float>(frame);
  const float sum = product + SeedOffset;
  const std::int32_t mixed = TruncateToInt32(sum);
  const auto wrapped =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(mixed) + static_cast<std::uint32_t>(previousSeed));
  return wrapped % SeedModulus;
}

bool DrawChance(float p) {
  ChanceState& state = GetChanceState();
  state.counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.counter) + 1u);
  const auto frame = static_cast<std::uint32_t>(GetCurrentFrame());
  state.seed = MixChanceSeed(state.counter, frame, state.seed);
  Platform::Srand(static_cast<std::uint32_t>(state.seed));
  const float draw = static_cast<float>(Platform::Rand()) / static_cast<float>(Platform::RandMax);
  return p > draw;
}

void ResetChanceForTests() { GetChanceState() = ChanceState{}; }

}  // namespace ECS::AIComponent

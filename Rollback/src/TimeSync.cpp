// Frame-advantage averages and the recommended wait.
#include "TimeSync.h"

#include <algorithm>

namespace Rollback {

void TimeSync::AdvanceFrame(int frame, int localAdvantage, int remoteAdvantage) {
  const auto slot = static_cast<std::size_t>(static_cast<unsigned>(frame) % Window);
  local_[slot] = localAdvantage;
  remote_[slot] = remoteAdvantage;
}

int TimeSync::RecommendFrameWait(int frame) {
  if (frame - lastRecommendation_ < RecommendationInterval) return 0;
  long localSum = 0, remoteSum = 0;
  for (int i = 0; i < Window; ++i) {
    localSum += local_[static_cast<std::size_t>(i)];
    remoteSum += remote_[static_cast<std::size_t>(i)];
  }
  // Each side's view of the gap is halved: the one ahead waits, the other
  // keeps going, and together they meet in the middle.
  const long gap = (localSum - remoteSum) / Window;
  const int wait = static_cast<int>(std::clamp<long>(gap / 2, 0, MaxWaitFrames));
  if (wait > 0) lastRecommendation_ = frame;
  return wait;
}

}  // namespace Rollback

// Keeps two peers' clocks in step: from how far each side sees itself ahead
// of the other, how many frames the one ahead should wait.
#pragma once

#include <array>

namespace Rollback {

class TimeSync {
 public:
  static constexpr int Window = 40;
  static constexpr int MaxWaitFrames = 9;
  // Frames between two recommendations, so a wait can take effect first.
  static constexpr int RecommendationInterval = 240;

  // Once per frame: how far we are ahead of the peer (local minus remote
  // frame), and how far the peer last said it is ahead of us.
  void AdvanceFrame(int frame, int localAdvantage, int remoteAdvantage);
  // Frames to wait, 0..MaxWaitFrames; 0 also while a recent recommendation
  // is still in force.
  int RecommendFrameWait(int frame);

 private:
  std::array<int, Window> local_{};
  std::array<int, Window> remote_{};
  int lastRecommendation_ = -RecommendationInterval;
};

}  // namespace Rollback

#include "presentation/replay/game_capture.h"

#include <gtest/gtest.h>

namespace game_capture_test {

// Each hold reason is its own bit: releasing one leaves the others, and a
// reason outside the 32 is ignored.
TEST(GameCapture, HoldReasonsAreReleasedOneByOne) {
  Replay_HoldCapture(7);
  Replay_HoldCapture(2);
  Replay_HoldCapture(40);
  EXPECT_EQ(Replay_GetCaptureHolds(), (1u << 7) | (1u << 2));
  Replay_ReleaseCapture(7);
  EXPECT_EQ(Replay_GetCaptureHolds(), 1u << 2);
  Replay_ReleaseCapture(-1);
  Replay_ReleaseCapture(2);
  EXPECT_EQ(Replay_GetCaptureHolds(), 0u);
}

}  // namespace game_capture_test

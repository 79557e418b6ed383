/*
 * Checks that the cue store holds one cue and its time for each of the slots 0 to 3, and ignores
 * other slot numbers.
 */
#include <gtest/gtest.h>

#include "audio/crowd/crowd_cues.h"

namespace crowd_cues_test {

TEST(CrowdCues, StoreKeepsTheCueStartedPerSlot) {
  Audio_ResetCrowdCues();
  float time = -1.0f;
  // The time starts at -1 to show that an empty slot still writes it, as 0.
  EXPECT_EQ(Audio_GetCrowdCue(0, &time), 0);
  EXPECT_EQ(time, 0.0f);
  Audio_StartCrowdCue(0, 64, 1.5f);
  Audio_StartCrowdCue(3, 256, 2.0f);
  Audio_StartCrowdCue(4, 32, 9.0f);  // no such slot
  Audio_StartCrowdCue(-1, 32, 9.0f);
  EXPECT_EQ(Audio_GetCrowdCue(0, &time), 64);
  EXPECT_EQ(time, 1.5f);
  EXPECT_EQ(Audio_GetCrowdCue(3, nullptr), 256);
  EXPECT_EQ(Audio_GetCrowdCue(1, nullptr), 0);
  EXPECT_EQ(Audio_GetCrowdCue(4, &time), 0);
  Audio_StartCrowdCue(0, 32, 3.0f);
  EXPECT_EQ(Audio_GetCrowdCue(0, nullptr), 32) << "a later cue replaces the slot's";
  Audio_ResetCrowdCues();
  EXPECT_EQ(Audio_GetCrowdCue(3, nullptr), 0);
}

}  // namespace crowd_cues_test

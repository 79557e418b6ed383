// The set of eight crowd loops: start and stop, the script natives by
// index, the swell, the waiting one-shot, instant replays and the "3C"
// capture channel.
#include "audio/crowd/crowd_loop_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/crowd/crowd_momentum.h"
#include "audio/system/audio_services.h"
#include "tests/audio/crowd/crowd_loop_fixture.h"

namespace crowd_loop_set_test {
using crowd_loop_fixture::TEST_LOOP;

// The game as the loops see it: the first line holds states that the fake services report, the
// rest records what the services were asked to do.
struct WORLD {
  int32_t instant = 0, reel = 0, capturing = 0;
  std::vector<void*> linked, unlinked;
  std::vector<std::pair<void*, int32_t>> reserved;
  // Twice the size of a capture record, which is 32 bytes or 8 floats, one for a loop.
  float area[16] = {};
  struct SHOT {
    int32_t index;
    float low, high, time_a, delay;
  };
  std::vector<SHOT> shots;
};
// Global because the services are plain function pointers and their lambdas can't capture the
// fixture. SetUp replaces it with a fresh one.
WORLD w;

class CrowdLoopSet : public ::testing::Test {
 protected:
  void SetUp() override {
    w = WORLD{};
    services = {};
    services.Replay_LinkClip = [](void* c) { w.linked.push_back(c); };
    services.Replay_UnlinkClip = [](void* c) { w.unlinked.push_back(c); };
    // Returns null while nothing is being captured. Otherwise the area is filled with -7, a value
    // that no loop's volume takes, so entries that were left unwritten can be told apart.
    services.Replay_ReserveCaptureData = [](void* c, int32_t size) -> void* {
      if (!w.capturing) return nullptr;
      w.reserved.push_back({c, size});
      for (float& f : w.area) f = -7.0f;
      return w.area;
    };
    services.Replay_IsInstantReplayActive = [] { return w.instant; };
    services.Replay_IsReelPlaying = [] { return w.reel; };
    services.Arena_PlayCrowdOneShot = [](int32_t index, int32_t, int32_t, float low, float high, int32_t, float a,
                                         int32_t, float, float delay) {
      w.shots.push_back({index, low, high, a, delay});
    };
    // The services have to be in place before the loops start, because starting links the capture
    // channel through them.
    Audio_SetServices(&services);
    // Entry 5 stays empty, so the tests also cover a gap in the table.
    for (int32_t i = 0; i < AUDIO_CROWD_LOOP_COUNT; ++i) table[i] = i == 5 ? nullptr : &loops[i];
    Audio_StartCrowdLoops(table);
  }
  // The loops are stopped while the services are still set, since stopping unlinks the capture
  // channel through them. The momentum inputs are cleared because a test may have pointed them at
  // a local.
  void TearDown() override {
    Audio_StopCrowdLoops();
    Audio_SetServices(nullptr);
    Audio_SetMomentumInputs(nullptr);
  }
  AUDIO_SERVICES services;
  TEST_LOOP loops[AUDIO_CROWD_LOOP_COUNT];
  CROWD_LOOP* table[AUDIO_CROWD_LOOP_COUNT];
};

TEST_F(CrowdLoopSet, StartPlaysEveryLoopAtFullCutoffAndLinksTheCaptureChannel) {
  for (int32_t i = 0; i < AUDIO_CROWD_LOOP_COUNT; ++i) {
    if (i == 5) continue;
    EXPECT_EQ(loops[i].plays, 1) << i;
    EXPECT_EQ(loops[i].fade_time, 0.0f) << "no fade";
    EXPECT_EQ(loops[i].cutoff, CROWD_LOOP_FULL_CUTOFF);
  }
  ASSERT_EQ(w.linked.size(), 1u);
  AUDIO_REPLAY_CHANNEL* c = Audio_GetCrowdLoopCaptureChannel();
  EXPECT_EQ(w.linked[0], c);
  // Copied byte by byte, which avoids reading the tag's characters through a pointer of another
  // type.
  uint16_t tag;
  std::memcpy(&tag, c->tag, 2);
  EXPECT_EQ(tag, AUDIO_CROWD_LOOP_CAPTURE_TAG);
  EXPECT_EQ(c->size, 32);
  EXPECT_EQ(Audio_GetCrowdLoop(5), nullptr) << "an empty entry";
  EXPECT_EQ(Audio_GetCrowdLoop(8), nullptr);
  EXPECT_EQ(Audio_GetCrowdLoop(2), &loops[2]);
  // TearDown stops the set once more, so a second stop has to be harmless.
  Audio_StopCrowdLoops();
  EXPECT_EQ(loops[2].playing, 0) << "stopped at once";
  EXPECT_EQ(Audio_GetCrowdLoop(2), nullptr);
  EXPECT_EQ(w.unlinked.size(), 1u);
}

TEST_F(CrowdLoopSet, IndexEightAndBadRangesChangeNothing) {
  // Index 8 is one past the end of the table of eight, so these calls must return without reaching
  // a loop.
  Audio_SetCrowdLoopRange(8, 10, 20);
  Audio_SetCrowdLoopLevel(8, 50, 0);
  Audio_FadeOutCrowdLoop(8, 0);
  Audio_PlayCrowdLoop(8, 1);
  Audio_SetCrowdLoopRange(5, 10, 20);  // the empty entry
  Audio_SetCrowdLoopRange(1, 60, 40);
  Audio_SetCrowdLoopRange(1, 10, 101);
  // The reversed range (60 to 40) and the one above 100 percent are refused as a whole, so both
  // limits keep their defaults.
  EXPECT_FLOAT_EQ(loops[1].minimum_level, 0.0f);
  EXPECT_FLOAT_EQ(loops[1].maximum_level, 1.0f);
  Audio_SetCrowdLoopRange(1, 40, 100);
  EXPECT_FLOAT_EQ(loops[1].minimum_level, 0.4f);
  // Levels are given in percent and the fade in milliseconds: 20, 70 and 1500 become 0.2, 0.7 and
  // 1.5 seconds.
  Audio_SetCrowdLoopMappedLevel(1, 20, 70, 1500);
  EXPECT_EQ(loops[1].level_mode, CROWD_LOOP_LEVEL_MAPPED);
  EXPECT_FLOAT_EQ(loops[1].level_b, 0.7f);
  EXPECT_FLOAT_EQ(loops[1].level_fade_time, 1.5f);
  Audio_SetCrowdLoopExcitedLevel(2, 30, 0);
  EXPECT_EQ(loops[2].level_mode, CROWD_LOOP_LEVEL_EXCITED);
  Audio_FadeOutCrowdLoop(3, 0);
  EXPECT_EQ(loops[3].aborts, 1) << "0 seconds stops the loop at once";
  // Unlike the level fades, this time is in whole seconds: 2 becomes 2.0.
  Audio_FadeOutCrowdLoop(4, 2);
  EXPECT_EQ(loops[4].fade_mode, CROWD_LOOP_FADE_OUT);
  EXPECT_FLOAT_EQ(loops[4].fade_time, 2.0f);
}

TEST_F(CrowdLoopSet, SwellPoints) {
  Audio_SwellCrowdLoop(0, 0, 0, 50, 50, 0, 0, 0, 0, 0);
  const CROWD_LOOP_PARAMETER& p = loops[0].parameters[CROWD_LOOP_VOLUME];
  ASSERT_EQ(p.curve.count, 4);
  EXPECT_EQ(p.curve_mode, CROWD_LOOP_CURVE_SHAPED);
  // With all times 0 the points would share one x; they are kept 1 ms apart, so x still rises from
  // point to point.
  const float xs[4] = {0.0f, 0.001f, 0.002f, 0.003f};
  for (int32_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(p.curve.points[i][0], xs[i]) << i;
  EXPECT_FLOAT_EQ(p.curve.points[1][1], 0.5f) << "low = high: the peak whatever the draw";
}

// A global, since the score callback can't capture; it is set anew for each case.
float g_momentum_home = 0;
TEST_F(CrowdLoopSet, MomentumSwellsAtTheLimits) {
  // Class 3 in period 1 with the clock running: the score state alone, 30
  // leading and -30 trailing.
  AUDIO_MOMENTUM_INPUTS in{};
  in.closeness_class = [] { return 3; };
  in.side_score = [](int32_t side) { return side == 0 ? int32_t(g_momentum_home) : 10; };
  in.game_clock = [] { return 100.0f; };
  in.period_length = [] { return 720.0f; };
  in.clock_running = [] { return 1; };
  in.period = [] { return 1; };
  in.is_playoffs = [] { return 0; };
  Audio_SetMomentumInputs(&in);
  // The peak moves between 10 and 90 percent as momentum moves between its limits. Third case: (30
  // - 0) / (60 - 0) = 0.5, so the peak is 10 + 0.5 x 80 = 50 percent. In the last case both limits
  // are 30, and a momentum of 30 takes the high level instead of dividing by zero.
  struct CASE {
    float home;
    float momentum_low, momentum_high, peak;
  } cases[] = {
      {20, -20, 20, 0.9f},   // 30 above the high: the high level
      {0, -20, 20, 0.1f},    // -30 below the low: the low level
      {20, 0, 60, 0.5f},     // halfway
      {20, 30, 30, 0.9f},    // no width
  };
  for (const CASE& c : cases) {
    g_momentum_home = c.home;
    // The reset drops the momentum of the case before, and an update of 0 seconds works it out
    // again from the new score.
    Audio_ResetMomentum();
    Audio_UpdateMomentum(0.0f);
    Audio_SwellCrowdLoop(1, 1, 0, 10, 90, 100, 100, 100, c.momentum_low, c.momentum_high);
    EXPECT_NEAR(loops[1].parameters[CROWD_LOOP_VOLUME].curve.points[1][1], c.peak, 1e-5f) << c.home;
  }
}

TEST_F(CrowdLoopSet, AOneShotWithoutDelayReplacesAWaitingOne) {
  // There is a single waiting place. The delay of 2000 ms is kept there as 2 seconds and counted
  // down by the updates.
  Audio_QueueCrowdOneShot(3, 0, 0, 20, 80, 0, 500, 0, 0, 2000);
  EXPECT_TRUE(w.shots.empty());
  EXPECT_FLOAT_EQ(Audio_GetPendingCrowdOneShot().delay, 2.0f);
  Audio_QueueCrowdOneShot(4, 0, 0, 20, 80, 0, 500, 0, 0, 0);
  ASSERT_EQ(w.shots.size(), 1u);
  EXPECT_EQ(w.shots[0].index, 4);
  EXPECT_FLOAT_EQ(w.shots[0].low, 0.2f);
  EXPECT_FLOAT_EQ(w.shots[0].time_a, 0.5f);
  // 200 x 0.05 = 10 seconds, well past the 2 second delay of the first shot.
  for (int i = 0; i < 200; ++i) Audio_UpdateCrowdLoops(0.05f);
  EXPECT_EQ(w.shots.size(), 1u) << "the first never plays";
}

TEST_F(CrowdLoopSet, TheDelayWaitsOutAnInstantReplay) {
  Audio_QueueCrowdOneShot(2, 0, 0, 0, 100, 0, 0, 0, 0, 500);
  w.instant = 1;
  // The test loop logs a volume when it is updated, so an unchanged length proves that no update
  // reached it.
  const size_t updates = loops[0].volumes.size();
  // These 2 seconds would use up the 0.5 second delay four times over, but time under an instant
  // replay doesn't count.
  for (int i = 0; i < 20; ++i) Audio_UpdateCrowdLoops(0.1f);
  EXPECT_TRUE(w.shots.empty());
  EXPECT_EQ(loops[0].volumes.size(), updates) << "the loops are not updated either";
  w.instant = 0;
  for (int i = 0; i < 4; ++i) Audio_UpdateCrowdLoops(0.1f);
  EXPECT_TRUE(w.shots.empty());
  // 0.4 of the 0.5 seconds has passed. This step of 0.15 overshoots the remaining 0.1, and the
  // shot is told so by its delay of -0.05.
  Audio_UpdateCrowdLoops(0.15f);
  ASSERT_EQ(w.shots.size(), 1u);
  EXPECT_NEAR(w.shots[0].delay, -0.05f, 1e-5f) << "the remaining delay goes last";
  EXPECT_FLOAT_EQ(Audio_GetPendingCrowdOneShot().delay, 0.0f);
}

TEST_F(CrowdLoopSet, CaptureReservesThirtyTwoBytesAFrameAndPlaybackSetsTheVolumes) {
  Audio_UpdateCrowdLoops(0.016f);
  EXPECT_TRUE(w.reserved.empty()) << "nothing while capture does not record";
  w.capturing = 1;
  loops[6].Abort();
  Audio_UpdateCrowdLoops(0.016f);
  ASSERT_EQ(w.reserved.size(), 1u);
  EXPECT_EQ(w.reserved[0].first, Audio_GetCrowdLoopCaptureChannel());
  EXPECT_EQ(w.reserved[0].second, 32);
  // The playing loops write 0 because none of them was given a level; entry 5 is absent and loop 6
  // was aborted above.
  for (int32_t i = 0; i < 8; ++i)
    EXPECT_FLOAT_EQ(w.area[i], i == 5 || i == 6 ? -7.0f : 0.0f) << "absent and stopped loops are not written";
  const float levels[8] = {0.5f, 2.0f, 0, 0, 0, 0, 0.3f, 0};
  // Called through the channel's own pointer, the way a replay would reach it. Loop 1's recorded
  // 2.0 is held to 1.
  Audio_GetCrowdLoopCaptureChannel()->playback(levels, 0);
  EXPECT_FLOAT_EQ(loops[0].Volume(), 0.5f);
  EXPECT_FLOAT_EQ(loops[1].Volume(), 1.0f) << "at most 1";
  EXPECT_NE(loops[6].Volume(), 0.3f) << "a stopped loop is left alone";
  w.reel = 1;
  // All zeros, so loop 0 would drop from 0.5 to 0 if the call were obeyed during a reel.
  const float quiet[8] = {};
  Audio_ReplayCrowdLoopLevels(quiet);
  EXPECT_FLOAT_EQ(loops[0].Volume(), 0.5f) << "nothing while a reel plays";
  Audio_HoldSoundObjects();
  Audio_ResumeSoundObjects();
  EXPECT_EQ(loops[7].pauses, 1);
  EXPECT_EQ(loops[7].resumes, 1);
}

}  // namespace crowd_loop_set_test

#include "render/math/lip_sync.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/time/timer.h"

namespace lip_sync_test {

// The millisecond tick count the timer falls back to, driven by the test:
// 1000 ticks a second, so a 60 Hz step is 16 ticks.
uint32_t g_ms = 0;
uint32_t FakeTicks() { return g_ms; }
constexpr uint64_t kStep = 1000 / 60;

// Poses: silence 0, 'a' 0.2, 'e' 0.5, 'm' 1, 'o' 0.8 on every channel.
struct FACE {
  std::vector<GFX_LIPSYNC_KEY> keys = {{'_', 0}, {'a', 1}, {'e', 2}, {'m', 3}, {'o', 4}};
  std::vector<float> poses;
  GFX_LIPSYNC lip;
  FACE() {
    for (float v : {0.0f, 0.2f, 0.5f, 1.0f, 0.8f})
      for (uint32_t c = 0; c < GFX_LIPSYNC_POSE_CHANNELS; ++c) poses.push_back(v);
    Gfx_LipSyncInit(&lip);
    lip.key_count = static_cast<uint32_t>(keys.size());
    lip.keys = keys.data();
    lip.poses = poses.data();
  }
};

struct SEQUENCE {
  std::vector<uint8_t> bytes;
  explicit SEQUENCE(std::vector<GFX_PHONEME> entries, uint32_t total) {
    GFX_PHONEME_SEQUENCE head{static_cast<uint32_t>(entries.size()), total};
    bytes.resize(sizeof(head) + entries.size() * sizeof(GFX_PHONEME));
    std::memcpy(bytes.data(), &head, sizeof(head));
    std::memcpy(bytes.data() + sizeof(head), entries.data(), entries.size() * sizeof(GFX_PHONEME));
  }
  const GFX_PHONEME_SEQUENCE* get() const { return reinterpret_cast<const GFX_PHONEME_SEQUENCE*>(bytes.data()); }
  uint32_t size() const { return static_cast<uint32_t>(bytes.size()); }
};

class LipSync : public ::testing::Test {
 protected:
  void SetUp() override { Util_SetTimerTickSource(&FakeTicks, 1); }
  void TearDown() override { Util_SetTimerTickSource(nullptr, 0); }
  // One 60 Hz step measured on the fake clock.
  static uint64_t Elapse(uint32_t ms) {
    const uint64_t before = Util_ReadTimer();
    g_ms += ms;
    return Util_ReadTimer() - before;
  }
};

TEST_F(LipSync, RestsAtSilenceAndShortElapsesOnlyMoveTheClock) {
  FACE f;
  for (int i = 0; i < 30; ++i) Gfx_LipSyncAdvance(&f.lip, Elapse(kStep));
  for (float v : f.lip.smoothed) EXPECT_EQ(v, 0.0f);
  SEQUENCE s({{0, 500, 'm', 0}}, 500);
  ASSERT_EQ(Gfx_LipSyncQueue(&f.lip, s.get(), s.size()), 1);
  Gfx_LipSyncAdvance(&f.lip, Elapse(10));
  EXPECT_EQ(f.lip.clock, 10u);
  EXPECT_EQ(f.lip.target[0], 0.0f);  // no step: nothing evaluated
  Gfx_LipSyncAdvance(&f.lip, Elapse(10));
  EXPECT_EQ(f.lip.clock, 20u);
  EXPECT_EQ(f.lip.target[0], 1.0f);
  EXPECT_GT(f.lip.smoothed[0], 0.0f);
}

TEST_F(LipSync, ClearingRelaxesTheFaceWithoutAJump) {
  FACE f;
  SEQUENCE s({{0, 2000, 'm', 0}}, 2000);
  Gfx_LipSyncQueue(&f.lip, s.get(), s.size());
  for (int i = 0; i < 40; ++i) Gfx_LipSyncAdvance(&f.lip, Elapse(kStep));
  ASSERT_NEAR(f.lip.smoothed[3], 1.0f, 0.05f);
  Gfx_LipSyncClear(&f.lip);
  EXPECT_EQ(f.lip.queued, 0u);
  EXPECT_EQ(f.lip.clock, 0u);
  EXPECT_GT(f.lip.smoothed[3], 0.9f);  // smoothed values stay
  float last = f.lip.smoothed[3];
  for (int i = 0; i < 40; ++i) {
    Gfx_LipSyncAdvance(&f.lip, Elapse(kStep));
    EXPECT_LT(std::fabs(f.lip.smoothed[3] - last), 0.5f) << i;
    if (i == 0) EXPECT_GT(f.lip.smoothed[3], 0.5f);  // not at rest after one tick
    last = f.lip.smoothed[3];
  }
  EXPECT_NEAR(last, 0.0f, 0.02f);
}

// Steps one tick at a time and checks the target and speed each
// evaluation left against the entry's rule at that time (c ms).
template <typename WANT>
void Walk(FACE* f, int steps, WANT want) {
  for (int i = 0; i < steps; ++i) {
    const float c = static_cast<float>(f->lip.clock);
    Gfx_LipSyncAdvance(&f->lip, kStep);
    float target, speed;
    want(c, &target, &speed);
    EXPECT_FLOAT_EQ(f->lip.target[0], target) << "at " << c;
    EXPECT_FLOAT_EQ(f->lip.speed, speed) << "at " << c;
  }
}

TEST_F(LipSync, LeansIntoTheNextPhonemeOverTheLast200Ms) {
  FACE f;
  // 300 ms of 'a' before a lip closure: the last 200 ms by their share, faster.
  SEQUENCE closure({{0, 300, 'a', 0}, {300, 200, 'm', 0}}, 500);
  Gfx_LipSyncQueue(&f.lip, closure.get(), closure.size());
  Walk(&f, 18, [](float c, float* target, float* speed) {
    *target = 0.2f, *speed = 0.35f;
    if (c > 100.0f) {
      const float m = (c - 0.0f - 300.0f + 200.0f) * 0.005f;
      *target = 0.2f + (1.0f - 0.2f) * (m * m);
      *speed = (0.35f + 2.0f) * 0.3333f;
    }
  });
  // 100 ms of 'e' before 'a': the whole entry by its elapsed fraction, base speed.
  FACE g;
  SEQUENCE open({{0, 100, 'e', 0}, {100, 100, 'a', 0}}, 200);
  Gfx_LipSyncQueue(&g.lip, open.get(), open.size());
  Walk(&g, 6, [](float c, float* target, float* speed) {
    const float m = c / 100.0f;
    *target = 0.5f + (0.2f - 0.5f) * (m * m);
    *speed = 0.35f;
  });
}

TEST_F(LipSync, BlendsWithinAnEntryAndPlaysTheQueueWithoutAGap) {
  FACE f;
  SEQUENCE blend({{0, 400, 'a', 'o'}}, 400);
  SEQUENCE next({{0, 400, 'm', 0}}, 400);
  Gfx_LipSyncQueue(&f.lip, blend.get(), blend.size());
  Gfx_LipSyncQueue(&f.lip, next.get(), next.size());
  for (int i = 0; i < 4; ++i) Gfx_LipSyncAdvance(&f.lip, kStep);  // evaluated at 48 ms
  EXPECT_FLOAT_EQ(f.lip.target[0], 0.2f + 48.0f / 400.0f * (0.8f - 0.2f));
  // Past 400 ms the first sequence is dropped and the clock counts from its end.
  for (int i = 0; i < 23; ++i) Gfx_LipSyncAdvance(&f.lip, kStep);  // evaluated up to 400, then at 416
  EXPECT_EQ(f.lip.queued, 1u);
  EXPECT_EQ(f.lip.queue[0], next.get());
  EXPECT_EQ(f.lip.clock, 416u - 400u + kStep);
  EXPECT_EQ(f.lip.target[0], 1.0f);
  // The queue empties into silence.
  for (int i = 0; i < 30; ++i) Gfx_LipSyncAdvance(&f.lip, kStep);
  EXPECT_EQ(f.lip.queued, 0u);
  EXPECT_EQ(f.lip.target[0], 0.0f);
}

TEST_F(LipSync, TheQueueRefusesANinthSequenceAndOverrunningOnes) {
  FACE f;
  SEQUENCE s({{0, 100, 'a', 0}}, 100);
  for (uint32_t i = 0; i < GFX_LIPSYNC_QUEUE; ++i) EXPECT_EQ(Gfx_LipSyncQueue(&f.lip, s.get(), s.size()), 1);
  EXPECT_EQ(Gfx_LipSyncQueue(&f.lip, s.get(), s.size()), 0);
  EXPECT_EQ(f.lip.queued, GFX_LIPSYNC_QUEUE);
  FACE g;
  EXPECT_EQ(Gfx_LipSyncQueue(&g.lip, s.get(), s.size() - 1), 0);  // its entry runs past its bytes
  EXPECT_EQ(Gfx_LipSyncQueue(&g.lip, nullptr, 0), 0);
  EXPECT_EQ(g.lip.queued, 0u);
  EXPECT_EQ(Gfx_LipSyncFindPose(&g.lip, 'e'), g.poses.data() + 16);
  EXPECT_EQ(Gfx_LipSyncFindPose(&g.lip, 'b'), nullptr);
  EXPECT_EQ(Gfx_LipSyncFindPose(&g.lip, 'z'), nullptr);
}

TEST_F(LipSync, TheSmootherFollowsItsCubicAndLandsAtSpeedOne) {
  // Seven channels: one vector group and three single ones.
  const float target[7] = {1, -2, 3, 0.5f, 0, 7, -1};
  float current[7] = {0, 1, 2, 3, 4, 5, 6}, velocity[7] = {0.1f, -0.2f, 0.3f, 0, 1, -1, 0.5f};
  float c0[7], v0[7];
  std::memcpy(c0, current, sizeof(c0));
  std::memcpy(v0, velocity, sizeof(v0));
  const double e = 0.35;
  Gfx_SmoothChannels(target, current, velocity, 7, static_cast<float>(e));
  for (int i = 0; i < 7; ++i) {
    const double d = target[i] - c0[i], w = 3 * d - 2 * v0[i], a = v0[i] - 2 * d;
    EXPECT_NEAR(current[i], c0[i] + e * v0[i] + e * e * w + e * e * e * a, 1e-5) << i;
    EXPECT_NEAR(velocity[i], v0[i] + 2 * e * w + 3 * e * e * a, 1e-5) << i;
  }
  Gfx_SmoothChannels(target, current, velocity, 7, 1.0f);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(current[i], target[i]);
    EXPECT_EQ(velocity[i], 0.0f);
  }
  float out[3];
  const float a[3] = {0, 1, 2}, b[3] = {2, 3, 6};
  Gfx_LerpChannels(a, b, 3, out, 0.5f);
  EXPECT_EQ(out[2], 4.0f);
}

TEST_F(LipSync, TheGeneralFormDrivesItsOwnersChannels) {
  std::vector<float> smoothed(3, 9.0f), velocity(3, 9.0f), target(3, 9.0f);
  GFX_LIPSYNC_EXT ext;
  Gfx_LipSyncExtInit(&ext, 12, smoothed.data(), velocity.data(), target.data());
  EXPECT_EQ(ext.channel_count, 3u);
  EXPECT_EQ(ext.base_speed, 0.35f);
  EXPECT_EQ(smoothed[0] + velocity[1] + target[2], 0.0f);
  const GFX_LIPSYNC_KEY keys[2] = {{'_', 0}, {'o', 1}};
  const float poses[6] = {0, 0, 0, 1, 2, 3};
  ext.key_count = 2;
  ext.keys = keys;
  Gfx_LipSyncExtSetPoses(&ext, 2, poses);
  EXPECT_EQ(Gfx_LipSyncFindPose(&ext, 'o'), poses + 3);
  SEQUENCE s({{0, 3000, 'o', 0}}, 3000);
  ASSERT_EQ(Gfx_LipSyncQueue(&ext, s.get(), s.size()), 1);
  for (int i = 0; i < 60; ++i) Gfx_LipSyncExtAdvance(&ext, Elapse(kStep));
  EXPECT_EQ(Gfx_LipSyncExtGetChannels(&ext), smoothed.data());
  EXPECT_NEAR(smoothed[2], 3.0f, 0.01f);
  EXPECT_EQ(target[1], 2.0f);
}

}  // namespace lip_sync_test

#include "gameplay/players/clips/transfer_windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "tests/support/clip_fixture.h"

namespace transfer_windows_test {

using clip_fixture::WINDOW_CLIP;

// One second at 30 keys a second: joint 8 stays 50 cm forward while joint 4
// moves forward at 100 cm/s.
CLIP_DESCRIPTION Stride(uint32_t flags = 0, uint32_t cycles = 0) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31, 9);
  d.translation_mask = (1u << 4) | (1u << 8);
  d.flags = flags;
  d.cycles = cycles;
  for (uint32_t k = 0; k < 31; ++k) {
    d.keys[k][8].translation.z = 50.0f;
    d.keys[k][4].translation.z = 100.0f * static_cast<float>(k) / 30.0f;
  }
  return d;
}

// The phase value for the two offsets of the stride clip at sample time t.
float Expected(float t, float limit = 105.0f) {
  float lead = 50.0f - 100.0f * t;
  const float r = 15.0f - lead;
  if (lead > 0.0f) return r > 0.0f ? 0.25f * std::fmin(lead / limit, 1.0f) : 0.5f - 0.25f * std::fmin(lead / limit, 1.0f);
  lead = -lead;
  return r > 0.0f ? 1.0f - 0.25f * std::fmin(lead / limit, 1.0f) : 0.5f + 0.25f * std::fmin(lead / limit, 1.0f);
}

TEST(STRIDE_PHASE, ValuesByLeadAndNearTheEnd) {
  WINDOW_CLIP c(Stride());
  EXPECT_NEAR(Player_GetStridePhase(c.Clip(), nullptr, 0.0f), Expected(0.0f), 1e-3f);    // 0.381
  EXPECT_NEAR(Player_GetStridePhase(c.Clip(), nullptr, 0.25f), Expected(0.25f), 1e-3f);
  EXPECT_NEAR(Player_GetStridePhase(c.Clip(), nullptr, 0.75f), Expected(0.75f), 1e-3f);  // 0.94
  // Within 0.15 s of the end the phase is the one at duration - 0.15.
  const float end = Player_GetStridePhase(c.Clip(), nullptr, 0.85f);
  EXPECT_NEAR(end, Expected(0.85f), 1e-3f);
  EXPECT_EQ(Player_GetStridePhase(c.Clip(), nullptr, 0.95f), end);
  EXPECT_EQ(Player_GetStridePhase(c.Clip(), nullptr, 1.0f), end);
  EXPECT_GT(std::fabs(end - Expected(0.95f)), 0.01f);
  // The clip's stride byte replaces the default limit.
  const uint8_t stride[1] = {40};
  EXPECT_NEAR(Player_GetStridePhase(c.Clip(), stride, 0.0f), 0.25f, 1e-3f);  // lead 50 over 40: capped
  const uint8_t none[1] = {0};
  EXPECT_EQ(Player_GetStridePhase(c.Clip(), none, 0.0f), Player_GetStridePhase(c.Clip(), nullptr, 0.0f));
}

class PHASE_SEARCH : public ::testing::Test {
 protected:
  WINDOW_CLIP clip{Stride()};
  ANIM_PLAYER_RECORDS records{};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 21, 0x7FFFFFu, nullptr);
  GAME_ACTOR actor{};
  float table[8];
  void SetUp() override {
    actor.anim_player = &player;
    player.layer_a->clip = clip.Clip();
    Player_BuildStridePhaseTable(clip.Clip(), table, 8, 0.25f);
  }
};

TEST_F(PHASE_SEARCH, TableEndsWithMinusOneBeyondTheClip) {
  for (int32_t i = 0; i <= 4; ++i) EXPECT_NEAR(table[i], Expected(i == 4 ? 0.85f : 0.25f * i), 1e-3f) << i;
  for (int32_t i = 5; i < 8; ++i) EXPECT_EQ(table[i], -1.0f) << i;
}

TEST_F(PHASE_SEARCH, ClosestTimeWithinHorizonAndCount) {
  player.layer_a->time = 0.5f;  // phase 1
  EXPECT_EQ(Player_FindPhaseTime(&actor, table, 8, 0.25f, 10.0f), 0.5f);
  EXPECT_EQ(Player_FindPhaseTime(&actor, table, 8, 0.25f, 0.4f), 0.25f);
  EXPECT_EQ(Player_FindPhaseTime(&actor, table, 2, 0.25f, 10.0f), 0.25f);
  // A -1 entry ends the search even with a better entry behind it.
  float cut[4] = {0.1f, 0.4f, -1.0f, 1.0f};
  EXPECT_EQ(Player_FindPhaseTime(&actor, cut, 4, 0.25f, 10.0f), 0.25f);
  float none[3] = {-1.0f, 1.0f, 1.0f};
  EXPECT_EQ(Player_FindPhaseTime(&actor, none, 3, 0.25f, 10.0f), 0.0f);
}

TEST_F(PHASE_SEARCH, DistanceInterpolatesAndIsInfiniteBeyondTheTable) {
  player.layer_a->time = 0.5f;
  const float current = Player_GetStridePhase(clip.Clip(), nullptr, 0.5f);
  EXPECT_NEAR(Player_GetPhaseDistance(&actor, table, 8, 0.25f, 0.5f), 0.0f, 1e-6f);
  EXPECT_NEAR(Player_GetPhaseDistance(&actor, table, 8, 0.25f, 0.125f),
              std::fabs(0.5f * (table[0] + table[1]) - current), 1e-5f);
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Player_GetPhaseDistance(&actor, table, 8, 0.25f, 1.1f), inf);  // into a -1 entry
  EXPECT_EQ(Player_GetPhaseDistance(&actor, table, 4, 0.25f, 1.0f), inf);  // past the count
  EXPECT_EQ(Player_GetPhaseDistance(&actor, table, 8, 0.25f, -0.1f), inf);
}

TEST(STRIDE_PHASE, LoopingClipsUseTheCycleFraction) {
  WINDOW_CLIP loop(Stride(ANIM_CLIP_LOOPS, 2));
  WINDOW_CLIP mirrored(Stride(ANIM_CLIP_LOOPS | ANIM_CLIP_MIRRORED, 2));
  ANIM_PLAYER_RECORDS records{};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 21, 0x7FFFFFu, nullptr);
  GAME_ACTOR actor{};
  actor.anim_player = &player;
  player.layer_a->time = 0.3f;
  player.layer_a->clip = loop.Clip();
  EXPECT_NEAR(Player_GetActorStridePhase(&actor), 0.6f, 1e-5f);
  player.layer_a->clip = mirrored.Clip();
  EXPECT_NEAR(Player_GetActorStridePhase(&actor), 0.1f, 1e-5f);
}

TEST(DIRECTION_FAN, ValidationNormalisesAndChecksTheWinding) {
  float dirs[3][4] = {{0, 0, 1, 0}, {2, 0, 2, 0}, {1, 0, 0, 0}};
  DIRECTION_FAN fan{3, {0, 1, 0, 0}, dirs};
  EXPECT_EQ(Player_ValidateDirectionFan(&fan), 1);
  EXPECT_NEAR(dirs[1][0], std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(dirs[1][2], std::sqrt(0.5f), 1e-6f);

  float zero[3][4] = {{0, 0, 1, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}};
  DIRECTION_FAN bad{3, {0, 1, 0, 0}, zero};
  EXPECT_EQ(Player_ValidateDirectionFan(&bad), 0);
  float back[2][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}};
  DIRECTION_FAN reversed{2, {0, 1, 0, 0}, back};
  EXPECT_EQ(Player_ValidateDirectionFan(&reversed), 0);
  DIRECTION_FAN empty{0, {0, 1, 0, 0}, dirs};
  EXPECT_EQ(Player_ValidateDirectionFan(&empty), 0);
  EXPECT_EQ(Player_ValidateDirectionFan(nullptr), 0);
}

TEST(DIRECTION_FAN, SectorBlendsTheEnclosingPair) {
  float dirs[3][4] = {{0, 0, 1, 0}, {1, 0, 1, 0}, {1, 0, 0, 0}};
  DIRECTION_FAN fan{3, {0, 1, 0, 0}, dirs};
  float w[4];
  int32_t pair[2];
  const float near_z[4] = {0.2f, 0.0f, 1.0f, 0.0f};
  ASSERT_EQ(Player_FindFanSector(&fan, near_z, w, pair), 1);
  EXPECT_EQ(pair[0], 0);
  EXPECT_EQ(pair[1], 1);
  EXPECT_NEAR(w[0] + w[1], 1.0f, 1e-6f);
  EXPECT_GT(w[0], w[1]);
  const float near_x[4] = {1.0f, 0.0f, 0.1f, 0.0f};
  ASSERT_EQ(Player_FindFanSector(&fan, near_x, w, pair), 1);
  EXPECT_EQ(pair[0], 1);
  EXPECT_LT(w[0], w[1]);

  float zero[2][4] = {{0, 0, 1, 0}, {0, 0, 0, 0}};
  DIRECTION_FAN bad{2, {0, 1, 0, 0}, zero};
  EXPECT_EQ(Player_FindFanSector(&bad, near_z, w, pair), 0);
  EXPECT_EQ(w[0], 1.0f);
  EXPECT_EQ(w[1] + w[2] + w[3], 0.0f);
}

}  // namespace transfer_windows_test

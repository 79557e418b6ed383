#include <gtest/gtest.h>

#include "engine/math/matrix.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/ball/core/ball_utilities.h"
#include "tests/support/match_fixture.h"

namespace ball_utilities_test {

// Kinds 0..7 give their tables and row counts; kind 8, a negative kind or a
// missing output leaves the outputs as they were.
TEST(BALL_UTILITIES, ContactPairTablesByKindAndNothingOutsideThem) {
  const int32_t counts[] = {4, 13, 6, 18, 4, 11, 5, 9};
  for (int32_t k = 0; k < 8; ++k) {
    const BALL_CONTACT_PAIR_ROW* t = nullptr;
    int32_t n = -1;
    Ball_GetContactPairTable(k, &t, &n);
    ASSERT_NE(t, nullptr) << k;
    EXPECT_EQ(n, counts[k]) << k;
    EXPECT_EQ(t[n - 1].angle_min, -180.0f) << k;
    EXPECT_EQ(t[n - 1].angle_max, 180.0f) << k;
  }
  const BALL_CONTACT_PAIR_ROW marker{};
  for (int32_t k : {8, -1}) {
    const BALL_CONTACT_PAIR_ROW* t = &marker;
    int32_t n = 77;
    Ball_GetContactPairTable(k, &t, &n);
    EXPECT_EQ(t, &marker) << k;
    EXPECT_EQ(n, 77) << k;
  }
  int32_t n = 77;
  Ball_GetContactPairTable(1, nullptr, &n);
  EXPECT_EQ(n, 77);
}

// The flags and the on-ball word pick the joint and the reach; the point is
// the joint matrix's translation.
TEST(BALL_UTILITIES, TheDeflectReachPicksItsJointByTheFlags) {
  KZMATRIX joints[21] = {};
  for (int32_t j = 0; j < 21; ++j) joints[j].m[3][0] = static_cast<float>(j), joints[j].m[3][2] = 100.0f + j;
  struct CASE {
    uint32_t flags;
    int32_t on_ball;
    int32_t joint;
    float reach;
  } cases[] = {
      {0x80000u, 1, 19, 487.68f}, {0x80000u, 0, 14, 487.68f}, {0x2000u, 0, 13, 487.68f},
      {0x100000u, 1, 20, 609.6f}, {0x4000u, 0, 14, 609.6f},  {0x4000u, 1, 20, 487.68f},
      {0u, 1, 20, 487.68f},       {0u, 0, 14, 487.68f},      {0x80000u | 0x100000u, 1, 19, 487.68f},
  };
  for (const CASE& c : cases) {
    float p[4] = {};
    EXPECT_EQ(Ball_GetDeflectReachPoint(c.flags, c.on_ball, joints, p), c.reach) << c.flags << " " << c.on_ball;
    EXPECT_EQ(p[0], static_cast<float>(c.joint)) << c.flags << " " << c.on_ball;
    EXPECT_EQ(p[2], 100.0f + c.joint);
    EXPECT_EQ(p[3], 1.0f);
  }
}

TEST(BALL_UTILITIES, TheFreeStatesAreTheOpeningTheWarmUpAndLivePlayOnly) {
  for (int32_t state = -1; state <= 20; ++state)
    EXPECT_EQ(Ball_IsFreeStateEntrySet(state), state == 2 || state == 3 || state == 10 ? 1 : 0) << state;
}

class BALL_FREE_STATE_MATCH : public match_fixture::GAME_START_TEST {};

// After the game start a ball holder may act with the ball in live play,
// not while a throw-in is pending.
TEST_F(BALL_FREE_STATE_MATCH, AHolderActsWithTheBallInLivePlayOnly) {
  StartLiveGame(5);
  GAME_ACTOR* holder = Slot(Home(), 1);
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(Ball_GetCurrentBall()->holder, holder);
  EXPECT_EQ(Anim_HoldsBallInFreeState(holder), 1);
  GameType_SetState(8);
  EXPECT_EQ(Anim_HoldsBallInFreeState(holder), 0);
  EXPECT_EQ(Anim_HoldsBallInFreeState(Slot(Home(), 2)), 0) << "no ball in hand";
}

}  // namespace ball_utilities_test

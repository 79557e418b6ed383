#include "gameplay/courteval/contests/drill_block.h"

#include <gtest/gtest.h>

#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace drill_block_test {

using match_fixture::MATCH_TEST;

int32_t g_calls = 0;
int32_t g_argument = 0;
float g_dt = 0.0f;

class DRILL_BLOCK_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_InitDrillClock();
    g_calls = g_argument = 0;
    g_dt = 0.0f;
  }
  void TearDown() override {
    CourtEval_EndDrill();
    DRILL_OPTION_BLOCK* b = CourtEval_GetDrillBlock();
    const GameTimer clock = b->clock;
    *b = DRILL_OPTION_BLOCK{};
    b->clock = clock;
    MATCH_TEST::TearDown();
  }
};

TEST_F(DRILL_BLOCK_TEST, WithDrillModeOffAFilledBlockAnswersNothing) {
  ASSERT_EQ(CourtEval_StartDrill(14, 0), 1);
  CourtEval_SetDrillFlags(0xffffffffu);
  CourtEval_SetDrillFlags2(0xffffffffu);
  CourtEval_SetDrillPerFrameHook([](float) { ++g_calls; });
  CourtEval_SetDrillResumeHook([] { ++g_calls; });
  CourtEval_SetDrillClockValueHook([] { return 7.0f; });
  CourtEval_SetDrillEndHook([] { ++g_calls; });
  const float spot[4] = {0, 0, 0, 1};
  CourtEval_SetDrillSpot(spot, 0);
  CourtEval_StartDrillClock([](int32_t) { ++g_calls; }, 0, -1.0f);
  GameMode_SetOverrideEnabled(0);
  for (uint32_t bit = 1; bit; bit <<= 1) {
    EXPECT_EQ(CourtEval_IsDrillFlagSet(bit), 0) << bit;
    EXPECT_EQ(CourtEval_IsDrillFlag2Set(bit), 0) << bit;
  }
  EXPECT_EQ(CourtEval_IsDrillFlag100Clear(), 0);
  EXPECT_EQ(CourtEval_GetDrillHooks(), nullptr);
  EXPECT_EQ(CourtEval_GetDrillSpotRange(0, spot), 3);
  Rules_GetState()->game_clock.value = 33.0f;
  EXPECT_EQ(CourtEval_GetDrillTime(), 33.0f) << "the game clock, not the hook's";
  CourtEval_StepDrill(0.1f);
  CourtEval_ResumeClocks();
  CourtEval_EndDrill();
  EXPECT_EQ(g_calls, 0) << "no hook and no clock call-back ran";
}

// A made and a missed shot reach the drill's through-the-hoop and
// shot-ended hooks with the ball and the shooter, only in drill mode; the
// miss answers the hook's result.
TEST_F(DRILL_BLOCK_TEST, MadeAndMissedShotsReachTheDrillsHooksInDrillModeOnly) {
  static GAME_BALL* seen_ball = nullptr;
  static GAME_ACTOR* seen_shooter = nullptr;
  GAME_ACTOR* shooter = Slot(Home(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  EXPECT_EQ(CourtEval_OnMissedShotOverride(shooter, ball), 0) << "no hook";
  ASSERT_EQ(CourtEval_StartDrill(14, 0), 1);
  CourtEval_SetDrillThroughHoopHook([](GAME_BALL* b, GAME_ACTOR* s) {
    seen_ball = b, seen_shooter = s;
    ++g_calls;
  });
  CourtEval_SetDrillShotEndedHook([](GAME_BALL* b, GAME_ACTOR* s) -> int32_t {
    seen_ball = b, seen_shooter = s;
    g_calls += 10;
    return 5;
  });
  CourtEval_OnMadeShotOverride(shooter, ball);
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(seen_ball, ball);
  EXPECT_EQ(seen_shooter, shooter);
  seen_ball = nullptr, seen_shooter = nullptr;
  EXPECT_EQ(CourtEval_OnMissedShotOverride(shooter, ball), 5);
  EXPECT_EQ(g_calls, 11);
  EXPECT_EQ(seen_ball, ball);
  EXPECT_EQ(seen_shooter, shooter);
  GameMode_SetOverrideEnabled(0);
  CourtEval_OnMadeShotOverride(shooter, ball);
  EXPECT_EQ(CourtEval_OnMissedShotOverride(shooter, ball), 0);
  EXPECT_EQ(g_calls, 11);
}

TEST_F(DRILL_BLOCK_TEST, TheClockCallBackRunsOnceAndThePerFrameHookEveryFrame) {
  ASSERT_EQ(CourtEval_StartDrill(9, 0), 1);
  CourtEval_SetDrillPerFrameHook([](float dt) { g_dt += dt; });
  CourtEval_StartDrillClock(
      [](int32_t argument) {
        ++g_calls;
        g_argument = argument;
      },
      42, 0.05f);
  for (int32_t frame = 0; frame < 10; ++frame) {
    GameTimer_StepRoot(1.0f / 60.0f);
    CourtEval_StepDrill(1.0f / 60.0f);
  }
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(g_argument, 42);
  EXPECT_NEAR(g_dt, 10.0f / 60.0f, 1e-5f);
  const DRILL_OPTION_BLOCK* b = CourtEval_GetDrillBlock();
  EXPECT_EQ(b->clock_callback, nullptr);
  EXPECT_TRUE(b->clock.timerFlags & GAMETIMER_HELD) << "held where it ran out";
  EXPECT_LT(b->clock.value, 0.0f);
}

TEST_F(DRILL_BLOCK_TEST, DrillStartCopiesTheDescriptorAndRefusesUnknownDrills) {
  ASSERT_EQ(CourtEval_StartDrill(1, 0), 1);
  EXPECT_EQ(CourtEval_IsDrillMode(), 1);
  // The descriptor's values follow the start's own (1 and 0): drill 1 is
  // of kind 4, five a side, and keeps both sides whole.
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 0);
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 0);
  EXPECT_EQ(CourtEval_GetDrillOptionWord(), 1);
  const DRILL_OPTION_BLOCK* b = CourtEval_GetDrillBlock();
  EXPECT_EQ(b->flags, DRILL_FLAG_NO_LOOSE_BALL_CALL | DRILL_FLAG_HALF_COURT | DRILL_FLAG_NO_PLAYER_SWITCH |
                          DRILL_FLAG_GAME_CLOCK | DRILL_FLAG_NO_MOVE_DECISION | DRILL_FLAG_NO_ANIM_CHOICE);
  EXPECT_EQ(b->flags, 0x08026090u);
  EXPECT_EQ(b->flags2, DRILL_FLAG2_KEEP_BALL_FLAG);
  EXPECT_EQ(b->stage, 1);
  EXPECT_EQ(CourtEval_IsDrillFlag100Clear(), 1);
  EXPECT_EQ(CourtEval_IsDrillFlagSet(DRILL_FLAG_HALF_COURT), 1);
  EXPECT_EQ(CourtEval_IsDrillFlagSet(DRILL_FLAG_FULL_GAME), 0);
  float spot[4];
  for (int32_t i = 0; i < 4; ++i) {
    CourtEval_GetDrillSpot(spot, i);
    EXPECT_EQ(spot[3], 1.0f);
  }
  // A setter's bit stays until the next start clears the block.
  CourtEval_SetDrillFlags2(DRILL_FLAG2_DRILL_BOUNDS);
  EXPECT_EQ(CourtEval_IsDrillFlag2Set(DRILL_FLAG2_DRILL_BOUNDS), 1);
  for (int32_t bad : {-1, 26, 1000}) {
    EXPECT_EQ(CourtEval_StartDrill(bad, 0), 0) << bad;
    EXPECT_EQ(CourtEval_GetDrillOptionWord(), 1) << "nothing started";
  }
  ASSERT_EQ(CourtEval_StartDrill(9, 0), 1);
  EXPECT_EQ(CourtEval_IsDrillFlag2Set(DRILL_FLAG2_DRILL_BOUNDS), 0);
}

TEST_F(DRILL_BLOCK_TEST, SpotRangesTeamChoiceAndResume) {
  ASSERT_EQ(CourtEval_StartDrill(9, 1), 1);
  const float spot[4] = {100.0f, 0.0f, 200.0f, 1.0f};
  CourtEval_SetDrillSpot(spot, 1);
  const float near[4] = {150.0f, 0.0f, 200.0f, 1.0f}, mid[4] = {100.0f, 0.0f, 300.0f, 1.0f},
              far[4] = {400.0f, 0.0f, 200.0f, 1.0f};
  EXPECT_EQ(CourtEval_GetDrillSpotRange(1, near), 3) << "spot bit clear";
  CourtEval_SetDrillFlags(DRILL_FLAG_SPOT_1);
  EXPECT_EQ(CourtEval_GetDrillSpotRange(1, near), 0);
  EXPECT_EQ(CourtEval_GetDrillSpotRange(1, mid), 1);
  EXPECT_EQ(CourtEval_GetDrillSpotRange(1, far), 2);
  EXPECT_EQ(CourtEval_GetBallSpotRange(1), 3) << "nobody holds the ball";

  EXPECT_EQ(CourtEval_GetDrillTeam(), Away());
  CourtEval_PrepareDrillTeam();
  EXPECT_EQ(Away()->court_side->attack_direction, -1);
  EXPECT_EQ(Away()->control->flags, 1u);

  Rules_StopGameClock();
  CourtEval_SetDrillResumeHook([] { ++g_calls; });
  CourtEval_ResumeClocks();
  EXPECT_EQ(Rules_AreClocksRunning(), 1);
  EXPECT_EQ(g_calls, 1);
  Rules_StopGameClock();
  CourtEval_SetDrillFlags2(DRILL_FLAG2_KEEP_CLOCKS);
  CourtEval_ResumeClocks();
  EXPECT_EQ(Rules_AreClocksRunning(), 0);
  EXPECT_EQ(g_calls, 2) << "the resume hook runs either way";
}

}  // namespace drill_block_test

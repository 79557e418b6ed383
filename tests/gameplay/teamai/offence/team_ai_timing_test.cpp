#include "gameplay/teamai/offence/team_ai_timing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace team_ai_timing_test {

using match_fixture::MATCH_TEST;

class TEAM_AI_TIMING_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Util_GetGameRandomGenerator().Seed(81);
    saved_play_type_ = GameMode_GetPlayType();
    GameType_SetRuleWord(4, 5);
    GameType_SetState(10);
  }
  void TearDown() override {
    GameMode_SetPlayType(saved_play_type_);
    TeamAI_SetRecordKind(0, 0);
    GameMode_SetOverrideEnabled(0);
    MATCH_TEST::TearDown();
  }
  int32_t saved_play_type_ = 0;
};

TEST_F(TEAM_AI_TIMING_TEST, PlayKindZeroWaitsLongerAwayFromTheBasket) {
  ASSERT_EQ(Rules_GetState()->offence, Home());
  GAME_ACTOR* a = Slot(Home(), 1);
  for (int32_t i = 0; i < 50; ++i) {
    Place(a, 0.0f, 1274.445f - 500.0f);
    const float near = TeamAI_GetPlayActionDelay(a);
    EXPECT_GE(near, 0.25f);
    EXPECT_LE(near, 0.5f);
    Place(a, 0.0f, 1274.445f - 600.0f);
    const float far = TeamAI_GetPlayActionDelay(a);
    EXPECT_GE(far, 0.5f);
    EXPECT_LE(far, 2.0f);
  }
  TeamAI_SetRecordKind(0, 3);
  EXPECT_EQ(TeamAI_GetPlayActionDelay(a), 5.0f) << "not the play's focus";
  TeamAI_SetRecordKind(0, 4);
  EXPECT_EQ(TeamAI_GetPlayActionDelay(a), 99.0f) << "no play word on his slot";
}

TEST(TEAM_AI_TIMING, BellDeviateStaysWithinThreeSpreadsWithTheNormalShares) {
  Util_GetGameRandomGenerator().Seed(7);
  const int32_t n = 10000;
  int32_t within[4] = {0, 0, 0, 0};
  const float bounds[4] = {2.0f, 2.0f * 1.645f, 4.0f, 2.0f * 2.576f};
  for (int32_t i = 0; i < n; ++i) {
    const float v = TeamAI_RandomBellDeviate(10.0f, 2.0f);
    ASSERT_GE(v, 4.0f);
    ASSERT_LE(v, 16.0f);
    for (int32_t k = 0; k < 4; ++k) within[k] += std::fabs(v - 10.0f) <= bounds[k];
  }
  const float want[4] = {0.683f, 0.90f, 0.954f, 0.99f};
  for (int32_t k = 0; k < 4; ++k) EXPECT_NEAR(within[k] / static_cast<float>(n), want[k], 0.015f) << k;
}

TEST_F(TEAM_AI_TIMING_TEST, AThreePointSampleInsideTheArcIsPushedOut) {
  // 20 ft from the baseline end: 22 ft straight out from the basket.
  const TEAMAI_SHOT_SPOT spot = {0, 20, 0.0f, 0.0f};
  int8_t out[2] = {99, 99};
  TeamAI_SampleShotSpot(&spot, out);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 18) << "739.14 cm from the basket is 17.56 ft from the middle";
  // Beyond the floor: clamped to (640.08, 1310.64), then still inside the
  // arc's 723.9 cm and pushed out along the line from the basket.
  const TEAMAI_SHOT_SPOT wide = {30, 50, 0.0f, 0.0f};
  TeamAI_SampleShotSpot(&wide, out);
  EXPECT_EQ(out[0], 24);
  EXPECT_EQ(out[1], 43);
  const TEAMAI_SHOT_SPOT mid = {-5, 30, 0.0f, 0.0f};  // a two-point spot stays
  TeamAI_SampleShotSpot(&mid, out);
  EXPECT_EQ(out[0], -5);
  EXPECT_EQ(out[1], 30);
}

TEST_F(TEAM_AI_TIMING_TEST, AggressionGateFollowsClockAndMargin) {
  GAME_ACTOR* p = Slot(Home(), 1);
  GAME_ACTOR* v = Slot(Away(), 1);
  Place(p, 0.0f, 500.0f);
  Place(v, 0.0f, 600.0f);
  GameMode_SetPlayType(0);
  struct ROW {
    int32_t period;
    float clock;
    int32_t margin;
    int32_t allowed;
  } rows[] = {
      {4, 90.0f, -8, 1}, {4, 50.0f, -8, 0}, {4, 50.0f, -5, 1}, {2, 50.0f, -15, 1},
      {2, 300.0f, 26, 0}, {4, 300.0f, 25, 1}, {2, 300.0f, -21, 0}, {2, 4.0f, 0, 0},
  };
  for (const ROW& r : rows) {
    match_fixture::SetClock(r.period, r.clock);
    match_fixture::SetMargin(r.margin);
    EXPECT_EQ(TeamAI_IsAggressionAllowed(p, v), r.allowed) << r.period << " " << r.clock << " " << r.margin;
  }
  match_fixture::SetClock(2, 300.0f);
  match_fixture::SetMargin(26);
  GameMode_SetPlayType(6);
  EXPECT_EQ(TeamAI_IsAggressionAllowed(p, v), 1) << "play type 6 skips the margin";
  Place(v, 0.0f, -10.0f);
  EXPECT_EQ(TeamAI_IsAggressionAllowed(p, v), 0) << "V in the back court";
  Place(v, 0.0f, 600.0f);
  ASSERT_EQ(CourtEval_StartDrill(9, 0), 1);
  EXPECT_EQ(TeamAI_IsAggressionAllowed(p, v), 0) << "a drill without full game logic";
  CourtEval_EndDrill();
  GameType_SetState(8);
  EXPECT_EQ(TeamAI_IsAggressionAllowed(p, v), 0);
}

TEST_F(TEAM_AI_TIMING_TEST, NobodyBreaksWithoutTheStateThatAllowsIt) {
  GAME_ACTOR* p = Slot(Home(), 1);
  p->controller->user_slot = 0;
  Place(p, 0.0f, 900.0f);
  p->physics->velocity[2] = 440.0f;
  EXPECT_EQ(TeamAI_IsBreakingToBasket(p), 0) << "440 cm/s";
  p->physics->velocity[2] = 600.0f;
  // No state row carries flag 0x20 yet, so even a full run is no break.
  EXPECT_EQ(TeamAI_IsBreakingToBasket(p), 0);
  Home()->control->phase = 6;
  EXPECT_EQ(TeamAI_IsTeamPhase6Allowed(p), 1);
  ASSERT_EQ(CourtEval_StartDrill(9, 0), 1);
  EXPECT_EQ(TeamAI_IsTeamPhase6Allowed(p), 0);
  ASSERT_EQ(CourtEval_StartDrill(19, 0), 1);
  EXPECT_EQ(TeamAI_IsTeamPhase6Allowed(p), 1) << "drill 19";
  CourtEval_EndDrill();
}

}  // namespace team_ai_timing_test
